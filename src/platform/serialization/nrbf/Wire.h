#pragma once
// Little-endian byte appending and bounds-checked reading shared by the writer and reader.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ws::nrbf {

// Scalars are copied as they lie in memory, which is the stream's order only here.
static_assert(std::endian::native == std::endian::little, "NRBF scalars are little-endian");

// A string's length prefix takes at most this many 7-bit groups (an int32 needs five).
constexpr int kMaxLengthPrefixBytes = 5;

// Appends to `out` through a write position, growing it in large steps: a save writes a few
// thousand small scalars, and a vector insert for each costs more than the bytes themselves.
class ByteSink {
 public:
  explicit ByteSink(std::vector<std::uint8_t>& out) : out_(out), size_(out.size()) {}
  ~ByteSink() { out_.resize(size_); }
  ByteSink(const ByteSink&) = delete;
  ByteSink& operator=(const ByteSink&) = delete;

  void U8(std::uint8_t value) {
    Reserve(1);
    out_[size_++] = value;
  }
  void I32(std::int32_t value) { Raw(&value, sizeof value); }
  template <typename T>
  void Scalar(T value) {
    Raw(&value, sizeof value);
  }
  // Length in 7-bit groups, low group first, then the UTF-8 bytes.
  void String(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    do {
      std::uint8_t group = length & 0x7F;
      length >>= 7;
      U8(length != 0 ? static_cast<std::uint8_t>(group | 0x80) : group);
    } while (length != 0);
    Raw(text.data(), text.size());
  }
  void Raw(const void* data, std::size_t size) {
    if (size == 0) return;
    Reserve(size);
    std::memcpy(out_.data() + size_, data, size);
    size_ += size;
  }

 private:
  void Reserve(std::size_t more) {
    // A save record of a few dozen entries fits in the first step.
    constexpr std::size_t kFirstStep = 8192;
    if (size_ + more <= out_.size()) return;
    out_.resize(std::max({kFirstStep, out_.size() * 2, size_ + more}));
  }

  std::vector<std::uint8_t>& out_;
  std::size_t size_;  // bytes written; out_ beyond this is spare room
};

// Every read checks the bytes left first and fails without moving when they are too few.
class ByteSource {
 public:
  explicit ByteSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Offset() const { return offset_; }
  std::size_t Remaining() const { return bytes_.size() - offset_; }

  bool U8(std::uint8_t& value) {
    if (Remaining() < 1) return false;
    value = bytes_[offset_++];
    return true;
  }
  bool PeekU8(std::uint8_t& value) const {
    if (Remaining() < 1) return false;
    value = bytes_[offset_];
    return true;
  }
  template <typename T>
  bool Scalar(T& value) {
    if (Remaining() < sizeof value) return false;
    std::memcpy(&value, bytes_.data() + offset_, sizeof value);
    offset_ += sizeof value;
    return true;
  }
  bool I32(std::int32_t& value) { return Scalar(value); }
  // Reads a 7-bit length prefix; fails on a sixth group, a value past int32 or a length longer
  // than the bytes that follow.
  bool Length(std::int32_t& length) {
    std::uint32_t value = 0;
    std::size_t at = offset_;
    for (int group = 0; group < kMaxLengthPrefixBytes; ++group) {
      if (at >= bytes_.size()) return false;
      std::uint8_t byte = bytes_[at++];
      value |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
      if ((byte & 0x80) == 0) {
        // The fifth group may only hold the top four bits of a non-negative int32.
        if (group == kMaxLengthPrefixBytes - 1 && byte > 0x07) return false;
        offset_ = at;
        length = static_cast<std::int32_t>(value);
        return true;
      }
    }
    return false;
  }
  bool String(std::string& text) {
    std::size_t start = offset_;
    std::int32_t length = 0;
    if (!Length(length)) return false;
    if (static_cast<std::size_t>(length) > Remaining()) {
      offset_ = start;
      return false;
    }
    text.assign(reinterpret_cast<const char*>(bytes_.data() + offset_),
                static_cast<std::size_t>(length));
    offset_ += static_cast<std::size_t>(length);
    return true;
  }
  bool Bytes(std::size_t count, std::string& out) {
    if (Remaining() < count) return false;
    out.assign(reinterpret_cast<const char*>(bytes_.data() + offset_), count);
    offset_ += count;
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
};

}  // namespace ws::nrbf

/*
 * Converts single primitive values between raw stream bytes and the variant Value. ReadPrimitive
 * gives Char its own reader, because a Char can fail in two ways, and sends the other types to one
 * switch that picks the C++ type, and so the width, from the declared code. WritePrimitive goes
 * the other way, choosing the form from the type the Value holds. MinimumSize lets a caller test a
 * claimed item count against the bytes left before making room for the items.
 */
#include "platform/serialization/nrbf/Primitives.h"

#include <type_traits>
#include <utility>

namespace ws::nrbf {
namespace {

// A UTF-8 character takes one to four bytes.
constexpr std::size_t kMaxCharBytes = 4;

// Bytes of a UTF-8 character from its lead byte, or 0 for a byte no character starts with.
std::size_t Utf8Length(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// T fixes both the number of bytes taken and the type the Value then holds; a failed read leaves
// the Value as it was.
template <typename T>
bool ReadScalar(ByteSource& in, Value& value) {
  T scalar{};
  if (!in.Scalar(scalar)) return false;
  value = scalar;
  return true;
}

// The lead byte is peeked, not taken, because it belongs to the text that Bytes then copies. Lead
// 0xE2 masked with 0xF0 gives 0xE0, so three bytes are read; 0xA9 fits no pattern, so `utf8` turns
// false. An empty source leaves `utf8` untouched, so the caller must set it to true first.
bool ReadChar(ByteSource& in, Value& value, bool& utf8) {
  std::uint8_t lead = 0;
  if (!in.PeekU8(lead)) return false;
  const std::size_t length = Utf8Length(lead);
  utf8 = length != 0;
  Char c;
  if (!utf8 || !in.Bytes(length, c.utf8)) return false;
  value = std::move(c);
  return true;
}

bool ReadScalarOf(ByteSource& in, PrimitiveType type, Value& value) {
  switch (type) {
    case PrimitiveType::Boolean: {
      std::uint8_t byte = 0;
      if (!in.U8(byte)) return false;
      value = byte != 0;  // .NET reads any non-zero byte as true
      return true;
    }
    case PrimitiveType::Byte:
      return ReadScalar<std::uint8_t>(in, value);
    case PrimitiveType::SByte:
      return ReadScalar<std::int8_t>(in, value);
    case PrimitiveType::Int16:
      return ReadScalar<std::int16_t>(in, value);
    case PrimitiveType::UInt16:
      return ReadScalar<std::uint16_t>(in, value);
    case PrimitiveType::Int32:
      return ReadScalar<std::int32_t>(in, value);
    case PrimitiveType::UInt32:
      return ReadScalar<std::uint32_t>(in, value);
    case PrimitiveType::Int64:
      return ReadScalar<std::int64_t>(in, value);
    case PrimitiveType::UInt64:
      return ReadScalar<std::uint64_t>(in, value);
    case PrimitiveType::Single:
      return ReadScalar<float>(in, value);
    case PrimitiveType::Double:
      return ReadScalar<double>(in, value);
    case PrimitiveType::TimeSpan: {
      TimeSpan span;
      if (!in.Scalar(span.ticks)) return false;
      value = span;
      return true;
    }
    case PrimitiveType::DateTime: {
      DateTime date;
      if (!in.Scalar(date.raw)) return false;
      value = date;
      return true;
    }
    case PrimitiveType::Decimal: {
      Decimal number;
      // A decimal travels as length-prefixed text and is kept as that text, not parsed.
      if (!in.String(number.text)) return false;
      value = std::move(number);
      return true;
    }
    case PrimitiveType::Char:
      break;  // read by ReadChar, which can also find the bytes are not UTF-8
  }
  return false;
}

}  // namespace

PrimitiveReadResult ReadPrimitive(ByteSource& in, PrimitiveType type, Value& value) {
  if (type == PrimitiveType::Char) {
    bool utf8 = true;
    if (ReadChar(in, value, utf8)) return PrimitiveReadResult::kOk;
    return utf8 ? PrimitiveReadResult::kTruncated : PrimitiveReadResult::kNotUtf8;
  }
  return ReadScalarOf(in, type, value) ? PrimitiveReadResult::kOk : PrimitiveReadResult::kTruncated;
}

bool WritePrimitive(ByteSink& out, const Value& value) {
  return std::visit(
      [&out](const auto& held) {
        using T = std::decay_t<decltype(held)>;
        // bool must come before the arithmetic branch, since is_arithmetic is true for it as well.
        if constexpr (std::is_same_v<T, bool>) {
          out.U8(held ? 1 : 0);
        } else if constexpr (std::is_arithmetic_v<T>) {
          out.Scalar(held);
        } else if constexpr (std::is_same_v<T, Char>) {
          // Tested before the write, so a refused Char adds nothing to the sink.
          if (held.utf8.empty() || held.utf8.size() > kMaxCharBytes) return false;
          out.Raw(held.utf8.data(), held.utf8.size());
        } else if constexpr (std::is_same_v<T, Decimal>) {
          out.String(held.text);
        } else if constexpr (std::is_same_v<T, TimeSpan>) {
          out.Scalar(held.ticks);
        } else if constexpr (std::is_same_v<T, DateTime>) {
          out.Scalar(held.raw);
        } else {
          return false;  // nulls, references and strings are records, not raw values
        }
        return true;
      },
      value);
}

std::size_t MinimumSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    // Boolean, Byte, SByte and Char can take one byte, and an empty Decimal is just its length
    // byte.
    default:
      return 1;
  }
}

}  // namespace ws::nrbf

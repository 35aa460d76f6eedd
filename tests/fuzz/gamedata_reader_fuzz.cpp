// libFuzzer entry for the save file reader: any bytes must give a record or an error, never a
// crash, a leak or undefined behaviour. Whatever the stream reader accepts must also write
// and read back, and whatever loads as a record must survive a save and load unchanged.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "persistence/GameDataFile.h"
#include "platform/serialization/nrbf/Reader.h"
#include "platform/serialization/nrbf/Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  std::string error;
  if (auto document = ws::nrbf::Read(bytes, error)) {
    auto written = ws::nrbf::Write(*document, error);
    if (!written || !ws::nrbf::Read(*written, error)) __builtin_trap();
  }
  if (auto record = DecodeGameData(bytes, error)) {
    auto again = DecodeGameData(EncodeGameData(*record), error);
    if (!again || !(*again == *record)) __builtin_trap();
  }
  return 0;
}

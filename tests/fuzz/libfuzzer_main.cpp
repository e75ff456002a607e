// libFuzzer's entry for one target; REX_FUZZ_ENTRY names its function (cmake/fuzz.cmake).

#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::REX_FUZZ_ENTRY(data, size);
}

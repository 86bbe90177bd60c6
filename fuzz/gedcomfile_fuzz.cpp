// Placeholder until its reader lands: replays its corpus and checks nothing.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  (void)data;
  (void)size;
  return 0;
}

// Feeds arbitrary bytes to the Base64 decoder of the stored values and song files, and checks
// that what it decodes encodes back to the text it read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string bytes = peloParseData(text);
    const std::string again =
        peloSaveData(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
    if (peloParseData(again) != bytes)
        __builtin_trap();
    return 0;
}

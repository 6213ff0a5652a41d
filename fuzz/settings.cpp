// Feeds arbitrary bytes to the settings reader as "settings.conf" of the writable folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    const char* const names[] = {engine::Settings::RECORD_SERVER_HOST, engine::Settings::SIGNING_KEY,
                                 engine::Settings::SOUNDFONT_PATH, engine::Settings::CA_BUNDLE};
    static const bool unset = [&names] {
        // The environment goes first; it must not hide the file.
        for (const char* name : names)
            unsetenv(name);
        return true;
    }();
    (void)unset;
    fuzz::putWritable(engine::Settings::FILE_NAME, data, size);
    const char* name = names[size % 4];
    const std::string value = engine::Settings::get(name, "\n");
    // A value is trimmed and one line long, so it is never the fallback "\n".
    if (engine::Settings::has(name) != (value != "\n"))
        __builtin_trap();
    return 0;
}

// Feeds arbitrary bytes to the settings reader as "settings.conf" of the writable folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    static const bool unset = [] {
        // The environment goes first; it must not hide the file.
        for (const char* name : {engine::Settings::RECORD_SERVER_HOST, engine::Settings::SIGNING_KEY,
                                 engine::Settings::SOUNDFONT_PATH, engine::Settings::CA_BUNDLE})
            unsetenv(name);
        return true;
    }();
    (void)unset;
    fuzz::putWritable(engine::Settings::FILE_NAME, data, size);
    for (const char* name : {engine::Settings::RECORD_SERVER_HOST, engine::Settings::SIGNING_KEY,
                             engine::Settings::SOUNDFONT_PATH, engine::Settings::CA_BUNDLE}) {
        const bool found = engine::Settings::get(name, "-") != "-" || engine::Settings::get(name, "+") != "+";
        if (engine::Settings::has(name) != found)
            __builtin_trap();
    }
    return 0;
}

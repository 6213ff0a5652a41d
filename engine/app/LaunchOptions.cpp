#include "engine/app/LaunchOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

bool parsePositive(const char* text, int& out)
{
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value <= 0 || value > 100000)
        return false;
    out = static_cast<int>(value);
    return true;
}

} // namespace

LaunchOptions LaunchOptions::parse(int argc, const char* const* argv)
{
    LaunchOptions options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (std::strcmp(arg, "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(arg, "--size") == 0 && hasValue) {
            const char* value = argv[++i];
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(value, "%dx%d%c", &w, &h, &tail) == 2 && w > 0 && h > 0 && w <= 16384 && h <= 16384) {
                options.width = w;
                options.height = h;
            } else {
                log::error("main", "--size wants WIDTHxHEIGHT, such as 540x960; got '%s'", value);
            }
        } else if (std::strcmp(arg, "--frames") == 0 && hasValue) {
            const char* value = argv[++i];
            if (!parsePositive(value, options.frames))
                log::error("main", "--frames wants a positive number; got '%s'", value);
        } else if (std::strcmp(arg, "--screenshot") == 0 && hasValue) {
            options.screenshot = argv[++i];
        } else {
            log::warn("main", "unknown argument '%s' ignored", arg);
        }
    }
    return options;
}

} // namespace engine

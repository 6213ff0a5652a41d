#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace log {

namespace {
std::atomic<Level> g_minimum{Level::Debug};
std::mutex g_mutex;

const char* levelName(Level level)
{
    switch (level) {
    case Level::Debug: return "D";
    case Level::Info: return "I";
    case Level::Warn: return "W";
    case Level::Error: return "E";
    case Level::Silent: break;
    }
    return "?";
}
} // namespace

void setMinimumLevel(Level level) { g_minimum = level; }
Level getMinimumLevel() { return g_minimum; }

void writev(Level level, const char* tag, const char* format, va_list args)
{
    if (level < g_minimum.load())
        return;
    char buffer[4096];
    vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard<std::mutex> lock(g_mutex);
    std::fprintf(stderr, "%s/%s: %s\n", levelName(level), tag ? tag : "", buffer);
}

void write(Level level, const char* tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    writev(level, tag, format, args);
    va_end(args);
}

#define ENGINE_LOG_LEVEL_FN(name, level)                                                           \
    void name(const char* tag, const char* format, ...)                                            \
    {                                                                                              \
        va_list args;                                                                              \
        va_start(args, format);                                                                    \
        writev(level, tag, format, args);                                                          \
        va_end(args);                                                                              \
    }
ENGINE_LOG_LEVEL_FN(debug, Level::Debug)
ENGINE_LOG_LEVEL_FN(info, Level::Info)
ENGINE_LOG_LEVEL_FN(warn, Level::Warn)
ENGINE_LOG_LEVEL_FN(error, Level::Error)
#undef ENGINE_LOG_LEVEL_FN

void assertFailed(const char* message, const char* file, const char* function, int line)
{
    write(Level::Error, "engine", "Assert failed: %s", message ? message : "");
    write(Level::Error, "engine", "%s function:%s line:%d", file, function, line);
}

} // namespace log
} // namespace engine

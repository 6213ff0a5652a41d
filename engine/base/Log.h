#pragma once

#include <cstdarg>

namespace engine {
namespace log {

enum class Level { Debug = 0, Info, Warn, Error, Silent };

// Lines go to stderr as "<level>/<tag>: message". Lines below the minimum level are dropped.
void setMinimumLevel(Level level);
Level getMinimumLevel();

void write(Level level, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
void writev(Level level, const char* tag, const char* format, va_list args);

void debug(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void info(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void warn(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void error(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A failed assertion logs and execution goes on.
void assertFailed(const char* message, const char* file, const char* function, int line);

} // namespace log
} // namespace engine

#define ENGINE_ASSERT(cond, msg)                                                                   \
    do {                                                                                           \
        if (!(cond))                                                                               \
            ::engine::log::assertFailed((msg), __FILE__, __func__, __LINE__);                      \
    } while (0)

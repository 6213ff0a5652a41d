#pragma once

#include <cstdarg>
#include <string>

namespace engine {
namespace log {

enum class Level { Debug = 0, Info, Warn, Error, Silent };

// The environment variable that sets the minimum level at start: debug, info, warn, error or
// silent. Without it the minimum is info, so debug lines come only when asked for.
constexpr const char* LEVEL_SETTING = "LUMBRASTEL_LOG";

// Lines go to stderr as "<level>/<tag>: message". Lines below the minimum level are dropped.
// A level set in code wins over the environment.
void setMinimumLevel(Level level);
Level getMinimumLevel();

// The level a LEVEL_SETTING value names (case does not matter); false when it names none.
bool parseLevel(const std::string& text, Level& level);

// The text with every control character written as an escape ("\x1b", "\x0a"), so that what a
// line carries can neither drive the terminal nor start a line of its own. Bytes of UTF-8 text
// other than the C1 controls stay as they are.
std::string escapeControls(const std::string& text);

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

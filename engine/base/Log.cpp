/*
 * Writes levelled, tagged lines to stderr. The public functions all end in writev, which drops
 * lines below the minimum level, formats the rest and hands them to emit; emit escapes control
 * characters and prints under a mutex. The minimum is an atomic that starts unset and is filled
 * from the environment on first need, unless code has set it before.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace log {

namespace {
// Until a level is set in code or read from the environment.
constexpr int kUnset = -1;
std::atomic<int> g_minimum{kUnset};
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

void emit(Level level, const char* tag, const std::string& message)
{
    // Escaping is done before taking the lock, which then covers just the print and keeps lines
    // from different threads whole.
    const std::string cleanTag = escapeControls(tag ? tag : "");
    const std::string cleanMessage = escapeControls(message);
    std::lock_guard<std::mutex> lock(g_mutex);
    std::fprintf(stderr, "%s/%s: %s\n", levelName(level), cleanTag.c_str(), cleanMessage.c_str());
}

// Read once, on the first line or query; a level set in code before then keeps the environment out.
Level levelFromEnvironment()
{
    // A static's initialiser runs once, and other threads arriving meanwhile wait for it.
    static const Level fromEnvironment = [] {
        const char* text = std::getenv(LEVEL_SETTING);
        Level level = Level::Info;
        // An unset or empty variable counts as valid and gives info. A failed parse leaves `level`
        // untouched, so that is info too, but with a warning.
        const bool named = !text || !*text || parseLevel(text, level);
        int expected = kUnset;
        // Stores the level only if none is set yet, so a setMinimumLevel that got in first wins.
        g_minimum.compare_exchange_strong(expected, static_cast<int>(level));
        if (!named)
            emit(Level::Warn, "log",
                 std::string(LEVEL_SETTING) + " is '" + text +
                     "', which is none of debug, info, warn, error and silent; the level is info");
        return level;
    }();
    return fromEnvironment;
}

Level minimum()
{
    const int current = g_minimum.load();
    if (current != kUnset)
        return static_cast<Level>(current);
    levelFromEnvironment();
    // Loaded again instead of using the returned level, since code may have set another one in the
    // meantime.
    return static_cast<Level>(g_minimum.load());
}
} // namespace

void setMinimumLevel(Level level) { g_minimum = static_cast<int>(level); }
Level getMinimumLevel() { return minimum(); }

// Ignores case but wants the whole word: "WARN" matches, " warn" does not. `level` is written only
// on success, which levelFromEnvironment relies on for its default.
bool parseLevel(const std::string& text, Level& level)
{
    static const std::pair<const char*, Level> kNames[] = {
        {"debug", Level::Debug}, {"info", Level::Info},   {"warn", Level::Warn},
        {"warning", Level::Warn}, {"error", Level::Error}, {"silent", Level::Silent},
    };
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [name, value] : kNames) {
        if (lower == name) {
            level = value;
            return true;
        }
    }
    return false;
}

std::string escapeControls(const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    std::string clean;
    clean.reserve(text.size());
    // Each nibble picks one hex digit: byte 0x1b becomes the four characters \x1b.
    auto escape = [&clean](unsigned char byte) {
        clean += "\\x";
        clean += kHex[byte >> 4];
        clean += kHex[byte & 0xf];
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // Newline and tab are included, so a message with line breaks still takes one line of
        // output.
        if (byte < 0x20 || byte == 0x7f) {
            escape(byte);
        } else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {
            // U+0080..U+009F: terminals may take these as controls too (U+009B starts a sequence).
            escape(byte);
            escape(next);
            // The second byte of the pair has been written already, so it is skipped.
            ++i;
        } else {
            clean += static_cast<char>(byte);
        }
    }
    return clean;
}

void writev(Level level, const char* tag, const char* format, va_list args)
{
    // Tested before formatting, so a dropped line costs no formatting. The comparison relies on
    // the order of the Level values.
    if (level < minimum())
        return;
    char buffer[4096];
    // Text beyond 4095 characters is cut; vsnprintf still ends the buffer with a zero.
    vsnprintf(buffer, sizeof buffer, format, args);
    emit(level, tag, buffer);
}

void write(Level level, const char* tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    writev(level, tag, format, args);
    va_end(args);
}

// A variadic function cannot pass its "..." on directly, so each level's function opens a va_list
// and calls writev.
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
    // Only logs and returns, so the caller carries on after a failed assertion.
    write(Level::Error, "engine", "Assert failed: %s", message ? message : "");
    write(Level::Error, "engine", "%s function:%s line:%d", file, function, line);
}

} // namespace log
} // namespace engine

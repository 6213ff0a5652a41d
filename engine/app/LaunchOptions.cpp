/*
 * Reads the command line from left to right into a LaunchOptions and stops once an error is set.
 * The number helpers only report failure; parse turns that into a one-line usage text with the
 * refused value quoted. An option that wants a value takes the next argument, whatever it looks
 * like.
 */
#include "engine/app/LaunchOptions.h"

#include <climits>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Digits only, so that signs, spaces and overflow are never read as a number.
bool parseCount(const char* text, size_t length, long long max, int& out)
{
    if (length == 0)
        return false;
    long long value = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so the sum cannot overflow: with a max of 16384, "99999" is
        // refused at its fifth digit.
        if (value > max)
            return false;
    }
    // "0" and "000" are refused, while "007" reads as 7; out is written only on success.
    if (value == 0)
        return false;
    out = static_cast<int>(value);
    return true;
}

bool parseSize(const char* text, int& width, int& height)
{
    // Splits at the first x: "540x960" gives 540 and 960, "x960" fails on its empty width, and
    // "540x960x2" fails because "960x2" is not all digits.
    const char* x = std::strchr(text, 'x');
    if (x == nullptr)
        return false;
    return parseCount(text, static_cast<size_t>(x - text), LaunchOptions::MAX_SIDE, width) &&
           parseCount(x + 1, std::strlen(x + 1), LaunchOptions::MAX_SIDE, height);
}

std::string quoted(const char* value)
{
    return std::string("; got '") + value + "'";
}

} // namespace

LaunchOptions LaunchOptions::parse(int argc, const char* const* argv)
{
    static const std::string kSizeUsage = "--size wants WIDTHxHEIGHT in points, each 1 to " +
                                          std::to_string(MAX_SIDE) + ", such as --size 540x960";
    static const std::string kFramesUsage = "--frames wants a whole number of frames, 1 to " +
                                            std::to_string(INT_MAX) + ", such as --frames 120";
    static const std::string kScreenshotUsage = "--screenshot wants a file name, such as --screenshot out.png";

    LaunchOptions options;
    for (int i = 1; i < argc && options.error.empty(); ++i) {
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (std::strcmp(arg, "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(arg, "--size") == 0) {
            // Parsed into locals, as the width may be written before the height fails; the options
            // then keep their defaults.
            int w = 0, h = 0;
            if (value != nullptr && parseSize(value, w, h)) {
                options.width = w;
                options.height = h;
            } else {
                options.error = kSizeUsage + (value ? quoted(value) : "");
            }
            ++i;
        } else if (std::strcmp(arg, "--frames") == 0) {
            if (value == nullptr || !parseCount(value, std::strlen(value), INT_MAX, options.frames))
                options.error = kFramesUsage + (value ? quoted(value) : "");
            ++i;
        } else if (std::strcmp(arg, "--screenshot") == 0) {
            if (value != nullptr && *value != '\0')
                options.screenshot = value;
            else
                options.error = kScreenshotUsage;
            ++i;
        } else {
            log::warn("main", "unknown argument '%s' ignored", arg);
        }
    }
    return options;
}

} // namespace engine

/*
 * Checks the two ways Base64::decode treats characters outside the alphabet: Skip passes over them
 * and goes on, Stop ends there with the bytes decoded so far. Short cases cover the odd shapes,
 * and a long round trip covers encoder and decoder together.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Base64.h"

using engine::Base64;

namespace {

std::string decode(const std::string& text, Base64::Outside outside)
{
    return Base64::decode(text.data(), text.size(), outside);
}

// The stopping reading is tested with the game's names of the codec; here the skipping one,
// of wrapped data, and both on text long enough for the eight-character steps.
TEST(Base64, SkippingPassesOverLineBreaksAndPadding)
{
    // A lone last character carries six bits, too few for a byte, so it adds nothing.
    const struct {
        const char* what;
        std::string text;
        std::string bytes;
    } cases[] = {
        {"wrapped lines", "Zm9vYmFy\nYmF6\r\nZm9v", "foobarbazfoo"},
        {"a break inside a group", "Zm9vYm\nFyYmF6", "foobarbaz"},
        {"padding at the end", "Zm9vZm8=\n", "foofo"},
        {"spaces and tabs", " Zm9v\tYmFy ", "foobar"},
        {"nothing but breaks", "\n\n==\n", ""},
        {"a lone last character", "Zm9vYmFyY", "foobar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decode(c.text, Base64::Outside::Skip), c.bytes);
    }
    EXPECT_EQ(decode("Zm9vYmFy\nYmF6", Base64::Outside::Stop), "foobar");
}

TEST(Base64, LongTextRoundTripsInBothReadings)
{
    std::string bytes;
    // 7 and 256 share no factor, so the first 256 steps already give every byte value, zero
    // included.
    for (int i = 0; i < 1000; ++i)
        bytes += static_cast<char>(i * 7 % 256);
    const std::string text = Base64::encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // 1000 bytes make 334 groups of three, the last one padded, at four characters each.
    EXPECT_EQ(text.size(), 1336u);
    EXPECT_EQ(decode(text, Base64::Outside::Stop), bytes);
    std::string wrapped;
    for (size_t i = 0; i < text.size(); i += 64)
        wrapped += text.substr(i, 64) + "\n";
    EXPECT_EQ(decode(wrapped, Base64::Outside::Skip), bytes);
}

} // namespace

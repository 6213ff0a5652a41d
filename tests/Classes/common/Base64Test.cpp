/*
 * Encodes and decodes short byte strings with peloSaveData and peloParseData and compares the
 * results with fixed tables. One table holds exact pairs checked in both directions; the other
 * holds irregular texts that go through the decoder alone. A round trip over long strings and a
 * check of isBase64Char complete the set.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/Base64.h"

namespace {

std::string encode(const std::string& bytes)
{
    // The length is passed separately, so a zero byte does not end the input.
    return peloSaveData(reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<unsigned int>(bytes.size()));
}

struct EncodeCase {
    std::string bytes;
    std::string text;
};

TEST(Base64Test, EncodesWithStandardPadding)
{
    // "a\0b" needs its explicit length 3; built from the literal alone, the string would stop
    // after "a".
    const EncodeCase cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\xfd", 3), "//79"},
        {std::string("a\0b", 3), "YQBi"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encode(c.bytes), c.text) << "bytes of size " << c.bytes.size();
        EXPECT_EQ(peloParseData(c.text), c.bytes) << c.text;
    }
}

struct DecodeCase {
    const char* what;
    std::string text;
    std::string bytes;
};

TEST(Base64Test, DecodesLeniently)
{
    // In "Zh" the characters stand for 011001 and 100001: the first eight bits make 0x66, "f", and
    // the last four are dropped.
    const DecodeCase cases[] = {
        {"no padding, 2 left over", "Zg", "f"},
        {"no padding, 3 left over", "Zm8", "fo"},
        {"spare bits of the last character dropped", "Zh", "f"},
        {"spare bits of a 3-character group dropped", "Zm9", "fo"},
        {"single left-over character gives no byte", "Zm9vY", "foo"},
        {"stops at the first fill character", "Zg==Zm9v", "f"},
        {"stops at a line break", "Zm9v\nYmFy", "foo"},
        {"a line break ends the input", "Zm9vYmFy\n", "foobar"},
        {"a leading space decodes to nothing", " Zm9v", ""},
        {"stops at a character outside the alphabet", "Zm9v-YmFy", "foo"},
        {"stops at a non-ASCII byte", "Zm9v\xc3\xa9YmFy", "foo"},
        {"empty text", "", ""},
        {"zero bytes survive", "AAAA", std::string(3, '\0')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(peloParseData(c.text), c.bytes) << c.what;
}

TEST(Base64Test, RoundTripsEveryByteValue)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    // These lengths leave 1, 2, 0 and 1 bytes after the groups of three, so both padded endings
    // and the unpadded one occur.
    for (size_t cut = 253; cut <= 256; ++cut) {
        const std::string part = all.substr(0, cut);
        EXPECT_EQ(peloParseData(encode(part)), part) << cut;
    }
}

TEST(Base64Test, CharacterTest)
{
    for (char c : std::string("AZaz09+/"))
        EXPECT_TRUE(isBase64Char(c)) << c;
    // "\x80" is negative where char is signed, so the check also has to cope with values below
    // zero.
    for (char c : std::string("= \n-_.\x80"))
        EXPECT_FALSE(isBase64Char(c)) << int(c);
}

} // namespace

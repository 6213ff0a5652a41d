/*
 * Checks the in-place decoder for resource files whose content was XORed with one key byte and
 * tagged with a plain marker at the end. scramble builds such a file without using the code under
 * test, and decoded runs the hook on a copy and cuts it to the reported size, so a case compares
 * plain byte vectors. Later tests call the hook directly because they look behind the new end, at
 * a terminator or at null arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ResourceKey.h"
#include "gui/zemDataDecode.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The packaging tool's side, written from the file layout: content XOR key byte, then the
// plain marker.
Bytes scramble(const Bytes& content, int key)
{
    Bytes out;
    // The cast to unsigned comes before the remainder, so a negative key also yields its low eight
    // bits instead of a negative remainder.
    for (unsigned char b : content)
        out.push_back(static_cast<unsigned char>(b ^ (static_cast<unsigned>(key) % 256u)));
    // Going through std::string leaves out the literal's terminating zero, so exactly twelve bytes
    // are added.
    for (char c : std::string("dataencrypto"))
        out.push_back(static_cast<unsigned char>(c));
    return out;
}

// Runs the hook and returns the bytes up to the count it leaves.
Bytes decoded(Bytes buffer, int key)
{
    // The count goes in as the stored length and comes back as the content length: 23 for a
    // scrambled kImage, then 11.
    int size = static_cast<int>(buffer.size());
    zem_DataDecodeFun("img/x.png", buffer.data(), &size, key);
    return Bytes(buffer.begin(), buffer.begin() + size);
}

// The zero byte inside shows that decoding goes by the count and not by a string terminator.
const Bytes kImage = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0xFF, 0x42};

struct DecodeCase {
    const char* what;
    Bytes stored;
    Bytes loaded;
};

TEST(zemDataDecodeTest, RestoresScrambledFilesAndPassesOthers)
{
    const Bytes marker = bytesOf("dataencrypto");
    // These seven bytes are themselves the tail of the marker, so a comparison of only the bytes
    // present would wrongly match.
    const Bytes shortFile = bytesOf("ncrypto");
    Bytes plainWithMarker = kImage;
    plainWithMarker.insert(plainWithMarker.end(), marker.begin(), marker.end());
    // The hook XORs whatever precedes the marker, so this case expects the image bytes XORed with
    // the key's low byte. Only the first 11 bytes of this copy are used.
    Bytes unscrambledTail = plainWithMarker;
    for (unsigned char& b : unscrambledTail)
        b ^= static_cast<unsigned char>(kResourceKey & 0xFF);

    const DecodeCase cases[] = {
        {"scrambled image", scramble(kImage, kResourceKey), kImage},
        {"plain image", kImage, kImage},
        {"only the marker becomes empty", marker, {}},
        {"shorter than the marker", shortFile, shortFile},
        {"empty file", {}, {}},
        {"a marker in the middle is not a marker", bytesOf("dataencryptoX"), bytesOf("dataencryptoX")},
        // A plain file that happens to end with the marker cannot be told apart.
        {"plain file ending with the marker", plainWithMarker, Bytes(unscrambledTail.begin(), unscrambledTail.begin() + kImage.size())},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decoded(c.stored, kResourceKey), c.loaded) << c.what;
}

TEST(zemDataDecodeTest, OnlyTheLowEightBitsOfTheKeyCount)
{
    const Bytes stored = scramble(kImage, 0x5A);
    EXPECT_EQ(decoded(stored, 0x5A), kImage);
    EXPECT_EQ(decoded(stored, 0x12345A), kImage);
    EXPECT_EQ(decoded(stored, -166), kImage); // -166 & 0xFF == 0x5A
    EXPECT_NE(decoded(stored, 0x5B), kImage);
}

TEST(zemDataDecodeTest, LeavesTheMarkerBehindTheNewEnd)
{
    Bytes buffer = scramble(kImage, kResourceKey);
    int size = static_cast<int>(buffer.size());
    zem_DataDecodeFun("a.png", buffer.data(), &size, kResourceKey);
    EXPECT_EQ(size, static_cast<int>(kImage.size()));
    EXPECT_EQ(std::string(buffer.begin() + size, buffer.end()), "dataencrypto");
}

TEST(zemDataDecodeTest, TextTwinTerminatesAtTheNewEnd)
{
    // Eight content bytes and twelve marker bytes make a count of 20, and the terminator added
    // next is not part of it. After decoding, a zero has to stand at index 8, or the string would
    // run on into the marker.
    Bytes buffer = scramble(bytesOf("<plist/>"), 7);
    buffer.push_back(0); // a text read's terminator
    int size = static_cast<int>(buffer.size()) - 1;
    zem_DataDecodeFun_plist("a.plist", buffer.data(), &size, 7);
    ASSERT_EQ(size, 8);
    EXPECT_STREQ(reinterpret_cast<const char*>(buffer.data()), "<plist/>");

    Bytes plain = bytesOf("plain text");
    plain.push_back(0);
    size = static_cast<int>(plain.size()) - 1;
    zem_DataDecodeFun_plist("a.plist", plain.data(), &size, 7);
    EXPECT_EQ(size, 10);
    EXPECT_STREQ(reinterpret_cast<const char*>(plain.data()), "plain text");
}

TEST(zemDataDecodeTest, NullArgumentsAreIgnored)
{
    // Twenty is more than the marker's twelve bytes, so a length check alone would not keep the
    // hook from reading through the null pointer.
    int size = 20;
    zem_DataDecodeFun("a.png", nullptr, &size, 1);
    EXPECT_EQ(size, 20);
    unsigned char byte = 0;
    zem_DataDecodeFun("a.png", &byte, nullptr, 1);
    zem_DataDecodeFun_plist("a.png", nullptr, nullptr, 1);
}

} // namespace

/*
 * Checks the SHA1 hasher against known digests, against OpenSSL's result for the same bytes, and
 * for what it does once a digest has been taken. Bytes go in through addBytes, in one call or
 * many, and asking for the fingerprint or the digest finishes the hash.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <random>
#include <string>

#include "myad/SHA1.h"

namespace {

std::string fingerprintOf(const std::string& message)
{
    SHA1 sha;
    sha.addBytes(message.data(), message.size());
    return sha.getFingerprint();
}

TEST(SHA1Test, KnownVectors)
{
    // The 56-byte message leaves no room in its 64-byte block for the padding byte and the 8-byte
    // length, so a second block is needed. The million bytes are exactly 15625 blocks, so their
    // padding fills a block of its own.
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "a49b2446a02c645bf419f995b67091253a04a259"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fingerprintOf(c.message), c.digest) << c.message.size() << " bytes";
}

// Lengths around the padding boundaries (55, 56, 63, 64 bytes), fed in uneven pieces.
TEST(SHA1Test, MatchesOpenSslAcrossBlockBoundariesAndPieces)
{
    // The fixed seed gives the same messages and pieces on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (size_t length : {1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u}) {
        std::string message(length, '\0');
        for (char& c : message)
            c = static_cast<char>(random());
        SHA1 sha;
        for (size_t at = 0; at < length;) {
            // Pieces are 1 to 17 bytes, cut to what is left, so a 64-byte block has to be gathered
            // over several calls.
            const size_t piece = std::min<size_t>(1 + random() % 17, length - at);
            sha.addBytes(message.data() + at, piece);
            at += piece;
        }
        unsigned char expected[EVP_MAX_MD_SIZE];
        unsigned int expectedSize = 0;
        ASSERT_EQ(EVP_Digest(message.data(), length, expected, &expectedSize, EVP_sha1(), nullptr), 1);
        ASSERT_EQ(expectedSize, 20u);
        const std::vector<unsigned char> digest = sha.getDigest();
        // Both sizes are asserted first, because the comparison below reads 20 bytes of
        // `expected`.
        ASSERT_EQ(digest.size(), 20u);
        EXPECT_EQ(std::vector<unsigned char>(expected, expected + 20), digest) << length << " bytes";
    }
}

TEST(SHA1Test, AFinishedHasherIgnoresMoreBytes)
{
    SHA1 sha;
    sha.addBytes("abc", 3);
    const std::string first = sha.getFingerprint();
    // Taking the fingerprint has closed the hash: these bytes are dropped, and asking again gives
    // the digest of "abc".
    sha.addBytes("def", 3);
    EXPECT_EQ(sha.getFingerprint(), first);
}

} // namespace

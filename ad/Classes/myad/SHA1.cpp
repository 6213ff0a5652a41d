/*
 * Hashes a message that may arrive in pieces of any size. addBytes gathers them in a 64-byte block
 * and hands each full one to processBlock, which folds it into the five state words. getDigest
 * pads the rest, folds the last block or two and reads the state out, and getFingerprint prints
 * that result as hex. Padding changes the state, so m_finished lets it happen once: a later
 * getDigest returns the same bytes.
 */
#include "myad/SHA1.h"

#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

namespace {

// bits must be 1 to 31: at 0 the right shift would be by 32, which is undefined for a 32-bit
// value.
uint32_t rotateLeft(uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); }

} // namespace

SHA1::SHA1() : m_state{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u}, m_block{} {}

void SHA1::processBlock(const unsigned char* block)
{
    uint32_t w[80];
    for (int t = 0; t < 16; ++t)
        w[t] = (uint32_t(block[4 * t]) << 24) | (uint32_t(block[4 * t + 1]) << 16) | (uint32_t(block[4 * t + 2]) << 8) |
               uint32_t(block[4 * t + 3]);
    for (int t = 16; t < 80; ++t)
        w[t] = rotateLeft(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3], e = m_state[4];
    for (int t = 0; t < 80; ++t) {
        uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        const uint32_t temp = rotateLeft(a, 5) + f + e + k + w[t];
        e = d;
        d = c;
        c = rotateLeft(b, 30);
        b = a;
        a = temp;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
    m_state[4] += e;
}

void SHA1::addBytes(const void* data, size_t length)
{
    if (m_finished) {
        engine::log::error("sha1", "bytes added after the digest was taken; make a new hasher for a new digest");
        return;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    m_messageBytes += length;
    while (length > 0) {
        // With 60 bytes held and 10 arriving, take is 4: the block fills and is processed, and the
        // other 6 start the next one.
        const size_t take = std::min(length, sizeof(m_block) - m_blockUsed);
        std::memcpy(m_block + m_blockUsed, bytes, take);
        m_blockUsed += take;
        bytes += take;
        length -= take;
        if (m_blockUsed == sizeof(m_block)) {
            processBlock(m_block);
            m_blockUsed = 0;
        }
    }
}

std::vector<unsigned char> SHA1::getDigest()
{
    if (!m_finished) {
        // Padding: a 1 bit, zeros up to 56 bytes into a block, then the length in bits, big-endian.
        const uint64_t bitLength = m_messageBytes * 8;
        // There is room for this byte, since addBytes empties a full block at once and leaves at
        // most 63 bytes.
        m_block[m_blockUsed++] = 0x80;
        // The length needs the block's last 8 bytes. With 60 held, the 0x80 makes 61, so the
        // length moves to a second block; with 55 it makes 56 and one block is enough.
        if (m_blockUsed > 56) {
            std::memset(m_block + m_blockUsed, 0, sizeof(m_block) - m_blockUsed);
            processBlock(m_block);
            m_blockUsed = 0;
        }
        std::memset(m_block + m_blockUsed, 0, 56 - m_blockUsed);
        for (int i = 0; i < 8; ++i)
            m_block[56 + i] = static_cast<unsigned char>(bitLength >> (56 - 8 * i));
        processBlock(m_block);
        m_blockUsed = 0;
        m_finished = true;
    }
    std::vector<unsigned char> digest(kDigestSize);
    // Words are read high byte first: i = 5 takes m_state[1] >> 16.
    for (size_t i = 0; i < kDigestSize; ++i)
        digest[i] = static_cast<unsigned char>(m_state[i / 4] >> (24 - 8 * (i % 4)));
    return digest;
}

std::string SHA1::getFingerprint()
{
    std::string text;
    char hex[3];
    for (unsigned char byte : getDigest()) {
        std::snprintf(hex, sizeof(hex), "%02x", static_cast<unsigned int>(byte));
        text += hex;
    }
    return text;
}

void SHA1::hexPrinter(const unsigned char* bytes, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        std::printf(" %02x", static_cast<unsigned int>(bytes[i]));
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// SHA-1 (FIPS 180-4): a 160-bit digest of a byte message. One hasher serves one digest:
// feed it with addBytes, then take getDigest or getFingerprint once.
class SHA1 {
public:
    static constexpr size_t kDigestSize = 20;

    SHA1();

    void addBytes(const void* data, size_t length);
    // Finishes the computation; the 20 digest bytes belong to the caller.
    std::vector<unsigned char> getDigest();
    // The digest as 40 lower-case hexadecimal digits, two per byte in byte order.
    std::string getFingerprint();
    // Writes each byte as " %02x" to standard output.
    static void hexPrinter(const unsigned char* bytes, size_t length);

private:
    void processBlock(const unsigned char* block);

    uint32_t m_state[5];          // H0..H4, the running hash
    unsigned char m_block[64];    // the message block being filled
    size_t m_blockUsed = 0;       // bytes in m_block, 0 to 63
    uint64_t m_messageBytes = 0;  // length of the message so far, in bytes
    bool m_finished = false;      // set by getDigest; a finished hasher is not fed again
};

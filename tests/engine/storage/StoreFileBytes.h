#pragma once

#include <cstdint>
#include <string>

namespace enginetest {

inline uint32_t be32(const std::string& s, size_t at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
inline void put32(std::string& s, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// Gives every frame of a store's log the checksums it would have had with its present bytes, so
// that a change to a frame's header is taken as written.
inline void resealLog(std::string& log)
{
    const bool bigEndian = be32(log, 0) & 1;
    const size_t pageSize = be32(log, 8);
    uint32_t s0 = 0, s1 = 0;
    auto add = [&](size_t at, size_t size) {
        for (size_t i = at; i + 8 <= at + size; i += 8) {
            uint32_t a = be32(log, i), b = be32(log, i + 4);
            if (!bigEndian) {
                a = __builtin_bswap32(a);
                b = __builtin_bswap32(b);
            }
            s0 += a + s1;
            s1 += b + s0;
        }
    };
    add(0, 24);
    for (size_t at = 32; at + 24 + pageSize <= log.size(); at += 24 + pageSize) {
        add(at, 8);
        add(at + 24, pageSize);
        put32(log, at + 16, s0);
        put32(log, at + 20, s1);
    }
}

} // namespace enginetest

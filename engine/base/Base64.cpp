#include "engine/base/Base64.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

const std::string kBase64Chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The place of each character in the alphabet, or -1 for one outside it ("=" included): one
// look-up per character instead of a classification call, as a long song file holds ~100 kB.
struct SextetTable {
    signed char value[256] = {};

    constexpr SextetTable()
    {
        const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 256; ++i)
            value[i] = -1;
        for (int i = 0; i < 64; ++i)
            value[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    }
};

// Built at compile time, so it is ready even for a decode during another file's start-up.
constexpr SextetTable kSextets;

int sextet(char c)
{
    return kSextets.value[static_cast<unsigned char>(c)];
}

// The same places already moved to their spot in a group of four characters, with a mark bit
// above the group's 24 for a character outside the alphabet: a whole group then decodes with
// four look-ups and one test.
struct GroupTables {
    static constexpr uint32_t OUTSIDE = 1u << 24;
    uint32_t value[4][256] = {};

    constexpr GroupTables()
    {
        for (int position = 0; position < 4; ++position) {
            for (int c = 0; c < 256; ++c) {
                const int place = kSextets.value[c];
                value[position][c] = place < 0 ? OUTSIDE : uint32_t(place) << (6 * (3 - position));
            }
        }
    }
};

constexpr GroupTables kGroups;

} // namespace

bool Base64::isAlphabet(char c)
{
    return sextet(c) >= 0;
}

std::string Base64::encode(const unsigned char* bytes, size_t length)
{
    std::string out;
    if (bytes == nullptr || length == 0)
        return out;
    out.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        uint32_t group = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kBase64Chars[(group >> 18) & 0x3F];
        out += kBase64Chars[(group >> 12) & 0x3F];
        out += kBase64Chars[(group >> 6) & 0x3F];
        out += kBase64Chars[group & 0x3F];
    }
    const size_t rest = length - i;
    if (rest == 0)
        return out;
    uint32_t group = uint32_t(bytes[i]) << 16;
    if (rest == 2)
        group |= uint32_t(bytes[i + 1]) << 8;
    out += kBase64Chars[(group >> 18) & 0x3F];
    out += kBase64Chars[(group >> 12) & 0x3F];
    out += rest == 2 ? kBase64Chars[(group >> 6) & 0x3F] : '=';
    out += '=';
    return out;
}

std::string Base64::decode(const char* text, size_t length, Outside outside)
{
    std::string out;
    // Whole groups are written straight into the sized buffer, which is cut to length after.
    out.resize(length / 4 * 3 + 2);
    char* write = &out[0];
    const char* read = text;
    const char* const end = read + length;
    uint32_t group = 0;
    int count = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Two groups at a time, their six bytes in one store of eight: the two spare bytes land on
    // the buffer's last two, or are overwritten by the next store.
    while (end - read >= 8) {
        const unsigned char* in = reinterpret_cast<const unsigned char*>(read);
        const uint32_t first =
            kGroups.value[0][in[0]] | kGroups.value[1][in[1]] | kGroups.value[2][in[2]] | kGroups.value[3][in[3]];
        const uint32_t second =
            kGroups.value[0][in[4]] | kGroups.value[1][in[5]] | kGroups.value[2][in[6]] | kGroups.value[3][in[7]];
        if ((first | second) >= GroupTables::OUTSIDE)
            break;
        const uint64_t bytes = uint64_t(__builtin_bswap32(first << 8)) | (uint64_t(__builtin_bswap32(second << 8)) << 24);
        std::memcpy(write, &bytes, 8);
        write += 6;
        read += 8;
    }
#endif
    while (end - read >= 4) {
        const unsigned char* in = reinterpret_cast<const unsigned char*>(read);
        group = kGroups.value[0][in[0]] | kGroups.value[1][in[1]] | kGroups.value[2][in[2]] | kGroups.value[3][in[3]];
        if (group >= GroupTables::OUTSIDE)
            break;
        write[0] = static_cast<char>((group >> 16) & 0xFF);
        write[1] = static_cast<char>((group >> 8) & 0xFF);
        write[2] = static_cast<char>(group & 0xFF);
        write += 3;
        read += 4;
    }
    group = 0;
    // From the first character outside the alphabet on (or the last few), one at a time.
    for (; read != end; ++read) {
        const int value = sextet(*read);
        if (value < 0) {
            if (outside == Outside::Stop)
                break;
            continue;
        }
        group = (group << 6) | uint32_t(value);
        if (++count == 4) {
            write[0] = static_cast<char>((group >> 16) & 0xFF);
            write[1] = static_cast<char>((group >> 8) & 0xFF);
            write[2] = static_cast<char>(group & 0xFF);
            write += 3;
            group = 0;
            count = 0;
        }
    }
    out.resize(static_cast<size_t>(write - out.data()));
    // A last group of k characters holds k - 1 whole bytes; its spare low bits are dropped.
    if (count == 2) {
        out += static_cast<char>((group >> 4) & 0xFF);
    } else if (count == 3) {
        out += static_cast<char>((group >> 10) & 0xFF);
        out += static_cast<char>((group >> 2) & 0xFF);
    }
    return out;
}

} // namespace engine

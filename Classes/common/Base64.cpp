#include "common/Base64.h"

#include <cctype>
#include <cstdint>

namespace {

const std::string kBase64Chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The place of an accepted character in the alphabet.
uint32_t sextet(char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<uint32_t>(c - 'A');
    if (c >= 'a' && c <= 'z')
        return static_cast<uint32_t>(c - 'a' + 26);
    if (c >= '0' && c <= '9')
        return static_cast<uint32_t>(c - '0' + 52);
    return c == '+' ? 62u : 63u;
}

} // namespace

bool isBase64Char(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/';
}

std::string peloSaveData(const unsigned char* bytes, unsigned int length)
{
    std::string out;
    if (bytes == nullptr || length == 0)
        return out;
    out.reserve((length + 2) / 3 * 4);
    unsigned int i = 0;
    for (; i + 3 <= length; i += 3) {
        uint32_t group = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kBase64Chars[(group >> 18) & 0x3F];
        out += kBase64Chars[(group >> 12) & 0x3F];
        out += kBase64Chars[(group >> 6) & 0x3F];
        out += kBase64Chars[group & 0x3F];
    }
    const unsigned int rest = length - i;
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

std::string peloParseData(const std::string& text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t group = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=' || !isBase64Char(c))
            break;
        group = (group << 6) | sextet(c);
        if (++count == 4) {
            out += static_cast<char>((group >> 16) & 0xFF);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    // A last group of k characters holds k - 1 whole bytes; its spare low bits are dropped.
    if (count == 2) {
        out += static_cast<char>((group >> 4) & 0xFF);
    } else if (count == 3) {
        out += static_cast<char>((group >> 10) & 0xFF);
        out += static_cast<char>((group >> 2) & 0xFF);
    }
    return out;
}

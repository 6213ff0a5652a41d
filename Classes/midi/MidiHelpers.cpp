/*
 * Converts between file bytes and host values: big-endian numbers, variable-length quantities and
 * text. The functions keep no state of their own, and the two variable-length ones move the
 * caller's pointer only on success, so after a failure the caller still stands at the start of the
 * quantity.
 */
#include "midi/MidiHelpers.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>

void ChangeEndianShort(unsigned char* bytes)
{
    unsigned char first = bytes[0];
    bytes[0] = bytes[1];
    bytes[1] = first;
}

void ChangeEndianLong(unsigned char* bytes)
{
    unsigned char b0 = bytes[0];
    unsigned char b1 = bytes[1];
    bytes[0] = bytes[3];
    bytes[1] = bytes[2];
    bytes[2] = b1;
    bytes[3] = b0;
}

uint16_t readBigEndianShort(const unsigned char* bytes)
{
    return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
}

uint32_t readBigEndianLong(const unsigned char* bytes)
{
    // The top byte is widened to unsigned first; as a plain int, a byte of 0x80 or more shifted by
    // 24 would overflow.
    return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
           (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
}

bool DecodeVarLen(const unsigned char*& p, const unsigned char* end, uint32_t& value)
{
    uint32_t result = 0;
    const unsigned char* q = p;
    for (int i = 0; i < 4; ++i) {
        if (q >= end)
            return false;
        const unsigned char byte = *q++;
        // Bytes 81 48 give 1, then 1 * 128 + 72 = 200.
        result = (result << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0) {
            value = result;
            p = q;
            return true;
        }
    }
    return false;
}

bool EncodeVarLen(unsigned char*& p, const unsigned char* end, uint32_t value)
{
    if (value >= (1u << 28))
        return false;
    unsigned char groups[4];
    int count = 0;
    // Groups come out lowest first and are written in reverse: 200 gives 72 and 1, written as 81
    // 48. The body runs once even for 0, which yields a single 00 byte.
    do {
        groups[count++] = static_cast<unsigned char>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    if (end - p < count)
        return false;
    for (int i = count - 1; i >= 0; --i)
        *p++ = static_cast<unsigned char>(groups[i] | (i > 0 ? 0x80 : 0));
    return true;
}

std::wstring MakeTCHAR(const unsigned char* bytes, size_t length)
{
    std::wstring text;
    text.reserve(length);
    for (size_t i = 0; i < length; ++i)
        text += static_cast<wchar_t>(bytes[i]);
    return text;
}

void COPYTCHAR(wchar_t* target, size_t size, const wchar_t* source)
{
    if (target == nullptr || size == 0)
        return;
    size_t i = 0;
    for (; source != nullptr && i + 1 < size && source[i] != L'\0'; ++i)
        target[i] = source[i];
    target[i] = L'\0';
}

std::wstring toWChar(const char* text)
{
    std::wstring wide;
    if (text == nullptr)
        return wide;
    std::mbstate_t state{};
    const char* p = text;
    const char* end = text + std::strlen(text);
    while (p < end) {
        wchar_t c = 0;
        // Conversion follows the C locale in force, so UTF-8 text needs a UTF-8 locale.
        size_t n = std::mbrtowc(&c, p, static_cast<size_t>(end - p), &state);
        if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2) || n == 0) {
            wide += L'?';
            ++p;
            // The state is unspecified after a conversion error, so decoding starts afresh at the
            // next byte.
            state = std::mbstate_t{};
            continue;
        }
        wide += c;
        p += n;
    }
    return wide;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Byte-level helpers of the MIDI file reader. Every reader takes the end of its buffer and
// never reads past it.

// Swap the bytes of a 2- or 4-byte number in place (big-endian file to host and back).
void ChangeEndianShort(unsigned char* bytes);
void ChangeEndianLong(unsigned char* bytes);
// A big-endian number read from `bytes`, which must hold 2 or 4 bytes.
uint16_t readBigEndianShort(const unsigned char* bytes);
uint32_t readBigEndianLong(const unsigned char* bytes);

// Reads a variable-length quantity (7 bits a byte, the high bit set on all but the last) of at
// most 4 bytes and moves `p` past it. False, with `p` unmoved, when the buffer ends first or
// the quantity runs past 4 bytes.
bool DecodeVarLen(const unsigned char*& p, const unsigned char* end, uint32_t& value);
// Writes a value below 2^28 as 1 to 4 bytes and moves `p` past them; `end` bounds the buffer.
// False, writing nothing, when the value is too large or there is no room.
bool EncodeVarLen(unsigned char*& p, const unsigned char* end, uint32_t value);

// Bytes as wide characters, one for one.
std::wstring MakeTCHAR(const unsigned char* bytes, size_t length);
// Copies wide text into a buffer of `size` characters, terminator included.
void COPYTCHAR(wchar_t* target, size_t size, const wchar_t* source);
// A multibyte (UTF-8) text as wide text; bytes that do not convert become '?'.
std::wstring toWChar(const char* text);

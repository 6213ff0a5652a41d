/*
 * Implements a byte buffer with a single owner, allocated with malloc and released in clear().
 * Copying goes through copy(), while moves, fastSet and takeBuffer pass the pointer on and leave
 * one owner, so no buffer is freed twice.
 */
#include "engine/base/Data.h"

#include <cstdlib>
#include <cstring>

namespace engine {

const Data Data::Null;

Data::Data(const Data& other) { copy(other._bytes, other._size); }

Data::Data(Data&& other) noexcept : _bytes(other._bytes), _size(other._size)
{
    other._bytes = nullptr;
    other._size = 0;
}

Data::~Data() { clear(); }

Data& Data::operator=(const Data& other)
{
    // copy() frees the current buffer before reading the source, so self-assignment has to be
    // stopped here.
    if (this != &other)
        copy(other._bytes, other._size);
    return *this;
}

Data& Data::operator=(Data&& other) noexcept
{
    if (this != &other) {
        clear();
        _bytes = other._bytes;
        _size = other._size;
        other._bytes = nullptr;
        other._size = 0;
    }
    return *this;
}

void Data::copy(const unsigned char* bytes, ssize_t size)
{
    clear();
    if (bytes == nullptr || size <= 0)
        return;
    _bytes = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(size)));
    // A failed allocation leaves this Data null, so callers must check isNull().
    if (_bytes == nullptr)
        return;
    std::memcpy(_bytes, bytes, static_cast<size_t>(size));
    _size = size;
}

void Data::fastSet(unsigned char* bytes, ssize_t size)
{
    // Given its own buffer again, it only changes the size; clear() would free the very bytes
    // being kept.
    if (bytes == _bytes) {
        _size = bytes ? size : 0;
        return;
    }
    clear();
    _bytes = bytes;
    _size = bytes ? size : 0;
}

void Data::clear()
{
    std::free(_bytes);
    _bytes = nullptr;
    _size = 0;
}

unsigned char* Data::takeBuffer(ssize_t* size)
{
    unsigned char* bytes = _bytes;
    if (size)
        *size = _size;
    _bytes = nullptr;
    _size = 0;
    return bytes;
}

std::string Data::toString() const
{
    if (isNull())
        return std::string();
    return std::string(reinterpret_cast<const char*>(_bytes), static_cast<size_t>(_size));
}

} // namespace engine

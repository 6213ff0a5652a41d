#include "gui/zemDataDecode.h"

#include <cstring>

namespace {

// True when the file carried the marker and was restored.
bool restore(unsigned char* bytes, int* size, int key)
{
    if (bytes == nullptr || size == nullptr || *size < kDataCryptoMarkerLength)
        return false;
    const int contentSize = *size - kDataCryptoMarkerLength;
    if (std::memcmp(bytes + contentSize, kDataCryptoMarker, kDataCryptoMarkerLength) != 0)
        return false;
    *size = contentSize;
    const unsigned char mask = static_cast<unsigned char>(key & 0xFF);
    for (int i = 0; i < contentSize; ++i)
        bytes[i] ^= mask;
    return true;
}

} // namespace

void zem_DataDecodeFun(const std::string& /*name*/, unsigned char* bytes, int* size, int key)
{
    restore(bytes, size, key);
}

void zem_DataDecodeFun_plist(const std::string& /*name*/, unsigned char* bytes, int* size, int key)
{
    // The marker's first byte lies inside the caller's buffer, so the terminator fits there.
    if (restore(bytes, size, key))
        bytes[*size] = 0;
}

#pragma once

#include <string>

// The decode hook of the file layer. A scrambled file is its content XORed with the low
// 8 bits of the key, followed by the 12 plain bytes of kDataCryptoMarker; any other file is
// used as stored. The hook works in place, keeps no state and is safe on any thread.

constexpr const char kDataCryptoMarker[] = "dataencrypto";
constexpr int kDataCryptoMarkerLength = 12;

// Restores one file in place: on a marker, *size shrinks by 12 and the content is unscrambled.
// The file name is not used.
void zem_DataDecodeFun(const std::string& name, unsigned char* bytes, int* size, int key);

// The text-file twin: restores the same way, then writes a 0 byte at the new end so that a
// reader that stops at the first 0 byte does not see the marker.
void zem_DataDecodeFun_plist(const std::string& name, unsigned char* bytes, int* size, int key);

/*
 * Walks the value byte by byte, copying unreserved characters and writing any other byte as a
 * percent sign and two upper-case hex digits.
 */
#include "myad/CUrlEncoder.h"

std::string CUrlEncoder::encode(const std::string& value)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high half comes first: a space, 0x20, gives "%20".
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

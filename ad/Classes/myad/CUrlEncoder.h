#pragma once

#include <string>

// Percent-encoding of query values: every byte but the unreserved ones (letters, digits,
// "-", ".", "_", "~") becomes "%XX", so a value from a device or a server reply can never add
// parameters or change the path.
class CUrlEncoder {
public:
    static std::string encode(const std::string& value);
};

#pragma once

#include <string>

namespace engine {

// One value of the key-value store, in the type it was stored with.
struct StoredValue {
    enum class Kind { Integer, Real, Text };
    Kind kind = Kind::Integer;
    long long integer = 0;
    double real = 0.0;
    std::string text;  // text and blobs alike; may hold zero bytes
};

} // namespace engine

#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Value.h"

namespace engine {

// Reads XML property lists into values: dict -> ValueMap, array -> ValueVector, string,
// integer (INTEGER, or DOUBLE when it does not fit 32 bits), real (DOUBLE), true/false
// (BOOLEAN), data (STRING holding the decoded bytes) and date (STRING holding the ISO 8601
// text as written). Any fault in the document gives an empty result and one log line naming
// the source and the fault: a half-read sheet is worse than none.
class PlistReader {
public:
    static ValueMap readMap(const char* bytes, size_t size, const std::string& source);
    static ValueVector readVector(const char* bytes, size_t size, const std::string& source);
    // The root object of the document, whatever its type; null on any fault.
    static Value read(const char* bytes, size_t size, const std::string& source);
};

} // namespace engine

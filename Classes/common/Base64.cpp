#include "common/Base64.h"

#include "engine/base/Base64.h"

// The game's names for the engine's codec; text ends at the first character outside the
// alphabet.

std::string peloSaveData(const unsigned char* bytes, unsigned int length)
{
    return bytes == nullptr ? std::string() : engine::Base64::encode(bytes, length);
}

std::string peloParseData(const std::string& text)
{
    return engine::Base64::decode(text.data(), text.size(), engine::Base64::Outside::Stop);
}

bool isBase64Char(char c)
{
    return engine::Base64::isAlphabet(c);
}

#include "engine/platform/Settings.h"

#include <cstdlib>
#include <fstream>

#include "engine/files/FileUtils.h"

namespace engine {

namespace {
std::string trim(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return std::string();
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// Read on every call: settings are asked for rarely, and an edit then needs no restart.
bool lookUp(const std::string& name, std::string& value)
{
    if (name.empty())
        return false;
    if (const char* fromEnv = std::getenv(name.c_str())) {
        value = fromEnv;
        return true;
    }
    std::ifstream file(FileUtils::getInstance()->getWritablePath() + Settings::FILE_NAME);
    std::string line;
    while (std::getline(file, line)) {
        std::string text = trim(line);
        if (text.empty() || text[0] == '#')
            continue;
        size_t equals = text.find('=');
        if (equals == std::string::npos || trim(text.substr(0, equals)) != name)
            continue;
        value = trim(text.substr(equals + 1));
        return true;
    }
    return false;
}
} // namespace

std::string Settings::get(const std::string& name, const std::string& fallback)
{
    std::string value;
    return lookUp(name, value) ? value : fallback;
}

bool Settings::has(const std::string& name)
{
    std::string value;
    return lookUp(name, value);
}

} // namespace engine

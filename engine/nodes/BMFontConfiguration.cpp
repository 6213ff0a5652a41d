#include "engine/nodes/BMFontConfiguration.h"

#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {

namespace {

// The key=value fields of one line; values may be quoted.
std::map<std::string, std::string> fieldsOf(const std::string& line)
{
    std::map<std::string, std::string> fields;
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const size_t eq = line.find('=', i);
        if (eq == std::string::npos)
            break;
        const std::string key = line.substr(i, eq - i);
        size_t end;
        std::string value;
        if (eq + 1 < line.size() && line[eq + 1] == '"') {
            end = line.find('"', eq + 2);
            value = line.substr(eq + 2, end == std::string::npos ? std::string::npos : end - eq - 2);
            end = end == std::string::npos ? line.size() : end + 1;
        } else {
            end = line.find(' ', eq + 1);
            value = line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
        }
        fields[key] = value;
        i = end;
    }
    return fields;
}

int intOf(const std::map<std::string, std::string>& fields, const char* key)
{
    auto it = fields.find(key);
    return it == fields.end() ? 0 : std::atoi(it->second.c_str());
}

} // namespace

bool BMFontConfiguration::parse(const std::string& text, const std::string& source)
{
    std::istringstream lines(text);
    std::string line;
    bool haveCommon = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string kind = line.substr(0, line.find(' '));
        const auto fields = fieldsOf(line);
        if (kind == "common") {
            _lineHeight = intOf(fields, "lineHeight");
            _base = intOf(fields, "base");
            haveCommon = true;
        } else if (kind == "page") {
            const size_t id = static_cast<size_t>(std::max(0, intOf(fields, "id")));
            if (_pages.size() <= id)
                _pages.resize(id + 1);
            auto file = fields.find("file");
            _pages[id] = file == fields.end() ? std::string() : file->second;
        } else if (kind == "char") {
            Glyph g;
            g.x = intOf(fields, "x");
            g.y = intOf(fields, "y");
            g.width = intOf(fields, "width");
            g.height = intOf(fields, "height");
            g.xOffset = intOf(fields, "xoffset");
            g.yOffset = intOf(fields, "yoffset");
            g.xAdvance = intOf(fields, "xadvance");
            g.page = intOf(fields, "page");
            _glyphs[static_cast<uint32_t>(intOf(fields, "id"))] = g;
        } else if (kind == "kerning") {
            const uint64_t key = (static_cast<uint64_t>(intOf(fields, "first")) << 32) |
                                 static_cast<uint32_t>(intOf(fields, "second"));
            _kerning[key] = intOf(fields, "amount");
        }
    }
    if (!haveCommon || _pages.empty() || _pages[0].empty()) {
        log::error("label", "bitmap font '%s' has no common line or no page image", source.c_str());
        return false;
    }
    return true;
}

const BMFontConfiguration::Glyph* BMFontConfiguration::getGlyph(uint32_t codepoint) const
{
    auto it = _glyphs.find(codepoint);
    return it == _glyphs.end() ? nullptr : &it->second;
}

int BMFontConfiguration::getKerning(uint32_t first, uint32_t second) const
{
    auto it = _kerning.find((static_cast<uint64_t>(first) << 32) | second);
    return it == _kerning.end() ? 0 : it->second;
}

} // namespace engine

/*
 * Reads the text of a bitmap font line by line into page names, glyphs and kerning amounts. parse
 * splits each line with fieldsOf and picks the table by the first word; lines of other kinds, such
 * as info, are passed over. Numbers go through intOf, which clamps them, and getGlyph and
 * getKerning then look up by code point. Parse into a fresh object: nothing is cleared first, and
 * a false return leaves what was read so far.
 */
#include "engine/nodes/BMFontConfiguration.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {

namespace {

// The key=value fields of one line; values may be quoted.
std::map<std::string, std::string> fieldsOf(const std::string& line)
{
    std::map<std::string, std::string> fields;
    // Starting at the first space skips the line's kind: "char id=65 x=10" gives id and x. A line
    // without a space has no fields.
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
            // A quoted value may hold spaces; without a closing quote it runs to the end of the
            // line.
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

// The field as a number clamped to low..high; 0 (or low, if above 0) when it is missing.
long intOf(const std::map<std::string, std::string>& fields, const char* key, long low, long high)
{
    auto it = fields.find(key);
    // strtol gives 0 for text without a leading number and its own limit on overflow, which the
    // clamp then brings into range. As a metric, 70000 becomes 65536.
    const long value = it == fields.end() ? 0 : std::strtol(it->second.c_str(), nullptr, 10);
    return std::min(high, std::max(low, value));
}

int metricOf(const std::map<std::string, std::string>& fields, const char* key)
{
    return static_cast<int>(intOf(fields, key, -BMFontConfiguration::MAX_METRIC, BMFontConfiguration::MAX_METRIC));
}

// Character ids are Unicode code points.
uint32_t codepointOf(const std::map<std::string, std::string>& fields, const char* key)
{
    return static_cast<uint32_t>(intOf(fields, key, 0, 0x10FFFF));
}

} // namespace

bool BMFontConfiguration::parse(const std::string& text, const std::string& source)
{
    std::istringstream lines(text);
    std::string line;
    bool haveCommon = false;
    long pageCount = MAX_PAGES;  // until a common line says otherwise
    while (std::getline(lines, line)) {
        // getline leaves the carriage return of a CRLF line, which would otherwise end up in the
        // last unquoted value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string kind = line.substr(0, line.find(' '));
        const auto fields = fieldsOf(line);
        if (kind == "common") {
            _lineHeight = metricOf(fields, "lineHeight");
            _base = metricOf(fields, "base");
            if (fields.count("pages") != 0)
                pageCount = intOf(fields, "pages", 0, MAX_PAGES);
            haveCommon = true;
        } else if (kind == "page") {
            // The range reaches one past each end so that bad ids stay recognisable: -5 becomes -1
            // and 99 becomes 16, both refused below. A missing id counts as 0.
            const long id = intOf(fields, "id", -1, MAX_PAGES);
            if (id < 0 || id >= pageCount) {
                log::warn("label", "bitmap font '%s': page id %s is outside 0 to %ld; the page is left out",
                          source.c_str(), fields.count("id") != 0 ? fields.at("id").c_str() : "(none)", pageCount - 1);
                continue;
            }
            // Ids may come in any order; id 2 first makes three entries, the first two empty.
            if (_pages.size() <= static_cast<size_t>(id))
                _pages.resize(static_cast<size_t>(id) + 1);
            auto file = fields.find("file");
            _pages[static_cast<size_t>(id)] = file == fields.end() ? std::string() : file->second;
        } else if (kind == "char") {
            Glyph g;
            g.x = metricOf(fields, "x");
            g.y = metricOf(fields, "y");
            g.width = metricOf(fields, "width");
            g.height = metricOf(fields, "height");
            g.xOffset = metricOf(fields, "xoffset");
            g.yOffset = metricOf(fields, "yoffset");
            g.xAdvance = metricOf(fields, "xadvance");
            g.page = static_cast<int>(intOf(fields, "page", 0, MAX_PAGES - 1));
            _glyphs[codepointOf(fields, "id")] = g;
        } else if (kind == "kerning") {
            // Widening before the shift keeps both ids apart: first 65 and second 86 give 65 *
            // 2^32 + 86, while the swapped pair gets another key.
            const uint64_t key = (static_cast<uint64_t>(codepointOf(fields, "first")) << 32) | codepointOf(fields, "second");
            _kerning[key] = metricOf(fields, "amount");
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
    // The pointer handed out leads into the map, so it is valid only while this object keeps the
    // glyph.
    auto it = _glyphs.find(codepoint);
    return it == _glyphs.end() ? nullptr : &it->second;
}

int BMFontConfiguration::getKerning(uint32_t first, uint32_t second) const
{
    auto it = _kerning.find((static_cast<uint64_t>(first) << 32) | second);
    return it == _kerning.end() ? 0 : it->second;
}

} // namespace engine

/*
 * Turns font names into ready Font objects through one shared instance, caching in two layers:
 * file bytes by path, and fonts by path and pixel size over those bytes. A request for a chain
 * first resolves the name to a readable file or the default, then adds the fallbacks at the same
 * size. Failures are cached too, as empty byte buffers, so a bad path is neither read nor parsed
 * again. The caches are not locked.
 */
#include "engine/text/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <iterator>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/text/Font.h"

namespace engine {

namespace {
const char* const kTag = "text";
FontLibrary* g_instance = nullptr;

// Free fonts from the system's packages, by the scripts they add.
const char* const kSystemFallbacks[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",            // Latin, Greek, Cyrillic, Vietnamese
    "/usr/share/fonts/truetype/kacst/KacstBook.ttf",              // Arabic
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",             // CJK, kana, Hangul
};
} // namespace

FontLibrary* FontLibrary::getInstance()
{
    if (!g_instance)
        g_instance = new FontLibrary();
    return g_instance;
}

void FontLibrary::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

FontLibrary::FontLibrary()
{
    if (FT_Init_FreeType(&_library) != 0) {
        log::error(kTag, "FreeType did not start; no text will draw");
        _library = nullptr;
    }
    // Without FreeType, Font::create rejects the null library, so this leaves the fallback chain
    // empty and getFontChain() returns nothing.
    setFallbackFonts(defaultFallbackFonts());
}

FontLibrary::~FontLibrary()
{
    // Each Font releases its face in its destructor, and FT_Done_FreeType would destroy the faces
    // still open, so the fonts must go first.
    _fonts.clear();
    if (_library)
        FT_Done_FreeType(_library);
}

std::vector<std::string> FontLibrary::defaultFallbackFonts()
{
    return std::vector<std::string>(std::begin(kSystemFallbacks), std::end(kSystemFallbacks));
}

void FontLibrary::setFallbackFonts(const std::vector<std::string>& paths)
{
    _fallbackPaths.clear();
    for (const std::string& path : paths) {
        // Size 12 is just a probe that the file parses; the font it makes stays in the cache, as
        // do the fonts of a former chain.
        if (getFont(path, 12))
            _fallbackPaths.push_back(path);
        else
            log::warn(kTag, "fallback font '%s' cannot be read and is left out of the chain", path.c_str());
    }
}

const std::string& FontLibrary::getDefaultFont() const
{
    if (!_defaultFont.empty() || _fallbackPaths.empty())
        return _defaultFont;
    return _fallbackPaths.front();
}

std::shared_ptr<const std::vector<uint8_t>> FontLibrary::readBytes(const std::string& path)
{
    auto found = _files.find(path);
    if (found != _files.end())
        return found->second;
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    FileUtils* files = FileUtils::getInstance();
    // Unknown names are normal here (system font names), so only existing files are read.
    if (!path.empty() && files->isFileExist(path)) {
        const Data data = files->getDataFromFile(path);
        if (!data.isNull())
            bytes->assign(data.getBytes(), data.getBytes() + data.getSize());
    }
    _files[path] = bytes;
    return bytes;
}

Font* FontLibrary::getFont(const std::string& path, int pixelSize)
{
    const auto key = std::make_pair(path, pixelSize);
    auto found = _fonts.find(key);
    if (found != _fonts.end())
        return found->second.get();
    auto bytes = readBytes(path);
    if (bytes->empty())
        return nullptr;
    std::unique_ptr<Font> font = Font::create(_library, bytes, path, pixelSize);
    if (!font) {
        // Fonts already made from this path at other sizes keep their own share of the old bytes,
        // so replacing the entry does not pull data from under them.
        _files[path] = std::make_shared<std::vector<uint8_t>>();  // do not parse it again
        return nullptr;
    }
    Font* result = font.get();
    _fonts[key] = std::move(font);
    return result;
}

std::string FontLibrary::resolveFontFile(const std::string& name)
{
    if (!name.empty() && getFont(name, 12))
        return name;
    const std::string& fallback = getDefaultFont();
    if (_reportedNames.insert(name).second) {
        const bool looksLikeFile = name.find('.') != std::string::npos || name.find('/') != std::string::npos;
        if (looksLikeFile)
            log::warn(kTag, "font file '%s' is missing or unreadable; using '%s'", name.c_str(), fallback.c_str());
        else
            log::info(kTag, "font '%s' is not a file we ship; using '%s'", name.c_str(), fallback.c_str());
    }
    return fallback;
}

std::vector<Font*> FontLibrary::getFontChain(const std::string& name, int pixelSize)
{
    std::vector<Font*> chain;
    const std::string primary = resolveFontFile(name);
    // The default font is not checked by resolveFontFile(), so it can fail here; the chain then
    // starts with the first usable fallback.
    if (Font* font = getFont(primary, pixelSize))
        chain.push_back(font);
    for (const std::string& path : _fallbackPaths) {
        // An unknown name resolves to the first fallback unless a default is set; with fallbacks A
        // and B the chain is then A, B and not A, A, B.
        if (path == primary)
            continue;
        if (Font* font = getFont(path, pixelSize))
            chain.push_back(font);
    }
    return chain;
}

} // namespace engine

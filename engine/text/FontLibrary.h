#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;

namespace engine {

class Font;

// Loads fonts and holds the fallback chain. Fonts live as long as the library, since laid-out
// texts point at them; used on the engine thread.
//
// A game names one regular and one bold font for every language, so no single file covers
// every script: a character the named font lacks is drawn with the first font of the chain
// that has it. The default chain is a set of free system fonts (Latin, Greek, Cyrillic and
// Vietnamese; Arabic; CJK and Hangul); a game may replace it with the fonts it ships.
class FontLibrary {
public:
    static FontLibrary* getInstance();
    static void destroyInstance();

    // The fonts tried, in order, for a character the text's own font lacks. Files that cannot
    // be read are dropped with a log line.
    void setFallbackFonts(const std::vector<std::string>& paths);
    const std::vector<std::string>& getFallbackFonts() const { return _fallbackPaths; }
    static std::vector<std::string> defaultFallbackFonts();

    // The font used for names that are not a readable font file; the chain's first by default.
    void setDefaultFont(const std::string& path) { _defaultFont = path; }
    const std::string& getDefaultFont() const;

    // The font file a name stands for: the name itself when it reads as a font, otherwise the
    // default font (one log line per unknown name, e.g. a system font name such as "Arial").
    std::string resolveFontFile(const std::string& name);

    // The font at a pixel size, cached; null when the file cannot be read as a font.
    Font* getFont(const std::string& path, int pixelSize);
    // The named font followed by the fallback chain, at one size; never holds nulls.
    std::vector<Font*> getFontChain(const std::string& name, int pixelSize);

private:
    FontLibrary();
    ~FontLibrary();

    std::shared_ptr<const std::vector<uint8_t>> readBytes(const std::string& path);

    FT_Library _library = nullptr;
    std::vector<std::string> _fallbackPaths;
    std::string _defaultFont;
    std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>> _files;  // by path; empty = unreadable
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> _fonts;
    std::set<std::string> _reportedNames;  // unknown names already logged
};

} // namespace engine

/*
 * Supplies the block colour that the mini-games draw with. Construction parses two XML palettes
 * into vectors, and a built-in list takes over where a file cannot be used. getConfigColor
 * normally rebuilds the colour from three stored integers; it draws from a palette just when both
 * random switches in LittleGames_GameData are on. A draw clears the second switch and goes through
 * setConfigColor, so later calls read the same colour back from the store until that switch is set
 * again.
 */
#include "LittleGames/CGameBlockColorConfig.h"

#include <algorithm>
#include <iterator>

#include <tinyxml2.h>

#include "LittleGames/LeadingInteger.h"
#include "LittleGames/LittleGames_GameData.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/storage/KeyValueStore.h"

using engine::Color3B;

namespace {

constexpr const char* kTag = "BlockColor";
constexpr int kDefaultChannel = 42;
// The bottom palette's cells that look too close to the background or to the rows' marks.
constexpr int kBottomExcluded[] = {4, 25, 26, 38, 46, 47, 60, 64, 78, 79, 80, 81, 89, 92, 93, 100};
// A palette needs entry 0 and at least one colour to draw.
constexpr size_t kMinColours = 2;

// Used when a palette file is missing or unusable, so a draw always has colours to pick from.
const std::vector<Color3B> kBuiltInTop = {
    {42, 42, 42}, {236, 80, 86}, {249, 128, 39}, {64, 201, 124}, {61, 160, 235}, {142, 108, 239},
};
const std::vector<Color3B> kBuiltInBottom = {
    {128, 128, 128}, {230, 57, 57}, {240, 170, 30}, {32, 170, 150}, {70, 110, 225}, {190, 90, 220},
};

// A missing attribute arrives as null, which readLeadingInteger reads as 0, so an item without "g"
// simply has no green.
uint8_t channel(const tinyxml2::XMLElement* element, const char* name)
{
    // The low 8 bits: 256 wraps to 0 and -1 to 255.
    return static_cast<uint8_t>(readLeadingInteger(element->Attribute(name)) & 0xff);
}

bool isBottomExcluded(int index)
{
    return std::find(std::begin(kBottomExcluded), std::end(kBottomExcluded), index) != std::end(kBottomExcluded);
}

engine::KeyValueStore* store()
{
    return engine::KeyValueStore::getInstance();
}

} // namespace

CGameBlockColorConfig::CGameBlockColorConfig()
{
    // The fallback lists are namespace-scope vectors built at run time, so the first getInstance
    // must not come from another source file's static initialiser.
    loadPalette(TOP_FILE, m_topColors, kBuiltInTop);
    loadPalette(BOTTOM_FILE, m_bottomColors, kBuiltInBottom);
}

// Colours are appended and the vector is not cleared first. A "color" root without items still
// returns true, so the caller has to check the count itself.
bool CGameBlockColorConfig::parsePalette(const char* bytes, size_t size, std::vector<Color3B>& colours)
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(bytes, size) != tinyxml2::XML_SUCCESS)
        return false;
    const tinyxml2::XMLElement* root = document.FirstChildElement("color");
    if (root == nullptr)
        return false;
    // The first "item" and every element after it, whatever its name.
    for (const tinyxml2::XMLElement* e = root->FirstChildElement("item"); e != nullptr; e = e->NextSiblingElement())
        colours.emplace_back(channel(e, "r"), channel(e, "g"), channel(e, "b"));
    return true;
}

void CGameBlockColorConfig::loadPalette(const char* file, std::vector<Color3B>& colours,
                                        const std::vector<Color3B>& fallback)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const char* problem = nullptr;
    if (!files->isFileExist(file)) {
        problem = "is missing";
    } else {
        engine::Data data = files->getDataFromFile(file);
        if (data.isNull() ||
            !parsePalette(reinterpret_cast<const char*>(data.getBytes()), static_cast<size_t>(data.getSize()), colours))
            problem = "is not a palette (no <color> root)";
        else if (colours.size() < kMinColours)
            problem = "holds fewer than two colours";
    }
    // A file with a single colour has already put it in the vector; the assignment below replaces
    // it, so file and built-in entries never mix.
    if (problem != nullptr) {
        engine::log::error(kTag, "palette \"%s\" %s; the built-in palette of %zu colours is used", file, problem,
                           fallback.size());
        colours = fallback;
    }
}

Color3B getConfigColor()
{
    const int r = store()->getIntegerForKey("gameColorR", kDefaultChannel);
    const int g = store()->getIntegerForKey("gameColorG", kDefaultChannel);
    const int b = store()->getIntegerForKey("gameColorB", kDefaultChannel);
    LittleGames_GameData* settings = LittleGames_GameData::getInstance();
    if (!settings->getColorSuiji() || !settings->getColorSuijiTo())
        return Color3B(static_cast<uint8_t>(r & 0xff), static_cast<uint8_t>(g & 0xff), static_cast<uint8_t>(b & 0xff));

    // Cleared before the draw, and in the store too, so the next call returns the colour stored
    // below and does not draw another.
    settings->setColorSuijiTo(false);
    CGameBlockColorConfig* config = CSingleton<CGameBlockColorConfig>::getInstance();
    const bool bottom = engine::Random::randomInt(0, 1) == 1;
    const std::vector<Color3B>& palette = bottom ? config->getBottomColors() : config->getTopColors();
    // Entry 0 is left out of the draw: the six built-in colours give last = 5, so indexes from 1
    // to 5 are asked for.
    const int last = static_cast<int>(palette.size()) - 1;
    // Index 1 is never excluded, so the redraw ends; palettes hold two colours at least.
    int index = engine::Random::randomInt(1, last);
    // The exclusions apply to the built-in bottom list as well: there a draw of 4 is repeated,
    // which leaves 1, 2, 3 and 5.
    while (bottom && isBottomExcluded(index))
        index = engine::Random::randomInt(1, last);
    setConfigColor(palette[index]);
    return palette[index];
}

// The random switches are not touched here, so if a random colour is still due, the next
// getConfigColor replaces the colour set by this call.
void setConfigColor(const Color3B& colour)
{
    store()->setIntegerForKey("gameColorR", colour.r);
    store()->setIntegerForKey("gameColorG", colour.g);
    store()->setIntegerForKey("gameColorB", colour.b);
}

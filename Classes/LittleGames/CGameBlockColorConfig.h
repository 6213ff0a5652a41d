#pragma once

#include <cstddef>
#include <vector>

#include "common/CSingleton.h"
#include "engine/math/Color.h"

// The two block palettes that the mini-games share, read once from "colorTop.xml" and
// "colorBottom.xml" on the resource search paths. Entry 0 of each is a special cell of the
// colour choice (the plain look, the random mode) and is never drawn as a block colour.
class CGameBlockColorConfig : public CSingleton<CGameBlockColorConfig> {
public:
    static constexpr const char* TOP_FILE = "colorTop.xml";
    static constexpr const char* BOTTOM_FILE = "colorBottom.xml";

    CGameBlockColorConfig();

    // The lists themselves; never empty (a file that gives fewer than two colours is replaced
    // by a built-in palette).
    std::vector<engine::Color3B>& getTopColors() { return m_topColors; }
    std::vector<engine::Color3B>& getBottomColors() { return m_bottomColors; }

    // The colours of a palette document, in order; false when it is not one (no "color" root,
    // or not XML).
    static bool parsePalette(const char* bytes, size_t size, std::vector<engine::Color3B>& colours);

private:
    static void loadPalette(const char* file, std::vector<engine::Color3B>& colours,
                            const std::vector<engine::Color3B>& fallback);

    std::vector<engine::Color3B> m_topColors;     // from TOP_FILE, file order
    std::vector<engine::Color3B> m_bottomColors;  // from BOTTOM_FILE, file order
};

// The block colour in force: the stored one, or, when random colours are on and a new one is
// due, a colour drawn from a palette (stored and returned). Stored as "gameColorR/G/B", 42 each
// when absent.
engine::Color3B getConfigColor();
void setConfigColor(const engine::Color3B& colour);

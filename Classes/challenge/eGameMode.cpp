/*
 * Turns a mode name into its kind by walking a fixed table from the top and comparing whole
 * strings; the first match wins.
 */
#include "challenge/eGameMode.h"

#include <cstring>

eGameMode StringToEnum(const char* name)
{
    struct Entry {
        const char* name;
        eGameMode kind;
    };
    // In the order of comparison. The crossing game is spelt "CM_" in the catalogue.
    static const Entry kModes[] = {
        {"GM_Vellico", GM_Vellico},       {"GM_JieTi", GM_JieTi},         {"GM_PinIt", GM_PinIt},
        {"GM_Pyramid", GM_Pyramid},       {"GM_FLYSKY", GM_FLYSKY},       {"GM_Move", GM_Move},
        {"GM_Rotate", GM_Rotate},         {"GM_Orbits", GM_Orbits},       {"GM_DaYueLiang", GM_DaYueLiang},
        {"GM_JinGuBang", GM_JinGuBang},   {"GM_JingDian", GM_JingDian},   {"GM_Endless", GM_Endless},
        {"GM_Relay", GM_Relay},           {"GM_Candle", GM_Candle},       {"GM_BlockTen", GM_BlockTen},
        {"GM_Merge", GM_Merge},           {"GM_Timed", GM_Timed},         {"GM_Lightning", GM_Lightning},
        {"GM_CircleJump", GM_CircleJump}, {"CM_Crossing", CM_Crossing},   {"GM_Hidden", GM_Hidden},
        {"GM_Flap", GM_Flap},             {"GM_Frozen", GM_Frozen},       {"GM_Swing", GM_Swing},
    };
    // strcmp must not be given null, so this test comes before the loop.
    if (name == nullptr)
        return GM_Vellico;
    // "GM_Timed" gives 17, while "gm_timed" and "GM_None" match no entry and give 0. A caller
    // therefore cannot tell an unknown name from "GM_Vellico".
    for (const Entry& entry : kModes)
        if (std::strcmp(name, entry.name) == 0)
            return entry.kind;
    return GM_Vellico;
}

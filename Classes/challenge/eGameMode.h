#pragma once

// The kind of a challenge, which decides the scene the launcher starts. The numbers are
// those of the analytics, the scene table and the tile modes; 13 has no mode name.
enum eGameMode : int {
    GM_Vellico = 0,
    GM_Endless = 1,
    GM_JingDian = 2,
    GM_Relay = 3,
    GM_JinGuBang = 4,
    GM_FLYSKY = 5,
    GM_PinIt = 6,
    GM_Orbits = 7,
    GM_Move = 8,
    GM_DaYueLiang = 9,
    GM_JieTi = 10,
    GM_Pyramid = 11,
    GM_Rotate = 12,
    GM_None = 13,
    GM_Candle = 14,
    GM_BlockTen = 15,
    GM_Merge = 16,
    GM_Timed = 17,
    GM_Lightning = 18,
    GM_CircleJump = 19,
    CM_Crossing = 20,
    GM_Hidden = 21,
    GM_Flap = 22,
    GM_Frozen = 23,
    GM_Swing = 24,
    GM_COUNT = 25,
};

// The kind of a catalogue mode name: exact and case-sensitive; any other text, and null,
// gives GM_Vellico (the song mode).
eGameMode StringToEnum(const char* name);

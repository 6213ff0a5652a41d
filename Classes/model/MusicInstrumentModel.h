#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "model/ModelProperty.h"

// The instrument in use, as its General MIDI program number. The piano sounds through the
// note-sample player, every other instrument through the MIDI output.
enum MUSIC_INSTRUMENTS_TYPE {
    MUSIC_INSTRUMENTS_PIANO = 0,
    MUSIC_INSTRUMENTS_PIANO_BRIGHT = 1,
    MUSIC_INSTRUMENTS_PIANO_ELECTRIC = 2,
    MUSIC_INSTRUMENTS_PIANO_HONKY = 3,
    MUSIC_INSTRUMENTS_MUSICBOX = 10,
    MUSIC_INSTRUMENTS_GUITAR = 27,
    MUSIC_INSTRUMENTS_BASS = 33,
    MUSIC_INSTRUMENTS_TINKLEBEL = 112,
    MUSIC_INSTRUMENTS_TAIKO = 116,
};

// The instrument of a name of the instrument list; any other name is the piano.
MUSIC_INSTRUMENTS_TYPE parseMusicInstrument(const char* name);

// One entry of the instrument list.
class MusicInstrumentModel : public engine::Ref {
public:
    MusicInstrumentModel() = default;
    ~MusicInstrumentModel() override = default;

    MODEL_PROPERTY(MUSIC_INSTRUMENTS_TYPE, m_Type, Type, MUSIC_INSTRUMENTS_PIANO) // its MIDI program
    MODEL_PROPERTY(int, m_Level, Level, 0)                                         // player level that unlocks it
    MODEL_PROPERTY_TEXT(m_Icon, Icon)                                              // "instruments/<name>.png"
    MODEL_PROPERTY(engine::Color3B, m_Color, Color, engine::Color3B(0, 0, 0))      // its colour in the list
};

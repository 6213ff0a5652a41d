/*
 * Maps an instrument name to its enum value by a linear, case-sensitive search of a fixed table; a
 * name without an exact match falls through to the piano.
 */
#include "model/MusicInstrumentModel.h"

#include <cstring>

MUSIC_INSTRUMENTS_TYPE parseMusicInstrument(const char* name)
{
    struct Entry {
        const char* name;
        MUSIC_INSTRUMENTS_TYPE type;
    };
    static const Entry kInstruments[] = {
        {"piano", MUSIC_INSTRUMENTS_PIANO},
        {"piano_bright", MUSIC_INSTRUMENTS_PIANO_BRIGHT},
        {"piano_electric", MUSIC_INSTRUMENTS_PIANO_ELECTRIC},
        {"piano_honky", MUSIC_INSTRUMENTS_PIANO_HONKY},
        {"musicbox", MUSIC_INSTRUMENTS_MUSICBOX},
        {"tinklebel", MUSIC_INSTRUMENTS_TINKLEBEL},
        {"guitar", MUSIC_INSTRUMENTS_GUITAR},
        {"bass", MUSIC_INSTRUMENTS_BASS},
        {"taiko", MUSIC_INSTRUMENTS_TAIKO},
    };
    // Tested before the search because strcmp must not be given a null pointer.
    if (name == nullptr)
        return MUSIC_INSTRUMENTS_PIANO;
    for (const Entry& entry : kInstruments) {
        if (std::strcmp(entry.name, name) == 0)
            return entry.type;
    }
    return MUSIC_INSTRUMENTS_PIANO;
}

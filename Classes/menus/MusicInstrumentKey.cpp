#include "menus/MusicInstrumentKey.h"

// Matched on the General MIDI program numbers: 10 is the music box and 112 the tinkle bell, so
// the name and the images match the sound and the catalogue's own icon, rather than swapping
// those two.
const char* getMusicInstrumentKey(MUSIC_INSTRUMENTS_TYPE type)
{
    switch (static_cast<int>(type)) {
    case 0:
        return "piano";
    case 1:
        return "piano_bright";
    case 2:
        return "piano_electric";
    case 3:
        return "piano_honky";
    case 10:
        return "musicbox";
    case 27:
        return "guitar";
    case 33:
        return "bass";
    case 112:
        return "tinklebel";
    case 116:
        return "taiko";
    default:
        return "piano";
    }
}

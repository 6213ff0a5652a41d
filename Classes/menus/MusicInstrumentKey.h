#pragma once

#include "model/MusicInstrumentModel.h"

// The string-table key and image name of an instrument, by its program number; any number
// outside the table is the piano.
const char* getMusicInstrumentKey(MUSIC_INSTRUMENTS_TYPE type);

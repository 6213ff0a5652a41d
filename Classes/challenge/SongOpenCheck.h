#pragma once

#include "challenge/eGameMode.h"
#include "engine/math/Color.h"

class SongModel;

// The one check before a song is opened for play, wherever the player opens it (the picker,
// the home list, the challenges tab, the level-up dialog, the results screens): its file must
// have been read and must hold a first tile. A song file that cannot be read (missing,
// truncated, not Base64, not JSON) would open a song screen whose start tile does nothing, and
// one that reads but holds nothing to play a run that never ends; instead the player stays
// where they are and is told, in a message box, that the song could not be opened.
class SongOpenCheck {
public:
    static constexpr const char* kMessageKey = "song_open_failed";
    // The message box's background, its size (no room for a button below the text: a tap
    // closes the box) and its text colour, dark on the light background.
    static constexpr const char* kMessageBackground = "lb_piece05.png";
    static constexpr float kMessageWidth = 400;
    static constexpr float kMessageHeight = 200;
    static const engine::Color3B kMessageColor;

    // Makes the song current, reading its file if need be. True when it can be played; false,
    // with a log line and the message shown, when not.
    static bool open(int songId);
    // The current song (as the launcher just chose it) can be played; the same message when not.
    static bool checkCurrentSong();
    // The song has a first chapter with a tempo and a base beat whose first period has main
    // notes: the tile walk starts there and, without one, never reaches the song's end.
    static bool holdsSomethingToPlay(const SongModel* song);
    // The kinds whose scene plays the song as tiles, and so cannot run without it.
    static bool playsSong(eGameMode kind);

private:
    static void showMessage();
};

#pragma once

// Registers the note-sample player and the MIDI library with the engine's Java bridge. Called
// once at start-up, after the engine exists and before the loading scene (the song catalogue
// selects its instrument on the synthesizer when it is made).
class SongStandIns {
public:
    static void registerAll();
};

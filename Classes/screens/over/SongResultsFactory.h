#pragma once

#include "game/GameResults.h"

// Hands the song runs their results scenes: the song results after the song mode. The
// endless mode's challenge results come with their own screen.
class SongResultsFactory : public GameResults {
public:
    // Registers one factory for the whole run, and the song runs' scenes with the launcher
    // where it has none; calling it again changes nothing.
    static void install();

    engine::Scene* createSongResults(int crowns, int score, SongRecordModel* record) override;
    engine::Scene* createEndlessResults(int score) override;
};

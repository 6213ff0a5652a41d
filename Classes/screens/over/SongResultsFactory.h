#pragma once

#include "arcade/ArcadeResults.h"
#include "game/GameResults.h"

// Hands the runs their results scenes: the song results after the song mode, the challenge
// results after the endless mode and the tile challenges.
class SongResultsFactory : public GameResults {
public:
    // Registers the factories for the whole run, and the song runs' scenes with the launcher
    // where it has none; calling it again changes nothing.
    static void install();

    engine::Scene* createSongResults(int crowns, int score, SongRecordModel* record) override;
    engine::Scene* createEndlessResults(int score) override;
    static engine::Scene* createArcadeResults(const ArcadeResults::Result& result);
};

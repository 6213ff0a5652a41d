#pragma once

namespace engine {
class Scene;
}

class SongRecordModel;

// Where a song run hands its result: the song results after the song mode, the challenge
// results after the endless mode. The results screens register their factory with setInstance
// when they are built; until then no results scene is made and the run simply leaves its scene.
class GameResults {
public:
    virtual ~GameResults() = default;

    // A results scene in the release pool, given its result through its setters; or null.
    virtual engine::Scene* createSongResults(int crowns, int score, SongRecordModel* record) = 0;
    virtual engine::Scene* createEndlessResults(int score) = 0;

    // Not owned; null until the results screens register.
    static GameResults* getInstance() { return s_instance; }
    static void setInstance(GameResults* results) { s_instance = results; }

private:
    static inline GameResults* s_instance = nullptr;
};

#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/soak/FrameWatch.h"

namespace engine {
class Node;
}
namespace enginetest {
class AppSession;
}

// Random play over the whole app, booted headless on a fresh writable folder: taps, drags,
// two fingers, the back and menu keys and waits on every screen it reaches, each challenge the
// launcher can start and songs started on purpose in turn, and reboots now and then on the
// same folder. The same seed makes the same choices; what other threads (the texture loader,
// the Java side) deliver, and when the time runs out, may still set two runs apart.
class Soak {
public:
    struct Figures {
        long frames = 0;
        int boots = 0;
        int challengesStarted = 0;
        std::set<int> kindsStarted;   // challenge kinds started at least once
        int kindsStartable = 0;       // challenge kinds the launcher has a scene for
        int songsStarted = 0;
        long inputs = 0;              // touches begun and keys pressed
        int appExits = 0;             // runs the game itself ended
        int forcedHome = 0;           // times back and taps found no way home
        long rssStartKb = 0;          // after the first boot
        long rssEndKb = 0;            // after the last shutdown
        double longestFrame = 0;      // seconds of wall time
        std::string longestFrameOn;   // the scene that drew it
        std::set<std::string> scenesSeen;
    };

    Soak(uint64_t seed, double seconds);
    ~Soak();

    // Plays until the time is up; false when a boot or a leak check failed (the trail says why).
    bool run();
    const Figures& getFigures() const { return m_figures; }

private:
    bool boot();
    bool shutdown();
    void episode();
    void startNextChallenge();
    void startSong();
    void startSongFromPicker();
    void countSongStart();
    void playRandomly(int frames);
    void randomAction();
    bool goHome();

    void tap(const engine::Vec2& at, int holdFrames);
    void drag(int finger, const engine::Vec2& from, const engine::Vec2& to, int frames);
    void twoFingers();
    void key(int code, const char* name);
    void step(int frames = 1);
    void endFrame();

    bool running() const;
    std::string sceneName() const;
    engine::Vec2 randomPoint();
    engine::Node* randomVisibleNode();
    int uniform(int low, int high);
    bool chance(double p);

    std::mt19937_64 m_random;
    double m_seconds;
    enginetest::TempFolder m_data;
    std::unique_ptr<enginetest::AppSession> m_session;
    FrameWatch m_watch;
    Figures m_figures;
    std::vector<int> m_challengeOrder;  // catalogue ids of startable challenges, shuffled
    size_t m_nextChallenge = 0;
};

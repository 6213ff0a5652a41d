#pragma once

// The end of a skill game's run: the interstitial gate, then the challenge results with the
// run's score in place of the game's scene.
class ChallengeHandOff {
public:
    static constexpr const char* kTag = "ChallengeHandOff";

    // Pops the running scene and pushes the results; without results (their initialisation
    // failed) the game is still popped, so the player is never stuck in a finished run.
    static void toResults(int score);
};

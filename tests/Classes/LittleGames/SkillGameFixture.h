#pragma once

#include "tests/Classes/LittleGames/GameSceneFixture.h"

namespace skilltest {

// The mini-games' scene bed with the skill games' random sequence; a game is on the stage one
// frame after its push.
class SkillGameFixture : public minitest::GameSceneFixture {
protected:
    SkillGameFixture() : GameSceneFixture(9) {}

    // Pushes the game and steps one frame so that it is on the stage.
    template <class T>
    T* push(T* game)
    {
        manager()->pushScene(game);
        step();
        return game;
    }
};

} // namespace skilltest

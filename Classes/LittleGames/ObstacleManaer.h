#pragma once

#include "common/CSingleton.h"
#include "engine/math/Color.h"

// The obstacles' process-wide manager: two colours drawn from the top block palette (the
// obstacle colour and the hero colour) that the physics mini-games paint with.
class ObstacleManaer : public CSingleton<ObstacleManaer> {
public:
    // Opacity of both colours.
    static constexpr uint8_t COLOR_ALPHA = 200;

    // Draws the first colours.
    ObstacleManaer();

    virtual engine::Color4B getCreateObsColor() const { return m_obsColor; }
    virtual void setCreateObsColor(engine::Color4B colour) { m_obsColor = colour; }
    virtual engine::Color4B getCreateHeroColor() const { return m_heroColor; }
    virtual void setCreateHeroColor(engine::Color4B colour) { m_heroColor = colour; }

    // New obstacle and hero colours: two independent entries of the top palette.
    void resetColor();

private:
    engine::Color4B m_obsColor;   // ground and bars of the physics games
    engine::Color4B m_heroColor;  // the heroes of the physics games
};

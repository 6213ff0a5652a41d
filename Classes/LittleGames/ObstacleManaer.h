#pragma once

#include <map>
#include <vector>

#include "LittleGames/Obstacle.h"
#include "common/CSingleton.h"
#include "engine/math/Color.h"

// The obstacles' process-wide manager: a pool of the jumping ball's obstacles per kind, and
// two colours drawn from the top block palette (the obstacle colour and the hero colour) that
// the physics mini-games paint with.
class ObstacleManaer : public CSingleton<ObstacleManaer> {
public:
    // Opacity of both colours.
    static constexpr uint8_t COLOR_ALPHA = 200;

    // Draws the first colours.
    ObstacleManaer();
    ~ObstacleManaer() override;

    virtual engine::Color4B getCreateObsColor() const { return m_obsColor; }
    virtual void setCreateObsColor(engine::Color4B colour) { m_obsColor = colour; }
    virtual engine::Color4B getCreateHeroColor() const { return m_heroColor; }
    virtual void setCreateHeroColor(engine::Color4B colour) { m_heroColor = colour; }

    // New obstacle and hero colours: two independent entries of the top palette.
    void resetColor();

    // An inactive pooled obstacle of the kind, made new again, else a new one (active).
    Obstacle* getOrCreateObstacle(Obstacle_Type type);
    // Once a frame: obstacles that have scrolled below the window become inactive; each gets
    // its place in its kind's list as its tag.
    void reCycleObstacle();
    // Drops every pooled obstacle (those still in a layer live on with it) and draws new colours.
    void releaseObstaclePool();

    using ObstacleMap = std::map<Obstacle_Type, std::vector<Obstacle*>>;
    const ObstacleMap& getObstacleMap() const { return m_pool; }

private:
    engine::Color4B m_obsColor;   // ground and bars of the physics games
    engine::Color4B m_heroColor;  // the heroes of the physics games
    ObstacleMap m_pool;           // every obstacle made since the last release, per kind; retained
};

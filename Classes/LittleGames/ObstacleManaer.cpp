/*
 * Keeps a pool of obstacles per kind and two colours drawn at random from the top palette. A
 * request is served from the inactive obstacles first and creates a new one only when none is
 * idle. The per-frame recycle pass turns scrolled-out obstacles inactive, which is what makes them
 * available to the next request.
 */
#include "LittleGames/ObstacleManaer.h"

#include <algorithm>
#include <cstdlib>

#include "LittleGames/CGameBlockColorConfig.h"
#include "engine/platform/Random.h"

ObstacleManaer::ObstacleManaer()
{
    resetColor();
}

ObstacleManaer::~ObstacleManaer()
{
    for (auto& kind : m_pool)
        for (Obstacle* obstacle : kind.second)
            obstacle->release();
}

void ObstacleManaer::resetColor()
{
    // The palette is never empty: the colour config falls back to built-in colours.
    const std::vector<engine::Color3B>& top = CSingleton<CGameBlockColorConfig>::getInstance()->getTopColors();
    const long n = static_cast<long>(top.size());
    m_obsColor = engine::Color4B(top[lrand48() % n], COLOR_ALPHA);
    m_heroColor = engine::Color4B(top[lrand48() % n], COLOR_ALPHA);
}

Obstacle* ObstacleManaer::getOrCreateObstacle(Obstacle_Type type)
{
    std::vector<Obstacle*>& list = m_pool[type];
    if (!list.empty()) {
        // Shuffled so that the idle obstacle handed out is not always the one pooled first.
        std::shuffle(list.begin(), list.end(), engine::Random::Engine());
        for (Obstacle* obstacle : list) {
            if (!obstacle->getActive()) {
                obstacle->resetInitState();
                return obstacle;
            }
        }
    }
    Obstacle* obstacle = Obstacle::create(type);
    if (obstacle == nullptr)
        return nullptr;
    // The pool's own reference, given back in releaseObstaclePool or the destructor; it keeps the
    // obstacle alive after its layer is gone.
    obstacle->retain();
    list.push_back(obstacle);
    return obstacle;
}

void ObstacleManaer::reCycleObstacle()
{
    for (auto& kind : m_pool) {
        int number = 0;
        for (Obstacle* obstacle : kind.second) {
            engine::Node* parent = obstacle->getParent();
            // With an origin at -50, a height of 40 gives -10 and deactivates; a height of 50
            // gives 0 and stays.
            const engine::Vec2 origin =
                parent != nullptr ? parent->convertToWorldSpace(obstacle->getPosition()) : obstacle->getPosition();
            // Exactly at the bottom edge still counts as on screen.
            if (obstacle->getActive() && origin.y + obstacle->getObsHeight() < 0)
                obstacle->setActive(false);
            obstacle->setTag(number++);
        }
    }
}

void ObstacleManaer::releaseObstaclePool()
{
    for (auto& kind : m_pool) {
        for (Obstacle* obstacle : kind.second)
            obstacle->release();
        kind.second.clear();
    }
    resetColor();
}

/*
 * Spawning is paced by distance scrolled, not by time, so pairs stay about 0.65 of the window
 * width apart however fast the scroll gets. Each running frame may add a pair and then moves them
 * all; a sensor contact reported by the base layer scores and raises the speed for later frames.
 * The constructor renews the run's colour before entering the stage builds the ground with it.
 */
#include "LittleGames/physics/FlapScene.h"

#include "LittleGames/physics/FlapObstacleNode.h"
#include "LittleGames/physics/OneTapPhysics.h"
#include "data/SongManager.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

Scene* FlapScene::createPhysicsScene()
{
    return OneTapPhysics::createPhysicsScene<FlapScene>();
}

FlapScene::FlapScene()
{
    OneTapPhysics::resetObstacleColor();
}

void FlapScene::updateOne(float dt)
{
    if (m_over)
        return;
    const float scroll = m_horizontalSpeed * dt;
    m_spawnCountdown -= scroll;
    // Spawning comes before the loop because it adds to and erases from the list the loop walks.
    if (m_spawnCountdown <= 0)
        spawnPair();
    for (Node* node : m_obstacles) {
        auto* pair = static_cast<FlapObstacleNode*>(node);
        pair->setPositionX(pair->getPositionX() - scroll);
        pair->updateOne(dt);
    }
}

void FlapScene::spawnPair()
{
    const Size win = SceneManager::getInstance()->getWinSize();
    if (!m_obstacles.empty()) {
        Node* oldest = m_obstacles.front();
        // The anchor is the middle of a 50-point width, so x below -25 means the whole pair is
        // past the left edge.
        if (oldest->getPositionX() < -oldest->getContentSize().width / 2) {
            oldest->removeFromParent();
            m_obstacles.erase(0);
        }
    }
    FlapObstacleType type = FlapObstacleType_Standing;
    if (m_score >= SCORE_BEFORE_MOVING)
        type = static_cast<FlapObstacleType>(Random::randomInt() % 2);
    FlapObstacleNode* pair = FlapObstacleNode::create(m_score + 1, type);
    if (pair != nullptr) {
        pair->setAnchorPoint(Vec2::ANCHOR_MIDDLE_TOP);
        pair->setPosition(win.width, win.height);
        pair->setIsPassed(false);
        m_obstacles.pushBack(pair);
        addChild(pair, PAIR_Z_ORDER);
    }
    m_spawnCountdown = win.width * SPAWN_SPACING;
}

void FlapScene::onSensorReached(Node* obstacle)
{
    auto* pair = dynamic_cast<FlapObstacleNode*>(obstacle);
    // The flag keeps a second contact with the same sensor from scoring again.
    if (pair != nullptr && !pair->getIsPassed())
        passCircle(pair, true);
}

void FlapScene::passCircle(FlapObstacleNode* pair, bool bonus)
{
    if (pair != nullptr) {
        pair->setIsPassed(true);
        m_horizontalSpeed += SPEED_UP_PER_PAIR;
    }
    if (bonus) {
        m_score += 1;
        SongManager::getInstance()->playEffect(OneTapPhysics::BONUS_SOUND);
    }
    showScore();
}

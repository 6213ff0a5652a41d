/*
 * Runs the ring jump round: each frame moves the rings left, spawns new ones by distance scrolled
 * and scores each ring as its sensor is touched or its sensor line slips past the ball. Both
 * routes end in passCircle, and the ring's passed flag keeps one ring from counting twice. The
 * count of rings passed feeds back into spawnRing, which uses it to allow random heights and then
 * moving rings, while every pass also raises the scroll speed.
 */
#include "LittleGames/physics/CircleJumpScene.h"

#include "LittleGames/physics/CircleJumpNode.h"
#include "LittleGames/physics/OneTapPhysics.h"
#include "data/SongManager.h"
#include "engine/platform/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

Scene* CircleJumpScene::createPhysicsScene()
{
    return OneTapPhysics::createPhysicsScene<CircleJumpScene>();
}

CircleJumpScene::CircleJumpScene()
{
    const Size win = SceneManager::getInstance()->getWinSize();
    m_bandTop = win.height * BAND_TOP;
    m_bandBottom = win.height * BAND_BOTTOM;
    OneTapPhysics::resetObstacleColor();
}

void CircleJumpScene::onEnter()
{
    TextureCache* textures = TextureCache::getInstance();
    // The callbacks are empty because the loads only fill the texture cache for the rings to come.
    textures->addImageAsync(CircleJumpNode::FRONT_IMAGE, [](Texture*) {});
    textures->addImageAsync(CircleJumpNode::BACK_IMAGE, [](Texture*) {});
    OneTapPhysicsLayer::onEnter();
}

void CircleJumpScene::onExit()
{
    TextureCache* textures = TextureCache::getInstance();
    textures->removeTextureForKey(CircleJumpNode::FRONT_IMAGE);
    textures->removeTextureForKey(CircleJumpNode::BACK_IMAGE);
    OneTapPhysicsLayer::onExit();
}

void CircleJumpScene::updateOne(float dt)
{
    if (m_over)
        return;
    // The scroll is worked out once, so all rings shift equally even if passCircle raises the
    // speed halfway through the loop.
    const float scroll = m_horizontalSpeed * dt;
    const float vertical = m_verticalSpeed * dt;
    m_spawnCountdown -= scroll;
    // Spawning changes the obstacle list, so it has to happen before the loop over that list
    // starts.
    if (m_spawnCountdown <= 0)
        spawnRing();

    for (Node* node : m_obstacles) {
        auto* ring = static_cast<CircleJumpNode*>(node);
        ring->setPositionX(ring->getPositionX() - scroll);
        if (ring->getIsVerticalMoving())
            ring->changePosY(vertical);
        // The back half is a child of the layer, not of the ring, so it must be moved along by
        // hand.
        ring->getAssociatedBackedSprite()->setPosition(ring->getPosition());
        if (ring->getIsPassed())
            continue;
        // The ball's centre has crossed the sensor's line without touching the sensor.
        if (ring->getPositionX() + SENSOR_LINE * ring->getContentSize().width < m_ball->getPositionX())
            passCircle(ring, false);
    }
}

void CircleJumpScene::spawnRing()
{
    const Size win = SceneManager::getInstance()->getWinSize();
    if (!m_obstacles.empty()) {
        auto* oldest = static_cast<CircleJumpNode*>(m_obstacles.front());
        if (oldest->getPositionX() < -oldest->getContentSize().width / 2) {
            // The extra reference keeps the ring valid while the list and the layer let go of it,
            // since its back half is still reached through it.
            oldest->retain();
            m_obstacles.erase(0);
            oldest->getAssociatedBackedSprite()->removeFromParent();
            oldest->removeFromParent();
            oldest->release();
        }
    }
    bool verticalMoving = false;
    if (m_ringsPassed >= RINGS_BEFORE_MOVING)
        verticalMoving = Random::randomInt() % 2 == 1;
    const bool movingUp = Random::randomInt() % 2 == 1;
    float height = win.height * 0.5f;
    if (m_ringsPassed >= RINGS_BEFORE_RANDOM_HEIGHT) {
        // For a window 1000 points high the band is 700 - 300 = 400, so ring centres stay below
        // 700. The test for a positive band avoids a remainder by zero.
        const int band = static_cast<int>(m_bandTop - m_bandBottom);
        height = m_bandBottom + static_cast<float>(band > 0 ? Random::randomInt() % band : 0);
    }
    CircleJumpNode* ring = CircleJumpNode::create(verticalMoving);
    if (ring != nullptr) {
        ring->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        // The position must be set before addChild, because a moving ring takes its limits from
        // its height on entering the stage.
        ring->setPosition(win.width * SPAWN_X, height);
        ring->getAssociatedBackedSprite()->setPosition(ring->getPosition());
        ring->setIsMovingUp(movingUp);
        m_obstacles.pushBack(ring);
        addChild(ring, RING_Z_ORDER);
        addChild(ring->getAssociatedBackedSprite(), BACK_Z_ORDER);
    }
    // The countdown restarts even when no ring was made, so a failed creation waits a full spacing
    // instead of retrying every frame.
    m_spawnCountdown = win.width * SPAWN_SPACING;
}

void CircleJumpScene::onSensorReached(Node* obstacle)
{
    auto* ring = dynamic_cast<CircleJumpNode*>(obstacle);
    if (ring != nullptr && !ring->getIsPassed())
        passCircle(ring, true);
}

void CircleJumpScene::passCircle(CircleJumpNode* ring, bool bonus)
{
    if (ring != nullptr) {
        ring->setIsPassed(true);
        ++m_ringsPassed;
        m_horizontalSpeed += SPEED_UP_PER_RING;
    }
    if (bonus) {
        m_score += 1;
        SongManager::getInstance()->playEffect(OneTapPhysics::BONUS_SOUND);
    } else {
        m_score -= PENALTY;
        SongManager::getInstance()->playEffect(OneTapPhysics::DROP_SOUND);
    }
    showScore();
}

/*
 * Keeps one list of rings for the whole process and lends them out by active flag, so a ring is
 * built only when none in the list is free. Each request first takes back rings that have scrolled
 * out below, then reuses the first inactive one. The list holds its own reference to each ring,
 * which keeps a ring alive while it has no parent.
 */
#include "LittleGames/huan/ObjectManager.h"

#include <algorithm>

#include "LittleGames/huan/Circle.h"
#include "LittleGames/huan/CircleLayer.h"
#include "LittleGames/huan/SolidCircle.h"
#include "app/GameConfig.h"

ObjectManager* ObjectManager::_instance = nullptr;

ObjectManager* ObjectManager::getInstance()
{
    if (!_instance) {
        _instance = new ObjectManager();
        _instance->initData();
    }
    return _instance;
}

void ObjectManager::destroyInstance()
{
    // Each ring leaves its parent before the pool's reference is dropped, so the pointer is still
    // valid during the detach.
    if (!_instance)
        return;
    for (Circle* ring : _instance->m_circles) {
        if (ring->getParent())
            ring->removeFromParent();
        ring->release();
    }
    delete _instance;
    _instance = nullptr;
}

void ObjectManager::initData() {}

void ObjectManager::removeCircleParent()
{
    for (Circle* ring : m_circles) {
        ring->clearSelfInfo();
        ring->setIsActive(false);
        if (ring->getParent())
            ring->removeFromParent();
    }
}

Circle* ObjectManager::getOrCreateCircle(int radiusIndex, float radius)
{
    // Recycling comes first so that a ring that has just dropped out of sight can serve this same
    // request.
    recycleFarCircles();
    for (Circle* ring : m_circles) {
        if (ring->getIsActive())
            continue;
        ring->updateRadius(radiusIndex, radius);
        ring->setOpacity(255);
        ring->setIsActive(true);
        ring->setVisible(true);
        // Leaving its parent stopped the disc's growth timer.
        if (SolidCircle* disc = ring->getSolidCircle())
            disc->scheduleUpdate();
        return ring;
    }
    Circle* ring = Circle::create(radiusIndex, radius);
    // The reference taken here is the one destroyInstance releases.
    ring->retain();
    m_circles.push_back(ring);
    return ring;
}

void ObjectManager::recycleFarCircles()
{
    // With a window 1000 high the limit is -800: a ring at y 600 in a layer at y -1500 sits at
    // -900 and is recycled.
    const float limit = kRecycleBelow * perVec2(1.0f, 1.0f).y;
    for (Circle* ring : m_circles) {
        if (!ring->getIsActive())
            continue;
        // A ring handed out but not yet added to a ring layer has no place on screen to judge, so
        // it stays in use.
        auto* layer = dynamic_cast<CircleLayer*>(ring->getParent());
        if (!layer)
            continue;
        // The layer scrolls by moving itself: ring plus layer is the ring's place on screen.
        if ((ring->getPosition() + layer->getPosition()).y >= limit)
            continue;
        // The layer's own list must drop the ring too, or it would go on handling one that waits
        // in the pool.
        std::vector<Circle*>& rings = *layer->getCirclesVec();
        rings.erase(std::remove(rings.begin(), rings.end(), ring), rings.end());
        ring->clearSelfInfo();
        ring->removeFromParent();
        ring->setIsActive(false);
        ring->setVisible(false);
        ring->stopAllActions();
    }
}

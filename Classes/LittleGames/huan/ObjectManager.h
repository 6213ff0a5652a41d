#pragma once

#include <vector>

class Circle;

// The process-wide pool of rings. The chain generator takes every ring from it; rings that
// have scrolled far below the screen come back and are handed out again, so a game never makes
// more rings than it shows at once plus those waiting below.
class ObjectManager {
public:
    static constexpr float kRecycleBelow = -0.8f; // of the window height, below the bottom edge

    static ObjectManager* getInstance();
    // Releases every pooled ring and forgets the instance: a fresh engine must not inherit
    // rings made under the previous one (tests).
    static void destroyInstance();

    // Frees every pooled ring and detaches it from the previous game's layer.
    void removeCircleParent();
    // A ring of the radius step and radius, in use, without a parent; never null.
    Circle* getOrCreateCircle(int radiusIndex, float radius);

    const std::vector<Circle*>& getCircles() const { return m_circles; }

private:
    ObjectManager() = default;
    void initData();
    void recycleFarCircles();

    static ObjectManager* _instance;
    std::vector<Circle*> m_circles; // in order of making; each retained for good
};

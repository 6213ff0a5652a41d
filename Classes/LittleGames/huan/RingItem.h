#pragma once

#include "engine/nodes/Sprite.h"

// What every hazard and pickup on a ring shares: its frame, the side of the ring line it
// stands on, and whether it is in use or waiting in its pool.
class RingItem : public engine::Sprite {
public:
    // Items stand on the ring line toward the centre when inside, and hang from it upside
    // down when outside, reaching 90 % of their height beyond the line.
    static constexpr float kOutsideAnchorY = 0.9f;

    bool init() override;

    virtual bool getIsRunInCircle();
    virtual void setIsRunInCircle(bool inside);
    virtual bool getIsActive();
    virtual void setIsActive(bool active);

    virtual void initData();
    // The look every ring item starts with: its frame, standing on the line; the side comes later.
    void initView();

protected:
    explicit RingItem(const char* frameName) : m_frameName(frameName) {}

private:
    const char* m_frameName;
    bool m_isRunInCircle = true; // inside the ring
    bool m_isActive = true;      // in use; false while waiting in its pool
};

#pragma once

#include "engine/nodes/Sprite.h"

// The ring-growth pickup: taken on the runner's side, it grows the runner's ring one step.
class PowerSprite : public engine::Sprite {
public:
    static constexpr const char* kFrameName = "youxijiemian_2.png";

    CREATE_FUNC(PowerSprite);

    PowerSprite() = default;

    bool init() override;

    virtual bool getIsRunInCircle();
    virtual void setIsRunInCircle(bool inside);
    virtual bool getIsActive();
    virtual void setIsActive(bool active);

    void initData();
    void initView();

private:
    bool m_isRunInCircle = true; // inside the ring
    bool m_isActive = true;      // in use; false while waiting in its pool
};

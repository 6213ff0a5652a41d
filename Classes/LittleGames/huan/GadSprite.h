#pragma once

#include "engine/nodes/Sprite.h"

// The invincibility pickup: taken on the runner's side, it gives the runner god mode.
class GadSprite : public engine::Sprite {
public:
    static constexpr const char* kFrameName = "youxijiemian_5_2.png";

    CREATE_FUNC(GadSprite);

    GadSprite() = default;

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

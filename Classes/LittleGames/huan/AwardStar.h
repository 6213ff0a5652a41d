#pragma once

#include "engine/nodes/Sprite.h"

// The star pickup. Its pool exists, but no ring places one.
class AwardStar : public engine::Sprite {
public:
    CREATE_FUNC(AwardStar);

    bool init() override;
    void initData();
    void initView();

    virtual bool getIsRunInCircle() const { return isRunInCircle; }
    // Inside: unflipped, anchor (0.5, 0); outside: flipped vertically, anchor (0.5, 0.9).
    virtual void setIsRunInCircle(bool inside);
    virtual bool getIsActive() const { return isActive; }
    virtual void setIsActive(bool active) { isActive = active; }

    AwardStar() = default;

private:
    bool isRunInCircle = true;  // the side of its ring: true inside
    bool isActive = true;       // in use; false while it waits in its pool
};

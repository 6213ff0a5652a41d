#pragma once

#include "LittleGames/huan/AroundCircleInfo.h"
#include "engine/nodes/Sprite.h"

// A sprite that runs round a centre by itself, the self-driven counterpart of the runner.
class Role : public engine::Sprite {
public:
    static constexpr const char* kFrameName = "hero.png";

    CREATE_FUNC(Role);

    Role() = default;

    bool init() override;
    void update(float dt) override;

    virtual bool getIsRunInCircle();
    virtual void setIsRunInCircle(bool inside);
    virtual AroundCircleInfo getAroundCircleInfo();
    // Stores only; the run restarts from it at the next startRunAroundCenter.
    virtual void setAroundCircleInfo(const AroundCircleInfo& info);
    virtual float getLineSpeed();
    virtual void setLineSpeed(float speed);
    virtual float getMoveCircleLength();
    virtual void setMoveCircleLength(float length);
    virtual float getPerimeter();
    virtual void setPerimeter(float perimeter);

    void startRunAroundCenter(const AroundCircleInfo& info);
    void initData();
    void initView();
    void initOtherData();

private:
    bool m_isRunInCircle = true;     // inside the circle
    AroundCircleInfo m_info;         // the circle run on
    float m_lineSpeed = 0.0f;        // pixels per second
    float m_moveCircleLength = 0.0f; // signed arc length from angle 0, pixels
    float m_perimeter = 0.0f;        // pixels
};

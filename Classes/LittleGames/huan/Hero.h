#pragma once

#include "engine/nodes/Sprite.h"

// The ring game's runner. The ring layer moves it round the current ring with a circling
// action built from its speed, start angle, direction and correction angle; the runner keeps
// its image, its side of the ring and its god mode (a shield, a timer and an end warning).
class Hero : public engine::Sprite {
public:
    static constexpr float kDefaultMoveSpeed = 5.0f;
    static constexpr float kDefaultCorrectAngel = 90.0f;  // upright at the bottom of a ring
    static constexpr float kDefaultGadModeTime = 8.0f;
    static constexpr float kWarningLead = 1.5f;      // the warning starts this long before the end
    static constexpr float kWarningBlinkTime = 1.4f;
    static constexpr int kWarningBlinks = 4;
    static constexpr float kInsideAnchorY = 0.0f;
    static constexpr float kOutsideAnchorY = 0.95f;
    static constexpr float kShieldInsideAnchorY = 0.05f;

    static Hero* create(float moveSpeed, float startRadian, bool isMoveByClockwise);
    static Hero* create();

    Hero() = default;
    ~Hero() override;

    bool init() override;
    void update(float dt) override;

    virtual bool getIsMoveByClockwise();
    // Also mirrors the image horizontally when clockwise.
    virtual void setIsMoveByClockwise(bool clockwise);
    virtual float getMoveSpeed();
    virtual void setMoveSpeed(float speed);
    virtual float getStartRadian();
    virtual void setStartRadian(float radian);
    virtual bool getIsRunInCircle();
    // Applies the side's flip and anchors, for the runner and its shield.
    virtual void setIsRunInCircle(bool inside);
    virtual float getCorrectAngel();
    virtual void setCorrectAngel(float degrees);
    virtual float getStayGadModeTime();
    virtual void setStayGadModeTime(float seconds);

    bool getIsInGadMode();
    void setIsInGadMode(bool on, float seconds);
    // The end warning: the shield blinks and three ticks sound.
    void god2End();

    void initData();
    void initView();
    engine::Sprite* getShield() const { return m_shield; }
    float getGadModeElapsed() const { return m_gadModeElapsed; }

private:
    void playTick();

    bool m_isMoveByClockwise = true;        // true runs clockwise, mirrored horizontally
    float m_moveSpeed = kDefaultMoveSpeed;  // design pixels per second along the ring
    float m_startRadian = 0.0f;             // radians; where the circling starts
    bool m_isRunInCircle = true;            // true inside the ring, false outside upside down
    float m_correctAngel = kDefaultCorrectAngel; // degrees added to the ring angle
    float m_stayGadModeTime = kDefaultGadModeTime; // seconds god mode lasts
    float m_gadModeElapsed = 0.0f;          // seconds into the current god mode
    bool m_isInGadMode = false;
    engine::Sprite* m_shield = nullptr;     // child, behind the runner; made once
    bool m_warningStarted = false;          // the current god mode's end warning has begun
};

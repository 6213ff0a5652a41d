#pragma once

#include <string>
#include <vector>

#include "common/CSceneEx.h"
#include "engine/base/RefVector.h"

namespace engine {
class Node;
class Ref;
class Sprite;
}
class zemUILabel;

// Moon shooting: a moon drifts over the upper screen and bounces off its edges; a tap fires a
// rocket straight up from the launch line. A hit near the moon's centre scores more; a miss
// flies off the top, the moon laughs and the run ends.
class CShootMoon : public CSceneEx {
public:
    static constexpr int kPlayKind = 9;
    static constexpr int kSpeedStart = 200;      // px/s on each axis
    static constexpr int kSpeedStep = 3;         // px/s more on each axis per shot
    static constexpr float kMoonStartX = 240;    // whatever the window width
    static constexpr float kLaunchLine = 0.2f;   // of the window height
    static constexpr float kRocketRise = 0.85f;  // of the window height
    static constexpr float kRocketTime = 2.0f;
    static constexpr float kLaughTime = 1.0f;    // from the end of the climb to the results
    static constexpr float kHitMargin = 0.1875f; // of the moon's size, on every side of the hit box
    static constexpr float kHitShare = 0.625f;   // of the moon's size: the hit box
    static constexpr float kFaceDelay = 0.3f;
    static constexpr int kSadRepeats = 5;
    static constexpr int kHitSounds = 14;
    static constexpr const char* kNotifyResumeMusic = "resumeMusic";

    // In the release pool; null when init fails.
    static CShootMoon* create();
    CShootMoon();
    ~CShootMoon() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool TouchBegin(engine::Touch* touch, engine::Event* event) override;

    void _collision();
    void _onRestoreImage();
    void _onBulletMoveEnd(engine::Node* rocket);
    void resumeMusic(engine::Ref* sender);

    // The points of a hit from the truncated moon width and the truncated x of moon and rocket.
    static int hitGain(int moonWidth, int rocketX, int moonX);

    int getScore() const { return m_score; }
    bool getIsReady() const { return m_isReady; }
    int getXSpeed() const { return m_xSpeed; }
    float getYSpeed() const { return m_ySpeed; }
    int getXDirection() const { return m_xDirection; }
    float getYDirection() const { return m_yDirection; }
    engine::Sprite* getMoon() const { return m_moon; }
    const engine::RefVector<engine::Sprite*>& getRockets() const { return m_rockets; }
    engine::Node* getContainer() const { return m_container; }

private:
    engine::RefVector<engine::Sprite*> m_rockets; // in flight, at most one in practice; children of the container
    engine::Sprite* m_moon = nullptr;             // in the container
    int m_xDirection = -1;                        // +1 or -1
    int m_xSpeed = kSpeedStart;                   // px/s, a whole number
    zemUILabel* m_scoreLabel = nullptr;           // a child of the scene
    float m_yDirection = 1;                       // +1 or -1
    float m_ySpeed = kSpeedStart;                 // px/s
    bool m_isReady = false;                       // a rocket may be fired
    int m_score = 0;                              // the sum of the gains
    engine::Node* m_container = nullptr;          // holds everything but the score label
    std::vector<std::string> m_happyFaces;        // frame prefixes of the happy animations
    std::vector<std::string> m_sadFaces;          // frame prefixes of the sad animations
    bool m_isHandedOff = false;                   // the results were asked for
};

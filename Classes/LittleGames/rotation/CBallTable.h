#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class CallFunc;
}
class zemUISpriteEx;

// One ring of the rotating-rings game: balls on a circle around the node's origin, one of
// them in a colour of its own. A touch on the odd ball runs the right call, a touch on any
// other ball the error call; a ring without calls ignores its balls.
class CBallTable : public engine::Node {
public:
    static constexpr float kBallRadius = 240;  // in the ring's own units
    static constexpr const char* kBallFrame = "rotation/ball.png";
    static constexpr const char* kShadowFrame = "rotation/ball_shadow.png";
    static constexpr int kOddTag = 1;
    static constexpr int kCommonTag = 0;

    // In the release pool; null when init fails.
    static CBallTable* create();
    ~CBallTable() override;

    // Makes the balls, once, right after create. False (and no balls) for a count below 1.
    bool initWithCount(int count);
    const std::vector<zemUISpriteEx*>& getAllBall() const { return m_balls; }

    virtual engine::CallFunc* getRightCall() { return m_rightCall.get(); }
    virtual void setRightCall(engine::CallFunc* action);
    virtual engine::CallFunc* getErrorCall() { return m_errorCall.get(); }
    virtual void setErrorCall(engine::CallFunc* action);

    // The ball-touch step.
    void onBallTouched(engine::Node* ball);

private:

    engine::RefPtr<engine::CallFunc> m_rightCall; // or none
    engine::RefPtr<engine::CallFunc> m_errorCall; // or none
    std::vector<zemUISpriteEx*> m_balls;      // in the order they were made; children of the ring
};

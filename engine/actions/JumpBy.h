#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace engine {

// Moves a node by a distance in `jumps` parabolic hops of the given height. It stacks with
// other moves, as MoveBy does.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _delta;          // the whole move, in points
    float _height = 0.0f; // of each hop above the straight line, in points
    int _jumps = 1;       // at least 1
    Vec2 _appliedOffset;  // the part of the move already applied to the node
};

// Jumps to a position: a jump by the distance that remains when it starts.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    JumpTo* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    Vec2 _endPosition;  // in the parent's space
};

} // namespace engine

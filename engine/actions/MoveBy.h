#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace engine {

// Moves a node by a distance over the duration.
//
// Moves stack: each step applies only the change since the last step, so moves of one node
// that run at once add up, and a position set from outside while the move runs (a finger
// dragging the node) is kept. Overwriting the position with start + delta * t would make
// the last move win and throw the drag away.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _delta;          // the whole move, in points
    Vec2 _appliedOffset;  // the part of the move already applied to the node
};

// Moves a node to a position over the duration: a move by the distance that remains when
// it starts, so it stacks like MoveBy.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);

    MoveTo* clone() const override;
    MoveTo* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    Vec2 _endPosition;  // in the parent's space
};

} // namespace engine

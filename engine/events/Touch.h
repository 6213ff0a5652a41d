#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

// One finger, in world (design) coordinates with y up.
class Touch : public Ref {
public:
    Touch() = default;

    int getId() const { return _id; }
    Vec2 getLocation() const { return _point; }
    Vec2 getPreviousLocation() const { return _previousPoint; }
    Vec2 getStartLocation() const { return _startPoint; }
    Vec2 getDelta() const { return _point - _previousPoint; }

    // Sets the finger's id and position; the first call also fixes the start location.
    void setTouchInfo(int id, const Vec2& point)
    {
        _id = id;
        _previousPoint = _started ? _point : point;
        _point = point;
        if (!_started) {
            _startPoint = point;
            _started = true;
        }
    }

private:
    int _id = 0;
    bool _started = false;
    Vec2 _point;
    Vec2 _previousPoint;
    Vec2 _startPoint;
};

} // namespace engine

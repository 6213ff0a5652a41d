#pragma once

#include "engine/base/RefPtr.h"
#include "engine/events/Touch.h"

namespace uitest {

// A finger that tests move by hand; ids tell fingers apart.
class Finger {
public:
    explicit Finger(int id = 0) : _touch(new engine::Touch()) { _touch->release(); _id = id; }
    engine::Touch* at(float x, float y)
    {
        _touch->setTouchInfo(_id, engine::Vec2(x, y));
        return _touch.get();
    }
    engine::Touch* touch() const { return _touch.get(); }

private:
    engine::RefPtr<engine::Touch> _touch;
    int _id = 0;
};

} // namespace uitest

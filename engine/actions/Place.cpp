/*
 * Sets the node's position outright on update, whatever the progress value, replacing what other
 * moves have built up so far.
 */
#include "engine/actions/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position)
{
    return createAutoreleased<Place>(position);
}

bool Place::init(const Vec2& position)
{
    _position = position;
    return true;
}

Place* Place::clone() const
{
    return Place::create(_position);
}

void Place::update(float)
{
    if (_target)
        _target->setPosition(_position);
}

} // namespace engine

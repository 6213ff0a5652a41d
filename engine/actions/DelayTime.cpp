/*
 * Fills time on behalf of whatever runs it: the inherited duration does the waiting, and updates
 * leave the node untouched.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration)
{
    return createAutoreleased<DelayTime>(duration);
}

DelayTime* DelayTime::clone() const
{
    return DelayTime::create(_duration);
}

DelayTime* DelayTime::reverse() const
{
    return clone();
}

void DelayTime::update(float)
{
}

} // namespace engine

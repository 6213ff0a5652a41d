/*
 * Keeps the list of fingers this listener has claimed, with one retain for each entry. claim()
 * adds an entry, while dropClaim() and dropAllClaims() remove entries and give the retains back;
 * the destructor drops what is left.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/Touch.h"

namespace engine {

const EventListener::ListenerID EventListenerTouchOneByOne::LISTENER_ID = "__touch_one_by_one";

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerTouchOneByOne::~EventListenerTouchOneByOne()
{
    dropAllClaims();
}

bool EventListenerTouchOneByOne::init()
{
    // Touches take their own path through the dispatcher.
    return EventListener::init(Type::TOUCH_ONE_BY_ONE, LISTENER_ID, nullptr);
}

bool EventListenerTouchOneByOne::checkAvailable()
{
    // Without onTouchBegan no finger could be claimed, so the other three handlers would have
    // nothing to hear.
    if (!onTouchBegan) {
        log::error("events", "a one-by-one touch listener needs onTouchBegan to claim touches");
        return false;
    }
    return true;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone()
{
    // Claims are not copied: fingers already down stay with the original, and the copy starts with
    // an empty list.
    EventListenerTouchOneByOne* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->_needSwallow = _needSwallow;
    copy->setEnabled(isEnabled());
    return copy;
}

void EventListenerTouchOneByOne::claim(Touch* touch)
{
    // A second claim of the same finger must not retain again, since dropClaim() removes one entry
    // and releases once.
    if (hasClaimed(touch))
        return;
    touch->retain();
    _claimedTouches.push_back(touch);
}

void EventListenerTouchOneByOne::dropClaim(Touch* touch)
{
    auto it = std::find(_claimedTouches.begin(), _claimedTouches.end(), touch);
    if (it == _claimedTouches.end())
        return;
    _claimedTouches.erase(it);
    // Released last, because this may destroy the touch; by now the list no longer points to it.
    touch->release();
}

void EventListenerTouchOneByOne::dropAllClaims()
{
    // The swap empties the member list before the first release, so it never holds a pointer to a
    // touch already let go.
    std::vector<Touch*> claimed;
    claimed.swap(_claimedTouches);
    for (Touch* touch : claimed)
        touch->release();
}

} // namespace engine

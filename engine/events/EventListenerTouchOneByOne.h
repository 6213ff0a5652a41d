#pragma once

#include <functional>
#include <vector>

#include "engine/events/EventListener.h"

namespace engine {

class Touch;

// Takes fingers one at a time. onTouchBegan says whether the listener claims the finger; only
// a claimer hears that finger's moved, ended and cancelled. A claimer that swallows keeps the
// finger from every listener after it, one-by-one and all-at-once alike.
class EventListenerTouchOneByOne : public EventListener {
public:
    static const ListenerID LISTENER_ID;

    static EventListenerTouchOneByOne* create();
    ~EventListenerTouchOneByOne() override;

    // Read at every dispatch, so it may change at any time.
    void setSwallowTouches(bool needSwallow) { _needSwallow = needSwallow; }
    bool isSwallowTouches() const { return _needSwallow; }

    bool checkAvailable() override;
    EventListenerTouchOneByOne* clone() override;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // Public so that the create pattern can construct; prefer create().
    EventListenerTouchOneByOne() = default;
    bool init();

private:
    friend class EventDispatcher;

    // Inline: the dispatcher asks every listener this for each moved and ended finger.
    bool hasClaimed(const Touch* touch) const
    {
        for (const Touch* claimed : _claimedTouches)
            if (claimed == touch)
                return true;
        return false;
    }
    void claim(Touch* touch);
    void dropClaim(Touch* touch);
    void dropAllClaims();

    bool _needSwallow = false;
    // Retained, so that a finger whose end this listener missed (it was paused) can never be
    // confused with a later finger at the same address.
    std::vector<Touch*> _claimedTouches;
};

} // namespace engine

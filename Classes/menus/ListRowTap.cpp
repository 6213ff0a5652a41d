/*
 * Adds tap detection to a list row without taking the touch away from the list. The three handlers
 * share one small state, and a tap counts only if the finger stays inside the row and close to its
 * starting height.
 */
#include "menus/ListRowTap.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

using namespace engine;

void addListRowTap(Node* row, float dragCancelDistance, std::function<bool(const Vec2&)> inside,
                   std::function<void()> onTap)
{
    struct State {
        bool cancelled = false; // the finger left the row or dragged
        Vec2 start;             // in the row's own coordinates
    };
    // Shared ownership keeps the state alive after this function returns, for as long as a handler
    // holds it.
    auto state = std::make_shared<State>();
    auto* listener = EventListenerTouchOneByOne::create();
    // Left unswallowed so that the surrounding list also sees the touch and can scroll.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [row, state, inside](Touch* touch, Event*) {
        state->start = row->convertToNodeSpace(touch->getLocation());
        if (!inside(state->start))
            return false;
        state->cancelled = false;
        return true;
    };
    listener->onTouchMoved = [row, state, inside, dragCancelDistance](Touch* touch, Event*) {
        if (state->cancelled)
            return;
        const Vec2 point = row->convertToNodeSpace(touch->getLocation());
        // Only vertical movement counts as a drag: with a limit of 5, going from y = 40 to 46
        // cancels the tap, while 45 does not.
        if (!inside(point) || std::fabs(point.y - state->start.y) > dragCancelDistance)
            state->cancelled = true;
    };
    listener->onTouchEnded = [row, state, inside, onTap = std::move(onTap)](Touch* touch, Event*) {
        if (state->cancelled || !inside(row->convertToNodeSpace(touch->getLocation())))
            return;
        onTap();
    };
    row->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, row);
}

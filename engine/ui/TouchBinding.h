#pragma once

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace engine {

// Registers a one-by-one touch listener bound to `node` (in its draw order) that calls the
// node's own four touch handlers. The dispatcher holds the listener; the node's destructor
// removes it.
template <class T>
EventListenerTouchOneByOne* bindTouchHandlers(T* node, bool swallowTouches)
{
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallowTouches);
    listener->onTouchBegan = [node](Touch* touch, Event* event) { return node->onTouchBegan(touch, event); };
    listener->onTouchMoved = [node](Touch* touch, Event* event) { node->onTouchMoved(touch, event); };
    listener->onTouchEnded = [node](Touch* touch, Event* event) { node->onTouchEnded(touch, event); };
    listener->onTouchCancelled = [node](Touch* touch, Event* event) { node->onTouchCancelled(touch, event); };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

// Whether the node and every ancestor are visible: the dispatcher asks hidden nodes too, so
// widgets refuse touches themselves while they are not seen.
inline bool isShownWithAncestors(const Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

} // namespace engine

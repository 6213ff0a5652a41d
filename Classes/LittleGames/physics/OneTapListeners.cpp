/*
 * Registers a key, a touch and a contact listener for one node and holds them until removal, which
 * also happens on a fresh install and on destruction. Removal reaches the dispatcher through the
 * stored node, so that node must still be alive while listeners are installed.
 */
#include "LittleGames/physics/OneTapListeners.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/scene/Node.h"

using namespace engine;

void OneTapListeners::install(Node* node, const Handlers& handlers)
{
    // This must come before m_node changes, since removal goes through the old node's dispatcher.
    remove();
    m_node = node;
    EventDispatcher* dispatcher = node->getEventDispatcher();
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = handlers.keyReleased;
    dispatcher->addEventListenerWithSceneGraphPriority(keys, node);

    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = handlers.touchBegan;
    if (handlers.touchEnded)
        touches->onTouchEnded = handlers.touchEnded;
    dispatcher->addEventListenerWithSceneGraphPriority(touches, node);

    auto* contacts = EventListenerPhysicsContact::create();
    contacts->onContactBegin = handlers.contactBegin;
    dispatcher->addEventListenerWithSceneGraphPriority(contacts, node);

    m_key = keys;
    m_touch = touches;
    m_contact = contacts;
    for (EventListener* listener : {m_key, m_touch, m_contact})
        listener->retain();
}

void OneTapListeners::remove()
{
    for (EventListener** listener : {&m_touch, &m_key, &m_contact}) {
        if (*listener == nullptr)
            continue;
        // The listener is unregistered first, then released and nulled, so a repeated call skips
        // it.
        if (EventDispatcher* dispatcher = m_node != nullptr ? m_node->getEventDispatcher() : nullptr)
            dispatcher->removeEventListener(*listener);
        (*listener)->release();
        *listener = nullptr;
    }
}

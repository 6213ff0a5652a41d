/*
 * Keeps listeners by ID and delivers events to them. The handle methods turn window input into
 * events on the stack and pass them to dispatchEvent, which sends touches down a path of their own
 * and the rest through visitListeners. Both paths work on a snapshot of the ordered list: negative
 * priorities, then node-bound listeners from the top of the scene down, then positive ones. A
 * change of listeners or tree only raises _orderDirty, and the next snapshot rebuilds. Callbacks
 * may add and remove listeners, so DispatchScope puts off releases and a listener's state is
 * checked again right before its call.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/events/EventAcceleration.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerAcceleration.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
const char* const kTag = "events";

void eraseFrom(std::vector<EventListener*>& listeners, const EventListener* listener)
{
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end())
        listeners.erase(it);
}
} // namespace

// Marks a dispatch in progress: listeners removed meanwhile are kept alive until the outermost
// dispatch has returned, since a snapshot of the list may still point at them. The dispatcher
// itself is kept too, in case a callback tears the engine down.
class EventDispatcher::DispatchScope {
public:
    explicit DispatchScope(EventDispatcher* dispatcher) : _dispatcher(dispatcher)
    {
        _dispatcher->retain();
        // Scopes nest when a callback dispatches again; only the outermost brings the count back
        // to 0.
        ++_dispatcher->_dispatchDepth;
    }
    ~DispatchScope()
    {
        if (--_dispatcher->_dispatchDepth == 0) {
            // Swapped out first, because a release may run code that dispatches or removes
            // listeners and so changes the member list.
            std::vector<EventListener*> removed;
            removed.swap(_dispatcher->_releaseAfterDispatch);
            for (EventListener* listener : removed)
                listener->release();
        }
        // Last, since this may delete the dispatcher.
        _dispatcher->release();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    EventDispatcher* _dispatcher;
};

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    // Taken out first: a listener's last release may run code that calls back in here.
    std::unordered_map<ListenerID, ListenerList> lists;
    lists.swap(_listeners);
    _nodeListeners.clear();
    std::unordered_map<int, Touch*> touches;
    touches.swap(_touches);
    for (auto& entry : lists) {
        for (auto* group : {&entry.second.fixed, &entry.second.sceneGraph}) {
            for (EventListener* listener : *group) {
                // Marked as unregistered before the release, so a removeEventListener call that
                // follows for it returns at once.
                listener->_isRegistered = false;
                listener->_node = nullptr;
                listener->release();
            }
        }
    }
    for (auto& entry : touches)
        entry.second->release();
}

// ---- registration ----

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    // With a null node the listener would land among the fixed ones at priority 0, which
    // updateDispatchOrder puts in neither half.
    if (!node) {
        log::error(kTag, "addEventListenerWithSceneGraphPriority: the node is null");
        return;
    }
    addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    if (fixedPriority == 0) {
        log::error(kTag, "addEventListenerWithFixedPriority: priority 0 belongs to node-bound listeners; "
                         "use a negative or positive priority");
        return;
    }
    addListener(listener, nullptr, fixedPriority);
}

bool EventDispatcher::addListener(EventListener* listener, Node* node, int fixedPriority)
{
    if (!listener) {
        log::error(kTag, "addEventListener: the listener is null");
        return false;
    }
    if (listener->_isRegistered) {
        log::error(kTag, "addEventListener: the listener is already registered; clone it to add it again");
        return false;
    }
    if (listener->_listenerID.empty()) {
        log::error(kTag, "addEventListener: the listener was never initialised (no listener ID)");
        return false;
    }
    if (!listener->checkAvailable())
        return false;

    // The registration owns this reference; the refusals above come first so that none is left
    // behind.
    listener->retain();
    listener->_isRegistered = true;
    // Not retained: a node's listeners must be taken out before the node goes.
    listener->_node = node;
    listener->_fixedPriority = fixedPriority;
    // Node-bound listeners start paused off the stage; entering the stage resumes them.
    listener->_paused = node && !node->isRunning();

    ListenerList& list = _listeners[listener->_listenerID];
    if (node) {
        // Kept twice: by ID for dispatching, and by node for the tree walk and for calls that
        // target one node.
        list.sceneGraph.push_back(listener);
        _nodeListeners[node].push_back(listener);
    } else {
        // upper_bound lands behind equal priorities, so those are heard in the order they were
        // added: a new 1 in -5, 1, 1, 3 goes right before the 3.
        auto at = std::upper_bound(list.fixed.begin(), list.fixed.end(), fixedPriority,
                                   [](int priority, const EventListener* l) { return priority < l->_fixedPriority; });
        list.fixed.insert(at, listener);
    }
    _orderDirty = true;
    return true;
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    // A second removal does nothing and cannot release twice.
    if (!listener || !listener->_isRegistered)
        return;
    auto it = _listeners.find(listener->_listenerID);
    if (it != _listeners.end()) {
        ListenerList& list = it->second;
        if (Node* node = listener->_node) {
            eraseFrom(list.sceneGraph, listener);
            auto own = _nodeListeners.find(node);
            if (own != _nodeListeners.end()) {
                eraseFrom(own->second, listener);
                // An empty entry would leave a dead node's address as a key and make
                // updateDispatchOrder walk the tree for nothing.
                if (own->second.empty())
                    _nodeListeners.erase(own);
            }
        } else {
            eraseFrom(list.fixed, listener);
        }
    }
    listener->_isRegistered = false;
    listener->_node = nullptr;
    // Added again later, it must not hear the rest of a finger it claimed before.
    if (listener->_type == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->dropAllClaims();
    // The ordered list still holds this pointer; the flag makes the next snapshot rebuild it
    // before anyone reads it.
    _orderDirty = true;
    releaseListener(listener);
}

void EventDispatcher::releaseListener(EventListener* listener)
{
    if (_dispatchDepth > 0)
        _releaseAfterDispatch.push_back(listener);
    else
        listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive)
{
    if (!target)
        return;
    auto own = _nodeListeners.find(target);
    if (own != _nodeListeners.end()) {
        // A copy, as each removal shrinks the original and the last one erases it from the map.
        std::vector<EventListener*> listeners = own->second;
        for (EventListener* listener : listeners)
            removeEventListener(listener);
    }
    if (recursive) {
        // This copy retains the children, since releasing a listener may run code that changes the
        // tree.
        RefVector<Node*> children(target->getChildren());
        for (Node* child : children)
            removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type)
{
    // Collected first, because removeEventListener edits the lists being walked.
    std::vector<EventListener*> matching;
    for (auto& entry : _listeners)
        for (auto* group : {&entry.second.fixed, &entry.second.sceneGraph})
            for (EventListener* listener : *group)
                if (listener->_type == type)
                    matching.push_back(listener);
    for (EventListener* listener : matching)
        removeEventListener(listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName)
{
    // A custom event's name is its listener ID, so one lookup finds them all. The entry itself
    // stays behind with empty lists.
    auto it = _listeners.find(eventName);
    if (it == _listeners.end())
        return;
    std::vector<EventListener*> matching = it->second.fixed;
    matching.insert(matching.end(), it->second.sceneGraph.begin(), it->second.sceneGraph.end());
    for (EventListener* listener : matching)
        removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners()
{
    std::vector<EventListener*> all;
    for (auto& entry : _listeners)
        for (auto* group : {&entry.second.fixed, &entry.second.sceneGraph})
            all.insert(all.end(), group->begin(), group->end());
    for (EventListener* listener : all)
        removeEventListener(listener);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive)
{
    if (!target)
        return;
    // Only a flag changes, not the order: isActive reads it right before each call, so a pause
    // from within a callback already holds for listeners later in that dispatch.
    auto own = _nodeListeners.find(target);
    if (own != _nodeListeners.end())
        for (EventListener* listener : own->second)
            listener->_paused = true;
    if (recursive)
        for (Node* child : target->getChildren())
            pauseEventListenersForTarget(child, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive)
{
    if (!target)
        return;
    // Resuming does not suffice for a node off the stage, since isActive also asks whether it is
    // running.
    auto own = _nodeListeners.find(target);
    if (own != _nodeListeners.end())
        for (EventListener* listener : own->second)
            listener->_paused = false;
    if (recursive)
        for (Node* child : target->getChildren())
            resumeEventListenersForTarget(child, true);
}

void EventDispatcher::setDirtyForNode(Node*)
{
    // One flag for the whole tree: a rebuild walks the running scene once, and most frames
    // that change the tree see no touch at all.
    _orderDirty = true;
}

// ---- order ----

void EventDispatcher::updateDispatchOrder()
{
    // The scene is compared as well, so that a scene change forces a rebuild even when nothing
    // raised the flag.
    const Scene* running = SceneManager::getInstance()->getRunningScene();
    if (!_orderDirty && running == _orderedScene)
        return;
    // Lowered before the walk, so a change flagged during it leads to another rebuild next time.
    _orderDirty = false;
    _orderedScene = running;

    for (auto& entry : _listeners) {
        ListenerList& list = entry.second;
        list.ordered.clear();
        // The fixed list is sorted by priority, so copying in sequence keeps that order. With -1,
        // 2 and two nodes the result is -1, upper node, lower node, 2.
        for (EventListener* listener : list.fixed)
            if (listener->_fixedPriority < 0)
                list.ordered.push_back(listener);
    }
    // Without a running scene node-bound listeners enter no list; neither do those whose node is
    // outside it.
    if (running && !_nodeListeners.empty()) {
        LastList last;
        appendInDispatchOrder(const_cast<Scene*>(running), last);
    }
    for (auto& entry : _listeners)
        for (EventListener* listener : entry.second.fixed)
            if (listener->_fixedPriority > 0)
                entry.second.ordered.push_back(listener);
}

void EventDispatcher::appendInDispatchOrder(Node* node, LastList& last)
{
    // The exact reverse of Node::visit: the children at z >= 0 from the top down, then the
    // node itself, then the children below it. Invisible nodes are walked too: a hidden node's
    // listener still hears touches, and widgets that need otherwise test their own visibility.
    node->sortAllChildren();
    // Sorting first is needed for the count that follows. With children at z -2, -1, 0, 3, below
    // is 2: the walk takes 3 and 0, then this node, then -1 and -2.
    const RefVector<Node*>& children = node->getChildren();
    size_t count = children.size();
    size_t below = 0;
    while (below < count && children.at(below)->getLocalZOrder() < 0)
        ++below;
    for (size_t i = count; i-- > below;)
        appendInDispatchOrder(children.at(i), last);
    auto own = _nodeListeners.find(node);
    if (own != _nodeListeners.end()) {
        // Listeners on one node are heard in the order they were added.
        for (EventListener* listener : own->second) {
            // Most listeners in a row share an ID: spare the hash lookup for those.
            if (!last.list || *last.id != listener->_listenerID) {
                // Both pointers stay good for the walk: the listener is registered, and its ID
                // already has an entry, so nothing is inserted into _listeners.
                last.id = &listener->_listenerID;
                last.list = &_listeners[listener->_listenerID];
            }
            last.list->ordered.push_back(listener);
        }
    }
    for (size_t i = below; i-- > 0;)
        appendInDispatchOrder(children.at(i), last);
}

bool EventDispatcher::isActive(const EventListener* listener) const
{
    // Registration is checked first: the node of a removed listener may be gone.
    if (!listener->_isRegistered || !listener->_isEnabled || listener->_paused)
        return false;
    // Fixed priorities are never 0, so a 0 means node-bound, and that needs a node on the stage.
    return listener->_fixedPriority != 0 || (listener->_node && listener->_node->isRunning());
}

// The pointers in the copy are not retained; callers open a DispatchScope before running any
// callback.
std::vector<EventListener*> EventDispatcher::snapshot(const ListenerID& listenerID)
{
    auto it = _listeners.find(listenerID);
    if (it == _listeners.end())
        return {};
    // The rebuild comes after the lookup, so an ID nobody ever registered costs no tree walk.
    updateDispatchOrder();
    return it->second.ordered;
}

// ---- dispatch ----

void EventDispatcher::visitListeners(const ListenerID& listenerID, const std::function<bool(EventListener*)>& visitor)
{
    if (!_isEnabled || !visitor)
        return;
    // A copy: callbacks may add and remove listeners, which rebuilds the order.
    std::vector<EventListener*> listeners = snapshot(listenerID);
    if (listeners.empty())
        return;
    DispatchScope scope(this);
    for (EventListener* listener : listeners) {
        if (isActive(listener) && !visitor(listener))
            break;
    }
}

void EventDispatcher::dispatchEvent(Event* event)
{
    if (!event) {
        log::error(kTag, "dispatchEvent: the event is null");
        return;
    }
    if (!_isEnabled)
        return;
    ListenerID listenerID;
    switch (event->getType()) {
    case Event::Type::TOUCH:
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        return;
    case Event::Type::KEYBOARD:
        listenerID = EventListenerKeyboard::LISTENER_ID;
        break;
    case Event::Type::ACCELERATION:
        listenerID = EventListenerAcceleration::LISTENER_ID;
        break;
    case Event::Type::CUSTOM:
        listenerID = static_cast<EventCustom*>(event)->getEventName();
        break;
    default:
        log::warn(kTag, "dispatchEvent: this kind of event has no listener ID here; deliver it with visitListeners");
        return;
    }
    visitListeners(listenerID, [event](EventListener* listener) {
        event->setCurrentTarget(listener->_node);
        if (listener->_onEvent)
            listener->_onEvent(event);
        return !event->isStopped();
    });
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    // The event lives on this stack frame, so a listener must not keep it after returning.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event)
{
    // Both lists are fixed before any callback runs, so a listener added by one waits for the next
    // touch event.
    std::vector<EventListener*> oneByOne = snapshot(EventListenerTouchOneByOne::LISTENER_ID);
    std::vector<EventListener*> allAtOnce = snapshot(EventListenerTouchAllAtOnce::LISTENER_ID);
    if (oneByOne.empty() && allAtOnce.empty())
        return;
    DispatchScope scope(this);
    // A copy to strike swallowed touches from, while the event keeps its full list for the loop in
    // dispatchToOneByOne.
    std::vector<Touch*> unswallowed = event->getTouches();
    if (!oneByOne.empty())
        dispatchToOneByOne(event, oneByOne, unswallowed);
    if (!event->isStopped() && !allAtOnce.empty() && !unswallowed.empty())
        dispatchToAllAtOnce(event, allAtOnce, unswallowed);
}

void EventDispatcher::dispatchToOneByOne(EventTouch* event, const std::vector<EventListener*>& listeners,
                                         std::vector<Touch*>& unswallowed)
{
    using Code = EventTouch::EventCode;
    const Code code = event->getEventCode();
    // Each touch goes through the listeners by itself. If the first listener swallows touch 1 of
    // two, the others see only touch 2, and so does the all-at-once group.
    for (Touch* touch : event->getTouches()) {
        for (EventListener* base : listeners) {
            // An earlier handler may have removed it. The full isActive test waits, because a
            // paused listener may still have a claim to drop.
            if (!base->_isRegistered)
                continue;
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            bool swallowed = false;
            if (code == Code::BEGAN) {
                // Without onTouchBegan a listener can claim nothing and so hears none of the later
                // phases either.
                if (!isActive(listener) || !listener->onTouchBegan)
                    continue;
                event->setCurrentTarget(listener->_node);
                bool claimed = listener->onTouchBegan(touch, event);
                // A listener removed in its own handler keeps no claim, but its answer still
                // swallows: the touch was meant for it, not for what lies below.
                if (claimed && listener->_isRegistered)
                    listener->claim(touch);
                // A claim without swallowing lets listeners further down claim the same touch.
                swallowed = claimed && listener->_needSwallow;
            } else {
                // Moves, ends and cancels go only to listeners that claimed the touch when it
                // began.
                if (!listener->hasClaimed(touch))
                    continue;
                if (!isActive(listener)) {
                    // Off the stage it hears nothing, and a finger that ends meanwhile is over.
                    if (code != Code::MOVED)
                        listener->dropClaim(touch);
                    continue;
                }
                event->setCurrentTarget(listener->_node);
                const auto& handler = code == Code::MOVED   ? listener->onTouchMoved
                                      : code == Code::ENDED ? listener->onTouchEnded
                                                            : listener->onTouchCancelled;
                if (handler)
                    handler(touch, event);
                // Dropped after the handler, so the claim still stands while it runs.
                if (code != Code::MOVED)
                    listener->dropClaim(touch);
                swallowed = listener->_needSwallow;
            }
            // Ends the whole event, remaining touches included; dispatchTouchEvent then skips the
            // all-at-once listeners.
            if (event->isStopped())
                return;
            if (swallowed) {
                unswallowed.erase(std::remove(unswallowed.begin(), unswallowed.end(), touch), unswallowed.end());
                break;
            }
        }
    }
}

void EventDispatcher::dispatchToAllAtOnce(EventTouch* event, const std::vector<EventListener*>& listeners,
                                          const std::vector<Touch*>& touches)
{
    using Code = EventTouch::EventCode;
    for (EventListener* base : listeners) {
        if (!isActive(base))
            continue;
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
        // The lambda names its return type to hand back a reference; without it the callback would
        // be copied for each listener.
        const auto& handler = [&]() -> const EventListenerTouchAllAtOnce::TouchesCallback& {
            switch (event->getEventCode()) {
            case Code::BEGAN: return listener->onTouchesBegan;
            case Code::MOVED: return listener->onTouchesMoved;
            case Code::ENDED: return listener->onTouchesEnded;
            default: return listener->onTouchesCancelled;
            }
        }();
        if (!handler)
            continue;
        event->setCurrentTarget(listener->_node);
        handler(touches, event);
        if (event->isStopped())
            return;
    }
}

// ---- input from the window ----

void EventDispatcher::dispatchTouch(EventTouch::EventCode code, Touch* touch)
{
    // A handler may end or cancel this finger, which releases the reference from _touches while
    // the event still uses the touch.
    RefPtr<Touch> keep(touch);
    EventTouch event(code, {touch});
    dispatchEvent(&event);
}

Touch* EventDispatcher::takeTouch(int id, const char* phase)
{
    auto it = _touches.find(id);
    if (it == _touches.end()) {
        log::debug(kTag, "touch %s for finger %d, which is not down: ignored", phase, id);
        return nullptr;
    }
    // The reference _touches held passes to the caller, who must release it.
    Touch* touch = it->second;
    _touches.erase(it);
    return touch;
}

void EventDispatcher::handleTouchBegan(int id, const Vec2& location)
{
    auto it = _touches.find(id);
    if (it != _touches.end()) {
        log::warn(kTag, "finger %d went down again without going up: its first touch is cancelled", id);
        // Takes the old touch out of _touches, so that its reference is not lost when the slot is
        // filled below.
        handleTouchCancelled(id, it->second->getLocation());
    }
    auto* touch = new Touch();
    touch->setTouchInfo(id, location);
    // Stored before the dispatch, so a handler can already move or end this finger. The creator's
    // reference now belongs to _touches.
    _touches[id] = touch;
    dispatchTouch(EventTouch::EventCode::BEGAN, touch);
}

void EventDispatcher::handleTouchMoved(int id, const Vec2& location)
{
    auto it = _touches.find(id);
    if (it == _touches.end()) {
        log::debug(kTag, "touch moved for finger %d, which is not down: ignored", id);
        return;
    }
    Touch* touch = it->second;
    // The same Touch object follows the finger from down to up, which lets listeners match it by
    // pointer.
    touch->setTouchInfo(id, location);
    dispatchTouch(EventTouch::EventCode::MOVED, touch);
}

void EventDispatcher::handleTouchEnded(int id, const Vec2& location)
{
    // Taken out of the fingers first, so that a handler may already start a new touch with this id.
    if (Touch* touch = takeTouch(id, "ended")) {
        touch->setTouchInfo(id, location);
        dispatchTouch(EventTouch::EventCode::ENDED, touch);
        // Gives back what takeTouch handed over; unless someone retained the touch, it is deleted
        // here.
        touch->release();
    }
}

void EventDispatcher::handleTouchCancelled(int id, const Vec2& location)
{
    if (Touch* touch = takeTouch(id, "cancelled")) {
        touch->setTouchInfo(id, location);
        dispatchTouch(EventTouch::EventCode::CANCELLED, touch);
        touch->release();
    }
}

void EventDispatcher::handleKey(KeyCode code, bool pressed)
{
    EventKeyboard event(code, pressed);
    dispatchEvent(&event);
}

void EventDispatcher::handleAcceleration(const Acceleration& value)
{
    EventAcceleration event(value);
    dispatchEvent(&event);
}

} // namespace engine

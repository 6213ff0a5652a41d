#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventTouch.h"
#include "engine/events/KeyCode.h"
#include "engine/math/Vec2.h"

namespace engine {

class Event;
class Node;
class Scene;
class Touch;
struct Acceleration;

// Delivers touches, keys, acceleration and custom events to listeners.
//
// Order for each listener ID: fixed priorities below zero (lowest first), then the listeners
// bound to nodes, topmost drawn first (the reverse of the draw order: children before their
// parent, higher z first; several listeners of one node in the order they were added), then
// fixed priorities above zero. A node-bound listener hears events only while its node is in
// the running scene, on the stage and not paused.
//
// Changes during a dispatch are safe: a listener removed (or whose node is destroyed) is not
// called again, not even later in the same dispatch; one added waits for the next event.
class EventDispatcher : public Ref {
public:
    using ListenerID = EventListener::ListenerID;

    EventDispatcher();
    ~EventDispatcher() override;

    // ---- registration ----
    // The listener is retained until removed. Each listener registers once; clone it to
    // register the same handlers again.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `fixedPriority` must not be 0, which is the place of the node-bound listeners.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeEventListenersForType(EventListener::Type type);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    // The draw order under `node` changed, so scene-graph priorities must be recomputed.
    void setDirtyForNode(Node* node);

    // A disabled dispatcher delivers nothing (fingers are still tracked).
    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }

    // ---- dispatch ----
    // Touch, keyboard, acceleration and custom events; other kinds go through visitListeners().
    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // The generic path for listener kinds defined elsewhere: calls `visitor` for each listener
    // of `listenerID` that would hear an event now (registered, enabled, not paused, its node
    // on the stage), in dispatch order, until it returns false. The list is taken when the
    // visit starts; listeners removed meanwhile are skipped, added ones are not visited. The
    // visitor may add and remove listeners and nodes, and may dispatch.
    void visitListeners(const ListenerID& listenerID, const std::function<bool(EventListener*)>& visitor);

    // ---- input from the window: design coordinates, y up ----
    // One Touch per finger id, alive from began to ended or cancelled; it carries the
    // previous and the start location.
    void handleTouchBegan(int id, const Vec2& location);
    void handleTouchMoved(int id, const Vec2& location);
    void handleTouchEnded(int id, const Vec2& location);
    void handleTouchCancelled(int id, const Vec2& location);
    void handleKey(KeyCode code, bool pressed);
    void handleAcceleration(const Acceleration& value);

private:
    struct ListenerList {
        std::vector<EventListener*> fixed;       // retained; by priority, then order of adding
        std::vector<EventListener*> sceneGraph;  // retained; in order of adding
        std::vector<EventListener*> ordered;     // not retained; dispatch order, rebuilt when dirty
    };
    class DispatchScope;
    struct LastList {
        const ListenerID* id = nullptr;
        ListenerList* list = nullptr;
    };

    bool addListener(EventListener* listener, Node* node, int fixedPriority);
    void releaseListener(EventListener* listener);
    void updateDispatchOrder();
    void appendInDispatchOrder(Node* node, LastList& last);
    bool isActive(const EventListener* listener) const;
    std::vector<EventListener*> snapshot(const ListenerID& listenerID);

    void dispatchTouchEvent(EventTouch* event);
    void dispatchToOneByOne(EventTouch* event, const std::vector<EventListener*>& listeners,
                            std::vector<Touch*>& unswallowed);
    void dispatchToAllAtOnce(EventTouch* event, const std::vector<EventListener*>& listeners,
                             const std::vector<Touch*>& touches);
    void dispatchTouch(EventTouch::EventCode code, Touch* touch);
    Touch* takeTouch(int id, const char* phase);

    std::unordered_map<ListenerID, ListenerList> _listeners;
    std::unordered_map<Node*, std::vector<EventListener*>> _nodeListeners;  // not retained
    bool _orderDirty = true;
    const Scene* _orderedScene = nullptr;  // compared only: the scene the order was built from

    int _dispatchDepth = 0;
    std::vector<EventListener*> _releaseAfterDispatch;  // removed during a dispatch, retained

    std::unordered_map<int, Touch*> _touches;  // retained: the fingers that are down
    bool _isEnabled = true;
};

} // namespace engine

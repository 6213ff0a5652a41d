#pragma once

#include <functional>

namespace engine {
class Event;
class EventListener;
class Node;
class PhysicsContact;
class Touch;
enum class KeyCode : int;
}

// The three listeners a one-tap physics game installs on entering the stage, all with the
// layer's scene-graph priority: the key release, a single touch that swallows, and the
// physics contact's begin. Held until removed, so that leaving the stage takes them all off.
class OneTapListeners {
public:
    struct Handlers {
        std::function<void(engine::KeyCode, engine::Event*)> keyReleased;
        std::function<bool(engine::Touch*, engine::Event*)> touchBegan;
        std::function<void(engine::Touch*, engine::Event*)> touchEnded; // may be empty
        std::function<bool(engine::PhysicsContact&)> contactBegin;
    };

    OneTapListeners() = default;
    ~OneTapListeners() { remove(); }
    OneTapListeners(const OneTapListeners&) = delete;
    OneTapListeners& operator=(const OneTapListeners&) = delete;

    void install(engine::Node* node, const Handlers& handlers);
    // Takes off those installed; nothing when none are.
    void remove();

private:
    engine::Node* m_node = nullptr;              // weak: the node owns this holder
    engine::EventListener* m_key = nullptr;      // retained while installed
    engine::EventListener* m_touch = nullptr;
    engine::EventListener* m_contact = nullptr;
};

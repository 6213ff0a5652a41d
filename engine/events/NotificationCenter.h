#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Selectors.h"

namespace engine {

class Ref;

// Named broadcasts between parts of the program that do not know each other.
//
// Posting is synchronous: every observer of the name has been called, in the order it was
// registered, when postNotification returns. An observer registered with an object hears only
// posts of that object. Observers may come and go while a post is being delivered: one
// removed is not called later in that post, one added hears the next post.
class NotificationCenter {
public:
    static NotificationCenter* getInstance();
    // Forgets every observer (tests).
    static void destroyInstance();

    // One observer per target and name: registering the pair again changes nothing.
    void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object = nullptr);
    // For observers that are not Refs; `target` is only the key for removal.
    void addObserver(void* target, std::function<void(Ref*)> callback, const std::string& name,
                     Ref* object = nullptr);
    // `target` is the pointer the observer was added with.
    void removeObserver(const void* target, const std::string& name);
    // Returns how many observers were removed.
    int removeAllObservers(const void* target);

    void postNotification(const std::string& name);
    // The observers receive `object`.
    void postNotification(const std::string& name, Ref* object);

private:
    struct Observer {
        const void* target;                  // not owned
        std::function<void(Ref*)> callback;  // calls the selector on the target, or the function
        std::string name;
        const Ref* object;                   // not retained; null hears every post of the name
        bool removed = false;
    };

    NotificationCenter() = default;
    ~NotificationCenter();
    bool hasObserver(const void* target, const std::string& name) const;
    void add(const void* target, std::function<void(Ref*)> callback, const std::string& name, const Ref* object);

    // Shared, so that a post in progress keeps the observers it is calling alive.
    std::vector<std::shared_ptr<Observer>> _observers;
};

} // namespace engine

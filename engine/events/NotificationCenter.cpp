/*
 * Keeps a list of observers in order of registration and calls the matching ones when a name is
 * posted. Both addObserver() forms end in add(), which wraps the observer in a shared record. A
 * post works on its own copy of the matching records, while removal marks a record and takes it
 * off the list, so the `removed` flag is the link between a running post and later changes.
 */
#include "engine/events/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace engine {

namespace {
// Neither this pointer nor the observer list has a lock, so all calls belong on one thread.
NotificationCenter* g_instance = nullptr;
} // namespace

NotificationCenter* NotificationCenter::getInstance()
{
    if (!g_instance)
        g_instance = new NotificationCenter();
    return g_instance;
}

void NotificationCenter::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

NotificationCenter::~NotificationCenter()
{
    // A post still running (the centre destroyed from a callback) calls no one else.
    for (const auto& observer : _observers)
        observer->removed = true;
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const
{
    // The object is not compared: a target that listens to a name for object A cannot add a second
    // observer of that name for object B.
    return std::any_of(_observers.begin(), _observers.end(), [&](const std::shared_ptr<Observer>& o) {
        return o->target == target && o->name == name;
    });
}

void NotificationCenter::add(const void* target, std::function<void(Ref*)> callback, const std::string& name,
                             const Ref* object)
{
    if (name.empty()) {
        log::error("notify", "addObserver: the notification name is empty");
        return;
    }
    if (hasObserver(target, name))
        return;
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->callback = std::move(callback);
    observer->name = name;
    observer->object = object;
    _observers.push_back(std::move(observer));
}

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object)
{
    if (!target || !selector) {
        log::error("notify", "addObserver('%s'): the target or the selector is null", name.c_str());
        return;
    }
    // The target is captured as a plain pointer and not retained, so it must be removed before it
    // is destroyed. The key is the address of its Ref part, which can differ from the address of
    // the whole object under multiple inheritance.
    add(target, [target, selector](Ref* sender) { (target->*selector)(sender); }, name, object);
}

void NotificationCenter::addObserver(void* target, std::function<void(Ref*)> callback, const std::string& name,
                                     Ref* object)
{
    if (!callback) {
        log::error("notify", "addObserver('%s'): the callback is empty", name.c_str());
        return;
    }
    add(target, std::move(callback), name, object);
}

void NotificationCenter::removeObserver(const void* target, const std::string& name)
{
    // add() allows one record per target and name, so the first match is the only one.
    auto it = std::find_if(_observers.begin(), _observers.end(), [&](const std::shared_ptr<Observer>& o) {
        return o->target == target && o->name == name;
    });
    if (it == _observers.end())
        return;
    (*it)->removed = true;
    _observers.erase(it);
}

int NotificationCenter::removeAllObservers(const void* target)
{
    int count = 0;
    // The flag is set and counted inside the predicate, which runs once per record. Afterwards it
    // would be too late, since remove_if leaves unspecified values behind the new end.
    auto end = std::remove_if(_observers.begin(), _observers.end(), [&](const std::shared_ptr<Observer>& o) {
        if (o->target != target)
            return false;
        o->removed = true;
        ++count;
        return true;
    });
    _observers.erase(end, _observers.end());
    return count;
}

void NotificationCenter::postNotification(const std::string& name)
{
    // A null object reaches just the observers registered without one; those tied to an object do
    // not match.
    postNotification(name, nullptr);
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    // The observers of this post are fixed now; changes made by the callbacks show through
    // the `removed` flag only.
    std::vector<std::shared_ptr<Observer>> receivers;
    for (const auto& observer : _observers)
        if (observer->name == name && (!observer->object || observer->object == object))
            receivers.push_back(observer);
    // The flag is read right before each call because an earlier callback may have changed it. If
    // A, B and C are receivers and A removes B, the calls are A, C. The loop uses no member, so it
    // can finish even when a callback destroys the centre.
    for (const auto& observer : receivers)
        if (!observer->removed)
            observer->callback(object);
}

} // namespace engine

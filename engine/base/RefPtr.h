/*
 * Ties one retain and one release to a pointer's lifetime; null is allowed and owns nothing.
 */
#pragma once

#include <utility>

namespace engine {

// Holds one reference to a Ref for as long as it lives.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    // Adds a reference; a creator that passes in a new object still owes its own release.
    RefPtr(T* p) : _p(p) { if (_p) _p->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    ~RefPtr() { if (_p) _p->release(); }
    // The argument takes the old pointer along and releases it, so assigning a pointer to itself
    // works.
    RefPtr& operator=(RefPtr o) noexcept { std::swap(_p, o._p); return *this; }

    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    bool operator==(const T* p) const { return _p == p; }
    bool operator!=(const T* p) const { return _p != p; }
    void reset(T* p = nullptr) { *this = RefPtr(p); }

private:
    T* _p = nullptr;
};

} // namespace engine

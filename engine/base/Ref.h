#pragma once

namespace engine {

// Intrusive reference counting. A new object holds one reference, owned by its creator;
// autorelease hands that reference to the frame's release pool.
class Ref {
public:
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;
    Ref(const Ref&) : _referenceCount(1) {}
    Ref& operator=(const Ref&) { return *this; }

private:
    unsigned int _referenceCount = 1;
};

// The usual two-step construction: allocate, init, and hand the object to the release pool;
// an object whose init fails is deleted and null comes back.
template <class T, class... Args>
T* createAutoreleased(Args&&... args)
{
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace engine

#define CREATE_FUNC(T)                                                                             \
    static T* create() { return ::engine::createAutoreleased<T>(); }

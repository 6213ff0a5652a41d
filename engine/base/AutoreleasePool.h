#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds one reference for each autoreleased object until the end of the frame.
// Engine-thread only.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every held reference; objects autoreleased while clearing wait for the next clear.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

} // namespace engine

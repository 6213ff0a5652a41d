/*
 * Keeps one reference to each value for as long as its entry is in the map. Values are retained on
 * the way in and released on the way out, and lookups hand back borrowed pointers.
 */
#pragma once

#include <unordered_map>
#include <vector>

namespace engine {

// A map whose values are retained refs.
template <class K, class T>
class RefMap {
public:
    RefMap() = default;
    RefMap(const RefMap& o) : _data(o._data)
    {
        for (auto& entry : _data)
            entry.second->retain();
    }
    RefMap& operator=(const RefMap& o)
    {
        if (this != &o) {
            // The old values end up in copy and are released when it leaves scope.
            RefMap copy(o);
            std::swap(_data, copy._data);
        }
        return *this;
    }
    ~RefMap() { clear(); }

    void insert(const K& key, T object)
    {
        // Retained before the old entry goes: putting the same object back under its key could
        // otherwise delete it. The object must not be null.
        object->retain();
        erase(key);
        _data.emplace(key, object);
    }
    T at(const K& key) const
    {
        auto it = _data.find(key);
        return it == _data.end() ? nullptr : it->second;
    }
    bool erase(const K& key)
    {
        auto it = _data.find(key);
        if (it == _data.end())
            return false;
        T object = it->second;
        // Out of the map before its release, since a destructor may come back to this map.
        _data.erase(it);
        object->release();
        return true;
    }
    void clear()
    {
        std::unordered_map<K, T> old;
        old.swap(_data);
        for (auto& entry : old)
            entry.second->release();
    }
    std::vector<K> keys() const
    {
        std::vector<K> result;
        result.reserve(_data.size());
        for (auto& entry : _data)
            result.push_back(entry.first);
        return result;
    }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    auto begin() const { return _data.begin(); }
    auto end() const { return _data.end(); }

private:
    std::unordered_map<K, T> _data;
};

} // namespace engine

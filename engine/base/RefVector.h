/*
 * Holds pointers in order with one reference for each slot, so an object stored twice is retained
 * twice. Additions retain before storing and removals take the pointer out before releasing it,
 * because a destructor may come back to the same vector. Getters and iterators hand out borrowed
 * pointers, and stored objects must not be null.
 */
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// A vector that retains what it holds.
template <class T>
class RefVector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    RefVector() = default;
    RefVector(const RefVector& o) : _data(o._data) { retainAll(); }
    // The references move with the pointers, and the cleared source has nothing left to release.
    RefVector(RefVector&& o) noexcept : _data(std::move(o._data)) { o._data.clear(); }
    ~RefVector() { clear(); }
    RefVector& operator=(const RefVector& o)
    {
        if (this != &o) {
            // The copy retains the new contents first, then carries the old ones off to its
            // destructor.
            RefVector copy(o);
            std::swap(_data, copy._data);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& o) noexcept
    {
        if (this != &o) {
            clear();
            _data = std::move(o._data);
            o._data.clear();
        }
        return *this;
    }

    void pushBack(T object) { object->retain(); _data.push_back(object); }
    // Takes an index from 0 up to size(), where size() appends.
    void insert(size_t index, T object) { object->retain(); _data.insert(_data.begin() + index, object); }
    void popBack()
    {
        // Needs a non-empty vector.
        T last = _data.back();
        _data.pop_back();
        last->release();
    }
    // Removes the first occurrence, if any.
    void eraseObject(T object)
    {
        auto it = std::find(_data.begin(), _data.end(), object);
        if (it != _data.end()) {
            _data.erase(it);
            object->release();
        }
    }
    void erase(size_t index)
    {
        T object = _data[index];
        _data.erase(_data.begin() + index);
        object->release();
    }
    void replace(size_t index, T object)
    {
        // Retained first, so that replacing an object with itself cannot drop its count to zero.
        object->retain();
        _data[index]->release();
        _data[index] = object;
    }
    void clear()
    {
        std::vector<T> old;
        old.swap(_data);
        for (T object : old)
            object->release();
    }

    // Throws std::out_of_range for a bad index, unlike erase and replace, which do not check.
    T at(size_t index) const { return _data.at(index); }
    T front() const { return _data.front(); }
    T back() const { return _data.back(); }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    bool contains(T object) const { return std::find(_data.begin(), _data.end(), object) != _data.end(); }
    // The first match counts; -1 means the object is not here.
    long getIndex(T object) const
    {
        auto it = std::find(_data.begin(), _data.end(), object);
        return it == _data.end() ? -1 : static_cast<long>(it - _data.begin());
    }
    void reserve(size_t n) { _data.reserve(n); }

    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }
    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const std::vector<T>& data() const { return _data; }
    // Reordering keeps every reference, so the order may be changed in place.
    std::vector<T>& dataForReorder() { return _data; }

private:
    void retainAll()
    {
        for (T object : _data)
            object->retain();
    }

    std::vector<T> _data;
};

} // namespace engine

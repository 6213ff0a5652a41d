#pragma once

#include <sys/types.h>

#include <string>

namespace engine {

// A block of bytes that owns its buffer. Copies are deep; moves hand the buffer over.
class Data {
public:
    static const Data Null;

    Data() = default;
    Data(const Data& other);
    Data(Data&& other) noexcept;
    ~Data();
    Data& operator=(const Data& other);
    Data& operator=(Data&& other) noexcept;

    unsigned char* getBytes() const { return _bytes; }
    // In bytes; 0 when null.
    ssize_t getSize() const { return _size; }
    bool isNull() const { return _bytes == nullptr || _size <= 0; }

    // Copies the bytes into a buffer of its own (a null or empty source gives a null Data).
    void copy(const unsigned char* bytes, ssize_t size);
    // Takes ownership of a buffer made with malloc; it is freed with free.
    void fastSet(unsigned char* bytes, ssize_t size);
    void clear();
    // Hands the buffer (to be freed with free) to the caller and leaves this Data null.
    unsigned char* takeBuffer(ssize_t* size = nullptr);

    std::string toString() const;

private:
    unsigned char* _bytes = nullptr;
    ssize_t _size = 0;
};

} // namespace engine

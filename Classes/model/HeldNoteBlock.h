#pragma once

#include <atomic>
#include <cstddef>

// The memory in which a period keeps the notes it read, with its owners counted: the period
// and each of those notes, since a tile may retain a note past its song's content. It goes
// with its last owner. Blocks come from pools by size class that keep their memory, as a song
// keeps its notes for the process's life anyway.
class HeldNoteBlock {
public:
    // A block with that many bytes of room, owned once.
    static HeldNoteBlock* make(size_t bytes);
    HeldNoteBlock(const HeldNoteBlock&) = delete;
    HeldNoteBlock& operator=(const HeldNoteBlock&) = delete;

    // The room, aligned for any object.
    unsigned char* room();
    // Adds that many owners; releases one.
    void retain(int owners);
    void release();

private:
    explicit HeldNoteBlock(int sizeClass) : m_sizeClass(sizeClass) {}
    ~HeldNoteBlock() = default;

    std::atomic<int> m_owners{1};
    int m_sizeClass; // the pool it came from, or -1 for the ordinary heap
};

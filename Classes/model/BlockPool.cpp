/*
 * Hands out fixed-size blocks from a singly linked free list that is threaded through the unused
 * blocks themselves. take pops the head and give pushes onto it, so the last block returned is the
 * next one out. When the list is empty, take adds a chunk while it still holds the lock.
 */
#include "model/BlockPool.h"

#include <new>

namespace {

// A free block stores its link in itself, so it needs at least a pointer's size. With an alignment
// of 16, a size of 20 gives (20 + 15) / 16 * 16 = 32.
size_t roundedBlock(size_t size)
{
    const size_t alignment = alignof(std::max_align_t);
    const size_t atLeast = size < sizeof(void*) ? sizeof(void*) : size;
    return (atLeast + alignment - 1) / alignment * alignment;
}

class SpinLock {
public:
    explicit SpinLock(std::atomic_flag& flag) : m_flag(flag)
    {
        while (m_flag.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~SpinLock() { m_flag.clear(std::memory_order_release); }
    SpinLock(const SpinLock&) = delete;
    SpinLock& operator=(const SpinLock&) = delete;

private:
    std::atomic_flag& m_flag;
};

} // namespace

BlockPool::BlockPool(size_t blockSize, size_t blocksPerChunk)
    : m_blockSize(roundedBlock(blockSize)), m_blocksPerChunk(blocksPerChunk > 0 ? blocksPerChunk : 1)
{
}

BlockPool::~BlockPool()
{
    while (m_chunks != nullptr) {
        Chunk* previous = m_chunks->previous;
        ::operator delete(m_chunks);
        m_chunks = previous;
    }
}

void* BlockPool::take()
{
    SpinLock lock(m_busy);
    if (m_free == nullptr)
        addChunk();
    FreeBlock* block = m_free;
    m_free = block->next;
    return block;
}

void BlockPool::give(void* block)
{
    if (block == nullptr)
        return;
    SpinLock lock(m_busy);
    FreeBlock* freed = static_cast<FreeBlock*>(block);
    freed->next = m_free;
    m_free = freed;
}

void BlockPool::addChunk()
{
    // The extra block holds the chunk's header. If the allocation throws, neither list has changed
    // and the SpinLock in take still clears the flag.
    unsigned char* memory = static_cast<unsigned char*>(::operator new(m_blockSize * (m_blocksPerChunk + 1)));
    Chunk* chunk = reinterpret_cast<Chunk*>(memory);
    chunk->previous = m_chunks;
    m_chunks = chunk;
    // Threaded backwards so that the chunk's blocks are handed out in address order.
    for (size_t i = m_blocksPerChunk; i >= 1; --i) {
        FreeBlock* block = reinterpret_cast<FreeBlock*>(memory + i * m_blockSize);
        block->next = m_free;
        m_free = block;
    }
}

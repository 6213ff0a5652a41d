#include "model/HeldNoteBlock.h"

#include <new>

#include "model/BlockPool.h"

namespace {

constexpr size_t kHeadBytes = (sizeof(HeldNoteBlock) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
                              alignof(std::max_align_t);

// Classes of 512 bytes to 64 kB, each twice the one before; a full period of 400 notes fits
// the largest. A bigger block takes the ordinary heap.
constexpr int kSizeClasses = 8;
constexpr size_t kSmallestClass = 512;
constexpr size_t kChunkBytes = 256 * 1024;

size_t classBytes(int sizeClass)
{
    return kSmallestClass << sizeClass;
}

int sizeClassOf(size_t bytes)
{
    for (int c = 0; c < kSizeClasses; ++c) {
        if (bytes <= classBytes(c))
            return c;
    }
    return -1;
}

// Never destroyed, so a block released during the exit still has its pool.
BlockPool& poolOf(int sizeClass)
{
    static BlockPool* pools[kSizeClasses] = {};
    static const bool made = [] {
        for (int c = 0; c < kSizeClasses; ++c)
            pools[c] = new BlockPool(classBytes(c), kChunkBytes / classBytes(c));
        return true;
    }();
    (void)made;
    return *pools[sizeClass];
}

} // namespace

HeldNoteBlock* HeldNoteBlock::make(size_t bytes)
{
    const size_t total = kHeadBytes + bytes;
    const int sizeClass = BlockPool::ENABLED ? sizeClassOf(total) : -1;
    void* memory = sizeClass >= 0 ? poolOf(sizeClass).take() : ::operator new(total);
    return ::new (memory) HeldNoteBlock(sizeClass);
}

unsigned char* HeldNoteBlock::room()
{
    return reinterpret_cast<unsigned char*>(this) + kHeadBytes;
}

void HeldNoteBlock::retain(int owners)
{
    m_owners.fetch_add(owners, std::memory_order_relaxed);
}

void HeldNoteBlock::release()
{
    if (m_owners.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    const int sizeClass = m_sizeClass;
    this->~HeldNoteBlock();
    if (sizeClass >= 0)
        poolOf(sizeClass).give(this);
    else
        ::operator delete(static_cast<void*>(this));
}

#pragma once

#include <atomic>
#include <cstddef>

// Equal blocks handed out from large chunks and taken back onto a free list, for the models a
// loaded song holds by the thousand. The chunks are kept for the process's life (a loaded song
// stays too) and stay reachable from the pool. Loading runs on one thread, but a spin flag
// keeps a stray model from another thread safe at a few cycles a call.
class BlockPool {
public:
    // Under the address checker every model keeps its own allocation, so that a use after
    // release is still caught; the owners then skip the pool.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool ENABLED = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool ENABLED = false;
#else
    static constexpr bool ENABLED = true;
#endif
#else
    static constexpr bool ENABLED = true;
#endif

    BlockPool(size_t blockSize, size_t blocksPerChunk);
    // Frees every chunk: only for a pool whose blocks are all gone.
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* take();
    void give(void* block);

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    // A chunk begins with the link to the chunk before it, padded to a block.
    struct Chunk {
        Chunk* previous;
    };

    void addChunk();

    const size_t m_blockSize;
    const size_t m_blocksPerChunk;
    std::atomic_flag m_busy = ATOMIC_FLAG_INIT;
    FreeBlock* m_free = nullptr;
    Chunk* m_chunks = nullptr;
};

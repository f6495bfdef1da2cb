/*
 * Replaces the global operator new and delete in every form so that each allocation is counted and
 * the bytes asked for are tracked as live and peak totals. Each block gets a header in front of
 * the caller's memory that holds the requested size, and the matching delete reads that header
 * back to take the size off the live total. Plain forms use malloc and free with a header of
 * alignof(std::max_align_t); aligned forms use a header of at least the requested alignment. The
 * counters are relaxed atomics that the testsupport functions read, and resetPeakHeapBytes
 * restarts the peak from the bytes live at that moment.
 */
#include "tests/support/countingnew.hpp"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#ifdef _WIN32
#include <malloc.h>
#endif
#include <new>

namespace {

// Every allocation through the global operator new of this process, and the
// bytes asked for that are live now and were at most.
std::atomic<long> allocationCount{0};
// Holds only the requested sizes; headers and alignment padding are never added, so a new of 10
// bytes raises this by exactly 10.
std::atomic<std::size_t> liveBytes{0};
// Only account raises it; resetPeakHeapBytes can lower it back to the live total.
std::atomic<std::size_t> peakBytes{0};

// Each block starts with a header holding the size asked for; the caller's
// memory follows it. The header keeps the caller's alignment.
constexpr std::size_t kPlainHeader = alignof(std::max_align_t);
// A header as large as the alignment keeps the caller's pointer aligned: with 64-byte alignment
// the header is 64 and block+64 is still on a 64-byte boundary, while 8-byte alignment still gets
// the plain header.
std::size_t alignedHeader(std::align_val_t alignment) {
    return std::max(kPlainHeader, static_cast<std::size_t>(alignment));
}

// A null block from the allocator becomes bad_alloc here, which the throwing forms pass on and the
// nothrow forms turn into nullptr. The size goes into the first bytes of the header, and the
// caller gets the address just past the header.
void* account(void* block, std::size_t size, std::size_t header) {
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    std::memcpy(block, &size, sizeof size);
    // fetch_add returns the value before the addition, so adding size again gives the new total:
    // live 100 plus 50 gives 150.
    const std::size_t live = liveBytes.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t peak = peakBytes.load(std::memory_order_relaxed);
    // compare_exchange_weak reloads peak when it fails, so the loop ends once this thread stores
    // its total or another thread has stored a higher one. For example, peak 100 and live 150
    // store 150, while peak 200 and live 150 store nothing.
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return static_cast<unsigned char*>(block) + header;
}

/// The block in front of `pointer`, its size taken off the live bytes.
void* unaccount(void* pointer, std::size_t header) noexcept {
    // The header passed here must be the one the matching new used, which is why release and
    // releaseAligned choose the plain or the aligned header by form.
    auto* block = static_cast<unsigned char*>(pointer) - header;
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    liveBytes.fetch_sub(size, std::memory_order_relaxed);
    return block;
}

// Even a size of 0 asks malloc for a header-sized block, so every successful new returns a
// distinct non-null pointer that carries a header.
void* countedAllocation(std::size_t size) { return account(std::malloc(kPlainHeader + size), size, kPlainHeader); }

void release(void* pointer) noexcept {
    // Deleting null leaves the counters untouched.
    if (pointer != nullptr) {
        std::free(unaccount(pointer, kPlainHeader));
    }
}

void* countedAlignedAllocation(std::size_t size, std::align_val_t alignment) {
    const std::size_t align = static_cast<std::size_t>(alignment);
    const std::size_t header = alignedHeader(alignment);
#ifdef _WIN32
    void* block = _aligned_malloc(header + size, align);  // Windows has no aligned_alloc
#else
    // aligned_alloc wants a size that is a multiple of the alignment, so the total is rounded up:
    // an alignment of 64, a header of 64 and a size of 10 give (138+63)/64*64 = 192 bytes.
    void* block = std::aligned_alloc(align, (header + size + align - 1) / align * align);
#endif
    return account(block, size, header);
}

void releaseAligned(void* pointer, std::align_val_t alignment) noexcept {
    if (pointer == nullptr) {
        return;
    }
    // The header is recomputed from the alignment handed to delete, so it must equal the alignment
    // given to new.
    void* block = unaccount(pointer, alignedHeader(alignment));
#ifdef _WIN32
    _aligned_free(block);
#else
    std::free(block);
#endif
}

}  // namespace

long testsupport::heapAllocations() noexcept { return allocationCount.load(); }
std::size_t testsupport::liveHeapBytes() noexcept { return liveBytes.load(); }
std::size_t testsupport::peakHeapBytes() noexcept { return peakBytes.load(); }
// Peak-tracking can then measure one stretch of code, for example a reset at 4096 live bytes
// followed by a peak of 6000 means that code added at most 1904 bytes at once.
void testsupport::resetPeakHeapBytes() noexcept { peakBytes.store(liveBytes.load()); }

// Replacements of every form: what these operator new take from malloc (or
// the aligned allocator), the operator delete below return there.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return countedAllocation(size); }
void* operator new[](std::size_t size) { return countedAllocation(size); }
// The try and catch turn the bad_alloc from account into the null result that the nothrow forms
// must give.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return countedAllocation(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return countedAllocation(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return countedAlignedAllocation(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return countedAlignedAllocation(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return countedAlignedAllocation(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return countedAlignedAllocation(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
// The size given to a sized delete is ignored, because the header already holds it.
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete(void* block, std::align_val_t alignment) noexcept { releaseAligned(block, alignment); }
void operator delete[](void* block, std::align_val_t alignment) noexcept { releaseAligned(block, alignment); }
void operator delete(void* block, std::size_t, std::align_val_t alignment) noexcept { releaseAligned(block, alignment); }
void operator delete[](void* block, std::size_t, std::align_val_t alignment) noexcept {
    releaseAligned(block, alignment);
}
void operator delete(void* block, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    releaseAligned(block, alignment);
}
void operator delete[](void* block, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    releaseAligned(block, alignment);
}
#pragma GCC diagnostic pop

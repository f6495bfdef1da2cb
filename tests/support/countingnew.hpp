// Counting heap allocations: a program that links `frostrun_counting_new`
// replaces the global operator new/delete, in every form (plain, array,
// nothrow, aligned), with versions that count every allocation and keep the
// live and peak bytes asked for (malloc and free, or the aligned allocator,
// underneath, with the block's size in a header in front of it). Link it
// into a program of its own: the replacement applies to the whole process.
#pragma once

#include <cstddef>

namespace testsupport {

/// The number of operator new calls so far in this process.
long heapAllocations() noexcept;

/// The bytes asked of operator new and not yet deleted.
std::size_t liveHeapBytes() noexcept;

/// The highest `liveHeapBytes()` since the last `resetPeakHeapBytes()` (or
/// the start of the process).
std::size_t peakHeapBytes() noexcept;

/// Starts a new peak from the bytes live now.
void resetPeakHeapBytes() noexcept;

}  // namespace testsupport

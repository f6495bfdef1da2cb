// Counting heap allocations: a program that links `frostrun_counting_new`
// replaces the global operator new/delete, in every form (plain, array,
// nothrow, aligned), with versions that count every allocation (malloc and
// free, or the aligned allocator, underneath). Link it into a program of its
// own: the replacement applies to the whole process.
#pragma once


namespace testsupport {

/// The number of operator new calls so far in this process.
long heapAllocations() noexcept;

}  // namespace testsupport

/*
 * On Windows, wraps one fibre-local storage slot allocated with the given destroy callback.
 * Failing to allocate the slot or to store a value throws Exception.
 */
#include "platform/perthread.hpp"

#ifdef _WIN32
#include <windows.h>

#include "platform/exception.hpp"

namespace platform::detail {

ThreadSlot::ThreadSlot(void (*destroy)(void*)) : _index(FlsAlloc(reinterpret_cast<PFLS_CALLBACK_FUNCTION>(destroy))) {
    if (_index == FLS_OUT_OF_INDEXES) throw Exception("Out of fibre-local storage slots", FR_HERE);
}

void* ThreadSlot::get() const noexcept { return FlsGetValue(_index); }

void ThreadSlot::set(void* value) const {
    if (!FlsSetValue(_index, value)) throw Exception("Cannot store a fibre-local value", FR_HERE);
}

}  // namespace platform::detail
#endif

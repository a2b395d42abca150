// Atomic increment and decrement of a plain 32-bit counter shared between threads.
#pragma once

#include <cstdint>

namespace platform::os {

// Both answer the new value.
inline std::int32_t atomic_increment(std::int32_t& value) { return __atomic_add_fetch(&value, 1, __ATOMIC_SEQ_CST); }
inline std::int32_t atomic_decrement(std::int32_t& value) { return __atomic_sub_fetch(&value, 1, __ATOMIC_SEQ_CST); }

}  // namespace platform::os

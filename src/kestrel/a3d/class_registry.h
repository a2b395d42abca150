// The names under which object streams and cloning create the animation system's classes.
#pragma once

#include <cstddef>

namespace quill::kestrel::a3d {

// The registered names in the order of registration (aliases beside their classes).
constexpr std::size_t kRegisteredNameCount = 38;
extern const char* const kRegisteredNames[kRegisteredNameCount];

}  // namespace quill::kestrel::a3d

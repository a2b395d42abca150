// The version texts, kept in one block of writable data that a build tool finds by its markers
// and patches in the finished program.
#pragma once

#include <cstddef>

namespace quill::kestrel {

constexpr std::size_t kVersionFieldSize = 32;
constexpr std::size_t kVersionBlockSize = 5 * kVersionFieldSize;

// The whole block: begin marker, version, build number, revision, end marker.
const char* version_block();
const char* version();
const char* build_number();
const char* revision();

}  // namespace quill::kestrel

// Constants of the ".pak" archive format, shared by the archive layer and the archive writer.
#pragma once

#include <cstdint>

namespace pak_format {

constexpr uint32_t kMagic = 0xBAC04AC0;
constexpr uint32_t kVersion = 0;
// Every stored byte is the plain byte XORed with this key.
constexpr uint8_t kScrambleKey = 0xF7;
// Flags byte that ends the directory.
constexpr uint8_t kEndOfDirectory = 0x80;

}  // namespace pak_format

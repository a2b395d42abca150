// The JPEG 2000 codec module's entry points: names, argument records and results.
#pragma once

#include <cstdint>

namespace platform::jpeg2000 {

// The module's file name as the program asks for it (loaded from the program's folder only).
constexpr const char* kModuleName = "j2k-codec";
// The oldest interface the readers accept.
constexpr int32_t kMinimumVersion = 0x120000;

// How the codec reaches the caller's stream: seek to an absolute position (0 on success), read
// up to `count` bytes (the number read), and a call when the codec is done with the stream.
struct StreamCallbacks {
    int32_t (*seek)(void* stream, int32_t position);
    int32_t (*read)(void* buffer, int32_t count, void* stream);
    void (*close)(void* stream);
};

// Entry points, looked up by these names. A handle is null on failure; the int results are 0
// on success, else an error code whose text J2K_getErrorStr gives.
extern "C" {
using GetVersionFn = int32_t (*)();
using OpenCustomFn = void* (*)(const StreamCallbacks* callbacks, void* stream);
using OpenFileFn = void* (*)(const char* path);
using CloseFn = void (*)(void* handle);
using GetInfoFn = int32_t (*)(void* handle, int32_t* width, int32_t* height, int32_t* components);
using GetResolutionDimensionsFn = int32_t (*)(void* handle, int32_t level, int32_t* width, int32_t* height);
// Options "bpp=4,rl=0": 4 bytes a pixel (blue, green, red, alpha), full resolution.
using DecodeFn = int32_t (*)(void* handle, uint8_t* buffer, int32_t size, const char* options, int32_t pitch);
using GetLastErrorFn = int32_t (*)();
using GetErrorStrFn = const char* (*)(int32_t code);
}

constexpr const char* kGetVersion = "J2K_getVersion";
constexpr const char* kOpenCustom = "J2K_OpenCustom";
constexpr const char* kOpenFile = "J2K_OpenFile";
constexpr const char* kClose = "J2K_Close";
constexpr const char* kGetInfo = "J2K_GetInfo";
constexpr const char* kGetResolutionDimensions = "J2K_GetResolutionDimensions";
constexpr const char* kDecode = "J2K_Decode";
constexpr const char* kGetLastError = "J2K_getLastError";
constexpr const char* kGetErrorStr = "J2K_getErrorStr";

}  // namespace platform::jpeg2000

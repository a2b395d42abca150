// JPEG 2000 through the optional codec module, whose entry points are looked up once.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "framework/imagelib/image_file.h"
#include "framework/imagelib/image_lib.h"
#include "platform/jpeg2000/j2k_codec.h"
#include "platform/os/library.h"

namespace ImageLib {

namespace j2k = platform::jpeg2000;

namespace {

// Decodes JPEG 2000 bytes through a module loaded at run time, with one process-wide state guarded
// by one lock. LoadJ2kCodec opens the module, and the first DecodeJ2k after that resolves its
// functions through LookUp. The codec pulls its input through the Stream callbacks, which serve a
// block of memory as if it were a file. Loading, freeing and decoding each hold the lock
// throughout, so decodes run one at a time and a free waits for the current one.
struct J2kCodec {
    std::mutex lock;
    platform::os::Library library;
    bool looked = false;
    bool usable = false;
    j2k::GetVersionFn getVersion = nullptr;
    j2k::OpenCustomFn openCustom = nullptr;
    j2k::OpenFileFn openFile = nullptr;
    j2k::CloseFn close = nullptr;
    j2k::GetInfoFn getInfo = nullptr;
    j2k::GetResolutionDimensionsFn getResolutionDimensions = nullptr;
    j2k::DecodeFn decode = nullptr;
    j2k::GetLastErrorFn getLastError = nullptr;
    j2k::GetErrorStrFn getErrorStr = nullptr;
};

J2kCodec& Codec() {
    // Never destroyed: destroying it at exit would unload the module while a decode on another
    // thread (a resource loader) may still be inside it, or call into it afterwards.
    static J2kCodec* codec = new J2kCodec;
    return *codec;
}

// Looks the entry points up on first use; a missing one or an old codec frees the library.
bool LookUp(J2kCodec& codec, const std::string& name) {
    // The caller holds the lock. The outcome is kept until the next load or free, so the lookup
    // runs once for each opened module.
    if (codec.looked) return codec.usable;
    codec.looked = true;
    auto& lib = codec.library;
    codec.getVersion = lib.function<j2k::GetVersionFn>(j2k::kGetVersion);
    codec.openCustom = lib.function<j2k::OpenCustomFn>(j2k::kOpenCustom);
    codec.openFile = lib.function<j2k::OpenFileFn>(j2k::kOpenFile);
    codec.close = lib.function<j2k::CloseFn>(j2k::kClose);
    codec.getInfo = lib.function<j2k::GetInfoFn>(j2k::kGetInfo);
    codec.getResolutionDimensions = lib.function<j2k::GetResolutionDimensionsFn>(j2k::kGetResolutionDimensions);
    codec.decode = lib.function<j2k::DecodeFn>(j2k::kDecode);
    codec.getLastError = lib.function<j2k::GetLastErrorFn>(j2k::kGetLastError);
    codec.getErrorStr = lib.function<j2k::GetErrorStrFn>(j2k::kGetErrorStr);
    const bool complete = codec.getVersion && codec.openCustom && codec.openFile && codec.close && codec.getInfo &&
                          codec.getResolutionDimensions && codec.decode && codec.getLastError && codec.getErrorStr;
    // The version is asked for only when the set is complete, so a null pointer is not called.
    if (!complete || codec.getVersion() < j2k::kMinimumVersion) {
        LogFailure(name, complete ? "JPEG 2000 codec too old" : "JPEG 2000 codec lacks an entry point");
        // The pointers keep their old values after this; usable staying false is what keeps
        // callers away from them.
        lib.close();
        return false;
    }
    codec.usable = true;
    return true;
}

// A read position over borrowed bytes. Both callbacks keep pos at or below size, so size - pos
// cannot wrap.
struct MemoryStream {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

int32_t StreamSeek(void* stream, int32_t position) {
    auto* s = static_cast<MemoryStream*>(stream);
    // Seeking to exactly size is allowed and makes the next read return 0. A refused seek leaves
    // the position where it was.
    if (position < 0 || size_t(position) > s->size) return -1;
    s->pos = size_t(position);
    return 0;
}

int32_t StreamRead(void* buffer, int32_t count, void* stream) {
    auto* s = static_cast<MemoryStream*>(stream);
    const size_t left = s->size - s->pos;
    // A read near the end is shortened: with size 10, pos 8 and count 4, two bytes are copied and
    // pos becomes 10. The result never exceeds count, so it fits the 32-bit return.
    const size_t n = count <= 0 ? 0 : std::min(size_t(count), left);
    std::memcpy(buffer, s->data + s->pos, n);
    s->pos += n;
    return int32_t(n);
}

// Nothing to release: the bytes belong to DecodeJ2k's caller and the stream is a local there.
void StreamClose(void*) {}

}  // namespace

bool LoadJ2kCodec() {
    J2kCodec& codec = Codec();
    std::lock_guard<std::mutex> hold(codec.lock);
    // An open module keeps its resolved functions. True means only that the module is open;
    // whether it is complete and new enough shows at the first decode.
    if (codec.library.is_open()) return true;
    codec.looked = false;
    codec.usable = false;
    return codec.library.open_beside_program(j2k::kModuleName);
}

void FreeJ2kCodec() {
    J2kCodec& codec = Codec();
    std::lock_guard<std::mutex> hold(codec.lock);
    codec.library.close();
    // The next load may bring a different module, so its functions must be looked up afresh.
    codec.looked = false;
    codec.usable = false;
}

// The answer holds only for the moment of the call, since the lock is released on return.
bool IsJ2kCodecLoaded() {
    J2kCodec& codec = Codec();
    std::lock_guard<std::mutex> hold(codec.lock);
    return codec.library.is_open();
}

Image* DecodeJ2k(const uint8_t* data, size_t size, const std::string& name) {
    J2kCodec& codec = Codec();
    // The codec is called under the lock: freeing it must not pull it from under a decode.
    std::lock_guard<std::mutex> hold(codec.lock);
    if (!codec.library.is_open() || !LookUp(codec, name)) return nullptr;
    // The stream callbacks count in signed 32-bit numbers, so larger input could not be addressed.
    if (size > 0x7FFFFFFF) return nullptr;

    MemoryStream stream{data, size, 0};
    const j2k::StreamCallbacks callbacks{StreamSeek, StreamRead, StreamClose};
    void* handle = codec.openCustom(&callbacks, &stream);
    if (!handle) {
        LogFailure(name, codec.getErrorStr(codec.getLastError()));
        return nullptr;
    }
    std::unique_ptr<Image> image(new Image);
    int32_t width = 0;
    int32_t height = 0;
    int32_t components = 0;
    int32_t result = codec.getInfo(handle, &width, &height, &components);
    // These dimensions replace those from getInfo, and they size both the allocation and the
    // decode.
    if (result == 0) result = codec.getResolutionDimensions(handle, 0, &width, &height);
    // The -1 marks a refusal by Allocate, and the sign selects the log text below.
    if (result == 0 && !image->Allocate(width, height)) result = -1;
    if (result == 0) {
        // The byte count fits an int because Allocate has capped the pixels at 2^26. The last
        // argument is the length of one row, four bytes for each pixel.
        result =
            codec.decode(handle, reinterpret_cast<uint8_t*>(image->mBits), width * height * 4, "bpp=4,rl=0", width * 4);
    }
    // Closed before the result is examined, so success and failure both release the handle.
    codec.close(handle);
    if (result != 0) {
        LogFailure(name, result < 0 ? "JPEG 2000 image too large" : codec.getErrorStr(result));
        return nullptr;
    }
    if (OpaqueJ2kImages) {
        uint32_t* bits = image->mBits;
        const size_t count = size_t(width) * size_t(height);
        // Only the alpha byte changes: 0x00102030 becomes 0xFF102030. With the setting off, the
        // codec's alpha stays.
        for (size_t i = 0; i < count; ++i) bits[i] |= 0xFF000000u;
    }
    return image.release();
}

}  // namespace ImageLib

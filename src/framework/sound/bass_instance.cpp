// The shared binding of the BASS music module.
#include "framework/sound/bass_instance.h"

#include "platform/os/atomic.h"
#include "quill/log/log_channel.h"

#include <cstdio>

namespace Brio {

namespace {

// Null while nobody holds the binding. AcquireBass makes it and the release that brings the count
// to zero deletes it, so neither the pointer nor a function slot read through it may be used after
// the matching ReleaseBass.
BASS_INSTANCE* gBass = nullptr;
int32_t gBassUsers = 0;

// A missing function does not end the lookup: the slot becomes null and the constructor carries on
// with the next one. Only the first missing name is kept, because later calls find the message
// already filled.
template <typename Fn>
void Need(platform::os::Library& module, const char* name, Fn& slot, std::string& missing) {
    slot = module.function<Fn>(name);
    if (!slot && missing.empty()) {
        char text[160];
        std::snprintf(text, sizeof text, "%s function not found in bass.dll", name);
        missing = text;
    }
}

// Leaves a null slot without recording an error, so code that uses such an entry point has to test
// the slot or mVersion2 first.
template <typename Fn>
void Optional(platform::os::Library& module, const char* name, Fn& slot) {
    slot = module.function<Fn>(name);
}

}  // namespace

BASS_INSTANCE::BASS_INSTANCE(const char* library_name) {
    // Without the library there is nothing to look up: every slot keeps its null initialiser and
    // mComplete stays false.
    if (!mModule.open_beside_program(library_name)) {
        mError = std::string("Can't find bass.dll: ") + mModule.error();
        return;
    }
    platform::os::Library& m = mModule;
    std::string& e = mError;
    Need(m, "BASS_Init", BASS_Init, e);
    // The first version's shorter signature of the same entry point.
    Optional(m, "BASS_Init", BASS_InitV1);
    Need(m, "BASS_Free", BASS_Free, e);
    Need(m, "BASS_Stop", BASS_Stop, e);
    Need(m, "BASS_Start", BASS_Start, e);
    Optional(m, "BASS_SetGlobalVolumes", BASS_SetGlobalVolumes);
    Optional(m, "BASS_SetVolume", BASS_SetVolume);
    // Either volume function will do, so this is an error only when both slots are null, and it
    // does not replace a message already recorded.
    if (!BASS_SetGlobalVolumes && !BASS_SetVolume && e.empty()) {
        e = "Neither BASS_SetGlobalVolumes or BASS_SetVolume found in bass.dll";
    }
    Optional(m, "BASS_SetConfig", BASS_SetConfig);
    Optional(m, "BASS_GetConfig", BASS_GetConfig);
    Need(m, "BASS_GetVolume", BASS_GetVolume, e);
    Need(m, "BASS_GetInfo", BASS_GetInfo, e);
    Need(m, "BASS_GetVersion", BASS_GetVersion, e);
    Need(m, "BASS_ChannelStop", BASS_ChannelStop, e);
    Need(m, "BASS_ChannelPlay", BASS_ChannelPlay, e);
    Need(m, "BASS_ChannelPause", BASS_ChannelPause, e);
    Need(m, "BASS_ChannelSetAttributes", BASS_ChannelSetAttributes, e);
    Need(m, "BASS_ChannelGetAttributes", BASS_ChannelGetAttributes, e);
    Need(m, "BASS_ChannelSetPosition", BASS_ChannelSetPosition, e);
    Need(m, "BASS_ChannelGetPosition", BASS_ChannelGetPosition, e);
    Need(m, "BASS_ChannelIsActive", BASS_ChannelIsActive, e);
    Need(m, "BASS_ChannelSetFlags", BASS_ChannelSetFlags, e);
    Need(m, "BASS_ChannelSlideAttributes", BASS_ChannelSlideAttributes, e);
    Need(m, "BASS_ChannelIsSliding", BASS_ChannelIsSliding, e);
    Need(m, "BASS_ChannelGetLevel", BASS_ChannelGetLevel, e);
    Need(m, "BASS_ChannelSetSync", BASS_ChannelSetSync, e);
    Need(m, "BASS_ChannelRemoveSync", BASS_ChannelRemoveSync, e);
    Need(m, "BASS_ChannelGetData", BASS_ChannelGetData, e);
    Need(m, "BASS_FXSetParameters", BASS_FXSetParameters, e);
    Need(m, "BASS_FXGetParameters", BASS_FXGetParameters, e);
    Need(m, "BASS_ChannelSetFX", BASS_ChannelSetFX, e);
    Need(m, "BASS_ChannelRemoveFX", BASS_ChannelRemoveFX, e);
    Need(m, "BASS_MusicLoad", BASS_MusicLoad, e);
    // The same export seen through the version-1 signature, which lacks the last argument.
    // LoadMusic chooses between the two slots by mVersion2, since a non-null pointer says nothing
    // about which form the library expects.
    Optional(m, "BASS_MusicLoad", BASS_MusicLoadV1);
    Need(m, "BASS_MusicFree", BASS_MusicFree, e);
    Need(m, "BASS_MusicGetAttribute", BASS_MusicGetAttribute, e);
    Need(m, "BASS_MusicSetAttribute", BASS_MusicSetAttribute, e);
    Need(m, "BASS_StreamCreateFile", BASS_StreamCreateFile, e);
    Need(m, "BASS_StreamFree", BASS_StreamFree, e);
    Need(m, "BASS_MusicGetOrders", BASS_MusicGetOrders, e);
    Need(m, "BASS_MusicGetOrderPosition", BASS_MusicGetOrderPosition, e);
    Need(m, "BASS_SampleLoad", BASS_SampleLoad, e);
    Need(m, "BASS_SampleFree", BASS_SampleFree, e);
    Need(m, "BASS_SampleSetInfo", BASS_SampleSetInfo, e);
    Need(m, "BASS_SampleGetInfo", BASS_SampleGetInfo, e);
    Need(m, "BASS_SampleGetChannel", BASS_SampleGetChannel, e);
    Need(m, "BASS_SampleStop", BASS_SampleStop, e);
    Need(m, "BASS_ErrorGetCode", BASS_ErrorGetCode, e);
    // BASS_SetConfig serves as the version test, so it must be looked up before this line. The
    // slots filled below stay null for a version-1 library.
    mVersion2 = BASS_SetConfig != nullptr;
    if (mVersion2) {
        Optional(m, "BASS_PluginLoad", BASS_PluginLoad);
        Optional(m, "BASS_ChannelGetLength", BASS_ChannelGetLength);
        Optional(m, "BASS_ChannelPreBuf", BASS_ChannelPreBuf);
    }
    mComplete = mError.empty();
}

BASS_INSTANCE::~BASS_INSTANCE() = default;

void BASS_INSTANCE::PlayFromOrder(platform::audio::bass::Dword handle, int order, platform::audio::bass::Dword flags) {
    BASS_ChannelStop(handle);
    // The top bit marks the position as an order and the low 16 bits carry its number: order 5
    // gives 0x80000005. As a signed 32-bit value that is negative, so widening it to 64 bits gives
    // 0xFFFFFFFF80000005.
    const int32_t position = static_cast<int32_t>(0x80000000u | (static_cast<uint32_t>(order) & 0xFFFF));
    BASS_ChannelSetPosition(handle, static_cast<platform::audio::bass::Qword>(static_cast<int64_t>(position)));
    BASS_ChannelSetFlags(handle, flags);
    // The 0 means no restart; a restart would discard the position set above.
    BASS_ChannelPlay(handle, 0);
}

// Counts the caller before making the binding. Each non-null result needs one ReleaseBass; a null
// result needs none.
BASS_INSTANCE* AcquireBass() {
    platform::os::atomic_increment(gBassUsers);
    if (!gBass) gBass = new BASS_INSTANCE(".\\bass.dll");
    if (gBass->IsComplete()) return gBass;
    quill::log_error().open() << gBass->Error() << "; music is off\n";
    // Takes back the count added above. With no other user the incomplete binding is deleted too,
    // so the next call tries to load the library afresh.
    if (platform::os::atomic_decrement(gBassUsers) <= 0) {
        delete gBass;
        gBass = nullptr;
    }
    return nullptr;
}

void ReleaseBass() {
    if (platform::os::atomic_decrement(gBassUsers) <= 0) {
        delete gBass;
        gBass = nullptr;
        // An unmatched release would leave the count at -1; resetting it lets the next AcquireBass
        // start again from 1.
        gBassUsers = 0;
    }
}

}  // namespace Brio

// The shared binding of the BASS music module: the library, its entry points, and playing a
// module from an order.
#pragma once

#include "platform/audio/bass_api.h"
#include "platform/os/library.h"

#include <string>

namespace Brio {

class BASS_INSTANCE {
public:
    // Loads the library (from the program folder only) and looks up its entry points.
    explicit BASS_INSTANCE(const char* library_name);
    virtual ~BASS_INSTANCE();
    BASS_INSTANCE(const BASS_INSTANCE&) = delete;
    BASS_INSTANCE& operator=(const BASS_INSTANCE&) = delete;

    // True when the library and every required entry point were found; else Error says why.
    bool IsComplete() const { return mComplete; }
    const std::string& Error() const { return mError; }
    // The version-2 call forms are used (BASS_SetConfig was found).
    bool mVersion2 = false;

    // Stops the module, moves it to the start of `order`, sets its flags and plays it.
    void PlayFromOrder(platform::audio::bass::Dword handle, int order, platform::audio::bass::Dword flags);

    platform::audio::bass::InitFn BASS_Init = nullptr;
    platform::audio::bass::InitV1Fn BASS_InitV1 = nullptr;
    platform::audio::bass::VoidCallFn BASS_Free = nullptr;
    platform::audio::bass::VoidCallFn BASS_Stop = nullptr;
    platform::audio::bass::VoidCallFn BASS_Start = nullptr;
    platform::audio::bass::SetGlobalVolumesFn BASS_SetGlobalVolumes = nullptr;
    platform::audio::bass::SetVolumeFn BASS_SetVolume = nullptr;
    platform::audio::bass::SetConfigFn BASS_SetConfig = nullptr;
    platform::audio::bass::GetConfigFn BASS_GetConfig = nullptr;
    platform::audio::bass::GetDwordFn BASS_GetVolume = nullptr;
    platform::audio::bass::GetInfoFn BASS_GetInfo = nullptr;
    platform::audio::bass::GetDwordFn BASS_GetVersion = nullptr;
    platform::audio::bass::ChannelFn BASS_ChannelStop = nullptr;
    platform::audio::bass::ChannelPlayFn BASS_ChannelPlay = nullptr;
    platform::audio::bass::ChannelFn BASS_ChannelPause = nullptr;
    platform::audio::bass::ChannelSetAttributesFn BASS_ChannelSetAttributes = nullptr;
    platform::audio::bass::ChannelGetAttributesFn BASS_ChannelGetAttributes = nullptr;
    platform::audio::bass::ChannelSetPositionFn BASS_ChannelSetPosition = nullptr;
    platform::audio::bass::ChannelGetPositionFn BASS_ChannelGetPosition = nullptr;
    platform::audio::bass::ChannelIsActiveFn BASS_ChannelIsActive = nullptr;
    platform::audio::bass::ChannelSetFlagsFn BASS_ChannelSetFlags = nullptr;
    platform::audio::bass::ChannelSlideAttributesFn BASS_ChannelSlideAttributes = nullptr;
    platform::audio::bass::ChannelIsActiveFn BASS_ChannelIsSliding = nullptr;
    platform::audio::bass::ChannelGetLevelFn BASS_ChannelGetLevel = nullptr;
    platform::audio::bass::ChannelSetSyncFn BASS_ChannelSetSync = nullptr;
    platform::audio::bass::ChannelRemoveSyncFn BASS_ChannelRemoveSync = nullptr;
    platform::audio::bass::ChannelGetDataFn BASS_ChannelGetData = nullptr;
    platform::audio::bass::FxParametersFn BASS_FXSetParameters = nullptr;
    platform::audio::bass::FxParametersFn BASS_FXGetParameters = nullptr;
    platform::audio::bass::ChannelSetFxFn BASS_ChannelSetFX = nullptr;
    platform::audio::bass::ChannelRemoveFxFn BASS_ChannelRemoveFX = nullptr;
    platform::audio::bass::MusicLoadFn BASS_MusicLoad = nullptr;
    platform::audio::bass::MusicLoadV1Fn BASS_MusicLoadV1 = nullptr;
    platform::audio::bass::ChannelFn BASS_MusicFree = nullptr;
    platform::audio::bass::MusicGetAttributeFn BASS_MusicGetAttribute = nullptr;
    platform::audio::bass::MusicSetAttributeFn BASS_MusicSetAttribute = nullptr;
    platform::audio::bass::StreamCreateFileFn BASS_StreamCreateFile = nullptr;
    platform::audio::bass::ChannelFn BASS_StreamFree = nullptr;
    platform::audio::bass::MusicGetOrdersFn BASS_MusicGetOrders = nullptr;
    platform::audio::bass::MusicGetOrderPositionFn BASS_MusicGetOrderPosition = nullptr;
    platform::audio::bass::SampleLoadFn BASS_SampleLoad = nullptr;
    platform::audio::bass::ChannelFn BASS_SampleFree = nullptr;
    platform::audio::bass::SampleInfoFn BASS_SampleSetInfo = nullptr;
    platform::audio::bass::SampleInfoFn BASS_SampleGetInfo = nullptr;
    platform::audio::bass::ChannelIsActiveFn BASS_SampleGetChannel = nullptr;
    platform::audio::bass::ChannelFn BASS_SampleStop = nullptr;
    platform::audio::bass::ErrorGetCodeFn BASS_ErrorGetCode = nullptr;
    platform::audio::bass::PluginLoadFn BASS_PluginLoad = nullptr;
    platform::audio::bass::ChannelGetLengthFn BASS_ChannelGetLength = nullptr;
    platform::audio::bass::ChannelFn BASS_ChannelPreBuf = nullptr;

private:
    platform::os::Library mModule;
    bool mComplete = false;
    std::string mError;
};

// Adds a user of the process's binding, making it at the first. Null (with the reason logged)
// when the module or a required entry point is missing; nothing is counted then.
BASS_INSTANCE* AcquireBass();
// Drops a user; the last one frees the library.
void ReleaseBass();

}  // namespace Brio

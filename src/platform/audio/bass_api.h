// The call shapes of the "bass" music module that the project builds beside the program: the entry
// points the BASS music back end looks up by name, and the values they take.
#pragma once

#include <cstdint>

namespace platform::audio::bass {

using Bool = std::int32_t;
using Dword = std::uint32_t;
using Qword = std::uint64_t;
using Handle = std::uint32_t;  // a stream or module channel; 0 is none

// Channel states answered by BASS_ChannelIsActive.
constexpr Dword kStopped = 0;
constexpr Dword kPlaying = 1;
constexpr Dword kPaused = 3;

// Channel flag: play in a loop.
constexpr Dword kSampleLoop = 4;
// BASS_SetConfig options: the output buffer length (ms) and the global module and stream
// volumes (0 to 100).
constexpr Dword kConfigBuffer = 0;
constexpr Dword kConfigMusicVolume = 5;
constexpr Dword kConfigStreamVolume = 6;
// BASS_MusicSetAttribute: amplification 0 to 100, 50 plays the module as rendered.
constexpr Dword kMusicAmplify = 0;
// A module position with this bit set names an order (low 16 bits) instead of a byte offset.
constexpr Qword kOrderPosition = 0x80000000u;

// Error codes of BASS_ErrorGetCode.
constexpr std::int32_t kOk = 0;
constexpr std::int32_t kErrorMemory = 1;
constexpr std::int32_t kErrorHandle = 5;
constexpr std::int32_t kErrorInit = 8;
constexpr std::int32_t kErrorFormat = 41;
constexpr std::int32_t kErrorNotAvailable = 37;
constexpr std::int32_t kErrorDevice = 23;

// Attribute values that leave the channel's frequency or pan as they are.
constexpr int kKeepFrequency = -1;
constexpr int kKeepPan = -101;

using InitFn = Bool (*)(int device, Dword frequency, Dword flags, void* window, void* reserved);
using InitV1Fn = Bool (*)(int device, Dword frequency, Dword flags, void* window);
using VoidCallFn = Bool (*)();
using SetGlobalVolumesFn = Bool (*)(int music, int sample, int stream);
using SetVolumeFn = Bool (*)(Dword volume);
using SetConfigFn = Dword (*)(Dword option, Dword value);
using GetConfigFn = Dword (*)(Dword option);
using GetDwordFn = Dword (*)();
using GetInfoFn = Bool (*)(void* info);
using ChannelFn = Bool (*)(Dword handle);
using ChannelPlayFn = Bool (*)(Dword handle, Bool restart);
using ChannelSetAttributesFn = Bool (*)(Dword handle, int frequency, int volume, int pan);
using ChannelGetAttributesFn = Bool (*)(Dword handle, Dword* frequency, Dword* volume, int* pan);
using ChannelSetPositionFn = Bool (*)(Dword handle, Qword position);
using ChannelGetPositionFn = Qword (*)(Dword handle);
using ChannelIsActiveFn = Dword (*)(Dword handle);
using ChannelSetFlagsFn = Bool (*)(Dword handle, Dword flags);
using ChannelSlideAttributesFn = Bool (*)(Dword handle, int frequency, int volume, int pan, Dword time);
using ChannelGetLevelFn = Dword (*)(Dword handle);
using ChannelSetSyncFn = Dword (*)(Dword handle, Dword type, Qword param, void* proc, void* user);
using ChannelRemoveSyncFn = Bool (*)(Dword handle, Dword sync);
using ChannelGetDataFn = Dword (*)(Dword handle, void* buffer, Dword length);
using FxParametersFn = Bool (*)(Dword fx, void* parameters);
using ChannelSetFxFn = Dword (*)(Dword handle, Dword type, int priority);
using ChannelRemoveFxFn = Bool (*)(Dword handle, Dword fx);
using MusicLoadFn = Dword (*)(Bool memory, const void* file, Qword offset, Dword length, Dword flags, Dword frequency);
using MusicLoadV1Fn = Dword (*)(Bool memory, const void* file, Dword offset, Dword length, Dword flags);
using MusicGetAttributeFn = Dword (*)(Dword handle, Dword attribute);
using MusicSetAttributeFn = Dword (*)(Dword handle, Dword attribute, Dword value);
using StreamCreateFileFn = Dword (*)(Bool memory, const void* file, Qword offset, Qword length, Dword flags);
using MusicGetOrdersFn = Dword (*)(Dword handle);
using MusicGetOrderPositionFn = Dword (*)(Dword handle);
using SampleLoadFn = Dword (*)(Bool memory, const void* file, Qword offset, Dword length, Dword max, Dword flags);
using SampleInfoFn = Bool (*)(Dword handle, void* info);
using ErrorGetCodeFn = std::int32_t (*)();
using PluginLoadFn = Dword (*)(const char* file, Dword flags);
using ChannelGetLengthFn = Qword (*)(Dword handle);

}  // namespace platform::audio::bass

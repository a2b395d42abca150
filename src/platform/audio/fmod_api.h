// The call shapes of the "fmod" music module that the project builds beside the program: the entry
// points the FMOD back end looks up by name, and the values they take.
#pragma once

#include <cstdint>

namespace platform::audio::fmod {

using Bool = std::int8_t;
struct Sample;  // a decoded sample
struct Module;  // a loaded tracker module
struct Stream;

// Sample modes: 8-bit (else 16-bit), mono (else stereo), loop off or normal.
constexpr unsigned kLoopOff = 0x01;
constexpr unsigned kLoopNormal = 0x02;
constexpr unsigned k8Bits = 0x08;
constexpr unsigned k16Bits = 0x10;
constexpr unsigned kMono = 0x20;
constexpr unsigned kStereo = 0x40;

// Volumes of FSOUND_SetVolume and FMUSIC_SetMasterVolume run from 0 to 100 (full).
constexpr int kFullVolume = 100;
// FMUSIC_SetLooping: 2 loops the module, 1 plays it once.
constexpr Bool kModuleLoop = 2;
// A free sample index for FSOUND_Sample_Load and FSOUND_Sample_Alloc.
constexpr int kFreeIndex = -1;
// Channels available to FSOUND_PlaySound (its channel numbers are the song ids).
constexpr int kChannels = 64;

using SetBufferSizeFn = Bool (*)(int milliseconds);
using SetHwndFn = Bool (*)(void* window);
using InitFn = Bool (*)(int mix_rate, int max_channels, unsigned flags);
using CloseFn = void (*)();
using SampleLoadFn = Sample* (*)(int index, const char* name, unsigned mode, int memory_length);
using SampleAllocFn = Sample* (*)(int index, int length, unsigned mode, int frequency, int volume, int pan,
                                  int priority);
using SampleFreeFn = void (*)(Sample* sample);
using SampleLockFn = Bool (*)(Sample* sample, int offset, int length, void** first, void** second,
                              unsigned* first_length, unsigned* second_length);
using SampleUnlockFn = Bool (*)(Sample* sample, void* first, void* second, unsigned first_length,
                                unsigned second_length);
// The loop starts at frame `start` and runs `length` frames.
using SampleSetLoopPointsFn = Bool (*)(Sample* sample, int start, int length);
using SampleGetLengthFn = unsigned (*)(Sample* sample);
using SampleGetDefaultsFn = Bool (*)(Sample* sample, int* frequency, int* volume, int* pan, int* priority);
using SampleGetModeFn = unsigned (*)(Sample* sample);
using PlaySoundFn = int (*)(int channel, Sample* sample);
using ChannelFn = Bool (*)(int channel);
using SetVolumeFn = Bool (*)(int channel, int volume);
using SetPausedFn = Bool (*)(int channel, Bool paused);
using SetLoopModeFn = Bool (*)(int channel, unsigned mode);
using IsPlayingFn = Bool (*)(int channel);
using StreamOpenFileFn = Stream* (*)(const char* name, unsigned mode, int memory_length);
using StreamCloseFn = Bool (*)(Stream* stream);
using StreamPlayFn = int (*)(int channel, Stream* stream);
using LoadSongFn = Module* (*)(const char* name);
using SongFn = Bool (*)(Module* module);
using SongSetFn = Bool (*)(Module* module, Bool value);
using SongSetOrderFn = Bool (*)(Module* module, int order);
using SongSetVolumeFn = Bool (*)(Module* module, int volume);

}  // namespace platform::audio::fmod

// The "bass" music module built beside the program: streams and tracker modules decoded off the audio
// thread and played through the process mixer, behind the entry points the BASS back end binds.
#include "platform/audio/bass_api.h"
#include "platform/audio/mixer.h"
#include "platform/audio/modules/module_file.h"
#include "platform/audio/output.h"
#include "platform/audio/sound_decoders.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>

using namespace platform::audio;
using namespace platform::audio::bass;

namespace {

// Plays music through mixer voices behind a C interface: a load call decodes the whole song or
// stream to PCM, binds it to a new voice and returns a numeric handle that later calls look up.
// The channel table, group volumes, mixer pointer and last error are process globals, and calls
// that work on channels hold one lock for their whole length. BASS_Init has to succeed before
// anything can be loaded, and BASS_Free drops the channels before it closes the output. Calls for
// effects, syncs and samples fail with a not-available error.
struct Channel {
    int voice = -1;
    // The voice holds the same pointer as its owner, so the PCM lives until both have let go.
    std::shared_ptr<DecodedSound> sound;
    bool module = false;
    // The mixer knows only playing and stopped, so the difference between paused and stopped is
    // kept here.
    bool paused = false;
    // Remembered because the mixer's play takes the loop mode anew on each start.
    bool loop = false;
    int volume = 100;  // 0 to 100
    int pan = 0;       // -100 to 100
    // Used for modules only: 50 is unity gain, 25 halves the sound, and values above 50 sound the
    // same as 50.
    Dword amplify = 50;
    Dword frequency = 0;
};

// The helpers in this namespace do not lock; their callers must hold this. The mixer's own lock is
// taken inside it, and the audio callback takes only the mixer's, so a long decode under this lock
// does not hold up voices already playing.
std::recursive_mutex g_lock;
// Owned by the output layer; null means not initialised. Channels exist only while this is set,
// which is why calls that found a channel use it without a check.
Mixer* g_mixer = nullptr;
std::map<Dword, Channel> g_channels;
// 0 is never handed out, because load calls return it for failure.
Dword g_next_handle = 1;
std::int32_t g_error = kOk;
Dword g_music_volume = 100;
Dword g_stream_volume = 100;
Dword g_buffer_ms = 500;
Dword g_volume = 100;

// The 0 returned serves both as a false Bool and as an invalid handle, so callers of either kind
// can return this directly.
Bool fail(std::int32_t code) {
    g_error = code;
    return 0;
}

// Sets the error code on success as well, so a caller that goes on to fail must record its own
// code after this call. The pointer holds until that entry is erased; adding other channels does
// not move it.
Channel* find(Dword handle) {
    const auto found = g_channels.find(handle);
    if (found == g_channels.end()) {
        g_error = kErrorHandle;
        return nullptr;
    }
    g_error = kOk;
    return &found->second;
}

void apply_gains(Channel& c) {
    float gain = c.volume / 100.0f * (c.module ? g_music_volume : g_stream_volume) / 100.0f;
    if (c.module) gain *= std::min(c.amplify / 50.0f, 1.0f);
    // Panning only lowers the opposite side; the side panned towards keeps its full gain.
    const float left = c.pan > 0 ? (100 - c.pan) / 100.0f : 1.0f;
    const float right = c.pan < 0 ? (100 + c.pan) / 100.0f : 1.0f;
    g_mixer->set_gains(c.voice, gain * left, gain * right);
}

Dword add_channel(std::shared_ptr<DecodedSound> sound, bool module) {
    if (!g_mixer) return fail(kErrorInit);
    const int voice = g_mixer->create_voice();
    if (voice < 0) return fail(kErrorMemory);
    Channel c;
    c.voice = voice;
    c.module = module;
    c.frequency = sound->rate;
    // Has to come before the move into the channel below, which empties this pointer.
    g_mixer->set_samples(voice, sound->samples.data(), sound->frames, sound->channels, sound);
    g_mixer->set_rate(voice, sound->rate);
    c.sound = std::move(sound);
    apply_gains(c);
    Dword handle = g_next_handle++;
    // When the counter wraps round to 0, that number is skipped and the next one is used.
    if (handle == 0) handle = g_next_handle++;
    g_channels.emplace(handle, std::move(c));
    g_error = kOk;
    return handle;
}

Bool free_channel(Dword handle) {
    Channel* c = find(handle);
    if (!c) return 0;
    // The voice number is read from the entry, so the erase has to come second.
    g_mixer->destroy_voice(c->voice);
    g_channels.erase(handle);
    return 1;
}

Bool stub() { return fail(kErrorNotAvailable); }

}  // namespace

extern "C" {

Bool BASS_Init(int, Dword, Dword, void*, void*) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    // open_output counts its users. Returning early on a repeated call keeps this module at one
    // use, which a single BASS_Free gives back.
    if (g_mixer) return 1;
    g_mixer = open_output();
    return g_mixer ? 1 : fail(kErrorDevice);
}

Bool BASS_Free() {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    if (!g_mixer) return fail(kErrorInit);
    // The mixer may live on for other users of the output, so the voices are given back one by
    // one, and before close_output can destroy it.
    for (auto& entry : g_channels) g_mixer->destroy_voice(entry.second.voice);
    g_channels.clear();
    g_mixer = nullptr;
    close_output();
    return 1;
}

Bool BASS_Start() { return g_mixer ? 1 : fail(kErrorInit); }

Bool BASS_Stop() {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    if (!g_mixer) return fail(kErrorInit);
    for (auto& entry : g_channels) g_mixer->stop(entry.second.voice);
    return 1;
}

Bool BASS_SetVolume(Dword volume) {
    g_volume = std::min<Dword>(volume, 100);
    return 1;
}

Dword BASS_GetVolume() { return g_volume; }

Dword BASS_SetConfig(Dword option, Dword value) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    switch (option) {
    case kConfigBuffer: g_buffer_ms = value; break;
    case kConfigMusicVolume: g_music_volume = std::min<Dword>(value, 100); break;
    case kConfigStreamVolume: g_stream_volume = std::min<Dword>(value, 100); break;
    default: return fail(kErrorNotAvailable);
    }
    if (g_mixer) {
        // Gains are computed when set, not during mixing, so existing channels need them worked
        // out again for a new group volume to be heard.
        for (auto& entry : g_channels) apply_gains(entry.second);
    }
    return 1;
}

Dword BASS_GetConfig(Dword option) {
    switch (option) {
    case kConfigBuffer: return g_buffer_ms;
    case kConfigMusicVolume: return g_music_volume;
    case kConfigStreamVolume: return g_stream_volume;
    // 0 is a valid setting, so an unknown option is reported as all bits set.
    default: return static_cast<Dword>(-1);
    }
}

Bool BASS_GetInfo(void*) { return stub(); }
Dword BASS_GetVersion() { return 0x02040000; }

Bool BASS_ChannelStop(Dword handle) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    Channel* c = find(handle);
    if (!c) return 0;
    g_mixer->stop(c->voice);
    c->paused = false;
    return 1;
}

Bool BASS_ChannelPlay(Dword handle, Bool restart) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    Channel* c = find(handle);
    if (!c) return 0;
    // Without a restart, play goes on from where the voice was stopped; one that ran to its end
    // was already rewound by the mixer.
    if (restart) g_mixer->set_position(c->voice, 0);
    c->paused = false;
    g_mixer->play(c->voice, c->loop);
    return 1;
}

Bool BASS_ChannelPause(Dword handle) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    Channel* c = find(handle);
    if (!c) return 0;
    // Refusing here keeps the paused mark off channels that were stopped or had ended; a second
    // pause in a row fails too.
    if (!g_mixer->playing(c->voice)) return fail(24);  // not playing
    g_mixer->stop(c->voice);
    c->paused = true;
    return 1;
}

Bool BASS_ChannelSetAttributes(Dword handle, int frequency, int volume, int pan) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    Channel* c = find(handle);
    if (!c) return 0;
    if (frequency != kKeepFrequency) {
        // 0 brings back the decoded rate; other values are held to 100 to 100000 Hz, so 50 becomes
        // 100.
        c->frequency = frequency == 0 ? c->sound->rate : static_cast<Dword>(std::clamp(frequency, 100, 100000));
        g_mixer->set_rate(c->voice, c->frequency);
    }
    // A negative volume leaves the current one alone, while pan needs its own keep value because
    // negative pans are valid.
    if (volume >= 0) c->volume = std::min(volume, 100);
    if (pan != kKeepPan) c->pan = std::clamp(pan, -100, 100);
    apply_gains(*c);
    return 1;
}

Bool BASS_ChannelGetAttributes(Dword handle, Dword* frequency, Dword* volume, int* pan) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    Channel* c = find(handle);
    if (!c) return 0;
    if (frequency) *frequency = c->frequency;
    if (volume) *volume = static_cast<Dword>(c->volume);
    if (pan) *pan = c->pan;
    return 1;
}

Bool BASS_ChannelSetPosition(Dword handle, Qword position) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    Channel* c = find(handle);
    if (!c) return 0;
    Qword frame = 0;
    if (c->module && (position & kOrderPosition)) {
        // With the order flag set, the low 16 bits are an index into the table of frames at which
        // the orders start.
        const std::size_t order = static_cast<std::size_t>(position & 0xFFFF);
        if (order >= c->sound->order_frames.size()) return fail(7);  // position not available
        frame = c->sound->order_frames[order];
    } else {
        // Positions count bytes of 16-bit samples: in stereo a frame is 4 bytes, so 176400 is
        // frame 44100. An offset inside a frame rounds down to its start.
        frame = position / (2u * c->sound->channels);
    }
    if (frame >= c->sound->frames) return fail(7);
    g_mixer->set_position(c->voice, static_cast<std::uint32_t>(frame));
    return 1;
}

Qword BASS_ChannelGetPosition(Dword handle) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    Channel* c = find(handle);
    if (!c) return static_cast<Qword>(-1);
    // Widened before multiplying, so that a long sound's byte position does not overflow 32 bits.
    return Qword{g_mixer->position(c->voice)} * 2u * c->sound->channels;
}

Dword BASS_ChannelIsActive(Dword handle) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    Channel* c = find(handle);
    if (!c) return kStopped;
    // Must be tested first: a paused channel's voice is stopped in the mixer and would read as
    // stopped.
    if (c->paused) return kPaused;
    return g_mixer->playing(c->voice) ? kPlaying : kStopped;
}

Bool BASS_ChannelSetFlags(Dword handle, Dword flags) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    Channel* c = find(handle);
    if (!c) return 0;
    // Other flags are ignored, and leaving the loop bit out turns looping off.
    c->loop = (flags & kSampleLoop) != 0;
    g_mixer->set_looping(c->voice, c->loop);
    return 1;
}

Bool BASS_ChannelSlideAttributes(Dword, int, int, int, Dword) { return stub(); }
Dword BASS_ChannelIsSliding(Dword) { return 0; }
Dword BASS_ChannelGetLevel(Dword) { return static_cast<Dword>(-1); }
Dword BASS_ChannelSetSync(Dword, Dword, Qword, void*, void*) { return stub(); }
Bool BASS_ChannelRemoveSync(Dword, Dword) { return stub(); }
Dword BASS_ChannelGetData(Dword, void*, Dword) { return static_cast<Dword>(-1); }
Bool BASS_FXSetParameters(Dword, void*) { return stub(); }
Bool BASS_FXGetParameters(Dword, void*) { return stub(); }
Dword BASS_ChannelSetFX(Dword, Dword, int) { return stub(); }
Bool BASS_ChannelRemoveFX(Dword, Dword) { return stub(); }

Dword BASS_MusicLoad(Bool memory, const void* file, Qword offset, Dword length, Dword, Dword) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    if (!g_mixer) return fail(kErrorInit);
    // Has to outlive the decode, since data points into it for songs read from disk.
    std::vector<std::uint8_t> disk;
    const std::uint8_t* data = static_cast<const std::uint8_t*>(file);
    std::size_t size = length;
    if (!memory) {
        // Refusing an offset at or past the end also keeps the subtraction below from wrapping.
        if (!modules::read_file(static_cast<const char*>(file), disk) || offset >= disk.size()) return fail(2);
        data = disk.data() + offset;
        // Length 0 means up to the end of the file. With 1000 bytes, offset 200 and length 900,
        // 800 bytes are decoded.
        size = length ? std::min<std::size_t>(length, disk.size() - offset) : disk.size() - offset;
    } else {
        if (!data || size == 0) return fail(kErrorFormat);  // memory needs its length
        data += offset;
    }
    auto sound = std::make_shared<DecodedSound>();
    std::string error;
    if (!decode_module(data, size, *sound, error)) return fail(kErrorFormat);
    return add_channel(std::move(sound), true);
}

Bool BASS_MusicFree(Dword handle) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    Channel* c = find(handle);
    // A stream's handle is refused just like an unknown one.
    if (!c || !c->module) return fail(kErrorHandle);
    return free_channel(handle);
}

Dword BASS_MusicGetAttribute(Dword handle, Dword attribute) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    Channel* c = find(handle);
    if (!c || attribute != kMusicAmplify) return static_cast<Dword>(-1);
    return c->amplify;
}

Dword BASS_MusicSetAttribute(Dword handle, Dword attribute, Dword value) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    Channel* c = find(handle);
    if (!c || !c->module || attribute != kMusicAmplify) return static_cast<Dword>(-1);
    const Dword old = c->amplify;
    c->amplify = std::min<Dword>(value, 100);
    apply_gains(*c);
    return old;
}

Dword BASS_StreamCreateFile(Bool memory, const void* file, Qword offset, Qword length, Dword) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    if (!g_mixer) return fail(kErrorInit);
    std::vector<std::uint8_t> disk;
    const std::uint8_t* data = static_cast<const std::uint8_t*>(file);
    std::size_t size = static_cast<std::size_t>(length);
    if (!memory) {
        if (!modules::read_file(static_cast<const char*>(file), disk) || offset >= disk.size()) return fail(2);
        data = disk.data() + offset;
        size = length ? std::min<std::size_t>(size, disk.size() - offset) : disk.size() - offset;
    } else {
        if (!data || size == 0) return fail(kErrorFormat);
        data += offset;
    }
    auto sound = std::make_shared<DecodedSound>();
    std::string error;
    if (!decode_stream(data, size, *sound, error)) return fail(kErrorFormat);
    // Marked as no module, so the stream volume applies and amplification does not.
    return add_channel(std::move(sound), false);
}

Bool BASS_StreamFree(Dword handle) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    Channel* c = find(handle);
    if (!c || c->module) return fail(kErrorHandle);
    return free_channel(handle);
}

Dword BASS_MusicGetOrders(Dword handle) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    Channel* c = find(handle);
    return c && c->module ? static_cast<Dword>(c->sound->order_frames.size()) : static_cast<Dword>(-1);
}

Dword BASS_MusicGetOrderPosition(Dword handle) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    Channel* c = find(handle);
    if (!c || !c->module) return static_cast<Dword>(-1);
    const auto& orders = c->sound->order_frames;
    const std::uint32_t at = g_mixer->position(c->voice);
    // Finds the first order that starts after the position; the one before it is playing. With
    // starts 0, 1000 and 2500, position 1200 finds index 2 and gives order 1. The starts must be
    // in ascending order.
    const auto it = std::upper_bound(orders.begin(), orders.end(), at);
    return it == orders.begin() ? 0 : static_cast<Dword>(it - orders.begin() - 1);
}

Dword BASS_SampleLoad(Bool, const void*, Qword, Dword, Dword, Dword) { return stub(); }
Bool BASS_SampleFree(Dword) { return stub(); }
Bool BASS_SampleSetInfo(Dword, void*) { return stub(); }
Bool BASS_SampleGetInfo(Dword, void*) { return stub(); }
Dword BASS_SampleGetChannel(Dword) { return stub(); }
Bool BASS_SampleStop(Dword) { return stub(); }
std::int32_t BASS_ErrorGetCode() { return g_error; }
Dword BASS_PluginLoad(const char*, Dword) { return stub(); }

Qword BASS_ChannelGetLength(Dword handle) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    Channel* c = find(handle);
    return c ? Qword{c->sound->frames} * 2u * c->sound->channels : static_cast<Qword>(-1);
}

// Sounds are fully decoded when loaded, so there is nothing left to buffer.
Bool BASS_ChannelPreBuf(Dword) { return 1; }

}  // extern "C"

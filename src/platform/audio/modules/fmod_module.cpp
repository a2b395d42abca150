// The "fmod" music module built beside the program: samples, tracker modules and 64 channels played
// through the process mixer, behind the entry points the FMOD back end binds (without their
// stdcall decoration, which shared objects here do not carry).
#include "platform/audio/fmod_api.h"
#include "platform/audio/mixer.h"
#include "platform/audio/modules/module_file.h"
#include "platform/audio/output.h"
#include "platform/audio/sound_decoders.h"
#include "platform/audio/wave_format.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>

using namespace platform::audio;
using namespace platform::audio::fmod;

namespace {

// A sample's frames: 16-bit samples the mixer reads, and for 8-bit samples the bytes as written.
struct SampleData {
    // Flag bits. FSOUND_PlaySound reads the loop bit from here each time it starts the sample.
    unsigned mode = 0;
    int frequency = 44100;
    unsigned frames = 0;
    int channels = 2;
    int bits = 16;
    // What the voice reads, for 8-bit samples too. The voice shares ownership of this vector, not
    // of the whole SampleData.
    std::shared_ptr<std::vector<std::int16_t>> wide;
    // Empty for 16-bit samples. Otherwise it holds the unsigned bytes the caller edits, which
    // reach the sound only through FSOUND_Sample_Unlock.
    std::vector<std::uint8_t> narrow;
    unsigned loop_start = 0;
    unsigned loop_length = 0;  // 0: the whole sample
    // The memory a lock hands out. For 16-bit samples that is the mixer's own buffer, so writes
    // there need no conversion.
    std::uint8_t* raw() { return bits == 8 ? narrow.data() : reinterpret_cast<std::uint8_t*>(wide->data()); }
    // Size in the caller's format: 1000 frames take 1000 bytes as 8-bit mono and 4000 as 16-bit
    // stereo.
    std::size_t bytes() const { return static_cast<std::size_t>(frames) * channels * bits / 8; }
};

// One numbered channel. Its voice is made on first use and then kept, and its volume carries over
// from one sample to the next.
struct ChannelState {
    int voice = -1;
    std::shared_ptr<SampleData> sample;
    bool paused = false;
    bool loop = false;
    int volume = kFullVolume;
};

// A loaded song with a voice of its own, so songs do not use up numbered channels. Songs loop
// until FMUSIC_SetLooping says otherwise.
struct ModuleData {
    int voice = -1;
    std::shared_ptr<DecodedSound> sound;
    bool loop = true;
    bool paused = false;
};

std::recursive_mutex g_lock;
Mixer* g_mixer = nullptr;
// The keys are the addresses of the data itself, handed out as opaque handles. Looking them up
// here first means an unknown handle is never dereferenced.
std::map<Sample*, std::shared_ptr<SampleData>> g_samples;
std::map<Module*, std::unique_ptr<ModuleData>> g_modules;
ChannelState g_channels[kChannels];

SampleData* find(Sample* sample) {
    const auto found = g_samples.find(sample);
    return found == g_samples.end() ? nullptr : found->second.get();
}

ModuleData* find(Module* module) {
    const auto found = g_modules.find(module);
    return found == g_modules.end() ? nullptr : found->second.get();
}

// Returns null before FSOUND_Init, for a number out of range, or when the mixer has no voice left.
// In the last case the voice stays at -1, so the next call tries again.
ChannelState* channel(int number) {
    if (!g_mixer || number < 0 || number >= kChannels) return nullptr;
    ChannelState& c = g_channels[number];
    if (c.voice < 0) c.voice = g_mixer->create_voice();
    return c.voice < 0 ? nullptr : &c;
}

Sample* add_sample(std::shared_ptr<SampleData> data) {
    // Taken before the move; the address stays the same when the map becomes the owner.
    Sample* handle = reinterpret_cast<Sample*>(data.get());
    g_samples.emplace(handle, std::move(data));
    return handle;
}

// Needs the mixer still open, since it gives back the voices of channels and songs. Running it a
// second time does nothing more.
void close_all() {
    for (ChannelState& c : g_channels) {
        if (g_mixer && c.voice >= 0) g_mixer->destroy_voice(c.voice);
        // Resetting the voice to -1 makes the channel ask for a new one after the next
        // FSOUND_Init, as old numbers mean nothing to a new mixer. Volume goes back to full as
        // well.
        c = ChannelState{};
    }
    for (auto& entry : g_modules) {
        if (g_mixer) g_mixer->destroy_voice(entry.second->voice);
    }
    g_modules.clear();
    g_samples.clear();
}

}  // namespace

extern "C" {

Bool FSOUND_SetBufferSize(int) { return 1; }
Bool FSOUND_SetHWND(void*) { return 1; }

Bool FSOUND_Init(int, int, unsigned) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    // A repeated call takes no further use of the output, so one FSOUND_Close is enough to release
    // it.
    if (!g_mixer) g_mixer = open_output();
    return g_mixer ? 1 : 0;
}

void FSOUND_Close() {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    // Comes before close_output, which destroys the mixer once its last user leaves.
    close_all();
    if (g_mixer) close_output();
    g_mixer = nullptr;
}

Sample* FSOUND_Sample_Load(int, const char* name, unsigned, int) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    std::vector<std::uint8_t> bytes;
    if (!modules::read_file(name, bytes)) return nullptr;
    DecodedSound sound;
    std::string error;
    if (!decode_stream(bytes.data(), bytes.size(), sound, error)) return nullptr;
    auto data = std::make_shared<SampleData>();
    data->channels = sound.channels;
    data->frequency = static_cast<int>(sound.rate);
    data->frames = sound.frames;
    // Describes the decoded result: 16-bit, with looping off. A loaded sample therefore plays once
    // unless its channel is set to loop after the start.
    data->mode = k16Bits | (sound.channels == 1 ? kMono : kStereo) | kLoopOff;
    data->wide = std::make_shared<std::vector<std::int16_t>>(std::move(sound.samples));
    return add_sample(std::move(data));
}

Sample* FSOUND_Sample_Alloc(int, int length, unsigned mode, int frequency, int, int, int) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    auto data = std::make_shared<SampleData>();
    data->mode = mode;
    // The mono bit decides alone; without it the sample is stereo.
    data->channels = (mode & kMono) ? 1 : 2;
    data->bits = (mode & k8Bits) ? 8 : 16;
    data->frequency = frequency;
    // A negative length is raised to 0 before the cast, which would otherwise turn it into a huge
    // count.
    const std::size_t samples = static_cast<std::size_t>(std::max(length, 0)) * data->channels;
    // The size limit counts samples, not frames, so a stereo sample may have half the frames of a
    // mono one. The check stands before the buffers are allocated.
    if (length <= 0 || samples > kMaxDecodedSamples || frequency < static_cast<int>(kMinFrequency) ||
        frequency > static_cast<int>(kMaxFrequency)) {
        return nullptr;
    }
    data->frames = static_cast<unsigned>(length);
    data->wide = std::make_shared<std::vector<std::int16_t>>(samples, 0);
    // 0x80 is the midpoint of unsigned 8-bit sound and converts to 0, so both buffers start out as
    // the same silence.
    if (data->bits == 8) data->narrow.assign(samples, 0x80);
    return add_sample(std::move(data));
}

void FSOUND_Sample_Free(Sample* sample) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    g_samples.erase(sample);  // a channel still playing it keeps its frames
}

Bool FSOUND_Sample_Lock(Sample* sample, int offset, int length, void** first, void** second, unsigned* first_length,
                        unsigned* second_length) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    SampleData* s = find(sample);
    // The memory is one straight block, so the second part is always reported as empty.
    if (second) *second = nullptr;
    if (second_length) *second_length = 0;
    // Offset and length are in bytes. The offset must lie inside the sample, while a length that
    // runs past the end is cut down to what is left.
    if (!s || !first || !first_length || offset < 0 || length < 0 || static_cast<std::size_t>(offset) >= s->bytes()) {
        return 0;
    }
    *first = s->raw() + offset;
    *first_length = static_cast<unsigned>(std::min<std::size_t>(static_cast<std::size_t>(length), s->bytes() - offset));
    return 1;
}

Bool FSOUND_Sample_Unlock(Sample* sample, void* first, void*, unsigned first_length, unsigned) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    SampleData* s = find(sample);
    if (!s || !first) return 0;
    if (s->bits == 8) {
        const auto* start = static_cast<const std::uint8_t*>(first);
        // The position is worked out from the pointer, which therefore has to be the one
        // FSOUND_Sample_Lock gave for this sample.
        const std::size_t from = static_cast<std::size_t>(start - s->narrow.data());
        const std::size_t to = std::min(from + first_length, s->narrow.size());
        // Centres the byte on zero and scales it up: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (std::size_t i = from; i < to; ++i) (*s->wide)[i] = static_cast<std::int16_t>((s->narrow[i] - 128) * 256);
    }
    return 1;
}

// Stored with the sample only; a voice already playing keeps its old region until the next
// FSOUND_PlaySound.
Bool FSOUND_Sample_SetLoopPoints(Sample* sample, int start, int length) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    SampleData* s = find(sample);
    if (!s || start < 0 || length < 0 || static_cast<unsigned>(start) >= s->frames) return 0;
    s->loop_start = static_cast<unsigned>(start);
    // Cut at the sample's end: start 100 and length 1000 in a sample of 500 frames leave 400.
    s->loop_length = std::min(static_cast<unsigned>(length), s->frames - s->loop_start);
    return 1;
}

unsigned FSOUND_Sample_GetLength(Sample* sample) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    SampleData* s = find(sample);
    return s ? s->frames : 0;
}

Bool FSOUND_Sample_GetDefaults(Sample* sample, int* frequency, int* volume, int* pan, int* priority) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    SampleData* s = find(sample);
    if (!s) return 0;
    if (frequency) *frequency = s->frequency;
    if (volume) *volume = 255;
    if (pan) *pan = 128;
    if (priority) *priority = 0;
    return 1;
}

unsigned FSOUND_Sample_GetMode(Sample* sample) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    SampleData* s = find(sample);
    return s ? s->mode : 0;
}

int FSOUND_PlaySound(int number, Sample* sample) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    const auto found = g_samples.find(sample);
    ChannelState* c = channel(number);
    if (!c || found == g_samples.end()) return -1;
    c->sample = found->second;
    SampleData& s = *c->sample;
    // This stops the voice, rewinds it and clears its loop region, so the region has to be set
    // afterwards. Passing the vector as owner keeps the frames alive after the sample is freed.
    g_mixer->set_samples(c->voice, s.wide->data(), s.frames, s.channels, s.wide);
    g_mixer->set_rate(c->voice, static_cast<std::uint32_t>(s.frequency));
    // The mixer wants an end, not a length: start 100 and length 400 give the region 100 to 500.
    if (s.loop_length) g_mixer->set_loop_region(c->voice, s.loop_start, s.loop_start + s.loop_length);
    g_mixer->set_gains(c->voice, c->volume / 100.0f, c->volume / 100.0f);
    // Overwrites what FSOUND_SetLoopMode set earlier, so that call only has an effect after the
    // sample was started.
    c->loop = (s.mode & kLoopNormal) != 0;
    c->paused = false;
    g_mixer->play(c->voice, c->loop);
    return number;
}

Bool FSOUND_StopSound(int number) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    ChannelState* c = channel(number);
    if (!c) return 0;
    g_mixer->stop(c->voice);
    // The mixer's stop keeps the position, so the rewind is a step of its own.
    g_mixer->set_position(c->voice, 0);
    c->paused = false;
    return 1;
}

Bool FSOUND_SetVolume(int number, int volume) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    ChannelState* c = channel(number);
    if (!c) return 0;
    // Kept in the channel as well as the voice, so a volume set before a sample starts is used
    // when it does.
    c->volume = std::clamp(volume, 0, kFullVolume);
    g_mixer->set_gains(c->voice, c->volume / 100.0f, c->volume / 100.0f);
    return 1;
}

Bool FSOUND_SetPaused(int number, Bool paused) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    ChannelState* c = channel(number);
    if (!c) return 0;
    // Only a playing voice can be paused, and only a paused one is resumed, so lifting the pause
    // on an idle channel does not start it.
    if (paused && g_mixer->playing(c->voice)) {
        g_mixer->stop(c->voice);
        c->paused = true;
    } else if (!paused && c->paused) {
        c->paused = false;
        g_mixer->play(c->voice, c->loop);
    }
    return 1;
}

Bool FSOUND_SetLoopMode(int number, unsigned mode) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    ChannelState* c = channel(number);
    if (!c) return 0;
    c->loop = (mode & kLoopNormal) != 0;
    g_mixer->set_looping(c->voice, c->loop);
    return 1;
}

Bool FSOUND_IsPlaying(int number) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    ChannelState* c = channel(number);
    // A paused channel counts as playing, although its voice is stopped in the mixer.
    return c && (c->paused || g_mixer->playing(c->voice)) ? 1 : 0;
}

Stream* FSOUND_Stream_OpenFile(const char*, unsigned, int) { return nullptr; }
Bool FSOUND_Stream_Close(Stream*) { return 0; }
int FSOUND_Stream_Play(int, Stream*) { return -1; }

Module* FMUSIC_LoadSong(const char* name) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    if (!g_mixer) return nullptr;
    std::vector<std::uint8_t> bytes;
    if (!modules::read_file(name, bytes)) return nullptr;
    auto sound = std::make_shared<DecodedSound>();
    std::string error;
    if (!decode_module(bytes.data(), bytes.size(), *sound, error)) return nullptr;
    // Asked for only after the decode has succeeded, so the failures above have no voice to give
    // back.
    const int voice = g_mixer->create_voice();
    if (voice < 0) return nullptr;
    auto data = std::make_unique<ModuleData>();
    data->voice = voice;
    // The channel count is fixed, so decode_module has to deliver two samples a frame. The pointer
    // is shared with the voice here, before it is moved into the song.
    g_mixer->set_samples(voice, sound->samples.data(), sound->frames, 2, sound);
    g_mixer->set_rate(voice, sound->rate);
    data->sound = std::move(sound);
    Module* handle = reinterpret_cast<Module*>(data.get());
    g_modules.emplace(handle, std::move(data));
    return handle;
}

Bool FMUSIC_PlaySong(Module* module) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    ModuleData* m = find(module);
    if (!m) return 0;
    // Songs start from the beginning each time, so FMUSIC_SetOrder has to follow this call to have
    // an effect.
    g_mixer->set_position(m->voice, 0);
    m->paused = false;
    g_mixer->play(m->voice, m->loop);
    return 1;
}

Bool FMUSIC_StopSong(Module* module) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    ModuleData* m = find(module);
    if (!m) return 0;
    g_mixer->stop(m->voice);
    m->paused = false;
    return 1;
}

Bool FMUSIC_SetLooping(Module* module, Bool looping) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    ModuleData* m = find(module);
    if (!m) return 0;
    // Only this one value turns looping on; any other, nonzero ones included, turns it off.
    m->loop = looping == kModuleLoop;
    g_mixer->set_looping(m->voice, m->loop);
    return 1;
}

Bool FMUSIC_SetOrder(Module* module, int order) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    ModuleData* m = find(module);
    if (!m || order < 0 || static_cast<std::size_t>(order) >= m->sound->order_frames.size()) return 0;
    // Orders are turned into the frame where they start; the voice goes on playing or stays
    // stopped as it was.
    g_mixer->set_position(m->voice, m->sound->order_frames[static_cast<std::size_t>(order)]);
    return 1;
}

Bool FMUSIC_SetPaused(Module* module, Bool paused) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    ModuleData* m = find(module);
    if (!m) return 0;
    // Works as for channels: the mark set here is what allows a later resume, which continues from
    // the kept position.
    if (paused && g_mixer->playing(m->voice)) {
        g_mixer->stop(m->voice);
        m->paused = true;
    } else if (!paused && m->paused) {
        m->paused = false;
        g_mixer->play(m->voice, m->loop);
    }
    return 1;
}

Bool FMUSIC_SetMasterVolume(Module* module, int volume) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    ModuleData* m = find(module);
    if (!m) return 0;
    const float gain = std::clamp(volume, 0, kFullVolume) / 100.0f;
    // Held by the voice alone. FMUSIC_PlaySong does not touch gains, so the setting lasts across
    // restarts.
    g_mixer->set_gains(m->voice, gain, gain);
    return 1;
}

Bool FMUSIC_IsPlaying(Module* module) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    ModuleData* m = find(module);
    return m && (m->paused || g_mixer->playing(m->voice)) ? 1 : 0;
}

}  // extern "C"

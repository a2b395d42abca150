// The process's sound output over an SDL audio device.
#include "platform/audio/output.h"

#include "platform/audio/mixer.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

namespace platform::audio {

namespace {

struct Output {
    std::mutex lock;
    int users = 0;
    bool silent = false;
    // Pulled by the caller's clock (advance_output) instead of a device.
    bool pulled = false;
    // Thousandths of a frame the last advance left over.
    std::uint64_t frame_rest = 0;
    SDL_AudioDeviceID device = 0;
    std::unique_ptr<Mixer> mixer;
    std::atomic<Mixer*> published{nullptr};
};

Output& output() {
    static Output instance;
    return instance;
}

std::atomic<std::uint32_t> g_system_volume{65535};

void SDLCALL pull(void* user, Uint8* stream, int bytes) {
    static_cast<Mixer*>(user)->render(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

void alsa_report_dropped(const char*, int, const char*, int, const char*, ...) {}

// The ALSA library writes every device it fails to open to stderr, and SDL tries several; when
// none opens, the fallback below says so once. Set in the process's one copy of the library,
// which SDL loads later, so the copy stays loaded.
void quiet_alsa_reports() {
    static const bool quieted = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        auto set_handler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
        return set_handler && set_handler(&alsa_report_dropped) == 0;
    }();
    (void)quieted;
}

SDL_AudioDeviceID open_output_device(SDL_AudioSpec& want) {
    SDL_AudioSpec have{};
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

}  // namespace

Mixer* open_output() {
    Output& o = output();
    std::lock_guard<std::mutex> guard(o.lock);
    if (o.users > 0) {
        ++o.users;
        return o.mixer.get();
    }
    auto mixer = std::make_unique<Mixer>(256);
    mixer->set_master_gain(static_cast<float>(g_system_volume.load()) / 65535.0f);
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;  // about 12 ms a pull
    want.callback = pull;
    want.userdata = mixer.get();
    if (o.pulled) {
        // No device, and so no audio thread: only advance_output moves the voices on. Not the
        // fallback of a machine without sound, which the log reports.
        o.silent = false;
        o.frame_rest = 0;
        o.mixer = std::move(mixer);
        o.published.store(o.mixer.get());
        o.users = 1;
        return o.mixer.get();
    }
    quiet_alsa_reports();
    SDL_AudioDeviceID device = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        device = open_output_device(want);
        if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    o.silent = false;
    if (device == 0) {
        // No sound card or server: SDL's dummy driver pulls the mixer as a device would, so
        // voices and music run on in silence.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            device = open_output_device(want);
            if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (device == 0) return nullptr;
        o.silent = true;
    }
    o.device = device;
    o.mixer = std::move(mixer);
    o.published.store(o.mixer.get());
    o.users = 1;
    SDL_PauseAudioDevice(device, 0);
    return o.mixer.get();
}

void close_output() {
    Output& o = output();
    std::unique_ptr<Mixer> mixer;
    {
        std::lock_guard<std::mutex> guard(o.lock);
        if (o.users <= 0 || --o.users > 0) return;
        o.published.store(nullptr);
        mixer = std::move(o.mixer);
        if (o.device == 0) return;       // a pulled output
        SDL_CloseAudioDevice(o.device);  // waits for a pull in progress
        o.device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Mixer* output_mixer() { return output().published.load(); }

bool output_is_silent() {
    Output& o = output();
    std::lock_guard<std::mutex> guard(o.lock);
    return o.users > 0 && o.silent;
}

void set_output_running(bool running) {
    Output& o = output();
    std::lock_guard<std::mutex> guard(o.lock);
    if (o.device != 0) SDL_PauseAudioDevice(o.device, running ? 0 : 1);
}

void set_output_pulled(bool pulled) {
    Output& o = output();
    std::lock_guard<std::mutex> guard(o.lock);
    o.pulled = pulled;
}

void advance_output(std::uint32_t milliseconds) {
    Output& o = output();
    std::lock_guard<std::mutex> guard(o.lock);
    if (!o.pulled || !o.mixer) return;
    const std::uint64_t thousandths = std::uint64_t(milliseconds) * kOutputRate + o.frame_rest;
    std::uint64_t frames = thousandths / 1000;
    o.frame_rest = thousandths % 1000;
    // What a device would have played; the samples themselves go nowhere.
    static std::int16_t samples[2 * 1024];
    while (frames > 0) {
        const int chunk = static_cast<int>(std::min<std::uint64_t>(frames, 1024));
        o.mixer->render(samples, chunk);
        frames -= std::uint64_t(chunk);
    }
}

std::uint32_t system_volume() { return g_system_volume.load(); }

void set_system_volume(std::uint32_t volume) {
    volume = std::min<std::uint32_t>(volume, 65535);
    g_system_volume.store(volume);
    if (Mixer* mixer = output_mixer()) mixer->set_master_gain(static_cast<float>(volume) / 65535.0f);
}

}  // namespace platform::audio

// Mixing voices into 44.1 kHz stereo beside a plain scalar mix, and decoding Ogg Vorbis and MPEG
// audio beside libvorbisfile and libmpg123 called directly.
#include "platform/audio/mixer.h"
#include "platform/audio/sound_decoders.h"
#include "sound_gen.h"

#include <benchmark/benchmark.h>
#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kChunk = 512;  // frames a device pull asks for

struct VoiceSetup {
    std::shared_ptr<std::vector<int16_t>> samples;  // stereo
    uint32_t rate;
    float left, right;
};

// Voices with their own volume, pan and pitch, one second of stereo sound each, looping.
std::vector<VoiceSetup> MakeVoices(int count) {
    std::vector<VoiceSetup> voices;
    for (int i = 0; i < count; ++i) {
        VoiceSetup v;
        v.samples = std::make_shared<std::vector<int16_t>>(sound_gen::Tone(200 + 37 * i, 1.0, 44100, 2, 0.3));
        v.rate = static_cast<uint32_t>(44100 * std::pow(2.0, ((i % 7) - 3 + 0.5) / 12.0));  // never exactly 1:1
        const float volume = 0.5f + 0.4f * (i % 5) / 4.0f;
        const float pan = ((i % 9) - 4) / 4.0f;
        v.left = volume * std::min(1.0f, 1.0f - pan);
        v.right = volume * std::min(1.0f, 1.0f + pan);
        voices.push_back(v);
    }
    return voices;
}

void BM_MixerMix(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto setups = MakeVoices(count);
    platform::audio::Mixer mixer(64);
    for (const VoiceSetup& s : setups) {
        const int voice = mixer.create_voice();
        mixer.set_samples(voice, s.samples->data(), static_cast<uint32_t>(s.samples->size() / 2), 2, s.samples);
        mixer.set_rate(voice, s.rate);
        mixer.set_gains(voice, s.left, s.right);
        mixer.play(voice, true);
    }
    std::vector<int16_t> out(2 * kChunk);
    for (auto _ : state) {
        mixer.render(out.data(), kChunk);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voice_samples_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kChunk * count, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixerMix)->Arg(8)->Arg(32);

// The peer: the same mix written plainly, a frame at a time over every voice in floating point.
void BM_ScalarMix(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto setups = MakeVoices(count);
    std::vector<double> positions(static_cast<size_t>(count), 0.0);
    std::vector<int16_t> out(2 * kChunk);
    for (auto _ : state) {
        for (int f = 0; f < kChunk; ++f) {
            float left = 0.0f, right = 0.0f;
            for (int v = 0; v < count; ++v) {
                const VoiceSetup& s = setups[static_cast<size_t>(v)];
                const size_t frames = s.samples->size() / 2;
                double& pos = positions[static_cast<size_t>(v)];
                const size_t i = static_cast<size_t>(pos);
                const size_t next = i + 1 < frames ? i + 1 : 0;
                const float frac = static_cast<float>(pos - static_cast<double>(i));
                const int16_t* d = s.samples->data();
                left += (d[2 * i] + (d[2 * next] - d[2 * i]) * frac) * s.left;
                right += (d[2 * i + 1] + (d[2 * next + 1] - d[2 * i + 1]) * frac) * s.right;
                pos += static_cast<double>(s.rate) / 44100.0;
                if (pos >= static_cast<double>(frames)) pos -= static_cast<double>(frames);
            }
            out[2 * f] = static_cast<int16_t>(std::clamp(left, -32768.0f, 32767.0f));
            out[2 * f + 1] = static_cast<int16_t>(std::clamp(right, -32768.0f, 32767.0f));
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voice_samples_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kChunk * count, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScalarMix)->Arg(8)->Arg(32);

const std::string& OggFile() {
    static const std::string file = sound_gen::OggVorbis(sound_gen::Tone(440, 10.0, 44100, 2, 0.5), 2, 44100);
    return file;
}

const std::string& MpegFile() {
    static const std::string file = sound_gen::MpegLayer1(1149, 2, false);  // about 10 s
    return file;
}

void BM_DecodeOgg(benchmark::State& state) {
    const std::string& file = OggFile();
    double seconds = 0;
    for (auto _ : state) {
        platform::audio::DecodedSound out;
        std::string error;
        if (!platform::audio::decode_vorbis(file.data(), file.size(), out, error)) state.SkipWithError(error.c_str());
        seconds += static_cast<double>(out.frames) / out.rate;
    }
    state.counters["sound_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeOgg)->Unit(benchmark::kMillisecond);

struct Memory {
    const char* data;
    size_t size;
    size_t pos;
};

void BM_VorbisfileAlone(benchmark::State& state) {
    const std::string& file = OggFile();
    ov_callbacks callbacks{};
    callbacks.read_func = [](void* buffer, size_t size, size_t count, void* source) -> size_t {
        auto* m = static_cast<Memory*>(source);
        const size_t n = std::min(count, (m->size - m->pos) / size);
        std::memcpy(buffer, m->data + m->pos, n * size);
        m->pos += n * size;
        return n;
    };
    double seconds = 0;
    std::vector<char> pcm(10 * 44100 * 4 + 65536);
    for (auto _ : state) {
        Memory memory{file.data(), file.size(), 0};
        OggVorbis_File vf;
        if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) < 0) state.SkipWithError("ov_open");
        size_t filled = 0;
        int section = 0;
        long got;
        while ((got = ov_read(&vf, pcm.data() + filled, 4096, 0, 2, 1, &section)) > 0) {
            filled += static_cast<size_t>(got);
            if (filled + 4096 > pcm.size()) break;
        }
        seconds += static_cast<double>(filled) / (44100 * 4);
        ov_clear(&vf);
    }
    state.counters["sound_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VorbisfileAlone)->Unit(benchmark::kMillisecond);

void BM_DecodeMpeg(benchmark::State& state) {
    const std::string& file = MpegFile();
    double seconds = 0;
    for (auto _ : state) {
        platform::audio::DecodedSound out;
        std::string error;
        if (!platform::audio::decode_mpeg(file.data(), file.size(), out, error)) state.SkipWithError(error.c_str());
        seconds += static_cast<double>(out.frames) / out.rate;
    }
    state.counters["sound_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeMpeg)->Unit(benchmark::kMillisecond);

void BM_Mpg123Alone(benchmark::State& state) {
    const std::string& file = MpegFile();
    mpg123_init();
    double seconds = 0;
    std::vector<unsigned char> pcm(1149 * 384 * 4 + 65536);
    for (auto _ : state) {
        mpg123_handle* h = mpg123_new(nullptr, nullptr);
        mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        mpg123_format_none(h);
        mpg123_format(h, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
        mpg123_open_feed(h);
        mpg123_feed(h, reinterpret_cast<const unsigned char*>(file.data()), file.size());
        size_t filled = 0;
        for (;;) {
            size_t done = 0;
            const int r = mpg123_read(h, pcm.data() + filled, 9216, &done);
            filled += done;
            if ((r != MPG123_OK && r != MPG123_NEW_FORMAT) || filled + 9216 > pcm.size()) break;
        }
        seconds += static_cast<double>(filled) / (44100 * 4);
        mpg123_delete(h);
    }
    state.counters["sound_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Mpg123Alone)->Unit(benchmark::kMillisecond);

}  // namespace

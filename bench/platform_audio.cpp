// Mixing pitched voices into 44.1 kHz stereo beside the plain integer mixing loop (the same samples,
// checked by a checksum), and decoding Ogg Vorbis and MPEG audio beside libvorbisfile and libmpg123
// called directly.
#include "platform/audio/mixer.h"
#include "platform/audio/sound_decoders.h"
#include "sound_gen.h"

#include "beside_peer.h"

#include <benchmark/benchmark.h>
#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Times the mixer and the sound decoders against plainer routes to the same output. MakeVoices
// builds the setups that both mixing sides share. Checked renders them through voices of its own
// and stops the run if the samples disagree; the timed loop then gets new voices, so the check
// leaves no moved positions behind. The decoding benchmarks share one generated file per format
// and count seconds of sound decoded per second. The benchmarks named Beside time both sides
// within one run, and the MPEG one compares the samples afterwards.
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
        // The added half keeps the exponent off zero: it runs from -2.5 to 3.5 semitones. For i =
        // 3 it is 0.5, a factor of about 1.0293 and a rate of 45392, so no voice can be copied
        // frame for frame.
        v.rate = static_cast<uint32_t>(44100 * std::pow(2.0, ((i % 7) - 3 + 0.5) / 12.0));  // never exactly 1:1
        const float volume = 0.5f + 0.4f * (i % 5) / 4.0f;
        const float pan = ((i % 9) - 4) / 4.0f;
        // Pan lowers the far side and leaves the near one at full volume. Voice 0 has volume 0.5
        // and pan -1, giving left 0.5 and right 0; voice 4 has volume 0.9 and pan 0, giving 0.9 on
        // both.
        v.left = volume * std::min(1.0f, 1.0f - pan);
        v.right = volume * std::min(1.0f, 1.0f + pan);
        voices.push_back(v);
    }
    return voices;
}

// The mixer playing the voices.
struct MixerVoices {
    platform::audio::Mixer mixer{64};
    explicit MixerVoices(const std::vector<VoiceSetup>& setups) {
        for (const VoiceSetup& s : setups) {
            const int voice = mixer.create_voice();
            // The vector counts single 16-bit values, so half its size is the length in stereo
            // frames.
            mixer.set_samples(voice, s.samples->data(), static_cast<uint32_t>(s.samples->size() / 2), 2, s.samples);
            mixer.set_rate(voice, s.rate);
            mixer.set_gains(voice, s.left, s.right);
            mixer.play(voice, true);
        }
    }
};

// The peer: the plain integer mixing loop, a voice at a time over the chunk into 32-bit sums: 16.16
// positions in 32 bits (a second of sound is below 65536 frames), 16-bit samples, interpolation by
// 15 bits of the fraction, volume and pan as integer gains per side (Q15), saturation at the end.
struct ScalarVoices {
    struct Voice {
        // Borrowed from the VoiceSetup, interleaved left and right: the setups must outlive the
        // ScalarVoices made from them.
        const int16_t* samples;
        uint32_t frames;
        uint32_t pos = 0;  // 16.16
        uint32_t step;     // 16.16
        int32_t left, right;
    };
    std::vector<Voice> voices;
    std::vector<int32_t> sums = std::vector<int32_t>(2 * kChunk);

    explicit ScalarVoices(const std::vector<VoiceSetup>& setups) {
        for (const VoiceSetup& s : setups) {
            const auto gain = [](float g) { return static_cast<int32_t>(std::lround(g * 32768.0f)); };
            // The step is source frames per output frame in 16.16: a rate of 45392 gives 67456,
            // about 1.0293 frames. The shift is done in 64 bits because a rate of 65536 or more
            // would overflow 32.
            voices.push_back({s.samples->data(), static_cast<uint32_t>(s.samples->size() / 2), 0,
                              static_cast<uint32_t>((uint64_t{s.rate} << 16) / 44100), gain(s.left), gain(s.right)});
        }
    }

    void Render(int16_t* out) {
        std::fill(sums.begin(), sums.end(), 0);
        for (Voice& v : voices) {
            const uint32_t end = v.frames << 16;
            int32_t* acc = sums.data();
            for (int f = 0; f < kChunk; ++f) {
                const uint32_t i = v.pos >> 16;
                // The last frame interpolates towards the first, so the loop has no jump at its
                // seam.
                const uint32_t next = i + 1 < v.frames ? i + 1 : 0;
                // Dropping the lowest bit of the fraction keeps the products below within int32_t:
                // the widest difference, 65535, times 32767 is just under 2^31, while 16 bits
                // would overflow. Position 0x18000 gives frame 1 and 16384, which is halfway.
                const int32_t frac = static_cast<int32_t>((v.pos >> 1) & 0x7FFF);
                const int16_t* a = v.samples + 2 * i;
                const int16_t* b = v.samples + 2 * next;
                const int32_t l = a[0] + (((b[0] - a[0]) * frac) >> 15);
                const int32_t r = a[1] + (((b[1] - a[1]) * frac) >> 15);
                // The shift rounds negative products down, not towards zero. A division here would
                // change samples by one and break the match with the mixer's checksum.
                acc[2 * f] += (l * v.left) >> 15;
                acc[2 * f + 1] += (r * v.right) >> 15;
                v.pos += v.step;
                // One subtraction is enough while a step is shorter than the sound, and it keeps
                // the fraction, so the pitch does not drift at the loop. For 44100 frames end is
                // 2890137600, which leaves room in 32 bits for the step added before this test.
                if (v.pos >= end) v.pos -= end;
            }
        }
        // Clipping waits until all voices are in: 40000 followed by -20000 must give 20000, where
        // clipping after the first would give 12767.
        for (int k = 0; k < 2 * kChunk; ++k) out[k] = static_cast<int16_t>(std::clamp(sums[size_t(k)], -32768, 32767));
    }
};

// Both sides render the first chunks from the start; a checksum of the samples each gave, which
// must agree (they do the same sums).
template <class Render>
uint64_t FirstChunksChecksum(Render&& render) {
    std::vector<int16_t> out(2 * kChunk);
    uint64_t sum = 1469598103934665603ull;
    // 200 chunks are 102400 frames, about 2.3 seconds, so even the slowest voices pass their loop
    // seam twice and the wrap is checked too.
    for (int chunk = 0; chunk < 200; ++chunk) {
        render(out.data());
        // The multiplication makes the order of samples count, not just their values. The unsigned
        // cast stops a negative sample from spreading its sign over the upper 48 bits.
        for (int16_t sample : out) sum = (sum ^ static_cast<uint16_t>(sample)) * 1099511628211ull;
    }
    return sum;
}

uint64_t MixerChecksum(const std::vector<VoiceSetup>& setups) {
    MixerVoices voices(setups);
    return FirstChunksChecksum([&](int16_t* out) { voices.mixer.render(out, kChunk); });
}

uint64_t ScalarChecksum(const std::vector<VoiceSetup>& setups) {
    ScalarVoices voices(setups);
    return FirstChunksChecksum([&](int16_t* out) { voices.Render(out); });
}

void Checked(benchmark::State& state, const std::vector<VoiceSetup>& setups, uint64_t mine) {
    // Both sides are rendered anew here, so the caller's own side runs twice and a result that
    // varies from run to run is caught as well. After SkipWithError a state loop runs no
    // iterations.
    if (mine != ScalarChecksum(setups) || mine != MixerChecksum(setups))
        state.SkipWithError("the mixer and the scalar loop gave different samples");
    // The last six digits fit a double exactly, which a full 64-bit checksum would not.
    state.counters["checksum"] = static_cast<double>(mine % 1000000);
}

void BM_MixerMix(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto setups = MakeVoices(count);
    Checked(state, setups, MixerChecksum(setups));
    MixerVoices voices(setups);
    std::vector<int16_t> out(2 * kChunk);
    for (auto _ : state) {
        voices.mixer.render(out.data(), kChunk);
        benchmark::DoNotOptimize(out.data());
    }
    // One unit is one stereo frame of one voice: 8 voices make 4096 per chunk. This keeps the
    // figures for different voice counts comparable.
    state.counters["voice_samples_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kChunk * count, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixerMix)->Arg(8)->Arg(32);

void BM_ScalarMix(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto setups = MakeVoices(count);
    Checked(state, setups, ScalarChecksum(setups));
    ScalarVoices voices(setups);
    std::vector<int16_t> out(2 * kChunk);
    for (auto _ : state) {
        voices.Render(out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voice_samples_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kChunk * count, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScalarMix)->Arg(8)->Arg(32);

// The two mixing loops in turn, sixteen chunks each an iteration: "vs_scalar" is the ratio of
// their times measured side by side.
void BM_MixBesideScalar(benchmark::State& state) {
    const auto setups = MakeVoices(static_cast<int>(state.range(0)));
    Checked(state, setups, MixerChecksum(setups));
    MixerVoices mixer(setups);
    ScalarVoices scalar(setups);
    std::vector<int16_t> out(2 * kChunk);
    beside_peer::Time(
        state, "vs_scalar",
        [&] {
            for (int k = 0; k < 16; ++k) mixer.mixer.render(out.data(), kChunk);
        },
        [&] {
            for (int k = 0; k < 16; ++k) scalar.Render(out.data());
        });
}
// With manual time the library takes the durations reported through the state instead of its own
// clock around the loop.
BENCHMARK(BM_MixBesideScalar)->Arg(8)->Arg(32)->UseManualTime();

const std::string& OggFile() {
    // Built on the first call and kept, so encoding stays outside the timed loops and both Vorbis
    // benchmarks read the same bytes.
    static const std::string file = sound_gen::OggVorbis(sound_gen::Tone(440, 10.0, 44100, 2, 0.5), 2, 44100);
    return file;
}

const std::string& MpegFile() {
    // 1149 frames of 384 samples are 441216 samples, 10.005 seconds at 44100 Hz.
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

// A read cursor over borrowed bytes; pos never passes size.
struct Memory {
    const char* data;
    size_t size;
    size_t pos;
};

void BM_VorbisfileAlone(benchmark::State& state) {
    const std::string& file = OggFile();
    // The callbacks left null matter: without a seek function vorbisfile reads the source as a
    // plain stream, and without a close function ov_clear leaves the Memory alone.
    ov_callbacks callbacks{};
    callbacks.read_func = [](void* buffer, size_t size, size_t count, void* source) -> size_t {
        auto* m = static_cast<Memory*>(source);
        // Follows fread: whole items only, and 0 at the end of the data, which vorbisfile takes as
        // end of file.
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
        // Asks for little-endian signed 16-bit samples. A call may return fewer bytes than
        // requested, hence the running offset; 0 at the end or a negative error code ends the
        // loop.
        while ((got = ov_read(&vf, pcm.data() + filled, 4096, 0, 2, 1, &section)) > 0) {
            filled += static_cast<size_t>(got);
            // Keeps room for a full read before the next call.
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
        // Clearing the accepted formats first leaves the one set next as the only output, which
        // the 4 bytes per frame used below rely on.
        mpg123_format_none(h);
        mpg123_format(h, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
        mpg123_open_feed(h);
        mpg123_feed(h, reinterpret_cast<const unsigned char*>(file.data()), file.size());
        size_t filled = 0;
        for (;;) {
            size_t done = 0;
            const int r = mpg123_read(h, pcm.data() + filled, 9216, &done);
            // Counted before the result is tested, because the call that reports the end of the
            // input can still deliver bytes. MPG123_NEW_FORMAT is a notice rather than a failure,
            // so reading goes on after it.
            filled += done;
            if ((r != MPG123_OK && r != MPG123_NEW_FORMAT) || filled + 9216 > pcm.size()) break;
        }
        seconds += static_cast<double>(filled) / (44100 * 4);
        mpg123_delete(h);
    }
    state.counters["sound_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Mpg123Alone)->Unit(benchmark::kMillisecond);

// The decoder's own figure and libmpg123's read loop into a buffer made once, in turn each
// iteration: "vs_mpg123" is the ratio of their times; both must give the same samples.
size_t Mpg123Decode(const std::string& file, std::vector<unsigned char>& pcm) {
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
    mpg123_delete(h);
    return filled;
}

void BM_DecodeMpegBesideMpg123(benchmark::State& state) {
    const std::string& file = MpegFile();
    mpg123_init();
    std::vector<unsigned char> pcm(1149 * 384 * 4 + 65536);
    platform::audio::DecodedSound out;
    std::string error;
    size_t theirs = 0;
    beside_peer::Time(
        state, "vs_mpg123",
        [&] {
            if (!platform::audio::decode_mpeg(file.data(), file.size(), out, error)) state.SkipWithError(error.c_str());
        },
        [&] { theirs = Mpg123Decode(file, pcm); });
    // Compares the output of the last pass on each side. Doubling turns 16-bit samples into bytes,
    // and testing the lengths first keeps memcmp inside both buffers.
    if (out.samples.size() * 2 != theirs || std::memcmp(out.samples.data(), pcm.data(), theirs) != 0)
        state.SkipWithError("the decoder and libmpg123 gave different samples");
}
BENCHMARK(BM_DecodeMpegBesideMpg123)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

// Sound loading: the order of file types, the decoded-sound cache and its invalidation, the WAVE
// and Sun audio readers, and damaged files.
#include "framework/sound/dsound_manager.h"

#include "framework/services/pak_writer.h"
#include "framework/sound/dsound_instance.h"
#include "platform/audio/sound_buffer.h"
#include "platform/os/file_system.h"
#include "sound_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>
#include <iterator>

namespace Brio {
namespace {

using SoundLoaderTest = SoundFixture;
namespace fs = std::filesystem;

// Drives sound loading in a scratch folder: a test writes a small source file, loads it by name
// without an extension, then looks at the resulting buffer or at the cache file on disk. The
// helpers build WAVE files byte by byte, so a case can spoil one field and keep the rest valid.
// The cache tests depend on their order: one load fills the cache, then the source, its time or
// the cached file changes, and the next load shows which of them was used.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void SetTime(const std::string& path, int64_t seconds) {
    // Sets access and modification time alike, with no nanoseconds, so the time converts to ticks
    // without a fraction.
    const timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Low byte first: Le(300, 2) gives 2C 01.
std::string Le(uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
    return out;
}

// A RIFF WAVE file from raw chunks.
std::string Riff(const std::string& chunks) { return "RIFF" + Le(chunks.size() + 4, 4) + "WAVE" + chunks; }
// The size counts the body alone, and no pad byte follows an odd one.
std::string Chunk(const std::string& id, const std::string& body) { return id + Le(body.size(), 4) + body; }
std::string Fmt(int tag, int channels, uint32_t rate, int bits) {
    // Bytes in one frame: stereo at 16 bits gives 4, and so 88200 bytes a second at 22050 Hz.
    const int align = channels * bits / 8;
    return Chunk("fmt ", Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) + Le(align, 2) + Le(bits, 2));
}

platform::audio::WaveFormat FormatOf(DSoundManager& manager, int id) {
    // The sound must be loaded already, as the instance is used unchecked. The format is copied
    // out before the instance is released.
    SoundInstance* instance = manager.GetSoundInstance(id);
    platform::audio::WaveFormat format;
    static_cast<DSoundInstance*>(instance)->GetBuffer()->GetFormat(&format);
    instance->Release();
    return format;
}

TEST_F(SoundLoaderTest, AWaveFileBesideAnOggWinsAndIsNotCached) {
    WriteTone("x.wav", 0.1, 11025);
    temp_.put("x.ogg", sound_gen::OggVorbis(sound_gen::Tone(440, 0.1, 22050, 1, 0.5), 1, 22050));
    EXPECT_TRUE(manager_->LoadSound(7, "x"));
    // The two files differ in rate, so 11025 shows that the WAVE file was the one loaded.
    EXPECT_EQ(FormatOf(*manager_, 7).samples_per_sec, 11025u);
    EXPECT_FALSE(fs::exists(manager_->CachePathOf("x")));
}

TEST_F(SoundLoaderTest, AnOggIsDecodedOnceIntoTheCache) {
    const std::string ogg =
        temp_.put("sounds/click.ogg", sound_gen::OggVorbis(sound_gen::Tone(440, 0.2, 22050, 2, 0.5), 2, 22050));
    // The cache stores the source's time, so the test fixes it to a known value before the first
    // load.
    SetTime(ogg, 1600000000);
    ASSERT_TRUE(manager_->LoadSound(3, "sounds\\click"));
    EXPECT_NEAR(manager_->GetSoundLength(3), 0.2, 0.001);
    const std::string cache = manager_->CachePathOf("sounds\\click");
    EXPECT_EQ(cache, temp_.at("user/cached/sounds/click.wav"));
    const std::string bytes = ReadFile(cache);
    const std::string source = "sounds\\click.ogg";
    // Offsets in the cache file: the header and format take 36 bytes, the "dep " chunk header 8
    // and the name length 2, so the name starts at 46. After it come the time (8), the "xor "
    // chunk (9) and the "data" header (8), which puts the samples at 71 plus the length of the
    // name.
    ASSERT_GT(bytes.size(), 71 + source.size());
    EXPECT_EQ(bytes.substr(36, 4), "dep ");
    // The chunk body is the name plus 10 bytes: 2 for its length and 8 for the time.
    EXPECT_EQ(bytes.substr(40, 4), Le(source.size() + 10, 4));
    EXPECT_EQ(bytes.substr(46, source.size()), source);
    const int64_t ticks = platform::os::unix_to_ticks(1600000000);
    EXPECT_EQ(bytes.substr(46 + source.size(), 8), Le(static_cast<uint64_t>(ticks), 8));
    EXPECT_EQ(bytes.substr(54 + source.size(), 9),
              "xor " + Le(1, 4) + std::string(1, static_cast<char>(DSoundManager::kCacheKey)));
    EXPECT_EQ(bytes.substr(63 + source.size(), 4), "data");
    // 0.2 s at 22050 Hz is 4410 frames of 4 bytes, 17640 in all.
    EXPECT_EQ(bytes.size(), 71 + source.size() + 0.2 * 22050 * 4);

    // The next load reads the cache: the source may even be unreadable, as long as its time stands.
    temp_.put("sounds/click.ogg", "not an ogg any more");
    // Rewriting the file gave it a new time. Without setting the old one back, the cache would
    // count as stale and the unreadable source would be decoded.
    SetTime(ogg, 1600000000);
    ASSERT_TRUE(manager_->LoadSound(4, "sounds/click"));
    EXPECT_EQ(FormatOf(*manager_, 4).channels, 2);

    // A touched source makes the cache stale: decoded again (and here that fails).
    SetTime(ogg, 1700000000);
    EXPECT_FALSE(manager_->LoadSound(5, "sounds\\click"));
}

TEST_F(SoundLoaderTest, ADamagedOrStaleCacheIsDecodedAgain) {
    const std::string ogg =
        temp_.put("boom.ogg", sound_gen::OggVorbis(sound_gen::Tone(220, 0.1, 22050, 1, 0.5), 1, 22050));
    ASSERT_TRUE(manager_->LoadSound(1, "boom"));
    const std::string cache = manager_->CachePathOf("boom");
    const std::string good = ReadFile(cache);

    temp_.put("user/cached/boom.wav", good.substr(0, good.size() / 2));  // data cut short
    // The source is still there, so a cache cut in half costs one more decoding, not the sound.
    ASSERT_TRUE(manager_->LoadSound(1, "boom"));
    EXPECT_EQ(ReadFile(cache), good);  // rewritten whole

    // A "dep " name over 255 bytes: only 255 are read, so the time comes from the wrong bytes.
    const std::string long_name(300, 'n');
    std::string stale = Riff(Fmt(1, 1, 22050, 16) + Chunk("dep ", Le(300, 2) + long_name + Le(0, 8)) +
                             Chunk("data", std::string(100, '\0')));
    temp_.put("user/cached/boom.wav", stale);
    // With the source gone, only the cache could make the load succeed, so a failure proves that
    // it was rejected.
    fs::remove(ogg);
    EXPECT_FALSE(manager_->LoadSound(1, "boom"));
}

TEST_F(SoundLoaderTest, AnArchivedSourceIsCheckedByItsEntryTime) {
    const std::string ogg = sound_gen::OggVorbis(sound_gen::Tone(440, 0.1, 22050, 1, 0.5), 1, 22050);
    // Replaces the mounted archive with one holding a single entry. The old interface is deleted
    // before the archive file is rewritten. An assertion that fails in here leaves only this
    // lambda, not the test.
    auto mount = [&](int64_t seconds, const std::string& bytes) {
        std::vector<pak_writer::Entry> entries(1);
        entries[0].name = "snd/a.ogg";
        entries[0].bytes = bytes;
        entries[0].file_time = platform::os::unix_to_ticks(seconds);
        std::string error;
        delete GetPakInterface();
        ASSERT_TRUE(pak_writer::WriteArchive(temp_.at("main.pak"), entries, error)) << error;
        auto* pak = new PakInterface;
        ASSERT_TRUE(pak->AddArchive(temp_.at("main.pak")));
    };
    mount(1500000000, ogg);
    ASSERT_TRUE(manager_->LoadSound(2, "snd\\a"));
    // Looks for the entry's time as it is stored in the cache, in ticks and low byte first.
    EXPECT_NE(ReadFile(manager_->CachePathOf("snd\\a"))
                  .find(Le(static_cast<uint64_t>(platform::os::unix_to_ticks(1500000000)), 8)),
              std::string::npos);
    mount(1500000000, "garbage");
    EXPECT_TRUE(manager_->LoadSound(2, "snd\\a"));  // same entry time: the cache serves
    mount(1500000100, "garbage");
    EXPECT_FALSE(manager_->LoadSound(2, "snd\\a"));  // a changed entry makes it stale
    // No further mount follows to delete the last interface, so it is done here.
    delete GetPakInterface();
}

TEST_F(SoundLoaderTest, CachePathsStayInsideTheCacheFolder) {
    // An empty path means that the name gets no cache file. Rooted names, drive letters and names
    // that climb out of the folder are refused, and so is the two-letter "ab".
    for (const char* name : {"ab", "\\x\\y", "/x/y", "c:\\x", "..\\..\\escape", "a/../../escape"}) {
        EXPECT_EQ(manager_->CachePathOf(name), "") << name;
    }
    // The ".." cancels "a" and never leaves the folder, so this name is accepted and resolves to
    // b.wav.
    EXPECT_EQ(manager_->CachePathOf("a\\..\\b"), temp_.at("user/cached/b.wav"));
    temp_.put("up.ogg", sound_gen::OggVorbis(sound_gen::Tone(440, 0.1, 22050, 1, 0.5), 1, 22050));
    fs::create_directories(temp_.at("data"));
    ASSERT_EQ(chdir(temp_.at("data").c_str()), 0);
    manager_->LoadSound(1, "..\\up");  // may play, but leaves no file outside the cache
    EXPECT_FALSE(fs::exists(temp_.at("user/up.wav")));
    EXPECT_FALSE(fs::exists(temp_.at("up.wav")));
}

TEST_F(SoundLoaderTest, WaveReaderLayouts) {
    // The data chunk comes before the format chunk, so the sound gets the default of mono, 22050
    // Hz and 16 bits, not the stereo 44100 Hz that follows.
    temp_.put("late.wav", Riff(Chunk("data", std::string(40, '\1')) + Fmt(1, 2, 44100, 8)));
    ASSERT_TRUE(manager_->LoadSound(1, "late"));
    const auto format = FormatOf(*manager_, 1);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.samples_per_sec, 22050u);
    EXPECT_EQ(format.bits_per_sample, 16);
    // Odd chunks carry no pad byte; unknown chunks are skipped.
    temp_.put("odd.wav", Riff(Chunk("LIST", "abc") + Fmt(1, 1, 8000, 8) + Chunk("data", std::string(9, '\x80'))));
    ASSERT_TRUE(manager_->LoadSound(2, "odd"));
    // Nine one-byte samples at 8000 Hz last 0.001125 s. Assuming a pad byte after the 3-byte LIST
    // body would misplace the chunks after it.
    EXPECT_NEAR(manager_->GetSoundLength(2), 9.0 / 8000, 1e-6);
}

TEST_F(SoundLoaderTest, DamagedWaveFilesAreRefused) {
    const std::string data = Chunk("data", std::string(100, '\0'));
    // Each row breaks one thing. The two sizes past the end are close to the top of the signed and
    // unsigned 32-bit ranges, where adding them to a file position could wrap and seem to fit.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated header", Riff(Fmt(1, 1, 22050, 16)).substr(0, 20)},
        {"floating point", Riff(Fmt(3, 1, 22050, 32) + data)},
        {"zero channels", Riff(Fmt(1, 0, 22050, 16) + data)},
        {"six channels", Riff(Fmt(1, 6, 22050, 16) + data)},
        {"absurd rate", Riff(Fmt(1, 1, 4000000000u, 16) + data)},
        {"zero rate", Riff(Fmt(1, 1, 0, 16) + data)},
        {"12-bit", Riff(Fmt(1, 1, 22050, 12) + data)},
        {"data past the end", Riff(Fmt(1, 1, 22050, 16) + "data" + Le(0x7FFFFFF0, 4) + std::string(10, '\0'))},
        {"chunk past the end", Riff(Chunk("junk", "").substr(0, 4) + Le(0xFFFFFFF0u, 4) + data)},
        {"short format chunk", Riff(Chunk("fmt ", Le(1, 2) + Le(1, 2)) + data)},
        {"no data", Riff(Fmt(1, 1, 22050, 16))},
        {"tiny data", Riff(Fmt(1, 1, 22050, 16) + Chunk("data", "\1\2"))},
    };
    int id = 1;
    for (const auto& [what, bytes] : cases) {
        temp_.put("bad.wav", bytes);
        EXPECT_FALSE(manager_->LoadSound(id, "bad")) << what;
        EXPECT_EQ(manager_->GetSoundLength(id), 0.0f) << what;
        // A refused file must leave no entry behind. Every row reuses the same id, so a leftover
        // would show at once.
        EXPECT_EQ(manager_->GetNumSounds(), 0) << what;
    }
}

TEST_F(SoundLoaderTest, SunAudio) {
    // The length 5 is given explicitly because the last sample is a zero byte, and the string
    // would otherwise end before it.
    temp_.put("mulaw.au", sound_gen::SunAudio(std::string("\xFF\xF0\x7F\x70\x00", 5), 1, 8000, 1));
    ASSERT_TRUE(manager_->LoadSound(1, "mulaw"));
    SoundInstance* instance = manager_->GetSoundInstance(1);
    platform::audio::SoundBuffer* buffer = static_cast<DSoundInstance*>(instance)->GetBuffer();
    void* data = nullptr;
    uint32_t length = 0;
    // Ten bytes are the five samples at 16 bits each. A set top bit in the code means a positive
    // value: F0 gives 120 and 70 gives -120.
    ASSERT_EQ(buffer->Lock(0, 10, &data, &length), platform::audio::kSoundOk);
    const auto* samples = static_cast<const int16_t*>(data);
    EXPECT_EQ(samples[0], 0);
    EXPECT_EQ(samples[1], 120);
    EXPECT_EQ(samples[2], 0);
    EXPECT_EQ(samples[3], -120);
    EXPECT_EQ(samples[4], -7904 * 4);  // the loudest code, continuing its segment
    buffer->Unlock(data, length);
    EXPECT_TRUE(fs::exists(manager_->CachePathOf("mulaw")));  // decoded sounds are cached

    // 8-bit linear samples are signed; the buffer plays unsigned ones.
    temp_.put("linear.au", sound_gen::SunAudio(std::string("\x00\x7F\x80", 3) + std::string(5, '\0'), 2, 8000, 1));
    ASSERT_TRUE(manager_->LoadSound(2, "linear"));
    instance = manager_->GetSoundInstance(2);
    buffer = static_cast<DSoundInstance*>(instance)->GetBuffer();
    ASSERT_EQ(buffer->Lock(0, 3, &data, &length), platform::audio::kSoundOk);
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Signed to unsigned adds 128: 0 becomes 80, 7F becomes FF and 80 becomes 0.
    EXPECT_EQ(bytes[0], 0x80);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 0x00);
    buffer->Unlock(data, length);

    // In the second row the header still declares 100 bytes of samples while the file is cut to 27
    // bytes in total.
    const std::pair<const char*, std::string> bad[] = {
        {"wrong magic", ".snx" + std::string(30, '\0')},
        {"size past the end", sound_gen::SunAudio(std::string(100, 'x'), 1, 8000, 1).substr(0, 27)},
        {"encoding 3", sound_gen::SunAudio("abcd", 3, 8000, 1)},
        {"zero channels", sound_gen::SunAudio("abcd", 1, 8000, 0)},
        {"absurd rate", sound_gen::SunAudio("abcd", 1, 0xFFFFFF00u, 1)},
    };
    for (const auto& [what, file] : bad) {
        temp_.put("bad.au", file);
        EXPECT_FALSE(manager_->LoadSound(3, "bad")) << what;
    }
}

TEST_F(SoundLoaderTest, BrokenOggAndMp3StreamsAreRefused) {
    const std::string ogg = sound_gen::OggVorbis(sound_gen::Tone(440, 0.3, 22050, 1, 0.5), 1, 22050);
    // The stream cut in the middle starts out valid, so the loader must drop what it has decoded
    // so far instead of keeping a shortened sound.
    const std::pair<const char*, std::string> cases[] = {
        {"header only", ogg.substr(0, 100)},
        {"cut in the middle", ogg.substr(0, ogg.size() / 2)},
        {"noise", std::string(5000, '\x3C')},
    };
    for (const auto& [what, bytes] : cases) {
        temp_.put("broken.ogg", bytes);
        EXPECT_FALSE(manager_->LoadSound(1, "broken")) << what;
        EXPECT_EQ(manager_->GetNumSounds(), 0) << what;
    }
}

TEST_F(SoundLoaderTest, Mp3ThroughTheFmodModule) {
    // Destroys the old manager first. Assigning alone would construct the new one while the old
    // one still exists.
    manager_.reset();
    manager_ = std::make_unique<DSoundManager>(Window(), true);
    platform::audio::set_output_running(false);
    ASSERT_TRUE(manager_->UsesFmod());
    temp_.put("mpeg.mp3", sound_gen::MpegLayer1(20, 2, true));
    ASSERT_TRUE(manager_->LoadSound(1, "mpeg"));
    // 20 frames of 384 samples at 44100 Hz, about 0.174 s.
    EXPECT_NEAR(manager_->GetSoundLength(1), 20 * 384 / 44100.0, 1e-4);
    EXPECT_TRUE(fs::exists(manager_->CachePathOf("mpeg")));
    temp_.put("n.mp3", std::string(3000, '\x11'));
    EXPECT_FALSE(manager_->LoadSound(2, "n"));
}

}  // namespace
}  // namespace Brio

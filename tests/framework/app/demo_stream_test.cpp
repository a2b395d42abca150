// The demo's event stream and file: gap fillers, mouse encodings, the file's fields and crafted files.
#include "framework/app/demo_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Brio::DemoStream;

// Reads the header fields back as raw bits.
struct RawHeader {
    // delta counts the updates since the event before, 0 to 15 in its four bits; mouse decides how
    // wide kind is.
    uint32_t delta, mouse, kind;
};

// Takes 6 bits for a mouse event (4 + 1 + 1) and 10 for any other (4 + 1 + 5). Reading moves the
// buffer on, so the caller must consume an event's payload before asking for the next header.
RawHeader raw_header(Brio::Buffer& buffer) {
    RawHeader h{};
    h.delta = buffer.GetBits(4, false);
    h.mouse = buffer.GetBits(1, false);
    h.kind = buffer.GetBits(h.mouse ? 1 : 5, false);
    return h;
}

// Other tests depend on this exact content: the crafted-file offsets count the five characters of
// "1.0.2" and the lengths of both marker names.
std::vector<uint8_t> sample_file(const std::string& version = "1.0.2") {
    DemoStream rec;
    rec.RecordCommand(0, Brio::kDemoScreenMode);
    rec.PutByte(1);
    rec.PutByte(60);
    rec.RecordCommand(5, Brio::kDemoKeyDown);
    rec.PutByte(0x41);
    // A marker may lie beyond the run's length: 40 is accepted although the run has only 9
    // updates.
    rec.demoMarkers = {{"start", 3}, {"boss", 40}};
    return rec.DemoFileBytes(0xDEADBEEF, version, 9);
}

// Four bits hold a gap of at most 15, so 31 is written as 15 + 15 + 1, the first two on events
// that do nothing.
TEST(DemoStream, ThirtyOneIdleUpdatesGiveTwoFillersAndADeltaOfOne) {
    DemoStream rec;
    rec.RecordCommand(31, Brio::kDemoKeyDown);
    rec.PutByte(0x20);
    Brio::Buffer& b = rec.demoBuffer;
    for (int i = 0; i < 2; ++i) {
        RawHeader filler = raw_header(b);
        EXPECT_EQ(filler.delta, 15u);
        EXPECT_EQ(filler.mouse, 0u);
        EXPECT_EQ(filler.kind, uint32_t(Brio::kDemoNothing));
    }
    RawHeader key = raw_header(b);
    EXPECT_EQ(key.delta, 1u);
    EXPECT_EQ(key.kind, uint32_t(Brio::kDemoKeyDown));
    EXPECT_EQ(b.GetByte(), 0x20);

    // Played back, the key is due at update 31 and not before.
    DemoStream play;
    play.demoBuffer = rec.demoBuffer;
    // The copied buffer brings along the read position left by the checks above, so it has to go
    // back to the start.
    play.RewindDemo();
    int32_t update = 0;
    for (; update < 40; ++update) {
        // Fillers that are due are used up by asking for the next event, until a real one is
        // loaded or nothing is due yet. The bound of 40 ends the search if the key never comes.
        while (play.ReadEventHeader(update, false) && play.demoEventCode == Brio::kDemoNothing)
            play.demoNeedsEvent = true;
        if (!play.demoNeedsEvent && play.demoLastEventUpdate == update) break;
    }
    EXPECT_EQ(update, 31);
    EXPECT_TRUE(play.TakeCommand(31, Brio::kDemoKeyDown));
}

// Both axes must stay below 32 for the short form; in the last case 40 on one axis is enough to
// make the move absolute. The limit is symmetric, so -32 goes absolute although six signed bits
// could hold it.
TEST(DemoStream, MovesUnder32AreRelativeAndFromThirtyTwoOnAbsolute) {
    struct Case {
        int32_t dx, dy;
        bool relative;
    } cases[] = {{31, 0, true}, {32, 0, false}, {0, -31, true}, {0, -32, false}, {-31, 31, true}, {5, 40, false}};
    for (const Case& c : cases) {
        DemoStream rec;
        rec.RecordMouseMove(0, 100, 100);  // from (0, 0): absolute
        rec.RecordMouseMove(0, 100 + c.dx, 100 + c.dy);
        raw_header(rec.demoBuffer);
        // Skips the first move's position, 12 bits for each axis.
        rec.demoBuffer.GetBits(24, false);
        RawHeader h = raw_header(rec.demoBuffer);
        EXPECT_EQ(h.mouse == 1, c.relative) << c.dx << "," << c.dy;
        if (c.relative) {
            EXPECT_EQ(int32_t(rec.demoBuffer.GetBits(6, true)), c.dx);
            EXPECT_EQ(int32_t(rec.demoBuffer.GetBits(6, true)), c.dy);
        } else {
            EXPECT_EQ(h.kind, uint32_t(Brio::kDemoAbsoluteMouse));
            EXPECT_EQ(int32_t(rec.demoBuffer.GetBits(12, false)), 100 + c.dx);
            EXPECT_EQ(int32_t(rec.demoBuffer.GetBits(12, false)), 100 + c.dy);
        }
    }
}

// Twelve bits hold 0 to 4095, so (-40, 5000) becomes (0, 4095). The next move is then (10, -5) and
// fits the relative form; measured from the raw position it would be (50, -910) and would not.
TEST(DemoStream, OffWindowPositionsAreClampedAndLaterMovesMeasureFromTheClamp) {
    DemoStream rec;
    rec.RecordMouseMove(0, -40, 5000);
    EXPECT_EQ(rec.demoMouseX, 0);
    EXPECT_EQ(rec.demoMouseY, 4095);
    rec.RecordMouseMove(0, 10, 4090);  // relative from the clamped place
    raw_header(rec.demoBuffer);
    rec.demoBuffer.GetBits(24, false);
    EXPECT_EQ(raw_header(rec.demoBuffer).mouse, 1u);
}

TEST(DemoFile, RoundTripKeepsSeedMarkersLengthAndEvents) {
    std::vector<uint8_t> bytes = sample_file();
    // Fixed fields, little-endian.
    ASSERT_GE(bytes.size(), 14u);
    EXPECT_EQ(bytes[0], 0x78);
    EXPECT_EQ(bytes[3], 0x42);
    EXPECT_EQ(bytes[4], 2);
    // The seed's lowest byte comes first: 0xDEADBEEF starts with 0xEF.
    EXPECT_EQ(bytes[8], 0xEF);
    EXPECT_EQ(bytes[12], 5);  // the version text's length

    DemoStream play;
    uint32_t seed = 0;
    // An empty text means success; the seed comes back through the last argument.
    ASSERT_EQ(play.ParseDemoFile(bytes.data(), bytes.size(), "1.0.2", seed), "");
    EXPECT_EQ(seed, 0xDEADBEEFu);
    EXPECT_EQ(play.demoLength, 9);
    ASSERT_EQ(play.demoMarkers.size(), 2u);
    EXPECT_EQ(play.demoMarkers[1].name, "boss");
    EXPECT_EQ(play.demoMarkers[1].update, 40);
    ASSERT_TRUE(play.TakeCommand(0, Brio::kDemoScreenMode));
    uint8_t windowed = 0, rate = 0;
    ASSERT_TRUE(play.GetByte(windowed) && play.GetByte(rate));
    EXPECT_EQ(rate, 60);
    // Asking too early returns false but loses nothing: the same event is taken at update 5 just
    // below.
    EXPECT_FALSE(play.ReadEventHeader(4, true));  // the key lies ahead
    ASSERT_TRUE(play.TakeCommand(5, Brio::kDemoKeyDown));
    uint8_t key = 0;
    ASSERT_TRUE(play.GetByte(key));
    EXPECT_EQ(key, 0x41);
    // The file runs on to the run's length; after that the stream is over.
    EXPECT_TRUE(play.ReadEventHeader(9, true));
    // A closing filler covers the idle rest of the run, from the key at 5 to the length of 9. Only
    // when it is used up does the stream count as ended.
    EXPECT_EQ(play.demoEventCode, Brio::kDemoNothing);
    play.demoNeedsEvent = true;
    EXPECT_FALSE(play.ReadEventHeader(9, true));
    EXPECT_TRUE(play.demoEnded);
}

TEST(DemoFile, AnotherProductVersionIsRefusedByName) {
    std::vector<uint8_t> bytes = sample_file("2.5");
    DemoStream play;
    uint32_t seed = 0;
    EXPECT_EQ(play.ParseDemoFile(bytes.data(), bytes.size(), "1.0.2", seed), "This demo file appears to be for '2.5'");
}

// Overwrites four bytes in place, lowest first, as the file stores them. The vector must already
// reach to at + 3.
void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
}

TEST(DemoFile, CraftedFilesAreRefusedWithoutReadingPastTheirEnd) {
    const std::vector<uint8_t> good = sample_file();
    // Adds up the magic, a second 32-bit field, the seed, the text's 16-bit length and the text:
    // 19. The count then lies at 23 and the first marker at 27.
    const size_t blockAt = 4 + 4 + 4 + 2 + 5;  // the marker block's length
    const size_t countAt = blockAt + 4;
    const size_t firstNameAt = countAt + 4;
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        bool word;  // 32 bits, else 16
    } cases[] = {
        {"magic", 0, 0x42BEEF79, true},
        {"version text longer than the file", 12, 0xFFFF, false},
        {"marker block as long as the rest", blockAt, uint32_t(good.size() - blockAt - 4), true},
        {"marker block longer than the file", blockAt, 0xFFFFFFF0u, true},
        {"marker count past the block", countAt, 0x40000000, true},
        {"one marker more than the block holds", countAt, 3, true},
        {"marker name past the block", firstNameAt, 0xFFFF, false},
        // Updates are counted in 32-bit signed integers: larger ones would wrap negative.
        {"marker past the last update", firstNameAt + 2 + 5, 0x80000000u, true},
        {"length past the last update", countAt + 4 + (2 + 5 + 4) + (2 + 4 + 4), 0xFFFFFFFFu, true},
    };
    // Each case changes one field of an otherwise good file, so a refusal can only come from that
    // field.
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        if (c.word) put32(bytes, c.at, c.value);
        else bytes[c.at] = uint8_t(c.value), bytes[c.at + 1] = uint8_t(c.value >> 8);
        DemoStream play;
        uint32_t seed = 0;
        EXPECT_EQ(play.ParseDemoFile(bytes.data(), bytes.size(), "1.0.2", seed), "Invalid demo file.") << c.what;
    }
    // Every shorter file is refused, down to nothing; only the whole one is taken.
    for (size_t size = 0; size < good.size(); ++size) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + std::ptrdiff_t(size));
        DemoStream play;
        uint32_t seed = 0;
        std::string error = play.ParseDemoFile(cut.data(), cut.size(), "1.0.2", seed);
        // 23 + 4 + 11 + 10 + 4 = 52: the count, the markers "start" and "boss" with their lengths
        // and updates, and the run's length. A file of exactly 52 bytes has no event stream at all
        // and is still refused.
        const size_t headerEnd = countAt + 4 + (2 + 5 + 4) + (2 + 4 + 4) + 4;
        if (size > headerEnd) EXPECT_EQ(error, "") << size;  // a stream cut short still loads; playback ends early
        else EXPECT_FALSE(error.empty()) << size;
    }
}

TEST(DemoStream, EventsCutShortEndPlaybackInsteadOfReadingOn) {
    DemoStream rec;
    rec.RecordCommand(2, Brio::kDemoFileRead);
    rec.PutBits(1, 1);
    rec.PutInt32(1000);  // claims 1000 bytes
    rec.PutBytes("abc", 3);
    DemoStream play;
    play.demoBuffer = rec.demoBuffer;
    play.RewindDemo();
    ASSERT_TRUE(play.TakeCommand(2, Brio::kDemoFileRead));
    uint32_t found = 0, length = 0;
    ASSERT_TRUE(play.GetBits(1, false, found) && play.GetInt32(length));
    std::vector<uint8_t> bytes;
    // Bytes are delivered whole or not at all: with three left of a claimed 1000, the three are
    // not handed out either.
    EXPECT_FALSE(play.GetBytes(length, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(play.demoEnded);
    EXPECT_FALSE(play.ReadEventHeader(2, true));

    // A header whose payload is missing, and an event of another kind than the caller's.
    DemoStream other;
    other.RecordCommand(0, Brio::kDemoRegistryRead);
    other.RewindDemo();
    // Asking for another kind than the one recorded ends playback for good, since the stream and
    // the program no longer agree.
    EXPECT_FALSE(other.TakeCommand(0, Brio::kDemoData));
    EXPECT_TRUE(other.demoEnded);
}

}  // namespace

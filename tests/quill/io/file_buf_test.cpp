// The file stream buffer: modes, putback, positions and buffering.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "quill/io/file_buf.h"
#include "stream_fixtures.h"

using namespace quill;
using sunvale_test::ScratchFolder;
using sunvale_test::write_bytes;

namespace {

// The buffer works in one direction at a time: once it has read, output is refused until a
// position is set, and the test sets one again before it goes back to reading.
TEST(FileBuf, WritingNeedsOutputAndASeekAfterReading) {
    ScratchFolder folder;
    std::string path = folder.at("buf.bin");
    write_bytes(path, "abcdef");
    {
        io::FileBuf buffer;
        ASSERT_TRUE(buffer.open(path.c_str(), kModeIn | kModeBinary));
        EXPECT_EQ(buffer.sputc('x'), std::char_traits<char>::eof());
    }
    io::FileBuf buffer;
    ASSERT_TRUE(buffer.open(path.c_str(), kModeIn | kModeOut | kModeBinary));
    EXPECT_EQ(buffer.sbumpc(), 'a');
    EXPECT_EQ(buffer.sputc('x'), std::char_traits<char>::eof());
    EXPECT_EQ(buffer.pubseekoff(0, std::ios_base::cur), 1);  // telling is no seek
    EXPECT_EQ(buffer.sputc('x'), std::char_traits<char>::eof());
    // This seek goes to the offset the buffer already reports, so it moves nothing; what it does
    // is end reading, and the same sputc that failed above now succeeds and replaces the 'b' at
    // offset 1.
    EXPECT_EQ(buffer.pubseekpos(1), 1);
    EXPECT_EQ(buffer.sputc('X'), 'X');
    EXPECT_EQ(buffer.pubseekpos(0), 0);
    EXPECT_EQ(buffer.sbumpc(), 'a');
    EXPECT_EQ(buffer.sbumpc(), 'X');
    buffer.close();
    EXPECT_EQ(sunvale_test::file_bytes(path), "aXcdef");
}

TEST(FileBuf, EightCharactersFitThePutbackArea) {
    ScratchFolder folder;
    std::string path = folder.at("putback.bin");
    write_bytes(path, "z");
    io::FileBuf buffer;
    ASSERT_TRUE(buffer.open(path.c_str(), kModeIn | kModeBinary));
    // sgetc loads the get area without consuming 'z', so the putbacks below start from its very
    // first position.
    ASSERT_EQ(buffer.sgetc(), 'z');
    buffer.sputbackc('y');  // at the start of the get area: fills the putback area
    for (int i = 0; i < 7; ++i) EXPECT_NE(buffer.sputbackc(static_cast<char>('a' + i)), std::char_traits<char>::eof());
    // 'y' and the seven letters 'a' to 'g' make eight, so a ninth finds no room. Characters come
    // back last in, first out, which is why the next read gives 'g' and not 'z'.
    EXPECT_EQ(buffer.sputbackc('!'), std::char_traits<char>::eof());
    EXPECT_EQ(buffer.sbumpc(), 'g');
}

TEST(FileBuf, TellDuringTextReadsCountsCrLf) {
    ScratchFolder folder;
    std::string path = folder.at("text.txt");
    write_bytes(path, "ab\r\ncd\r\nef");
    io::FileBuf buffer;
    // Without kModeBinary the buffer translates line ends, so characters handed out and bytes in
    // the file stop matching after the first line.
    ASSERT_TRUE(buffer.open(path.c_str(), kModeIn));
    EXPECT_EQ(buffer.sbumpc(), 'a');
    EXPECT_EQ(buffer.pubseekoff(0, std::ios_base::cur), 1);
    buffer.sbumpc();
    EXPECT_EQ(buffer.sbumpc(), '\n');
    // Three characters were read, 'a', 'b' and the newline, but the position counts file bytes: 2
    // for the letters plus 2 for the CR LF pair gives 4.
    EXPECT_EQ(buffer.pubseekoff(0, std::ios_base::cur), 4);
}

TEST(FileBuf, UnbufferedOnlyBeforeUse) {
    ScratchFolder folder;
    std::string path = folder.at("unbuffered.bin");
    write_bytes(path, "");
    io::FileBuf buffer;
    buffer.pubsetbuf(nullptr, 0);
    ASSERT_TRUE(buffer.open(path.c_str(), kModeOut | kModeIn | kModeBinary));
    EXPECT_EQ(buffer.sgetc(), std::char_traits<char>::eof());  // an empty file
    EXPECT_TRUE(buffer.in_input_mode());
    // The failed read still left the buffer in input mode, so a position must be set before the
    // write, even at offset 0 of an empty file.
    EXPECT_EQ(buffer.pubseekpos(0), 0);
    EXPECT_EQ(buffer.sputc('q'), 'q');
    // The file is read back while the buffer is still open, so the byte must have reached it
    // during sputc itself and not at close.
    EXPECT_EQ(sunvale_test::file_bytes(path), "q");  // nothing waits in a buffer
}

TEST(FileBuf, SeekBackIntoPendingOutputPatchesIt) {
    ScratchFolder folder;
    std::string path = folder.at("patch.bin");
    io::FileBuf buffer;
    ASSERT_TRUE(buffer.open(path.c_str(), kModeOut | kModeTrunc | kModeBinary));
    buffer.sputn("----body", 8);
    EXPECT_EQ(buffer.pubseekpos(0), 0);
    buffer.sputn("LEN:", 4);
    // After the four patched bytes the position is 4; without this move to the end, the '!' would
    // overwrite the 'b' of "body" instead of following it.
    EXPECT_EQ(buffer.pubseekpos(8), 8);
    buffer.sputn("!", 1);
    buffer.close();
    EXPECT_EQ(sunvale_test::file_bytes(path), "LEN:body!");
}

// A file in memory that records each write and takes at most `room` bytes in all.
class RecordingFile : public AbstractFile {
public:
    bool open(const char*, int m) override {
        mode = m;
        return true;
    }
    bool close() override { return true; }
    std::uint32_t size() override { return static_cast<std::uint32_t>(bytes.size()); }
    bool flush() override { return true; }
    std::size_t read(void*, std::size_t) override { return 0; }
    std::size_t write(const void* data, std::size_t count) override {
        // The count is recorded before it is cut to the room left, so `writes` shows what the
        // buffer asked for, not what the file took.
        writes.push_back(count);
        // The inner min keeps the subtraction from wrapping when `at` lies beyond `room`. With
        // room 6000 and at 0, a request for 10000 becomes 6000; at 6000 it becomes 0.
        count = std::min(count, room - std::min(room, at));
        // The content only grows, so a write in the middle replaces bytes and keeps those after
        // it.
        if (bytes.size() < at + count) bytes.resize(at + count);
        std::copy_n(static_cast<const char*>(data), count, bytes.begin() + static_cast<std::ptrdiff_t>(at));
        at += count;
        return count;
    }
    std::int64_t seek(std::int32_t distance, int whence) override {
        std::int64_t base = whence == kSeekSet ? 0 : whence == kSeekCur ? static_cast<std::int64_t>(at) : size();
        at = static_cast<std::size_t>(base + distance);
        return static_cast<std::int64_t>(at);
    }
    const SystemErrorInfo* error_info() const override { return nullptr; }

    std::string bytes;
    std::size_t at = 0;
    std::size_t room = SIZE_MAX;
    std::vector<std::size_t> writes;
};

TEST(FileBuf, LongRunsGoToTheFileInOneWrite) {
    const std::string run(10000, 'r');
    RecordingFile file;
    // The mode is set by hand because the buffer is built straight on the file and open is never
    // called.
    file.mode = kModeOut | kModeBinary;
    {
        io::BasicFileBuf buffer(&file);
        buffer.sputn("0123456789", 10);
        EXPECT_EQ(buffer.sputn(run.data(), 10000), 10000);
        buffer.sputn("tail", 4);
        EXPECT_EQ(buffer.pubseekoff(0, std::ios_base::cur), 10014);
        // A length patched in pending output, then a long run from the patched place on.
        EXPECT_EQ(buffer.pubseekpos(10010), 10010);
        buffer.sputn("TA", 2);
        EXPECT_EQ(buffer.sputn(run.data(), 5000), 5000);
        EXPECT_EQ(buffer.pubseekoff(0, std::ios_base::cur), 15012);
        buffer.pubsync();
    }
    EXPECT_EQ(file.bytes, "0123456789" + run + "TA" + run.substr(0, 5000));
    // The ten pending digits go out ahead of the long run, which follows in a single write. The 4
    // is the pending "tail", already patched to "TAil"; the last run then starts at 10012, over
    // the "il", and ends at 15012.
    EXPECT_EQ(file.writes, (std::vector<std::size_t>{10, 10000, 4, 5000}));

    // A file that takes only part of a run: the buffer answers what went and stops writing.
    RecordingFile full;
    full.mode = kModeOut | kModeBinary;
    full.room = 6000;
    io::BasicFileBuf buffer(&full);
    EXPECT_EQ(buffer.sputn(run.data(), 10000), 6000);
    EXPECT_TRUE(buffer.in_error_mode());
    EXPECT_EQ(buffer.sputc('x'), std::char_traits<char>::eof());
}

}  // namespace

// The file stream buffer: modes, putback, positions and buffering.
#include <gtest/gtest.h>

#include "quill/io/file_buf.h"
#include "stream_fixtures.h"

using namespace quill;
using sunvale_test::ScratchFolder;
using sunvale_test::write_bytes;

namespace {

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
    ASSERT_EQ(buffer.sgetc(), 'z');
    buffer.sputbackc('y');  // at the start of the get area: fills the putback area
    for (int i = 0; i < 7; ++i) EXPECT_NE(buffer.sputbackc(static_cast<char>('a' + i)), std::char_traits<char>::eof());
    EXPECT_EQ(buffer.sputbackc('!'), std::char_traits<char>::eof());
    EXPECT_EQ(buffer.sbumpc(), 'g');
}

TEST(FileBuf, TellDuringTextReadsCountsCrLf) {
    ScratchFolder folder;
    std::string path = folder.at("text.txt");
    write_bytes(path, "ab\r\ncd\r\nef");
    io::FileBuf buffer;
    ASSERT_TRUE(buffer.open(path.c_str(), kModeIn));
    EXPECT_EQ(buffer.sbumpc(), 'a');
    EXPECT_EQ(buffer.pubseekoff(0, std::ios_base::cur), 1);
    buffer.sbumpc();
    EXPECT_EQ(buffer.sbumpc(), '\n');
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
    EXPECT_EQ(buffer.pubseekpos(0), 0);
    EXPECT_EQ(buffer.sputc('q'), 'q');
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
    EXPECT_EQ(buffer.pubseekpos(8), 8);
    buffer.sputn("!", 1);
    buffer.close();
    EXPECT_EQ(sunvale_test::file_bytes(path), "LEN:body!");
}

}  // namespace

// C library streams over File: modes, and the File's lock and open-file entry held until fclose.
#include "platform/os/file_stream.h"

#include "platform/os/error.h"
#include "platform/os/file_system.h"
#include "support/scratch_folder.h"

#include <algorithm>
#include <cerrno>
#include <string>

namespace platform::os {
namespace {

using FileStreamTest = sunvale_test::ScratchFolderTest;

// Checks how C mode strings turn into File settings, and how an open File becomes a C stream. The
// File is opened first with its own access and creation, then moved into to_stream together with a
// mode; from there the stream owns it, and fclose is what ends the hold on the file. The stream
// tests therefore look at the file by name both before and after fclose, and compare bytes on disk
// with what went through the stream.
TEST(FileStreamModes, AsTheCLibraryReadsThem) {
    struct Case {
        const char* mode;
        bool known;
        FileAccess access;
        FileCreation creation;
        bool append;
    };
    const Case cases[] = {
        {"r", true, FileAccess::read, FileCreation::open_existing, false},
        {"rb", true, FileAccess::read, FileCreation::open_existing, false},
        {"rt", true, FileAccess::read, FileCreation::open_existing, false},
        {"r+b", true, FileAccess::read_write, FileCreation::open_existing, false},
        {"wb", true, FileAccess::write, FileCreation::create_always, false},
        {"w+", true, FileAccess::read_write, FileCreation::create_always, false},
        {"a", true, FileAccess::write, FileCreation::open_or_create, true},
        {"ab+", true, FileAccess::read_write, FileCreation::open_or_create, true},
        {"", false, FileAccess::read, FileCreation::open_existing, false},
        {"x", false, FileAccess::read, FileCreation::open_existing, false},
        {"wx", false, FileAccess::read, FileCreation::open_existing, false},
        {"r++", false, FileAccess::read, FileCreation::open_existing, false},
        {"rw", false, FileAccess::read, FileCreation::open_existing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        FileAccess access;
        FileCreation creation;
        // Starts as the opposite of the expected value, so a parser that leaves it unset fails the
        // comparison below.
        bool append = !c.append;
        ASSERT_EQ(parse_stream_mode(c.mode, access, creation, append), c.known);
        // For a refused mode the table's other columns are only fillers, and the outputs are not
        // looked at.
        if (!c.known) continue;
        EXPECT_EQ(access, c.access);
        EXPECT_EQ(creation, c.creation);
        EXPECT_EQ(append, c.append);
    }
}

TEST_F(FileStreamTest, TheStreamHoldsTheFileUntilClosed) {
    const std::string path = put("log.txt", "one\n");
    File file;
    ASSERT_TRUE(file.open(path, FileAccess::write, FileCreation::open_or_create));
    // The File was opened without a cut, so "one" survives and the stream adds "two" after it.
    std::FILE* stream = to_stream(std::move(file), "a");
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(std::fputs("two\n", stream), 1);
    EXPECT_EQ(std::fflush(stream), 0);
    // Still the File's: one writer, and the file stays where it is.
    File second;
    // create_always would cut the file, so the refusal has to come before the cut; the full
    // content read after fclose confirms it.
    EXPECT_FALSE(second.open(path, FileAccess::write, FileCreation::create_always));
    EXPECT_EQ(last_error(), EBUSY);
    EXPECT_FALSE(delete_file(path));
    EXPECT_EQ(std::fclose(stream), 0);
    EXPECT_EQ(sunvale_test::file_bytes(path), "one\ntwo\n");

    // The move left this File closed, so the same object can be opened again.
    ASSERT_TRUE(file.open(path, FileAccess::read, FileCreation::open_existing));
    stream = to_stream(std::move(file), "rb");
    ASSERT_NE(stream, nullptr);
    char line[16];
    ASSERT_NE(std::fgets(line, sizeof line, stream), nullptr);
    EXPECT_STREQ(line, "one\n");
    // The file is 8 bytes long, so 4 back from the end is offset 4, the first letter of "two".
    EXPECT_EQ(std::fseek(stream, -4, SEEK_END), 0);
    EXPECT_EQ(std::ftell(stream), 4);
    EXPECT_EQ(std::fgetc(stream), 't');
    EXPECT_EQ(std::fclose(stream), 0);
    // The same call was refused while the stream was open; fclose has released the open-file
    // entry.
    EXPECT_TRUE(delete_file(path));

    EXPECT_EQ(to_stream(File(), "r"), nullptr);  // nothing open
}

// Streams carry their own buffer: what is written past its size, and what fclose alone flushes
// on the way out, reads back whole, also across a seek.
TEST_F(FileStreamTest, BytesPastTheBufferGoThroughWhole) {
    std::string bytes(200 * 1024 + 7, '\0');
    // i * 7 alone repeats every 256 bytes, and a block written twice or in the wrong place could
    // go unnoticed. The second term shifts the pattern: byte 0 is 0, byte 256 is 1792 + 1, which
    // is 1 in the low eight bits.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    const std::string path = put("big.bin", "");
    File file;
    ASSERT_TRUE(file.open(path, FileAccess::write, FileCreation::create_always));
    std::FILE* stream = to_stream(std::move(file), "wb");
    ASSERT_NE(stream, nullptr);
    // 204807 bytes make 68 pieces of 3001 and a last one of 739, so the pieces drift across any
    // power-of-two buffer boundary.
    for (size_t at = 0; at < bytes.size(); at += 3001) {
        const size_t piece = std::min<size_t>(3001, bytes.size() - at);
        ASSERT_EQ(std::fwrite(bytes.data() + at, 1, piece, stream), piece);
    }
    EXPECT_EQ(std::fclose(stream), 0);
    EXPECT_EQ(sunvale_test::file_bytes(path), bytes);

    ASSERT_TRUE(file.open(path, FileAccess::read, FileCreation::open_existing));
    stream = to_stream(std::move(file), "rb");
    ASSERT_NE(stream, nullptr);
    std::string read(bytes.size(), '\0');
    // Two reads of unequal size, 70000 and then 134807 bytes, show that the second goes on exactly
    // where the first stopped.
    ASSERT_EQ(std::fread(&read[0], 1, 70000, stream), 70000u);
    ASSERT_EQ(std::fread(&read[70000], 1, read.size() - 70000, stream), read.size() - 70000);
    EXPECT_EQ(read, bytes);
    // The stream stands at the end of the file here. The two bytes read after the seek lie on
    // either side of offset 65536.
    EXPECT_EQ(std::fseek(stream, 65535, SEEK_SET), 0);
    char two[2];
    ASSERT_EQ(std::fread(two, 1, 2, stream), 2u);
    EXPECT_EQ(std::string(two, 2), bytes.substr(65535, 2));
    EXPECT_EQ(std::fclose(stream), 0);
}

}  // namespace
}  // namespace platform::os

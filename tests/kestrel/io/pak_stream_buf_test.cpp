// Stream buffer over the archive layer: whole-or-nothing bulk reads and seeks.
#include "kestrel/io/pak_stream_buf.h"

#include "framework/services/pak_interface.h"
#include "framework/services/pak_writer.h"

#include <gtest/gtest.h>

#include "support/scratch_folder.h"

// The entry holds ten bytes whose digits equal their offsets, so the text read shows directly
// where the buffer stood.
TEST(PakIFStreamBuf, ReadsWholeBlocksAndSeeks) {
    ResetPakInterface();
    sunvale_test::ScratchFolder folder;
    const std::string archive = folder.at("buf.pak");
    std::string error;
    ASSERT_TRUE(pak_writer::WriteArchive(archive, {{"save/slot.dat", "0123456789", 0}}, error)) << error;
    {
        PakInterface pak;
        ASSERT_TRUE(pak.AddArchive(archive));
        quill::kestrel::PakIFStreamBuf buf;
        // A failed open leaves the buffer usable, as the next open on the same object succeeds.
        EXPECT_FALSE(buf.open("save/missing.dat"));
        ASSERT_TRUE(buf.open("SAVE\\Slot.dat"));
        char bytes[8] = {};
        EXPECT_EQ(buf.sgetn(bytes, 4), 4);
        EXPECT_EQ(std::string(bytes, 4), "0123");
        // A zero offset from the current position moves nothing and just reports where the last
        // read ended.
        EXPECT_EQ(buf.pubseekoff(0, std::ios_base::cur), 4);
        EXPECT_EQ(buf.sgetn(bytes, 8), 0);  // only 6 left: nothing
        // Three before the end is 10 - 3 = 7, so the next read gives "789".
        EXPECT_EQ(buf.pubseekoff(-3, std::ios_base::end), 7);
        EXPECT_EQ(buf.sgetn(bytes, 3), 3);
        EXPECT_EQ(std::string(bytes, 3), "789");
        // A seek past the end is clamped to the size, 10, and does not fail.
        EXPECT_EQ(buf.pubseekoff(100, std::ios_base::beg), 10);
        buf.close();
        EXPECT_FALSE(buf.is_open());
    }
}

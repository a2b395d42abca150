// Object streams read from an archive entry: header, values, legacy streams, missing files.
#include "kestrel/io/pak_ifstream.h"

#include "framework/services/pak_interface.h"
#include "framework/services/pak_writer.h"
#include "quill/io/file_stream.h"

#include <gtest/gtest.h>

#include "support/scratch_folder.h"

using sunvale_test::file_bytes;

// An object stream is written to a plain file, packed as an entry and read back through the
// archive layer. The stream constructor is given no archive, so it finds one through shared state:
// that state is reset first, and the PakInterface must exist before a stream is opened.
TEST(PakIFStream, ReadsAnObjectStreamFromAnArchive) {
    ResetPakInterface();
    sunvale_test::ScratchFolder folder;
    const std::string plain = folder.at("save.dat");
    {
        // The inner block ends the output stream before file_bytes reads the file, so buffered
        // data has reached the disk.
        quill::io::OFStream out(plain.c_str());
        ASSERT_TRUE(out.is_open());
        out.write_int(std::int32_t{42});
        out.write_int(std::int32_t{-7});
    }
    const std::string archive = folder.at("saves.pak");
    std::string error;
    ASSERT_TRUE(pak_writer::WriteArchive(
        archive, {{"saves/slot1.dat", file_bytes(plain), 0}, {"saves/old.dat", std::string(8, '\0'), 0}}, error));
    {
        PakInterface pak;
        ASSERT_TRUE(pak.AddArchive(archive));

        // The entry was stored as "saves/slot1.dat", so lookup has to ignore case and accept
        // backslashes.
        quill::kestrel::PakIFStream in("SAVES\\Slot1.DAT");
        ASSERT_TRUE(in.is_open());
        EXPECT_FALSE(in.legacy());
        std::int32_t a = 0, b = 0;
        EXPECT_TRUE(in.read_int(a));
        EXPECT_TRUE(in.read_int(b));
        EXPECT_EQ(a, 42);
        EXPECT_EQ(b, -7);
        in.close();
        EXPECT_FALSE(in.is_open());

        // Eight zero bytes do not form the header that OFStream writes, yet the stream opens and
        // reports itself as legacy.
        quill::kestrel::PakIFStream old("saves/old.dat", 0);
        ASSERT_TRUE(old.is_open());
        EXPECT_TRUE(old.legacy());

        quill::kestrel::PakIFStream missing("saves/none.dat");
        EXPECT_FALSE(missing.is_open());
    }
}

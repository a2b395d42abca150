// Read-only mapped files: any letter case, sharing with writers, empty, missing and folders.
#include "platform/os/mapped_file.h"

#include "platform/os/error.h"
#include "platform/os/file.h"
#include "support/scratch_folder.h"

#include <cerrno>
#include <cstdio>

namespace platform::os {
namespace {

using MappedFileTest = sunvale_test::ScratchFolderTest;

// Maps scratch files and compares the view with the bytes written, then sets MappedFile against
// File to check how they share a file. Mappings and readers may overlap, while a mapping and a
// writer exclude each other in both directions with EBUSY. A map must be closed before it can open
// again.
TEST_F(MappedFileTest, MapsTheWholeFileThroughAnyCase) {
    // 10000 is not a multiple of a 4096-byte page, so the last page is only partly filled and
    // size() must give the file's length, not the mapped pages.
    std::string bytes(10000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    put("Paks/Main.pak", bytes);
    MappedFile map;
    ASSERT_TRUE(map.open(root() + "\\PAKS\\main.PAK"));
    ASSERT_EQ(map.size(), bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(map.data()), map.size()), bytes);
    EXPECT_FALSE(map.open(at("Paks/Main.pak")));
    EXPECT_EQ(last_error(), EBUSY);

    // The view outlives the file's name.
    ASSERT_EQ(std::remove(at("Paks/Main.pak").c_str()), 0);
    // 9999 * 7 is 69993, which cut to a byte is 105. The refused second open above must also have
    // left this view intact.
    EXPECT_EQ(map.data()[9999], static_cast<std::uint8_t>(9999 * 7));

    MappedFile moved = std::move(map);
    EXPECT_FALSE(map.is_open());
    EXPECT_EQ(moved.size(), bytes.size());
    moved.close();
    EXPECT_FALSE(moved.is_open());
    EXPECT_EQ(moved.data(), nullptr);
}

TEST_F(MappedFileTest, MappedFileIsNotWrittenAndAFileBeingWrittenIsNotMapped) {
    const std::string path = put("main.pak", std::string(8192, 'p'));
    MappedFile map;
    ASSERT_TRUE(map.open(path));
    File writer;
    // create_always empties a file it opens, so the refusal has to come before any truncation.
    EXPECT_FALSE(writer.open(path, FileAccess::write, FileCreation::create_always));
    EXPECT_EQ(last_error(), EBUSY);
    EXPECT_EQ(map.data()[8191], 'p');  // not cut: reading the view does not fault
    File reader;
    EXPECT_TRUE(reader.open(path, FileAccess::read, FileCreation::open_existing));
    MappedFile second;
    EXPECT_TRUE(second.open(path));
    // Both maps have to go before the writer can open the file.
    map.close();
    second.close();

    ASSERT_TRUE(writer.open(path, FileAccess::write, FileCreation::open_or_create));
    EXPECT_FALSE(map.open(path));
    EXPECT_EQ(last_error(), EBUSY);
    writer.close();
    EXPECT_TRUE(map.open(path));
}

TEST_F(MappedFileTest, EmptyMissingAndFolder) {
    MappedFile map;
    ASSERT_TRUE(map.open(put("empty.pak", "")));
    EXPECT_EQ(map.size(), 0u);
    // Without this close the next open would fail with EBUSY instead of ENOENT.
    map.close();
    EXPECT_FALSE(map.open(at("missing.pak")));
    EXPECT_EQ(last_error(), ENOENT);
    EXPECT_FALSE(map.open(root()));
    EXPECT_EQ(last_error(), EISDIR);
    EXPECT_FALSE(map.is_open());
}

}  // namespace
}  // namespace platform::os

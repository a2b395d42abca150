// Safe saves: the target is replaced whole or not at all, also when the writer dies midway.
#include "platform/os/safe_save.h"

#include "platform/os/error.h"
#include "support/open_fifo.h"
#include "support/scratch_folder.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

namespace platform::os {
namespace {

using sunvale_test::file_bytes;

using SafeSaveTest = sunvale_test::ScratchFolderTest;

std::size_t entries_in(const std::string& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

// Runs `save` in a child process whose files cannot grow beyond `limit` bytes, which stands in
// for a full disk; true when the save there reported its failure.
bool fails_on_a_full_disk(rlim_t limit, const std::function<bool()>& save) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit size_limit{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size_limit);
        _exit(save() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SafeSaveTest, CommitReplacesAndAbandonKeepsTheOldFile) {
    const std::string target = put("save.dat", "old");
    {
        SafeSave save;
        ASSERT_TRUE(save.begin(target));
        ASSERT_EQ(save.file().write("new bytes", 9), 9);
        EXPECT_EQ(file_bytes(target), "old");  // nothing shows before the commit
        EXPECT_TRUE(save.commit());
    }
    EXPECT_EQ(file_bytes(target), "new bytes");
    for (bool explicit_abandon : {true, false}) {
        SafeSave save;
        ASSERT_TRUE(save.begin(target));
        save.file().write("lost", 4);
        if (explicit_abandon) save.abandon();
    }
    EXPECT_EQ(file_bytes(target), "new bytes");
    EXPECT_EQ(entries_in(root()), 1u);  // no temporary left
}

TEST_F(SafeSaveTest, SaveFileCreatesFoldersContentAndReportsAMissingFolder) {
    EXPECT_TRUE(save_file(at("fresh.txt"), "abc", 3));
    EXPECT_EQ(file_bytes(at("fresh.txt")), "abc");
    EXPECT_FALSE(save_file(at("missing/fresh.txt"), "abc", 3));
    EXPECT_EQ(last_error(), ENOENT);
}

// A writer elsewhere in the process would go on into the replaced file: its bytes would be lost.
TEST_F(SafeSaveTest, ATargetOpenForWritingIsNotReplaced) {
    const std::string target = put("game.log", "old");
    {
        File writer;
        ASSERT_TRUE(writer.open(target, FileAccess::write, FileCreation::open_or_create));
        EXPECT_FALSE(save_file(target, "new", 3));
        EXPECT_EQ(last_error(), EBUSY);
        EXPECT_EQ(sunvale_test::file_bytes(target), "old");
        EXPECT_EQ(entries_in(root()), 1u);
    }
    File reader;  // a reader keeps the bytes it opened
    ASSERT_TRUE(reader.open(target, FileAccess::read, FileCreation::open_existing));
    EXPECT_TRUE(save_file(target, "new", 3));
    char bytes[4] = {};
    EXPECT_EQ(reader.read(bytes, 3), 3);
    EXPECT_STREQ(bytes, "old");
    EXPECT_EQ(sunvale_test::file_bytes(target), "new");
}

TEST_F(SafeSaveTest, AFailedWriteLeavesTheTargetWhole) {
    const std::string target = put("big.dat", "previous");
    const std::string bytes(4096, 'x');
    EXPECT_TRUE(fails_on_a_full_disk(4, [&] { return save_file(target, bytes.data(), bytes.size()); }));
    EXPECT_EQ(file_bytes(target), "previous");
    EXPECT_EQ(entries_in(root()), 1u);
}

TEST_F(SafeSaveTest, ABackupHoldsThePreviousContent) {
    const std::string target = at("doc.xml");
    EXPECT_TRUE(save_file(target, "first", 5, SaveBackup::keep));
    EXPECT_FALSE(std::filesystem::exists(target + ".bak")) << "a first save has nothing to keep";
    EXPECT_TRUE(save_file(target, "second", 6, SaveBackup::keep));
    EXPECT_TRUE(save_file(target, "third", 5, SaveBackup::keep));
    EXPECT_EQ(file_bytes(target), "third");
    EXPECT_EQ(file_bytes(target + ".bak"), "second");
    EXPECT_TRUE(save_file(target, "plain", 5));
    EXPECT_EQ(file_bytes(target + ".bak"), "second") << "a save without a backup leaves it alone";
    EXPECT_EQ(entries_in(root()), 2u);
}

// A backup of the caller's naming (a numbered series, say) holds the previous content the same
// way. Written out first, the save has only renames left: the caller moves its older backups in
// between, and the commit puts the copy in the place they left.
TEST_F(SafeSaveTest, ABackupMayHaveANameOfItsOwn) {
    const std::string target = put("game.sav", "previous");
    put("game1.sav", "older");
    SafeSave save;
    ASSERT_TRUE(save.begin(target));
    save.keep_backup_as(at("game1.sav"));
    ASSERT_EQ(save.file().write("newest", 6), 6);
    ASSERT_TRUE(save.write_out());
    EXPECT_EQ(file_bytes(target), "previous");
    EXPECT_EQ(file_bytes(at("game1.sav")), "older") << "the backup takes its place at the commit";
    std::filesystem::rename(at("game1.sav"), at("game2.sav"));
    EXPECT_TRUE(save.commit());
    EXPECT_EQ(file_bytes(target), "newest");
    EXPECT_EQ(file_bytes(at("game1.sav")), "previous");
    EXPECT_EQ(file_bytes(at("game2.sav")), "older");
    EXPECT_FALSE(std::filesystem::exists(target + ".bak"));
    EXPECT_EQ(entries_in(root()), 3u);
}

// The save fails after its temporary is whole: the document and its old backup stay as they were.
TEST_F(SafeSaveTest, AFailedBackupLeavesTargetAndBackup) {
    const std::string target = put("doc.xml", std::string(4096, 'p'));
    put("doc.xml.bak", "older");
    // A disk that takes the new content, but not the copy of the old one: writing out fails
    // already, before the commit.
    EXPECT_TRUE(fails_on_a_full_disk(64, [&] { return save_file(target, "new", 3, SaveBackup::keep); }));
    EXPECT_TRUE(fails_on_a_full_disk(64, [&] {
        SafeSave save;
        return save.begin(target, SaveBackup::keep) && save.file().write("new", 3) == 3 && save.write_out();
    }));
    EXPECT_EQ(file_bytes(target), std::string(4096, 'p'));
    EXPECT_EQ(file_bytes(target + ".bak"), "older");
    EXPECT_EQ(entries_in(root()), 2u);

    // A backup place taken by a folder fails the save as well.
    std::filesystem::remove(target + ".bak");
    std::filesystem::create_directories(target + ".bak/inside");
    EXPECT_FALSE(save_file(target, "new", 3, SaveBackup::keep));
    EXPECT_EQ(file_bytes(target), std::string(4096, 'p'));
    EXPECT_EQ(entries_in(root()), 2u);
}

TEST_F(SafeSaveTest, OnlyARegularFileIsReplaced) {
    namespace fs = std::filesystem;
    const std::string file = put("files/real.dat", "old");
    fs::create_symlink(file, at("link.dat"));
    EXPECT_TRUE(save_file(at("link.dat"), "new", 3));
    EXPECT_TRUE(fs::is_symlink(at("link.dat"))) << "the link stays and names the saved file";
    EXPECT_EQ(file_bytes(file), "new");
    EXPECT_EQ(entries_in(at("files")), 1u);

    sunvale_test::OpenFifo fifo(at("pipe"));
    EXPECT_TRUE(save_file(at("pipe"), "through", 7));
    EXPECT_EQ(fifo.take(), "through");
    EXPECT_TRUE(fifo.in_place());

    struct Refused {
        const char* what;
        std::string path;
        int error;
    };
    sunvale_test::make_unread_fifo(at("unread"));
    fs::create_directory(at("folder"));
    fs::create_symlink(at("made-through-the-link.dat"), at("dangling.dat"));
    const Refused refused[] = {{"a pipe nobody reads", at("unread"), ENXIO},
                               {"a folder", at("folder"), EISDIR},
                               {"a dangling link", at("dangling.dat"), ENOENT}};
    const std::size_t entries = entries_in(root());
    for (const Refused& r : refused) {
        SafeSave save;
        EXPECT_FALSE(save.begin(r.path)) << r.what;
        EXPECT_EQ(last_error(), r.error) << r.what;
    }
    EXPECT_EQ(entries_in(root()), entries) << "nothing made, nothing moved";
    EXPECT_TRUE(fs::is_directory(at("folder")));
    EXPECT_TRUE(fs::is_fifo(at("unread")));
    EXPECT_TRUE(fs::is_symlink(at("dangling.dat")));
}

TEST_F(SafeSaveTest, AKilledWriterLeavesTheTargetAndTheNextSaveClearsItsTemporary) {
    const std::string target = put("slot.game", "good");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SafeSave save;
        if (!save.begin(target)) _exit(2);
        save.file().write("half", 4);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(file_bytes(target), "good");
    EXPECT_EQ(entries_in(root()), 2u);  // the dead writer's temporary
    put("slot.game.tmp-kept", "not ours");

    EXPECT_TRUE(save_file(target, "better", 6));
    EXPECT_EQ(file_bytes(target), "better");
    EXPECT_EQ(entries_in(root()), 2u);  // the target and the file that only looks alike
}

}  // namespace
}  // namespace platform::os

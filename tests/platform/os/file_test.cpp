// Files: creation modes, reads, writes, seeks, sharing between writers and readers, descriptors.
#include "platform/os/file.h"

#include "platform/os/error.h"
#include "platform/os/file_system.h"
#include "platform/os/mapped_file.h"
#include "support/open_fifo.h"
#include "support/scratch_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace platform::os {
namespace {

using sunvale_test::file_bytes;

using FileTest = sunvale_test::ScratchFolderTest;

// Puts File through opening, reading, writing, seeking, moving and closing, and compares what the
// calls return with the bytes on disk. Two rules link the tests: a regular file has one writer at
// a time, and while a File or a mapping holds it, it can be neither deleted nor renamed. The hold
// starts with open and ends with close or the end of the object's life. Refused calls leave their
// reason in last_error, and a refused open must leave the target's bytes as they were.
TEST_F(FileTest, CreationKeepsOrCutsTheOldBytes) {
    struct Case {
        FileAccess access;
        FileCreation creation;
        const char* after;
    };
    const Case cases[] = {
        {FileAccess::write, FileCreation::open_or_create, "xyzdefgh"},
        {FileAccess::read_write, FileCreation::open_or_create, "xyzdefgh"},
        {FileAccess::write, FileCreation::create_always, "xyz"},
        {FileAccess::read_write, FileCreation::create_always, "xyz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        // Each round writes the eight old bytes again, since the round before changed them.
        // Writing "xyz" from offset 0 then gives "xyzdefgh" where the old bytes are kept, and
        // "xyz" where they are cut.
        const std::string path = put("f.bin", "abcdefgh");
        File file;
        ASSERT_TRUE(file.open(path, c.access, c.creation));
        EXPECT_EQ(file.write("xyz", 3), 3);
        EXPECT_TRUE(file.flush());
        EXPECT_TRUE(file.close());
        EXPECT_EQ(file_bytes(path), c.after);
    }
}

// The cut of an existing file waits for the first write; whatever comes first, the file never
// shows an old byte after new ones, even while it is still open.
TEST_F(FileTest, CutFileNeverMixesOldAndNewBytes) {
    struct Case {
        const char* name;
        bool (*use)(File& file);
        // Some results contain zero bytes, at which a comparison of C strings would stop; a
        // std::string keeps the length.
        std::string after;
    };
    const Case cases[] = {
        {"nothing written", [](File&) { return true; }, ""},
        {"two writes", [](File& f) { return f.write("xy", 2) == 2 && f.write("z", 1) == 1; }, "xyz"},
        {"write after a seek", [](File& f) { return f.seek(4, SeekFrom::start) == 4 && f.write("x", 1) == 1; },
         std::string("\0\0\0\0x", 5)},
        {"size", [](File& f) { return f.size() == 0; }, ""},
        {"seek to the end", [](File& f) { return f.seek(0, SeekFrom::end) == 0; }, ""},
        {"read",
         [](File& f) {
             char c;
             // Nothing may be read even if the eight old bytes are still on disk: to its user the
             // file is already empty.
             return f.read(&c, 1) == 0;
         },
         ""},
        {"extended", [](File& f) { return f.truncate(2); }, std::string("\0\0", 2)},
        {"flushed", [](File& f) { return f.flush(); }, ""},
        {"attached",
         [](File& f) {
             File view;
             // A second File on the same file must see it empty too, so a waiting cut cannot be
             // left to the first File's next write.
             return view.attach(f) && view.size() == 0;
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = put("f.bin", "abcdefgh");
        File file;
        ASSERT_TRUE(file.open(path, FileAccess::read_write, FileCreation::create_always));
        EXPECT_TRUE(c.use(file));
        const std::string seen = file_bytes(path);
        // Before the first change the old bytes may still be there whole, and afterwards only the
        // final ones. A mixture such as "xyzdefgh" after the two writes is what this rules out.
        EXPECT_TRUE(seen == "abcdefgh" || seen == c.after) << seen;
        EXPECT_TRUE(file.close());
        // Closing carries out a cut that is still waiting, which is why even "nothing written"
        // ends with an empty file.
        EXPECT_EQ(file_bytes(path), c.after);
    }
    // Seen from outside while the file is being written: the new bytes alone.
    const std::string path = put("g.bin", "abcdefgh");
    File file;
    ASSERT_TRUE(file.open(path, FileAccess::write, FileCreation::create_always));
    ASSERT_EQ(file.write("xyz", 3), 3);
    // Stricter than the loop above: once a write has returned, the old bytes are no longer an
    // accepted answer.
    EXPECT_EQ(file_bytes(path), "xyz");
}

TEST_F(FileTest, MissingFileFailsWithItsError) {
    File file;
    EXPECT_FALSE(file.open(at("missing.txt"), FileAccess::read, FileCreation::open_existing));
    EXPECT_EQ(last_error(), ENOENT);
    EXPECT_FALSE(error_text(last_error()).empty());
    EXPECT_FALSE(file.is_open());
    // Creating needs a folder to create in.
    EXPECT_FALSE(file.open(at("no/such/folder.txt"), FileAccess::write, FileCreation::create_always));
    EXPECT_EQ(last_error(), ENOENT);
}

TEST_F(FileTest, OpeningAnOpenFileIsRefusedAndLeavesItAlone) {
    const std::string one = put("one.txt", "one");
    const std::string two = put("two.txt", "two");
    File file;
    ASSERT_TRUE(file.open(one, FileAccess::read, FileCreation::open_existing));
    // The refusal has to come before the new path is touched, as create_always would cut two.txt.
    // The File keeps its first file and still reads from it.
    EXPECT_FALSE(file.open(two, FileAccess::write, FileCreation::create_always));
    EXPECT_EQ(last_error(), EBUSY);
    char bytes[4] = {};
    EXPECT_EQ(file.read(bytes, 3), 3);
    EXPECT_STREQ(bytes, "one");
    EXPECT_EQ(file_bytes(two), "two");
}

TEST_F(FileTest, ReadWriteSeekAndSize) {
    File file;
    ASSERT_TRUE(file.open(at("rw.bin"), FileAccess::read_write, FileCreation::create_always));
    EXPECT_EQ(file.size(), 0);
    EXPECT_EQ(file.write("hello world", 11), 11);
    EXPECT_EQ(file.size(), 11);
    EXPECT_EQ(file.position(), 11);

    EXPECT_EQ(file.seek(-1, SeekFrom::start), -1);
    EXPECT_EQ(file.position(), 11);  // a refused seek does not move
    EXPECT_EQ(file.seek(0, SeekFrom::end), 11);
    // Five back from the end of 11 bytes is offset 6, where "world" starts.
    EXPECT_EQ(file.seek(-5, SeekFrom::end), 6);
    char bytes[16] = {};
    // Asking for 16 bytes with 5 left is a short read, not an error. The buffer was zeroed, so the
    // text is terminated for the comparison.
    EXPECT_EQ(file.read(bytes, sizeof bytes), 5);
    EXPECT_STREQ(bytes, "world");
    EXPECT_EQ(file.read(bytes, sizeof bytes), 0);  // at the end
    // The reads left the position at 11, so 11 back is the start.
    EXPECT_EQ(file.seek(-11, SeekFrom::current), 0);

    EXPECT_TRUE(file.truncate(5));
    EXPECT_EQ(file.size(), 5);
    EXPECT_TRUE(file.close());
    // Closing twice does no harm but returns false, and reading from a closed File gives -1 rather
    // than 0, which means the end of the file.
    EXPECT_FALSE(file.close());
    EXPECT_EQ(file.read(bytes, 1), -1);
}

TEST_F(FileTest, ReadOnlyAccessCannotWriteOrCut) {
    const std::string path = put("r.txt", "keep");
    File file;
    // Cutting needs write access, so this combination is refused at open and the content stays.
    EXPECT_FALSE(file.open(path, FileAccess::read, FileCreation::create_always));
    EXPECT_EQ(file_bytes(path), "keep");
    ASSERT_TRUE(file.open(path, FileAccess::read, FileCreation::open_existing));
    // A refused write reports 0 bytes, not -1, so the reason has to be taken from last_error.
    EXPECT_EQ(file.write("x", 1), 0);
    EXPECT_EQ(last_error(), EBADF);
}

TEST_F(FileTest, OneWriterManyReaders) {
    const std::string path = put("log.txt", "first run");
    File writer;
    ASSERT_TRUE(writer.open(path, FileAccess::write, FileCreation::open_or_create));
    // read_write counts as a writer just as write does.
    for (FileAccess access : {FileAccess::write, FileAccess::read_write}) {
        File second;
        EXPECT_FALSE(second.open(path, access, FileCreation::create_always));
        EXPECT_EQ(last_error(), EBUSY);
    }
    EXPECT_EQ(file_bytes(path), "first run");  // the refused open cut nothing
    File reader;
    // A reader may join while the writer is still open.
    EXPECT_TRUE(reader.open(path, FileAccess::read, FileCreation::open_existing));
    writer.close();
    File next;
    // Only the earlier writer stood in the way. The reader is still open, and that does not stop a
    // new writer from cutting the file.
    EXPECT_TRUE(next.open(path, FileAccess::read_write, FileCreation::create_always));
    EXPECT_EQ(next.size(), 0);
}

TEST_F(FileTest, DevicesAndPipesAreWrittenBySeveralAndNeverCut) {
    sunvale_test::OpenFifo fifo(at("pipe"));
    // The rule of one writer covers regular files only: a pipe or a device accepts two at once,
    // and create_always opens it without trying to cut it.
    for (const std::string& path : {at("pipe"), std::string("/dev/null")}) {
        File first, second;
        ASSERT_TRUE(first.open(path, FileAccess::write, FileCreation::create_always))
            << path << error_text(last_error());
        ASSERT_TRUE(second.open(path, FileAccess::write, FileCreation::create_always)) << path;
        EXPECT_EQ(first.write("ab", 2), 2);
        EXPECT_EQ(second.write("c", 1), 1);
        EXPECT_TRUE(first.flush()) << path;
    }
    // The bytes of both writers arrive in the order they were written.
    EXPECT_EQ(fifo.take(), "abc");

    sunvale_test::make_unread_fifo(at("unread"));
    File writer;
    EXPECT_FALSE(writer.open(at("unread"), FileAccess::write, FileCreation::open_or_create))
        << "a pipe without a reader refuses at once instead of waiting";
    // ENXIO is what the system reports when a pipe is opened for writing without waiting and
    // nobody has it open for reading.
    EXPECT_EQ(last_error(), ENXIO);
}

TEST_F(FileTest, AFolderIsNotAFile) {
    File file;
    EXPECT_FALSE(file.open(root(), FileAccess::read, FileCreation::open_existing));
    EXPECT_EQ(last_error(), EISDIR);
}

TEST_F(FileTest, AttachedDescriptorIsNotClosedByTheFile) {
    const std::string path = put("a.txt", "abc");
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    {
        File file;
        ASSERT_TRUE(file.attach(fd));
        // The File already holds a descriptor, so a second attach is refused, even with the same
        // one.
        EXPECT_FALSE(file.attach(fd));
        char c = 0;
        EXPECT_EQ(file.read(&c, 1), 1);
        // For an attached descriptor, close only lets go of it; the caller still has to close it.
        EXPECT_TRUE(file.close());
    }
    char c = 0;
    // The descriptor's position is shared: the File read "a" and took no more than that one byte,
    // so the next one is "b".
    EXPECT_EQ(::read(fd, &c, 1), 1);  // still open
    EXPECT_EQ(c, 'b');
    ::close(fd);
}

// As on Windows: an open file is neither deleted nor renamed, by whatever name it is reached.
TEST_F(FileTest, AnOpenFileStaysWhereItIs) {
    const std::string path = put("Data/Open.txt", "kept");
    // A hard link gives the same file a second name, so a check that compared only paths would
    // miss it.
    ASSERT_EQ(::link(path.c_str(), at("Data/alias.txt").c_str()), 0);
    for (FileAccess access : {FileAccess::read, FileAccess::write}) {
        File file;
        ASSERT_TRUE(file.open(at("data/OPEN.TXT"), access, FileCreation::open_existing));
        EXPECT_EQ(open_state(path), access == FileAccess::read ? OpenState::reading : OpenState::writing);
        EXPECT_EQ(open_state(at("data/alias.txt")), open_state(path));  // the file, not the name
        for (const std::string& name : {path, at("DATA/open.txt"), at("data/alias.txt")}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(delete_file(name));
            EXPECT_EQ(last_error(), EBUSY);
            // The target name is free, so EBUSY can come only from the source being open.
            EXPECT_FALSE(rename_file(name, at("Data/moved.txt")));
            EXPECT_EQ(last_error(), EBUSY);
        }
        // One open file inside is enough for the whole call to fail, and that file keeps its
        // bytes.
        EXPECT_FALSE(delete_tree(at("Data")));
        EXPECT_EQ(sunvale_test::file_bytes(path), "kept");
        File moved = std::move(file);  // the entry moves with the file
        EXPECT_FALSE(delete_file(path));
    }
    // "moved" went out of scope at the end of each round and took the open-file entry with it.
    EXPECT_EQ(open_state(path), OpenState::closed);
    {
        MappedFile mapped;  // a mapped file is open too
        ASSERT_TRUE(mapped.open(path));
        // The mapping's entry is gone after this block, so the rename below succeeds.
        EXPECT_FALSE(delete_file(path));
    }
    EXPECT_TRUE(rename_file(path, at("Data/moved.txt")));
    EXPECT_TRUE(delete_tree(at("Data")));
}

TEST_F(FileTest, NoNameWithANulByte) {
    put("a", "short");
    File file;
    // The explicit length keeps the zero byte in the name. The system reads a path only up to that
    // byte, so without the check this would open the existing file "a" instead.
    EXPECT_FALSE(file.open(at("a") + std::string("\0.txt", 5), FileAccess::read, FileCreation::open_existing));
    EXPECT_EQ(last_error(), EINVAL);
}

TEST_F(FileTest, OpeningInsideARootRefusesWhatLeavesItAndWhatIsNoFile) {
    put("root/data/in.txt", "inside");
    put("secret.txt", "secret");
    // Three links lead out of root: "Up" to the folder above, "leak.txt" to an existing file, and
    // "nowhere.txt" to one that does not exist yet, where an open that creates would make it
    // outside.
    ASSERT_EQ(::symlink("..", at("root/Up").c_str()), 0);
    ASSERT_EQ(::symlink("../secret.txt", at("root/leak.txt").c_str()), 0);
    ASSERT_EQ(::symlink("../made.txt", at("root/nowhere.txt").c_str()), 0);
    ASSERT_EQ(::mkfifo(at("root/pipe").c_str(), 0600), 0);
    const std::string root = at("root");
    struct Case {
        const char* relative;
        FileAccess access;
        FileCreation creation;
        int error;  // 0: opens
    };
    const Case cases[] = {
        {"DATA/In.txt", FileAccess::read, FileCreation::open_existing, 0},
        {"data/new.txt", FileAccess::write, FileCreation::create_always, 0},
        {"up/secret.txt", FileAccess::read, FileCreation::open_existing, EACCES},
        {"LEAK.TXT", FileAccess::read, FileCreation::open_existing, EACCES},
        {"leak.txt", FileAccess::write, FileCreation::create_always, EACCES},
        {"nowhere.txt", FileAccess::write, FileCreation::open_or_create, EACCES},
        {"data/..", FileAccess::read, FileCreation::open_existing, EISDIR},
        {"pipe", FileAccess::read, FileCreation::open_existing, EACCES},  // and does not wait for a writer
        {"../secret.txt", FileAccess::read, FileCreation::open_existing, EACCES},
    };
    // Where the path ends up decides the error. "data/.." comes back to root itself, which is
    // inside but a folder, hence EISDIR; "../secret.txt" ends outside and gives EACCES. "up"
    // reaches the link "Up" because letter case is ignored here as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        File file;
        EXPECT_EQ(file.open_in_root(root, c.relative, c.access, c.creation), c.error == 0);
        if (c.error) {
            EXPECT_EQ(last_error(), c.error);
        }
    }
    // The refused create_always through leak.txt must not have cut the file it points to.
    EXPECT_EQ(sunvale_test::file_bytes(at("secret.txt")), "secret");
    // Nor may the refused open_or_create have made the missing target of nowhere.txt.
    EXPECT_FALSE(std::filesystem::exists(at("made.txt")));
    EXPECT_TRUE(std::filesystem::exists(at("root/data/new.txt")));
}

TEST_F(FileTest, MovingHandsOverTheDescriptor) {
    File a;
    ASSERT_TRUE(a.open(put("m.txt", "x"), FileAccess::read, FileCreation::open_existing));
    File b = std::move(a);
    // The source has to give the descriptor up, or both objects would close it.
    EXPECT_FALSE(a.is_open());
    EXPECT_TRUE(b.is_open());
    EXPECT_EQ(b.size(), 1);
}

}  // namespace
}  // namespace platform::os

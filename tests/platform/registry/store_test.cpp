// The registry store: typed values, key paths, persistence, damaged files and failed writes.
#include "platform/registry/store.h"

#include "platform/os/debug_output.h"

#include <gtest/gtest.h>

#include "support/child_test_process.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using platform::registry::Key;
using platform::registry::Store;
using platform::registry::Value;
using platform::registry::ValueType;
using Bytes = std::vector<std::uint8_t>;

const char* const app_key = "Software\\Quillon77\\SunVale2";

// Gives each test a folder of its own, named after the test, under XDG_CONFIG_HOME. That variable
// must be set, because a path cannot be built from a null pointer.
class RegistryStore : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder_);
        path_ = (folder_ / "registry.dat").string();
    }

    // Reads the whole file; one that cannot be opened gives an empty vector, the same as an empty
    // file.
    Bytes file_bytes() const {
        std::ifstream in(path_, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces the file's content. The stream closes on return, so a Store opened next sees all
    // the bytes.
    void write_file(const Bytes& bytes) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path folder_;
    std::string path_;
};

TEST_F(RegistryStore, ValuesSurviveReopening) {
    {
        // The block ends this store before the next one opens the path, so what is checked below
        // has come back from the file.
        Store store(path_);
        std::optional<Key> key = store.create_key(app_key);
        ASSERT_TRUE(key);
        EXPECT_TRUE(key->set_number("MusicVolume", 50));
        EXPECT_TRUE(key->set_number("PreferredX", 0xFFFFFFFFu));  // -1: no stored position
        std::optional<Key> test3d = store.create_key(std::string(app_key) + "\\Test3D");
        ASSERT_TRUE(test3d);
        // The bytes above 0x7F are not valid UTF-8; they must come back one for one, without any
        // conversion.
        EXPECT_TRUE(test3d->set_string("RuntimeError", "CreateDevice: \xEE\xF8\xE8\xE1\xEA\xE0"));
        const Bytes blob = {0, 1, 2, 0xFF};
        EXPECT_TRUE(key->set_binary("Blob", blob.data(), blob.size()));
        // A raw value keeps its type number as given, and its length is passed separately, so the
        // zero byte in the middle counts as data.
        EXPECT_TRUE(key->set_value("Odd", static_cast<ValueType>(7), "a\0b", 3));
        std::optional<Key> pos = store.create_key("Software\\Quillon77\\CommonParam\\AppPos");
        ASSERT_TRUE(pos);
        // An empty name is a name like any other: the value is stored, replaced and read back
        // under it.
        EXPECT_TRUE(pos->set_string("", "120; 80"));
        EXPECT_TRUE(pos->set_string("", "130; 90"));  // replaces
    }
    Store store(path_);
    std::optional<Key> key = store.open_key(app_key);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->get_number("MusicVolume"), 50u);
    // Numbers are unsigned 32-bit values, so 0xFFFFFFFF turns into -1 only through the cast.
    EXPECT_EQ(static_cast<std::int32_t>(key->get_number("PreferredX")), -1);
    EXPECT_EQ(store.open_key(std::string(app_key) + "\\Test3D")->get_string("RuntimeError"),
              "CreateDevice: \xEE\xF8\xE8\xE1\xEA\xE0");
    EXPECT_EQ(key->get_binary("Blob"), (Bytes{0, 1, 2, 0xFF}));
    EXPECT_EQ(key->value("Odd"), (Value{static_cast<ValueType>(7), Bytes{'a', 0, 'b'}}));
    EXPECT_EQ(store.open_key("Software\\Quillon77\\CommonParam\\AppPos")->get_string(""), "130; 90");

    // Missing values and values of another type or size give the fallback.
    EXPECT_FALSE(key->value("Missing"));
    EXPECT_EQ(key->get_number("Missing", 7), 7u);
    EXPECT_EQ(key->get_number("Blob", 7), 7u);  // binary, even though 4 bytes
    EXPECT_EQ(key->get_string("MusicVolume", "none"), "none");
    EXPECT_EQ(key->get_binary("MusicVolume", {9}), Bytes{9});
    // The type is right but there are only two bytes, so the number is not pieced together and the
    // fallback 7 comes back.
    ASSERT_TRUE(key->set_value("Short", ValueType::number, "\x01\x02", 2));
    EXPECT_EQ(key->get_number("Short", 7), 7u);
    // A string stored with its terminator reads without it.
    ASSERT_TRUE(key->set_value("Terminated", ValueType::string, "abc\0", 4));
    EXPECT_EQ(key->get_string("Terminated"), "abc");
}

TEST_F(RegistryStore, KeyPathsAndNamesIgnoreCase) {
    Store store(path_);
    std::optional<Key> key = store.create_key("Software\\Quillon77\\SunVale2\\\xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8");
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->set_number("MusicVolume", 1));
    ASSERT_TRUE(key->set_number("MUSICVOLUME", 2));  // the same value, spelling kept

    // Upper- and lower-case Latin and Cyrillic, and stray separators, name the same key.
    std::optional<Key> same =
        store.open_key("\\SOFTWARE\\\\quillon77\\sunvale2\\\xED\xC0\xD1\xD2\xD0\xCE\xC9\xCA\xC8\\");
    ASSERT_TRUE(same);
    // path() gives the spelling used when the key was made, not the one it was opened with.
    EXPECT_EQ(same->path(), "Software\\Quillon77\\SunVale2\\\xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8");
    EXPECT_EQ(same->get_number("musicvolume"), 2u);
    EXPECT_TRUE(store.key_exists("software\\quillon77"));  // parents are made too
    // Names are compared as whole path parts: "Quillon7" is only the beginning of an existing
    // name, not a key.
    EXPECT_FALSE(store.key_exists("Software\\Quillon7"));
    EXPECT_FALSE(store.open_key("Software\\Other"));
    EXPECT_TRUE(store.open_key(""));  // the root always exists
}

TEST_F(RegistryStore, DeletingValuesAndKeys) {
    Store store(path_);
    Key settings = *store.create_key("A\\B");
    ASSERT_TRUE(store.create_key("A\\B\\C\\D"));
    // '-' (0x2D) comes before the backslash (0x5C), so in byte order this key stands between "A\B"
    // and its sub-keys. Deleting by bare prefix would take it along, and stopping at the first key
    // that is no sub-key would miss "A\B\C".
    Key sibling = *store.create_key("A\\B-old");  // sorts between "A\B" and "A\B\C"
    ASSERT_TRUE(settings.set_number("X", 1));
    ASSERT_TRUE(sibling.set_number("Y", 2));

    // Deleting ignores case like reading does, and a second deletion reports that nothing was
    // there.
    EXPECT_TRUE(settings.delete_value("x"));
    EXPECT_FALSE(settings.delete_value("X"));
    EXPECT_FALSE(settings.value("X"));

    EXPECT_TRUE(store.delete_key("a\\b"));  // with its sub-keys, not its sibling
    EXPECT_FALSE(store.delete_key("A\\B"));
    EXPECT_FALSE(store.delete_key(""));
    // `settings` outlives its key. Writing through it fails and must not bring the deleted key
    // back.
    EXPECT_FALSE(settings.set_number("X", 1));  // the open key was deleted

    // A second store on the same path shows that the deletion reached the file, not only the first
    // store's memory.
    Store reopened(path_);
    EXPECT_FALSE(reopened.key_exists("A\\B"));
    EXPECT_FALSE(reopened.key_exists("A\\B\\C\\D"));
    EXPECT_TRUE(reopened.key_exists("A"));
    EXPECT_EQ(reopened.open_key("A\\B-old")->get_number("Y"), 2u);
}

// A file whose checksum is right but whose body is not: the bounds checks must hold.
Bytes with_checksum(Bytes body) {
    // This is the common CRC-32: it starts with all bits set, takes each byte low bit first and is
    // inverted at the end. It is worked out here independently of the store, so it also pins the
    // file's checksum.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : body) {
        crc ^= b;
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied only for a set bit, without a branch.
        for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    // The checksum goes last, low byte first: 0x11223344 is appended as 44 33 22 11.
    for (int i = 0; i < 4; ++i) body.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return body;
}

// The start of a registry file: four magic bytes, then version and key count as 32-bit numbers,
// low byte first. header(1, 2) gives the magic followed by 1 0 0 0 2 0 0 0, twelve bytes in all.
Bytes header(std::uint32_t version, std::uint32_t key_count) {
    Bytes b = {'S', 'V', 'R', 'G'};
    for (std::uint32_t v : {version, key_count})
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return b;
}

// Joins byte runs so that the cases below can be put together from parts; `a` is a copy, so the
// operands stay as they were.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(RegistryStore, DamagedFileReadsAsEmptyAndTheNextWriteRepairsIt) {
    {
        Store store(path_);
        ASSERT_TRUE(store.create_key(app_key)->set_string("Name", "old"));
    }
    const Bytes good = file_bytes();
    // Header and checksum alone take 16 bytes, so a longer file certainly holds key data for the
    // cutting and flipping below.
    ASSERT_GT(good.size(), 20u);
    Bytes flipped = good;
    // Flips a single bit in the middle and leaves the stored checksum alone, so the two no longer
    // agree.
    flipped[good.size() / 2] ^= 0x40;

    // A stored key is its path length in four bytes, the path, then its value count in four bytes.
    const Bytes key_a = {1, 0, 0, 0, 'A', 0, 0, 0, 0};  // key "A" without values
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The cases cut or altered from `good` have no matching checksum. Those built by
    // with_checksum() carry a right one, so that check cannot refuse them and the version, the
    // counts, the lengths and the key paths have to be examined themselves.
    const Case cases[] = {
        {"empty file", {}},
        {"truncated in the magic", Bytes(good.begin(), good.begin() + 3)},
        {"truncated in half", Bytes(good.begin(), good.begin() + good.size() / 2)},
        {"last byte missing", Bytes(good.begin(), good.end() - 1)},
        {"one bit flipped", flipped},
        {"another format", Bytes(64, 'x')},
        {"unknown version", with_checksum(header(2, 0))},
        {"huge key count", with_checksum(header(1, 0xFFFFFFFFu))},
        {"key path past the end", with_checksum(header(1, 1) + Bytes{0xF0, 0xFF, 0xFF, 0xFF, 'A'})},
        {"value data past the end", with_checksum(header(1, 1) + Bytes{1, 0, 0, 0, 'A', 1, 0,    0,    0,    0,    0,
                                                                       0, 0, 4, 0, 0,   0, 0xFF, 0xFF, 0xFF, 0x7F, 1})},
        {"key stored twice", with_checksum(header(1, 2) + key_a + key_a)},
        {"key path not in normal form", with_checksum(header(1, 1) + Bytes{2, 0, 0, 0, '\\', 'A', 0, 0, 0, 0})},
        {"bytes after the last key", with_checksum(header(1, 1) + key_a + Bytes{0})},
    };
    // Collects the debug output while it lives, so that a failed assertion cannot leave a
    // sink behind that points at a dead vector.
    struct Capture {
        std::vector<std::string> texts;
        Capture() {
            // The sink keeps a pointer to this object, so a Capture must stay where it was made
            // until its destructor takes the sink away.
            platform::os::set_debug_sink([this](const std::string& text) { texts.push_back(text); });
        }
        ~Capture() { platform::os::set_debug_sink({}); }
    } capture;
    std::vector<std::string>& logged = capture.texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(c.bytes);
        // Cleared before the store opens, so that the count of one below covers this case alone.
        logged.clear();
        {
            Store store(path_);
            // The damage is reported once, on opening. This is an ASSERT because logged[0] is read
            // next.
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_NE(logged[0].find("damaged"), std::string::npos) << logged[0];
            EXPECT_FALSE(store.key_exists(app_key));
            EXPECT_FALSE(store.key_exists("A"));
            // The first write after a refused file must succeed and leave a file that the store
            // opened below can read.
            ASSERT_TRUE(store.create_key("Repaired"));
        }
        Store store(path_);
        EXPECT_TRUE(store.key_exists("Repaired"));
        EXPECT_FALSE(store.key_exists(app_key));
    }

    // The sound file itself reads back.
    write_file(good);
    // Without this check, a store that refused every file would pass all the cases above.
    EXPECT_EQ(Store(path_).open_key(app_key)->get_string("Name"), "old");
}

TEST_F(RegistryStore, FailedWriteKeepsThePreviousFileAndValue) {
    Store store(path_);
    Key key = *store.create_key(app_key);
    ASSERT_TRUE(key.set_number("Muted", 0));
    const Bytes before = file_bytes();

    // A file in the place of the store's folder makes every write fail, even for root.
    const std::filesystem::path away = folder_.string() + "-away";
    // The folder is moved with the registry file inside it, so the file's bytes stay untouched
    // while writes to the old path fail.
    std::filesystem::rename(folder_, away);
    std::ofstream(folder_) << "in the way";
    std::vector<std::string> said;
    platform::os::DebugSink previous =
        platform::os::set_debug_sink([&](const std::string& text) { said.push_back(text); });
    // Each of the three changes needs a write, so each reports failure and must be undone in
    // memory too.
    EXPECT_FALSE(key.set_number("Muted", 1));
    EXPECT_FALSE(store.create_key("Software\\New"));
    EXPECT_FALSE(store.delete_key(app_key));
    // The value is still the 0 from before. The fallback 9 would show that the value or its key
    // was lost, so this also proves that the failed delete_key() kept the key.
    EXPECT_EQ(key.get_number("Muted", 9), 0u);
    EXPECT_FALSE(store.key_exists("Software\\New"));
    EXPECT_EQ(said.size(), 1u) << "a failing folder is told of once, not at every change";
    // The file in the way goes first, because a folder cannot be renamed onto a regular file.
    std::filesystem::remove(folder_);
    std::filesystem::rename(away, folder_);
    EXPECT_EQ(file_bytes(), before);

    // This successful write also arms the message again: the next failure is reported anew, which
    // makes two texts in `said`.
    EXPECT_TRUE(key.set_number("Muted", 1));
    EXPECT_EQ(Store(path_).open_key(app_key)->get_number("Muted"), 1u);
    // Once writing worked again, a new failure is news again.
    std::filesystem::rename(folder_, away);
    std::ofstream(folder_) << "in the way";
    EXPECT_FALSE(key.set_number("Muted", 0));
    // The old sink returns, and the folder after it, before the ASSERT below can leave the test:
    // the lambda refers to the local `said`.
    platform::os::set_debug_sink(previous);
    std::filesystem::remove(folder_);
    std::filesystem::rename(away, folder_);
    ASSERT_EQ(said.size(), 2u);
    // rfind at position 0 checks the beginning only; the system's reason after the colon is left
    // open.
    EXPECT_EQ(said[1].rfind("registry: cannot write \"" + path_ + "\": ", 0), 0u) << said[1];
}

TEST_F(RegistryStore, RefusedFileIsKeptAsideBeforeTheFirstWrite) {
    struct Capture {
        std::vector<std::string> texts;
        Capture() {
            platform::os::set_debug_sink([this](const std::string& text) { texts.push_back(text); });
        }
        ~Capture() { platform::os::set_debug_sink({}); }
    } capture;
    // Settings of a newer version (a sound checksum), then damage: each is kept, never lost.
    const Bytes newer = with_checksum(header(2, 0));
    const Bytes damaged(40, 'x');
    for (const Bytes& refused : {newer, damaged}) {
        // The second round writes over the registry saved in the first, so each round starts from
        // a refused file.
        write_file(refused);
        Store store(path_);
        EXPECT_FALSE(store.key_exists(app_key));
        // Opening only reads the file as empty; it is this first write that needs the path, so the
        // refused bytes must have been put aside by then.
        ASSERT_TRUE(store.create_key(app_key)->set_number("Muted", 1));
    }
    auto bytes_of = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    };
    // The first copy takes the plain name and the second gets "-2", so an earlier copy is not
    // written over.
    EXPECT_EQ(bytes_of(path_ + ".refused"), newer);
    EXPECT_EQ(bytes_of(path_ + ".refused-2"), damaged);
    EXPECT_EQ(Store(path_).open_key(app_key)->get_number("Muted"), 1u);
    // The message may be any of the collected lines, so the loop gathers the answer over all of
    // them.
    bool told_where = false;
    for (const std::string& line : capture.texts)
        told_where = told_where || line.find(path_ + ".refused-2") != std::string::npos;
    EXPECT_TRUE(told_where);

    // A file that reads well is written over as before, with no copy.
    ASSERT_TRUE(Store(path_).open_key(app_key)->set_number("Muted", 0));
    EXPECT_FALSE(std::filesystem::exists(path_ + ".refused-3"));
}

TEST_F(RegistryStore, SavesLeaveNoTemporaryBehind) {
    Store store(path_);
    ASSERT_TRUE(store.create_key(app_key));
    // What a save killed midway leaves: cleared by the next save.
    std::ofstream(path_ + ".tmp-abcdef") << "left over";
    // The leftover was put there after the first save, so only this second one can have cleared
    // it.
    ASSERT_TRUE(store.open_key(app_key)->set_number("Muted", 1));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().filename());
    // The comparison asks for exactly one entry, so a leftover or a new temporary under any name
    // fails it.
    EXPECT_EQ(names, std::vector<std::string>{"registry.dat"});
}

TEST_F(RegistryStore, StoreWithoutAFileKeepsNothing) {
    // With an empty path there is no file to write to, so changes are refused instead of being
    // kept in memory only. The root can still be opened, which the dereference below relies on.
    Store store("");
    EXPECT_FALSE(store.create_key(app_key));
    EXPECT_FALSE(store.open_key("")->set_number("X", 1));
}

// The restart: this process writes, a second run of this executable reads back and answers
// with a value of its own, which this process then reads.
TEST(RegistryRestart, ValuesSurviveARestart) {
    platform::registry::reset_current_user();
    Key key = *platform::registry::current_user().create_key(app_key);
    ASSERT_TRUE(key.set_number("MusicVolume", 75));
    ASSERT_TRUE(key.set_string("Title", "\xD1\xEE\xEB\xED\xE5\xF7\xED\xE0\xFF"));
    // The length is given because the data begins with a zero byte, where a C string would already
    // end.
    ASSERT_TRUE(key.set_binary("Blob", "\x00\x01\x02", 3));
    EXPECT_TRUE(std::filesystem::exists(std::string(std::getenv("XDG_CONFIG_HOME")) + "/sunvale/registry.dat"));

    // The child is started by this exact test name, so renaming the test below means changing it
    // here too. Zero means that the run succeeded.
    ASSERT_EQ(sunvale_test::run_test_in_child_process("RegistryRestart.ReaderInSecondProcess"), 0);

    // Comes before the key is opened again, so that the answer is not taken from a store loaded
    // before the child wrote its value.
    platform::registry::reset_current_user();
    std::optional<Key> reread = platform::registry::current_user().open_key(app_key);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->get_number("ReadBack"), 1u);  // the second process did run and write
    platform::registry::reset_current_user();
}

TEST(RegistryRestart, ReaderInSecondProcess) {
    // An ordinary run reaches this test as well, without the other process's values, so it is
    // skipped unless the variable marks the second process.
    if (!std::getenv("SUNVALE_TEST_INHERIT_HOME")) {
        GTEST_SKIP() << "runs as the second process";
    }
    std::optional<Key> key = platform::registry::current_user().open_key(app_key);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->get_number("MusicVolume"), 75u);
    EXPECT_EQ(key->get_string("Title"), "\xD1\xEE\xEB\xED\xE5\xF7\xED\xE0\xFF");
    EXPECT_EQ(key->get_binary("Blob"), (Bytes{0, 1, 2}));
    // A failed EXPECT does not end the test, so the answer is written only when everything read
    // back right. The first process thus finds ReadBack only after a complete match.
    if (!HasFailure()) {
        EXPECT_TRUE(key->set_number("ReadBack", 1));
    }
}

}  // namespace

// Profiles on disk: folder numbers, the list file, "user.dat" and damaged or hand-edited files.
#include "game_base/logic/users.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "logic_fixtures.h"
#include "platform/os/debug_output.h"
#include "quill/io/file_stream.h"
#include "support/scratch_folder.h"

using namespace logic_test;
using sunvale_test::ScratchFolder;
namespace fs = std::filesystem;

namespace {

// Compared whole and in file order, so a test can check where an entry stands as well as what it
// holds.
struct ListEntry {
    std::u16string name;
    std::string folder;
    bool operator==(const ListEntry& o) const { return name == o.name && folder == o.folder; }
};

// "user_names.dat" as the game reads it.
std::vector<ListEntry> list_file(const ScratchFolder& root, std::int32_t* next = nullptr) {
    // The layout is the next folder number, the entry count, then a wide name and a narrow folder
    // name per entry.
    quill::io::IFStream in(root.at("user_names.dat").c_str());
    std::int32_t n = 0, count = 0;
    in.read_int(n);
    in.read_int(count);
    if (next) *next = n;
    std::vector<ListEntry> entries(static_cast<std::size_t>(count));
    for (ListEntry& e : entries) {
        in.read_wide_string(e.name);
        in.read_string(e.folder);
    }
    return entries;
}

// Writes the layout list_file() reads, without going through Users, so a test can put in values of
// its own choice.
void write_list_file(const std::string& path, std::int32_t next, const std::vector<ListEntry>& entries) {
    quill::io::OFStream out(path.c_str());
    out.write_int(next);
    out.write_int(static_cast<std::int32_t>(entries.size()));
    for (const ListEntry& e : entries) {
        out.write_wide_block(e.name);
        out.write_std_string(e.folder);
    }
    out.close();
}

TEST(Users, FolderNumbersStartAtZeroAndNeverReturn) {
    ScratchFolder root;
    {
        Users users(root.root());
        EXPECT_TRUE(users.names().empty());
        EXPECT_TRUE(users.last_logged_user().empty());
        EXPECT_EQ(users.create_user(u"Anna")->folder(), "0");
        EXPECT_EQ(users.create_user(u"Boris")->folder(), "1");
        users.remove_user(u"Anna");
        EXPECT_FALSE(users.has_user(u"Anna"));
        // The numbers go on from the highest handed out, so Anna's freed 0 is not used again.
        EXPECT_EQ(users.create_user(u"Clara")->folder(), "2");
    }
    // The counter comes from the disk now: after 0, 1 and 2 the next user gets 3.
    Users again(root.root());  // a restart
    EXPECT_EQ(again.names(), (std::set<std::u16string>{u"Boris", u"Clara"}));
    EXPECT_EQ(again.create_user(u"Dana")->folder(), "3");
    EXPECT_TRUE(again.has_user(u"Dana"));
    // Names match exactly: case and a trailing space both count.
    EXPECT_FALSE(again.has_user(u"dana"));
    EXPECT_FALSE(again.has_user(u"Dana "));
}

TEST(Users, RemovingTheFirstOfThreeMovesTheThirdFirst) {
    ScratchFolder root;
    Users users(root.root());
    for (const char16_t* name : {u"Anna", u"Boris", u"Clara"}) users.save_user(users.create_user(name));
    ASSERT_TRUE(fs::exists(root.at("0/user.dat")));
    users.remove_user(u"Anna");
    EXPECT_FALSE(fs::exists(root.at("0")));
    std::int32_t next = 0;
    // The list was Anna 0, Boris 1, Clara 2. The last entry fills the gap, so the order changes
    // but Clara keeps folder 2.
    EXPECT_EQ(list_file(root, &next), (std::vector<ListEntry>{{u"Clara", "2"}, {u"Boris", "1"}}));
    EXPECT_EQ(next, 3);
    users.remove_user(u"Nobody");  // only rewrites the list
    EXPECT_EQ(list_file(root).size(), 2u);
}

TEST(Users, UserFileRoundTripsFlagsAndProfileObjects) {
    ScratchFolder root;
    {
        Users users(root.root());
        auto user = users.create_user(u"Анна");
        user->set_flag("tip_water");
        user->set_flag("farm_1_completed");
        auto tips = boost::make_shared<RecordingProfileObject>();
        tips->value = 42;
        user->add_profile_object(tips);
        user->add_profile_object(boost::make_shared<RecordingProfileObject>("cleared"));
        // Resetting empties the entry but keeps its name: after reading there are still two
        // entries, and looking up "cleared" gives an empty pointer.
        user->reset_profile_object("cleared");
        users.save_user(user);
        users.set_last_logged_user(u"Анна");
    }
    // A second Users, so what follows can come from the disk alone.
    Users users(root.root());
    EXPECT_EQ(users.last_logged_user(), u"Анна");
    auto user = users.load_user(u"Анна");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->folder(), "0");
    EXPECT_EQ(user->flags(), (std::set<std::string>{"farm_1_completed", "tip_water"}));
    ASSERT_EQ(user->profile_objects().size(), 2u);
    EXPECT_FALSE(user->profile_object("cleared"));
    // The cast succeeds only if reading made the recorded class again, not just some profile
    // object.
    auto tips = boost::dynamic_pointer_cast<RecordingProfileObject>(user->profile_object("recording"));
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->value, 42);
    // A name that is not in the list gives an empty pointer, not a new user.
    EXPECT_FALSE(users.load_user(u"Boris"));
    // Only the finished files are left: every write went through a temporary.
    for (const auto& entry : fs::recursive_directory_iterator(root.root()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

// The user's folder holds the saved games: a damaged "user.dat" must not cost them.
TEST(Users, ADamagedUserFileKeepsTheFolderAndIsSetAside) {
    ScratchFolder root;
    {
        Users users(root.root());
        auto user = users.create_user(u"Anna");
        user->set_flag("tip");
        users.save_user(user);
    }
    fs::create_directories(root.at("0/saved_games/adventure"));
    sunvale_test::write_bytes(root.at("0/saved_games/adventure/slot_1.game"), "my saved game");
    const std::string good = sunvale_test::file_bytes(root.at("0/user.dat"));
    // Cut short by three bytes, the file is still there but ends too early.
    sunvale_test::write_bytes(root.at("0/user.dat"), good.substr(0, good.size() - 3));

    std::string debug;
    // Collects the debug text. The lambda refers to the local debug, so the former sink must be
    // back in place before the test ends.
    const auto previous = platform::os::set_debug_sink([&debug](const std::string& text) { debug += text; });
    Users users(root.root());
    auto user = users.load_user(u"Anna");
    platform::os::set_debug_sink(previous);

    // Loading still yields a user, with the old folder but no flags; the cut bytes are kept beside
    // it as user.dat.damaged.
    ASSERT_TRUE(user);
    EXPECT_EQ(user->folder(), "0");
    EXPECT_TRUE(user->flags().empty());
    EXPECT_NE(debug.find("\nRecreate User: Anna\n\n"), std::string::npos);
    EXPECT_EQ(sunvale_test::file_bytes(root.at("0/saved_games/adventure/slot_1.game")), "my saved game");
    EXPECT_EQ(sunvale_test::file_bytes(root.at("0/user.dat.damaged")), good.substr(0, good.size() - 3));
    EXPECT_EQ(list_file(root), (std::vector<ListEntry>{{u"Anna", "0"}}));

    // A listed user whose folder was deleted by hand starts again in the same folder.
    fs::remove_all(root.at("0"));
    user = users.load_user(u"Anna");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->folder(), "0");
}

TEST(Users, ALostListNeverHandsOutAnOldUsersFolder) {
    ScratchFolder root;
    {
        Users users(root.root());
        auto user = users.create_user(u"Anna");
        user->set_flag("old");
        users.save_user(user);
    }
    const std::string old_file = sunvale_test::file_bytes(root.at("0/user.dat"));
    // Only the list goes; folder 0 with Anna's file stays.
    fs::remove(root.at("user_names.dat"));
    Users users(root.root());
    EXPECT_TRUE(users.names().empty());
    auto user = users.create_user(u"Boris");
    // With no list the count would start at 0 again; the folder on disk pushes it to 1.
    EXPECT_EQ(user->folder(), "1");
    users.save_user(user);
    EXPECT_EQ(sunvale_test::file_bytes(root.at("0/user.dat")), old_file);
}

TEST(Users, ADamagedListKeepsTheEntriesBeforeTheDamageAndIsSetAside) {
    ScratchFolder root;
    {
        Users users(root.root());
        for (const char16_t* name : {u"Anna", u"Boris", u"Clara"}) users.save_user(users.create_user(name));
    }
    const std::string whole = sunvale_test::file_bytes(root.at("user_names.dat"));
    // The entries stand last in the file, so four missing bytes fall in Clara's, and the two
    // before it can still be read.
    sunvale_test::write_bytes(root.at("user_names.dat"), whole.substr(0, whole.size() - 4));
    Users users(root.root());
    EXPECT_EQ(users.names(), (std::set<std::u16string>{u"Anna", u"Boris"}));
    EXPECT_EQ(sunvale_test::file_bytes(root.at("user_names.dat.damaged")), whole.substr(0, whole.size() - 4));
    // Clara's folder "2" is still on disk: the next user goes past it.
    EXPECT_EQ(users.create_user(u"Dana")->folder(), "3");
}

// Folder names come from a file: only plain numbers may become paths to delete.
TEST(Users, HandEditedFolderNamesNeverLeadOutOfTheProfiles) {
    ScratchFolder root;
    // One level down, so that ".." would lead to root and its keep.txt, and an empty name to the
    // profiles folder itself, with the other keep.txt.
    const std::string profiles = root.at("profiles");
    fs::create_directories(profiles);
    sunvale_test::write_bytes(root.at("keep.txt"), "outside");
    sunvale_test::write_bytes(profiles + "/keep.txt", "inside");
    // The next number is negative too: used as it stands, it would give a folder name that is not
    // all digits.
    write_list_file(profiles + "/user_names.dat", -7, {{u"Dots", ".."}, {u"Empty", ""}, {u"Abs", "/tmp"}});
    Users users(profiles);
    EXPECT_EQ(users.names().size(), 3u);
    for (const char16_t* name : {u"Dots", u"Empty", u"Abs"}) {
        // The user is kept but gets a folder name of digits. Saving and then removing puts that
        // folder to use and deletes it, so a path built from ".." or an empty name would cost one
        // of the files checked below.
        auto user = users.load_user(name);
        ASSERT_TRUE(user);
        EXPECT_TRUE(!user->folder().empty() && user->folder().find_first_not_of("0123456789") == std::string::npos)
            << user->folder();
        users.save_user(user);
        users.remove_user(name);
    }
    EXPECT_TRUE(users.names().empty());
    EXPECT_EQ(sunvale_test::file_bytes(root.at("keep.txt")), "outside");
    EXPECT_EQ(sunvale_test::file_bytes(profiles + "/keep.txt"), "inside");
}

}  // namespace

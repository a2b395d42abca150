// Resource walkers: folder walks, resource lists, skipped names and the language overlay.
#include "game_base/resources/resources_walker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <tuple>

#include "kestrel/data_folder.h"

namespace quill::kestrel_game {
namespace {

using Walked = std::map<std::string, std::tuple<std::int32_t, std::string, bool>>;

// Keying by name makes the comparison independent of list order. A name listed twice fails the
// test here, since emplace keeps the first entry and reports false.
Walked walked_by_name(const ResourcesWalker& walker) {
    Walked out;
    for (const ResourcesWalker::Resource& r : walker.resources()) {
        EXPECT_TRUE(out.emplace(r.name, std::make_tuple(r.type, r.path, r.delay_load)).second) << r.name;
    }
    return out;
}

// Attribute names become resource names and values become paths, both in lower case: Big_Font is
// expected as "big_font" and Logo.png as "logo". The element decides whether the entry is delayed.
constexpr const char* kGuiList = R"(<?xml version="1.0" encoding="windows-1251"?>
<root>
  <objects logo="res/gui/art/Logo.png" Big_Font="res/fonts/big.txt" intro="res/anims/intro.a3d"/>
  <delay_load_objects later="res/gui/art/later.png"/>
  <sounds click="res/sounds/click.wav" theme="res/music/theme" missing_music="res/music/new/song"/>
  <delay_load_sounds ding="res/sounds/ding"/>
</root>
)";

class ResourcesWalkerTest : public ::testing::Test {
protected:
    // One byte of content is enough, because the walker goes by names. Most files stand for one
    // rule: button_.png is left out beside button.jpg, font.png beside font.txt, and texture_1.png
    // goes while texture_a.png and wood_texture_1.png stay. In the folder of walk.a3d neither
    // frame.png nor the deeper deep.png is listed.
    void SetUp() override {
        for (const char* file :
             {"res/gui/button.jpg",        "res/gui/button_.png",        "res/gui/texture_1.png",
              "res/gui/texture_a.png",     "res/gui/wood_texture_1.png", "res/gui/font.png",
              "res/gui/font.txt",          "res/gui/.hidden.png",        "res/gui/Upper.PNG",
              "res/gui/thumbs.db",         "res/gui/anim/walk.a3d",      "res/gui/anim/frame.png",
              "res/gui/anim/sub/deep.png", "res/gui/sfx/theme.ogg",      "res/gui/sfx/music_theme.ogg",
              "res/music/theme.ogg",       "res/sounds/click.wav",       "res_en/gui/button.png",
              "res_en/gui/extra.png",      "res_en/gui/art/logo.png"}) {
            data.write(file, "x");
        }
        // This name makes the file a resource list: its entries join those of the folder walk, and
        // the file itself is not listed.
        data.write("res/gui/common.xml", kGuiList);
    }
    kestrel_test::DataFolder data;
};

TEST_F(ResourcesWalkerTest, WalksFoldersListsAndSkipsWhatTheRulesSkip) {
    // The root is folded to lower case, so all the paths below start with "res/gui".
    ResourcesWalker walker("Res/Gui");
    EXPECT_EQ(walker.root(), "res/gui");
    walker.walk("", "", "*");
    // The whole map is compared, so an entry that should have been skipped fails the test just as
    // a lost one does. Image paths have no extension; animations and fonts keep theirs.
    const Walked expected = {
        {"anim/walk", {ResourcesWalker::animation, "res/gui/anim/walk.a3d", false}},
        {"button", {ResourcesWalker::image, "res/gui/button", false}},
        {"font", {ResourcesWalker::font, "res/gui/font.txt", false}},
        {"texture_a", {ResourcesWalker::image, "res/gui/texture_a", false}},
        {"wood_texture_1", {ResourcesWalker::image, "res/gui/wood_texture_1", false}},
        {"upper", {ResourcesWalker::image, "res/gui/upper", false}},
        {"sfx/theme", {ResourcesWalker::sound, "res/gui/sfx/theme.ogg", false}},
        {"sfx/music_theme", {ResourcesWalker::music, "res/gui/sfx/music_theme.ogg", false}},
        // From common.xml: list images lose their extension, list sounds always do, and music
        // takes the format found on the disk (".wav" when there is none).
        {"logo", {ResourcesWalker::image, "res/gui/art/logo", false}},
        {"big_font", {ResourcesWalker::font, "res/fonts/big.txt", false}},
        {"intro", {ResourcesWalker::animation, "res/anims/intro.a3d", false}},
        {"later", {ResourcesWalker::image, "res/gui/art/later", true}},
        {"click", {ResourcesWalker::sound, "res/sounds/click", false}},
        {"theme", {ResourcesWalker::music, "res/music/theme.ogg", false}},
        {"missing_music", {ResourcesWalker::music, "res/music/new/song.wav", false}},
        {"ding", {ResourcesWalker::sound, "res/sounds/ding", true}},
    };
    EXPECT_EQ(walked_by_name(walker), expected);
    EXPECT_TRUE(std::filesystem::is_directory(data.file("res/music/new"))) << "folders made for the missing music";

    // Exclusions are trimmed pieces of a ";" list; an empty piece excludes nothing.
    walker.walk("", " texture ;; font", "*");
    // A walk replaces the list of the one before, or texture_a would still be there. A piece
    // matches anywhere in the name, which is why "texture" takes out wood_texture_1 as well.
    Walked excluded = walked_by_name(walker);
    EXPECT_EQ(excluded.count("texture_a"), 0u);
    EXPECT_EQ(excluded.count("wood_texture_1"), 0u);
    EXPECT_EQ(excluded.count("font"), 0u);
    EXPECT_EQ(excluded.count("button"), 1u);

    // A walk of a subfolder names its entries below the root.
    walker.walk("SFX", "", "*.ogg");
    EXPECT_EQ(walked_by_name(walker),
              (Walked{{"sfx/theme", {ResourcesWalker::sound, "res/gui/sfx/theme.ogg", false}},
                      {"sfx/music_theme", {ResourcesWalker::music, "res/gui/sfx/music_theme.ogg", false}}}));
}

TEST_F(ResourcesWalkerTest, AnEmptyRootKeepsPathsRelative) {
    // With no root to cut off, names keep the whole path from the data folder: "res/gui/sfx/theme"
    // instead of "sfx/theme".
    ResourcesWalker walker("");
    walker.walk("res/gui/sfx", "", "*");
    EXPECT_EQ(walked_by_name(walker),
              (Walked{{"res/gui/sfx/theme", {ResourcesWalker::sound, "res/gui/sfx/theme.ogg", false}},
                      {"res/gui/sfx/music_theme", {ResourcesWalker::music, "res/gui/sfx/music_theme.ogg", false}}}));
}

TEST_F(ResourcesWalkerTest, LanguageFolderReplacesAndAdds) {
    ResourcesWalkerUseLang walker("res/gui", "res", "res_en");
    walker.walk("", "", "*");
    // This refers to the walker's own list, so it holds only until the next walk. It is needed for
    // the order, which the map loses.
    const std::vector<ResourcesWalker::Resource>& list = walker.resources();
    // Not const, as operator[] is used below; a name that is missing yields an empty path and
    // fails the comparison.
    Walked walked = walked_by_name(walker);
    // The language walk's own entry replaces the default one of that name.
    EXPECT_EQ(walked["button"],
              std::make_tuple(std::int32_t(ResourcesWalker::image), std::string("res_en/gui/button"), false));
    // A list path under the default prefix moves to its language copy when that exists.
    EXPECT_EQ(std::get<1>(walked["logo"]), "res_en/gui/art/logo");
    // There is no res_en/gui/art/later.png, so this list path stays under the default prefix.
    EXPECT_EQ(std::get<1>(walked["later"]), "res/gui/art/later");
    // Entries only the language has come last.
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back().name, "extra");
    EXPECT_EQ(list.back().path, "res_en/gui/extra");

    // Equal prefixes skip the overlay; a default prefix in capitals never matches the root.
    for (const auto& prefixes : {std::make_pair("res", "res"), std::make_pair("RES", "res_en")}) {
        ResourcesWalkerUseLang plain("res/gui", prefixes.first, prefixes.second);
        plain.walk("", "", "*");
        Walked got = walked_by_name(plain);
        EXPECT_EQ(std::get<1>(got["button"]), "res/gui/button") << prefixes.first;
        EXPECT_EQ(got.count("extra"), 0u) << prefixes.first;
    }
}

TEST_F(ResourcesWalkerTest, ListPathsThatLeaveTheDataFolderAreRefused) {
    // Paths are judged by where they end up. "res/../res/gui/button.jpg" goes down one, up one and
    // down again, never above the data folder, and is kept; "res/..\..\x.png" climbs one level too
    // many, as backslashes separate folders too. An absolute path is refused outright.
    data.write("res/evil/common.xml", R"(<root>
  <objects a="../../../etc/passwd.png" b="/etc/hosts.png" c="res/../res/gui/button.jpg" d="res/..\..\x.png"/>
  <sounds e="../music/outside" f="res/music/theme"/>
</root>
)");
    ResourcesWalker walker("res/evil");
    walker.walk("", "", "*");
    Walked walked = walked_by_name(walker);
    for (const char* refused : {"a", "b", "d", "e"}) EXPECT_EQ(walked.count(refused), 0u) << refused;
    // An accepted path is kept as written, with its ".." and without the image extension.
    EXPECT_EQ(std::get<1>(walked["c"]), "res/../res/gui/button");
    EXPECT_EQ(std::get<1>(walked["f"]), "res/music/theme.ogg");
    // Music that is not found gets its folder made, so the refusal of "e" has to come before that
    // step.
    EXPECT_FALSE(std::filesystem::exists(data.file("../music"))) << "no folder made outside";
}

TEST(ResourcesWalkerTypes, FromTheLastComponentsExtension) {
    // No extension means an image, and a dot in a folder's name does not count:
    // "folder.v2/picture" and "a.b\c" are images. A sound file is music when "music" stands in its
    // folder or its name, in either case; "sounds/theme.mp3" has it in neither.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"a/b/picture", ResourcesWalker::image},
        {"x.WEBP", ResourcesWalker::image},
        {"x.ilnk", ResourcesWalker::image},
        {"x.gif", ResourcesWalker::image},
        {"folder.v2/picture", ResourcesWalker::image},
        {"scene.A3D", ResourcesWalker::animation},
        {"font.txt", ResourcesWalker::font},
        {"music/theme.ogg", ResourcesWalker::music},
        {"sounds/theme.mp3", ResourcesWalker::sound},
        {"MUSIC_x.wav", ResourcesWalker::music},
        {"readme.doc", ResourcesWalker::other},
        {"a.b\\c", ResourcesWalker::image},
    };
    for (const auto& c : cases) EXPECT_EQ(ResourcesWalker::type_of(c.first), c.second) << c.first;
}

TEST_F(ResourcesWalkerTest, UnreadableFoldersAndListsAddNothing) {
    // The list breaks off inside an attribute. The walk goes on without it, and the result is
    // empty like that of a folder that does not exist.
    data.write("res/broken/common.xml", "<root><objects a=");
    ResourcesWalker broken("res/broken");
    broken.walk("", "", "*");
    EXPECT_TRUE(broken.resources().empty());
    ResourcesWalker missing("res/nowhere");
    missing.walk("", "", "*");
    EXPECT_TRUE(missing.resources().empty());
}

}  // namespace
}  // namespace quill::kestrel_game

// Game resources: walks of the three folders, the loading steps, lookups, the loaders over the
// set, the font chooser and the language id.
#include "game_base/resources/game_resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/graphics/font.h"
#include "framework/graphics/image.h"
#include "game_base/gui/game_resources_loaders.h"
#include "game_base/resources/fonts_property_value_selecter.h"
#include "game_base/resources/language_id.h"
#include "kestrel/a3d/animation_builders.h"
#include "kestrel/config/data_path.h"
#include "kestrel/data_folder.h"
#include "support/child_test_process.h"

namespace quill::kestrel_game {
namespace {

// Describes a font of two glyphs cut from one picture: A takes columns 0 to 3 and B columns 4 to
// 8, which together fill the 9 x 10 picture written by the fixture.
std::string font_descriptor(const std::string& picture) {
    return "CreateLayer Main;\nLayerSetImage Main \"" + picture +
           "\";\n"
           "LayerSetImageMap Main (\"A\", \"B\") ((0, 0, 4, 10), (4, 0, 5, 10));\n"
           "LayerSetCharWidths Main (\"A\", \"B\") (4, 5);\nLayerSetAscent Main 10;\n";
}

// Two fonts and three graphics, no sounds folder.
class GameResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* font : {"alpha", "beta"}) {
            data.png(std::string("data/fonts/") + font + ".png", 9, 10, 0xFFFFFFFFu);
            data.write(std::string("data/fonts/") + font + ".txt", font_descriptor(std::string(font) + ".png"));
        }
        data.png("data/gui/one.png", 2, 2, 0xFF0000FFu);
        data.png("data/gui/two.png", 3, 2, 0xFF0000FFu);
        data.png("data/gui/three.png", 4, 2, 0xFF0000FFu);
    }
    // Returns a set that has walked nothing yet. The first two arguments are the default and the
    // language folder, the others the subfolders looked for in them; tests may still add files
    // before build_lists().
    boost::shared_ptr<GameResources> make_set() const {
        return boost::shared_ptr<GameResources>(new GameResources("data", "data_en", "fonts", "gui", "sounds"));
    }

    kestrel_test::DataFolder data;
};

TEST_F(GameResourcesTest, TwoFontsAndThreeGraphicsTakeFourSteps) {
    const auto set = make_set();
    set->build_lists();
    ASSERT_EQ(set->resource_count(), 5);
    EXPECT_TRUE(set->sounds().is_initialised()) << "a missing folder still counts as walked";

    // The step of the last font also handles the first graphic.
    const std::vector<std::pair<bool, int>> steps = {{true, 1}, {true, 3}, {true, 4}, {false, 5}};
    // Step one loads a font, step two the last font and a graphic (1 + 2 = 3), steps three and
    // four one graphic each. The last useful step already returns false, so a caller must not take
    // false to mean that nothing was loaded.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(set->load_step(), steps[i].first) << "step " << i + 1;
        EXPECT_EQ(set->loaded_count(), steps[i].second) << "step " << i + 1;
    }
    // A further call after the end is harmless: it returns false again and the count stays at
    // five.
    EXPECT_FALSE(set->load_step());
    EXPECT_EQ(set->loaded_count(), 5);

    // Starts with one blank entry to show that resource_entries replaces the content of the vector
    // and does not append to it.
    std::vector<ResourcesWalker::Resource> entries(1);
    set->resource_entries(entries);
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"one", "three", "two", "alpha", "beta"}))
        << "graphics first, then fonts, each by name";
}

TEST_F(GameResourcesTest, ListsAreWalkedOnceAndTheLanguageOverlays) {
    // Exists in both folders and so adds nothing to the count, while "flag" exists for the
    // language alone: 5 + 1 = 6.
    data.png("data_en/gui/two.png", 7, 7, 0xFF00FF00u);
    data.png("data_en/gui/flag.png", 5, 5, 0xFF00FF00u);
    const auto set = make_set();
    set->build_lists();
    EXPECT_EQ(set->resource_count(), 6);
    // Written after the first walk, so neither the count nor the later lookup may know of it.
    data.png("data/gui/late.png", 1, 1, 0xFF00FF00u);
    set->build_lists();
    EXPECT_EQ(set->resource_count(), 6) << "initialised loaders are not walked again";

    set->load_all();
    EXPECT_EQ(set->loaded_count(), 6);
    ASSERT_TRUE(set->image("TWO"));
    // The width tells the copies apart: 3 in the default folder, 7 in the language's. The lookup
    // in capitals above shows that case is ignored.
    EXPECT_EQ(set->image("two")->GetWidth(), 7) << "the language's copy replaces the default";
    ASSERT_TRUE(set->image("flag"));
    EXPECT_FALSE(set->image("late"));
}

TEST_F(GameResourcesTest, MissingNamesAnswerEmpty) {
    const auto set = make_set();
    set->build_lists();
    // Its name is listed after build_lists(), but a lookup does not load it ahead of its step.
    EXPECT_FALSE(set->image("one")) << "not loaded before its step";
    set->load_all();
    EXPECT_TRUE(set->font("Alpha"));
    EXPECT_FALSE(set->image("nothing"));
    EXPECT_FALSE(set->animation("nothing"));
    EXPECT_FALSE(set->font("nothing"));
    EXPECT_FALSE(set->font("one")) << "graphics are not fonts";
    // Sounds and music are identified by number, so a missing one answers -1 where the other
    // lookups give an empty pointer.
    EXPECT_EQ(set->sound_id("nothing"), -1);
    EXPECT_EQ(set->music_id("nothing"), -1);

    // An unloaded graphic comes back at its next lookup, loaded anew: held here, the old picture
    // stays alive, so the new one cannot take its place in memory.
    const auto before = set->image("one");
    set->unload("one");
    const auto again = set->image("one");
    ASSERT_TRUE(again);
    EXPECT_NE(again, before);
    EXPECT_EQ(again->GetWidth(), 2);
}

TEST_F(GameResourcesTest, LoadersAnswerWhileTheSetLivesAndEmptyAfter) {
    kestrel::a3d::Animation walk;
    walk.objects().push_back(a3d_test::quad_object(0, 0, 4, 4));
    // Has to be written before build_lists(), because the folders are walked once.
    data.write("data/gui/walk.a3d", a3d_writer::animation_file(walk));
    auto set = make_set();
    set->build_lists();
    set->load_all();
    const auto images = gui::make_image_loader(set);
    const auto fonts = gui::make_font_loader(set);
    const auto animations = gui::make_animation_loader(set);
    // The three font loaders from here on return raw pointers, so ownership stays with the set;
    // the ones above return smart pointers.
    gui::GameResourcesTextFontLoader text_fonts(set);
    gui::GameResourcesButtonFontLoader button_fonts(set);
    TextMarkupGameResourcesFontLoader markup_fonts(set);

    EXPECT_EQ(images->load_image("one"), set->image("one"));
    EXPECT_EQ(fonts->load_font("alpha"), set->font("alpha"));
    EXPECT_EQ(text_fonts.load_font("BETA"), set->font("beta").get());
    EXPECT_EQ(button_fonts.load_font("alpha"), set->font("alpha").get());
    EXPECT_EQ(markup_fonts.load_font("alpha"), set->font("alpha").get());
    ASSERT_TRUE(set->animation("walk"));
    EXPECT_EQ(animations->load_animation("Walk"), set->animation("walk"));
    // Each loader stays within its own kind: "alpha" exists, but as a font, so the image loader
    // finds nothing.
    EXPECT_FALSE(images->load_image("alpha"));
    EXPECT_FALSE(fonts->load_font("nothing"));
    EXPECT_FALSE(animations->load_animation("nothing"));
    EXPECT_EQ(text_fonts.load_font("nothing"), nullptr);
    EXPECT_EQ(button_fonts.load_font("nothing"), nullptr);
    EXPECT_EQ(markup_fonts.load_font("nothing"), nullptr);

    // Releases the test's own reference. The loaders must not keep the set alive; the empty
    // answers below show that it is gone and that they notice it instead of using a dangling
    // pointer.
    set.reset();
    EXPECT_FALSE(images->load_image("one"));
    EXPECT_FALSE(fonts->load_font("alpha"));
    EXPECT_FALSE(animations->load_animation("one"));
    EXPECT_EQ(text_fonts.load_font("beta"), nullptr);
    EXPECT_EQ(button_fonts.load_font("alpha"), nullptr);
    EXPECT_EQ(markup_fonts.load_font("alpha"), nullptr);
}

TEST_F(GameResourcesTest, FontChooserListsFontNamesOnce) {
    auto set = make_set();
    set->build_lists();
    // Needs just the lists and not the loaded fonts: load_all() is not called in this test.
    make_fonts_selecter(set);
    const auto chooser = fonts_selecter();
    ASSERT_TRUE(chooser);
    ASSERT_EQ(chooser->count(), 2);
    EXPECT_STREQ(chooser->item(0), "alpha");
    EXPECT_STREQ(chooser->item(1), "beta");
    // Indexes outside the list, past the end or negative, answer a null pointer.
    EXPECT_EQ(chooser->item(2), nullptr);
    EXPECT_EQ(chooser->item(-1), nullptr);
    set.reset();
    EXPECT_EQ(chooser->count(), 2) << "the list is kept";

    make_fonts_selecter(boost::shared_ptr<GameResources>());
    // The test still holds the old chooser, so its address cannot be reused and the comparison is
    // meaningful. Making one from an empty set gives a chooser with no items, not an empty slot.
    EXPECT_NE(fonts_selecter(), chooser) << "a new chooser replaces the kept one";
    EXPECT_EQ(fonts_selecter()->count(), 0);
}

// The slot is process-wide: checked in a fresh process.
TEST(FontsSelecterSlotTest, EmptyUntilMade) {
    // Without the variable the test runs itself again in a child process and checks the exit code.
    // The child must have the variable set, or it would start a further child instead of reaching
    // the check below.
    if (!std::getenv("SUNVALE_TEST_INHERIT_HOME")) {
        EXPECT_EQ(sunvale_test::run_test_in_child_process("FontsSelecterSlotTest.EmptyUntilMade"), 0);
        return;
    }
    EXPECT_FALSE(fonts_selecter());
}

class LanguageIdTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both the id set by the game and the one kept by kestrel are process-wide, so they are
        // reset before and after each test; otherwise the outcome would depend on the order of the
        // tests.
        set_language_id("");
        kestrel::reset_language_id();
    }
    void TearDown() override {
        set_language_id("");
        kestrel::reset_language_id();
    }
    kestrel_test::DataFolder data;
};

TEST_F(LanguageIdTest, SetIdWinsThenThePublisherFileThenEnglish) {
    // With no id set and no file present the answer is "en", and asking for it must not create a
    // file in either place.
    EXPECT_EQ(language_id(), "en");
    EXPECT_FALSE(std::filesystem::exists("language_id.xml")) << "no file is written";
    EXPECT_FALSE(std::filesystem::exists("publisher/language_id.xml"));

    set_language_id("de");
    EXPECT_EQ(language_id(), "de");

    set_language_id("");
    // Makes kestrel forget the answer from the first lookup, so that the file written next is
    // taken into account.
    kestrel::reset_language_id();
    data.write("publisher/language_id.xml", "<language lang=\"fr\"/>");
    EXPECT_EQ(language_id(), "fr");
    // The id set by the game wins even after the file's answer has been read.
    set_language_id("de");
    EXPECT_EQ(language_id(), "de");
}

}  // namespace
}  // namespace quill::kestrel_game

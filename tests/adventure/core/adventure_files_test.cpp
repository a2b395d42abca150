// The adventure's documents, the player's files and the scene folders the scenario names.
#include "adventure/core/adventure_files.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game_base/resources/language_id.h"
#include "kestrel/gui/app/app_paths.h"
#include "platform/os/file_system.h"
#include "support/scratch_folder.h"

namespace wt = quill::wander_trail;

namespace {

// The size check must come first: the subtraction is unsigned, so a text shorter than the tail
// would wrap to a huge offset and make compare throw instead of giving false.
bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(AdventureFiles, SavedGamesLieInTheProfilesFolderOfTheProductsUserData) {
    const std::string profiles = quill::kestrel::make_path("profiles");
    EXPECT_EQ(wt::profiles_folder(), profiles);
    // Number 0 gives the plain game.sav, while other numbers are written into the name, so 3 gives
    // game3.sav.
    EXPECT_EQ(wt::game_save_path("7", 0), profiles + "/7/game.sav");
    EXPECT_EQ(wt::game_save_path("7", 3), profiles + "/7/game3.sav");
    EXPECT_TRUE(ends_with(wt::high_scores_path(), "profiles/wander_trail.hs"));
}

TEST(AdventureFiles, AProfileNameThatIsNotOnePlainFolderIsRefused) {
    // The list covers the empty name, the two dot folders, a step upwards, both kinds of slash,
    // and control characters at either end of the range: a newline and 0x7f.
    for (const char* profile : {"", ".", "..", "../7", "a/b", "a\\b", "a\nb", "a\x7f"})
        EXPECT_THROW(wt::game_save_path(profile, 0), std::invalid_argument) << profile;
    // This name begins with two dots but is not the parent folder, so a check that looked only at
    // the start of the name would fail here.
    EXPECT_NO_THROW(wt::game_save_path("..7", 1)) << "dots inside a name are a plain name";
}

TEST(AdventureFiles, LanguageDocumentsFollowTheLanguageId) {
    quill::kestrel_game::set_language_id("en");
    EXPECT_EQ(wt::default_scores_path(), "xml_en/default_scores_en.xml");
    EXPECT_EQ(wt::language_texts_path(), "xml_en/en.xml");
    quill::kestrel_game::set_language_id("de");
    EXPECT_EQ(wt::language_data_folder(), "data_de");
    // The language id outlives the test, so the "de" set above is taken away before other tests of
    // the process build their paths.
    quill::kestrel_game::set_language_id("");
}

// Runs in a scratch folder holding the scenario, and forgets the scene folders on both ends.
class ScenarioFolders : public sunvale_test::ScratchFolderTest {
protected:
    // The old working folder is stored in the initializer, before the body changes it. The table
    // is forgotten after the change, so the first lookup reads the scenario of the scratch folder.
    ScenarioFolders() : previous_(platform::os::current_folder()) {
        platform::os::set_current_folder(root());
        wt::forget_scene_folders();
    }
    // The base class's destructor runs after this body, so by then the process no longer stands in
    // the scratch folder.
    ~ScenarioFolders() override {
        wt::forget_scene_folders();
        platform::os::set_current_folder(previous_);
    }

private:
    std::string previous_;
};

TEST_F(ScenarioFolders, AScenesFolderIsItsObjectsFolderOrElseItsName) {
    put("xml/scenario.xml",
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
        "<root><wander_trail><scenario><scenes>\n"
        "  <glade type=\"hidden_objects\" objects_folder=\"forest\"/>\n"
        "  <hall type=\"hidden_objects\"/>\n"
        "  <pond objects_folder=\"water\"/>\n"
        "  <pond objects_folder=\"lake\"/>\n"
        "</scenes></scenario></wander_trail></root>\n");
    // The objects_folder attribute replaces the scene's name in the path, and sub-scenes and
    // sounds hang below the replaced folder.
    EXPECT_EQ(wt::scene_folder("glade"), "data/objects/forest");
    EXPECT_EQ(wt::scene_folder("glade", "cave"), "data/objects/forest/sub_scenes/cave");
    EXPECT_EQ(wt::scene_sounds_folder("glade"), "data/objects/forest/sounds");
    EXPECT_EQ(wt::scene_folder("hall"), "data/objects/hall");
    EXPECT_EQ(wt::scene_folder("pond"), "data/objects/lake") << "a later node of the same name wins";
    // A scene that the scenario does not list falls back to its name, just as one listed without
    // the attribute does.
    EXPECT_EQ(wt::scene_folder("attic"), "data/objects/attic");

    // The table is read once: a change reaches it only after it is forgotten.
    put("xml/scenario.xml",
        "<root><wander_trail><scenario><scenes><hall objects_folder=\"great_hall\"/>"
        "</scenes></scenario></wander_trail></root>");
    EXPECT_EQ(wt::scene_folder("hall"), "data/objects/hall");
    wt::forget_scene_folders();
    EXPECT_EQ(wt::scene_folder("hall"), "data/objects/great_hall");
}

TEST_F(ScenarioFolders, WithoutAScenarioEverySceneUsesItsName) {
    EXPECT_EQ(wt::scene_folder("glade", "cave"), "data/objects/glade/sub_scenes/cave");
    put("xml/scenario.xml", "<root><wander_trail/></root>");
    // The lookup above has already filled the table without a document, so it must be forgotten
    // before the scenario that lacks a scenes node is read.
    wt::forget_scene_folders();
    EXPECT_EQ(wt::scene_mini_games_folder("glade"), "data/objects/glade/mini_games");
}

TEST(AdventureFiles, AnAttributeAtAPathIsSetOnNodesMadeOnTheWay) {
    quill::kestrel::xml::Container roots;
    const auto node = wt::set_xml_attribute_at_path(roots, "root/language", "lang", u"en");
    ASSERT_NE(node, nullptr);
    // The second call returns the same node, so an existing path is reused. A duplicate branch
    // would also show in the root count below.
    EXPECT_EQ(wt::set_xml_attribute_at_path(roots, "root/language", "lang", u"de"), node);
    std::u16string value;
    ASSERT_TRUE(quill::kestrel::xml::get_attribute(roots, "root/language", "lang", value));
    EXPECT_EQ(value, u"de") << "an earlier value is replaced";
    EXPECT_EQ(roots.size(), 1u);
}

}  // namespace

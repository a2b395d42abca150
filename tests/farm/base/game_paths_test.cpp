// The farm game's roots and file names: distribution documents, the profiles folders and the
// legacy move, cached trees, property documents and the archive layer.
#include "farm/base/game_paths.h"

#include <gtest/gtest.h>

#include "../app/farm_fixtures.h"
#include "framework/services/pak_interface.h"
#include "framework/services/pak_writer.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/xml/document.h"
#include "quill/properties/properties.h"

using namespace farm_test;
using sunvale_test::file_bytes;

namespace {

// Runs the path and document helpers against a scratch folder made the current folder, so relative
// names such as "xml/properties.xml" resolve inside it. The helpers keep what they learn for the
// whole process (product folder, publisher, language, parsed documents), so the fixture resets
// them before and after each test. A test writes a small document, asks a helper, and often
// rewrites the file to see whether the first answer was kept.
class GamePathsTest : public ::testing::Test {
protected:
    GamePathsTest() : here(temp.root()) { sun_vale::reset_game_paths(); }
    ~GamePathsTest() override { sun_vale::reset_game_paths(); }

    // The order of these two members matters: "here" is built from temp.root(), so "temp" must be
    // declared first. Members are destroyed in reverse, so "here" goes while the folder still
    // exists.
    sunvale_test::ScratchFolder temp;
    CurrentFolder here;
};

TEST_F(GamePathsTest, PublisherFolderAndLanguageComeFromTheDistributionDocuments) {
    EXPECT_EQ(sun_vale::publisher_folder(), "") << "no document yet";
    EXPECT_EQ(sun_vale::language_id(), "");
    put_file(temp.at("publisher/publisher.xml"), "<root><path folder=\"Acme Games\"/></root>");
    put_file(temp.at("publisher/language_id.xml"), "<language lang=\"en\"/>");
    EXPECT_EQ(sun_vale::publisher_folder(), "Acme Games") << "a failed read is tried again";
    EXPECT_EQ(sun_vale::language_id(), "en") << "the root's own attribute is keyed by its name";

    // Only a successful read is kept. The empty answers at the start of the test did not stick,
    // but this rewrite goes unseen until reset_game_paths() drops the stored name.
    put_file(temp.at("publisher/publisher.xml"), "<root><path folder=\"Other\"/></root>");
    EXPECT_EQ(sun_vale::publisher_folder(), "Acme Games") << "kept for the run";

    sun_vale::reset_game_paths();
    put_file(temp.at("publisher/publisher.xml"), "<root><path other=\"x\"/></root>");
    EXPECT_EQ(sun_vale::publisher_folder(), "") << "a missing attribute is empty";
}

TEST_F(GamePathsTest, FolderAndDocumentNames) {
    sun_vale::set_product_folder("/home/p/.local/share/Quillon77/SunVale2/Acme/");
    EXPECT_EQ(sun_vale::profiles_folder(), "/home/p/.local/share/Quillon77/SunVale2/Acme/profiles");
    EXPECT_EQ(sun_vale::legacy_profiles_folder(), "/home/p/.local/share/Quillon77/SunVale2/Acme/profiles");
    sun_vale::set_product_folder("/elsewhere/");
    EXPECT_EQ(sun_vale::profiles_folder(), "/elsewhere/profiles") << "a new product folder is followed";
    // Only profiles_folder() adds a missing separator; the legacy form appends "profiles" to the
    // text as it stands. "/bare" therefore gives "/bare/profiles" and "/bareprofiles", while a
    // folder ending in "/" gives the same path twice, as above.
    sun_vale::set_product_folder("/bare");
    EXPECT_EQ(sun_vale::profiles_folder(), "/bare/profiles") << "a folder without its separator gets one";
    EXPECT_EQ(sun_vale::legacy_profiles_folder(), "/bareprofiles");

    // Here the language element sits below a root, whereas the first test has it as the root
    // itself; both forms must yield the id. The id is used twice in the scores path, as folder and
    // as file suffix.
    put_file(temp.at("publisher/language_id.xml"), "<root><language lang=\"de\"/></root>");
    EXPECT_EQ(sun_vale::default_scores_path(), "xml/de/default_scores_de.xml");
    EXPECT_EQ(sun_vale::items_document_path(), "xml/locations/items.xml");
    EXPECT_EQ(sun_vale::skills_document_path(), "xml/locations/skills.xml");
    EXPECT_EQ(sun_vale::champings_document_path(), "xml/champings/champings.xml");
    EXPECT_EQ(sun_vale::location_document_path("location_1"), "xml/locations/location_1.xml");
    EXPECT_STREQ(sun_vale::scripts_folder(), "scripts");
}

TEST_F(GamePathsTest, AScoreFileOnlyInTheLegacyFolderIsCopiedOnTheFirstRequest) {
    // A product folder without its final "/" is where the two profiles folders differ.
    sun_vale::set_product_folder(temp.at("product"));
    // With the product folder "product" the legacy rule gives "productprofiles", a sibling folder
    // and not a child, so the two files are distinct and the copy can be observed.
    const std::string legacy = temp.at("productprofiles/adventure_casual.hs");
    const std::string current = temp.at("product/profiles/adventure_casual.hs");
    put_file(legacy, "old scores");

    EXPECT_EQ(sun_vale::high_score_path("adventure_casual"), current);
    EXPECT_EQ(file_bytes(current), "old scores");
    // The copy is made only while the current file is absent. If a later request copied again, old
    // legacy scores would replace results saved since.
    put_file(legacy, "changed later");
    sun_vale::high_score_path("adventure_casual");
    EXPECT_EQ(file_bytes(current), "old scores") << "later requests use the copy";
    EXPECT_EQ(sun_vale::high_score_path("nothing_anywhere"), temp.at("product/profiles/nothing_anywhere.hs"));
}

TEST_F(GamePathsTest, LocationDocumentsAreParsedOnce) {
    put_file(temp.at("xml/locations/location_1.xml"), "<root><farm size=\"3\"/></root>");
    const auto first = sun_vale::location_document("location_1");
    ASSERT_EQ(first->roots.size(), 1u);
    // The new text has a different root, so the pointer comparison below shows that the stored
    // document is returned without the file being parsed again.
    put_file(temp.at("xml/locations/location_1.xml"), "<other/>");
    EXPECT_EQ(sun_vale::location_document("location_1"), first);
    // A missing file still gives a document that can be dereferenced; callers recognise it by its
    // empty list of roots.
    EXPECT_TRUE(sun_vale::location_document("missing")->roots.empty());
    EXPECT_EQ(sun_vale::items_document(), sun_vale::items_document());
}

TEST_F(GamePathsTest, PropertyDocumentsLoadIntoTheLanguageAndCommonManagers) {
    put_file(temp.at("publisher/language_id.xml"), "<root><language lang=\"en\"/></root>");
    put_file(temp.at("xml/properties_en.xml"), "<root><menu title=\"Menu\"/></root>");
    put_file(temp.at("xml/properties.xml"), "<root><common gold_at_start=\"10\"/></root>");
    // The registry starts without managers, so loading must create both. The ASSERT lines stop the
    // test before a manager that was not found is dereferenced.
    quill::kestrel::PropertyManagers managers;
    const sun_vale::PropertyDocumentFiles files = sun_vale::load_property_documents(managers);
    EXPECT_EQ(files.language, "xml/properties_en.xml");
    EXPECT_EQ(files.common, "xml/properties.xml");
    ASSERT_TRUE(managers.find_manager(quill::kestrel::kLangPropertyManagerId));
    ASSERT_TRUE(managers.find_manager(quill::kestrel::kCommonPropertyManagerId));
    EXPECT_TRUE(managers.find_manager(quill::kestrel::kLangPropertyManagerId)->find_node("root/menu"));
    EXPECT_TRUE(managers.find_manager(quill::kestrel::kCommonPropertyManagerId)->find_node("root/common"));
}

TEST_F(GamePathsTest, ResourceExistenceAsksTheArchiveLayerWhenThereIsOne) {
    put_file(temp.at("data/loose.png"), "x");
    ResetPakInterface();
    EXPECT_EQ(sun_vale::shared_pak_interface(), nullptr);
    EXPECT_TRUE(sun_vale::resource_file_exists("data/loose.png"));
    EXPECT_FALSE(sun_vale::resource_file_exists("data/packed.png"));

    std::string error;
    ASSERT_TRUE(pak_writer::WriteArchive(temp.at("main.pak"), {{"data/packed.png", "png", 0}}, error)) << error;
    // Constructing the object is enough to make it the shared archive layer, as the next check
    // shows; no separate call registers it.
    PakInterface pak;
    ASSERT_EQ(sun_vale::shared_pak_interface(), &pak);
    ASSERT_TRUE(pak.AddArchive("main.pak"));
    EXPECT_TRUE(sun_vale::resource_file_exists("data/packed.png"));
    // The loose file is not in the archive, so with an archive layer present the query must still
    // find files on disk.
    EXPECT_TRUE(sun_vale::resource_file_exists("data/loose.png"));
}

}  // namespace

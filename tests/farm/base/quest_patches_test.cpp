// The quest-package scan: base documents, quest archives and quest folders, their versions, and
// the patch chains registered with the XML documents.
#include "farm/base/quest_patches.h"

#include <gtest/gtest.h>

#include "../app/farm_fixtures.h"
#include "farm/base/game_config_values.h"
#include "framework/services/pak_interface.h"
#include "framework/services/pak_writer.h"
#include "kestrel/xml/document.h"

using namespace farm_test;
namespace xml = quill::kestrel::xml;

namespace {

// Builds a small program folder of base documents, quest folders and quest archives, scans it, and
// checks which packages become patches. Each quest document holds one element named after its
// source, so loading the town document afterwards shows which packages were merged into it.
// Archives are reached through a PakInterface that each test creates before scanning, and patches
// are registered for the whole process until the fixture clears them.
std::string version_document(const char* version) { return std::string("<version ver=\"") + version + "\"/>"; }

// The element name is the marker: quests("pa") puts an element "pa" under root/quests, where the
// tests look for "root/quests/pa".
std::string quests(const char* element) {
    return std::string("<root><quests><") + element + " on=\"1\"/></quests></root>";
}

// Program folder with base documents, two quest archives and quest folders.
class QuestPatchesTest : public ::testing::Test {
protected:
    QuestPatchesTest() : here(temp.root()) {
        ResetPakInterface();
        put_file(temp.at("xml/locations/quests_town.xml"), quests("base"));
        put_file(temp.at("xml/items.xml"), "<root/>");
        put_file(temp.at("xml/notes.txt"), "not a document");
        // Documents below a ".svn" folder must not count as base documents, and the ".svn" quest
        // folder further down must be skipped although its version 1 would be accepted.
        put_file(temp.at("xml/.svn/locations/quests_town.xml"), quests("svn"));
        put_file(temp.at("quests/q1/version.dat"), version_document("2.2"));
        put_file(temp.at("quests/q1/xml/locations/quests_town.xml"), quests("q1"));
        put_file(temp.at("quests/q1/xml/locations/README"), "");
        // 2.21 lies just above the accepted limit and 2.2 just within it, so q1 and q9 test both
        // sides of the boundary; the archives pa and pb do the same.
        put_file(temp.at("quests/q9/version.dat"), version_document("2.21"));
        put_file(temp.at("quests/q9/xml/locations/quests_town.xml"), quests("q9"));
        put_file(temp.at("quests/old.svn/version.dat"), version_document("1"));
        put_file(temp.at("quests/old.svn/xml/locations/quests_town.xml"), quests("old"));
        put_file(temp.at("quests/new1/version.dat"), version_document("1.0"));
        // No base document is called extra.xml, so this first accepted one becomes the base, and
        // the one from new3 is registered as a patch to it.
        put_file(temp.at("quests/new1/xml/extra.xml"), "<root/>");
        put_file(temp.at("quests/new2/xml/extra.xml"), "<root/>");   // no version: refused
        put_file(temp.at("quests/new3/version.dat"), "<version/>");  // no number: read as 0
        put_file(temp.at("quests/new3/xml/extra.xml"), "<root/>");
        put_file(temp.at("quests/loose.xml"), "<root/>");
        // The version file's name is in mixed case here, so finding it must not depend on letter
        // case.
        archive("quests/pa.pak", {{"quests/pa/Version.DAT", version_document("2.2")},
                                  {"quests/pa/xml/locations/quests_town.xml", quests("pa")}});
        archive("quests/pb.pak", {{"quests/pb/version.dat", version_document("2.21")},
                                  {"quests/pb/xml/locations/quests_town.xml", quests("pb")}});
    }
    // Left registered, the patches would be merged into documents loaded by later tests.
    ~QuestPatchesTest() override { xml::clear_patches(); }

    // ASSERT_TRUE returns from the function it stands in, so it needs a void function and cannot
    // be used directly in the constructor. A failure here ends only this helper, not the test.
    void archive(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
        std::vector<pak_writer::Entry> entries;
        for (const auto& file : files) entries.push_back({file.first, file.second, 0});
        std::string error;
        ASSERT_TRUE(pak_writer::WriteArchive(temp.at(name), entries, error)) << error;
    }

    sunvale_test::ScratchFolder temp;
    CurrentFolder here;
};

TEST_F(QuestPatchesTest, AcceptedPackagesPatchTheBaseDocuments) {
    // The archive layer has to exist before the scan, which adds the quest archives to it.
    PakInterface pak;
    const sun_vale::QuestPatchList registered = sun_vale::collect_quest_patches();
    // Each pair is a document and its patch. Both patches to the town document are listed, the
    // archive's before the folder's, and refused packages do not appear at all.
    const sun_vale::QuestPatchList expected = {
        {"new1\\xml\\extra.xml", "quests/new3\\xml\\extra.xml"},
        {"xml\\locations\\quests_town.xml", "quests/pa\\xml\\locations\\quests_town.xml"},
        {"xml\\locations\\quests_town.xml", "quests/q1\\xml\\locations\\quests_town.xml"},
    };
    EXPECT_EQ(registered, expected);
    // The version file lies inside the archive, so an archive has to be added before it can be
    // judged, and pb stays added after its refusal.
    EXPECT_TRUE(pak.IsInArchive("quests\\pb\\xml\\locations\\quests_town.xml")) << "refused yet registered";

    // The property layer's loads merge the patches in: the archive's and the folder's.
    xml::Document town("xml/locations/quests_town.xml");
    EXPECT_TRUE(xml::find_node(town.roots, "root/quests/base"));
    EXPECT_TRUE(xml::find_node(town.roots, "root/quests/pa"));
    EXPECT_TRUE(xml::find_node(town.roots, "root/quests/q1"));
    EXPECT_FALSE(xml::find_node(town.roots, "root/quests/pb"));
    EXPECT_FALSE(xml::find_node(town.roots, "root/quests/q9"));
    EXPECT_FALSE(xml::find_node(town.roots, "root/quests/svn"));
    EXPECT_FALSE(xml::find_node(town.roots, "root/quests/old"));
}

TEST_F(QuestPatchesTest, VersionsOfArchivesAndFolders) {
    PakInterface pak;
    ASSERT_TRUE(pak.AddArchive("quests\\pa.pak"));
    EXPECT_EQ(sun_vale::find_archive_version_file("quests\\pa.pak"), "quests\\pa\\Version.DAT");
    EXPECT_EQ(sun_vale::read_version("quests\\pa\\Version.DAT"), "2.2");
    EXPECT_EQ(sun_vale::read_version(temp.root() + "\\quests/q9/version.dat"), "2.21");
    EXPECT_EQ(sun_vale::read_version("quests/new3/version.dat"), "");
    // A file that does not exist reads as "99999", above the limit, so the package is refused. The
    // file without a number, one line up, reads as empty text, counts as 0 and is accepted.
    EXPECT_EQ(sun_vale::read_version("quests/new2/version.dat"), "99999");
    EXPECT_EQ(sun_vale::read_version(""), "99999");
    // An empty file is no archive, so no version name is found. read_version() turns that empty
    // name into "99999", which refuses the package.
    put_file(temp.at("quests/empty.pak"), "");
    EXPECT_EQ(sun_vale::find_archive_version_file("quests\\empty.pak"), "");

    // Versions compare as decimal numbers, not part by part: "2.026" is less than 2.2 and passes,
    // although 26 is greater than 2.
    const std::pair<const char*, bool> accepted[] = {{"2.2", true}, {"2.21", false}, {"2.026", true},
                                                     {"", true},    {"beta", true},  {"99999", false}};
    for (const auto& c : accepted) {
        EXPECT_EQ(sun_vale::version_number(c.first) <= double(sun_vale::kAcceptedQuestVersion), c.second) << c.first;
    }
}

TEST_F(QuestPatchesTest, TheScanIsOffWhenPatchesAreNotUsed) {
    PakInterface pak;
    quill::kestrel::Config& app = quill::kestrel::app_config();
    app.set("game/@use_patches", false);
    app.apply_values();
    EXPECT_TRUE(sun_vale::collect_quest_patches_at_start().empty());
    // With the switch off, the archives are not even added, so their files stay out of reach too.
    EXPECT_FALSE(pak.IsInArchive("quests\\pa\\xml\\locations\\quests_town.xml"));
    xml::Document town("xml/locations/quests_town.xml");
    EXPECT_FALSE(xml::find_node(town.roots, "root/quests/q1"));

    app.set("game/@use_patches", true);
    app.apply_values();
    EXPECT_EQ(sun_vale::collect_quest_patches_at_start().size(), 3u);
}

}  // namespace

// Creature animation sets: which files a creature's kind loads, and sharing by creature key.
#include "farm/base/creature_animation_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/directions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "support/property_documents.h"
#include "visuals/visuals_fixtures.h"

using sun_vale::CreatureAnimationSet;

namespace {

// Each test gets an empty "bugs" document, in which the sets look up how a creature's files are
// laid out, and fake resources that know only the names entered with add_files.
class CreatureSets : public ::testing::Test {
protected:
    CreatureSets() { documents.create_manager("bugs", ""); }
    ~CreatureSets() override { documents.erase("bugs"); }

    // Enters names in the fake and makes no files on disk. A direction left out here is one that
    // cannot be loaded.
    void add_files(const std::string& folder, const std::vector<std::string>& directions) {
        for (const std::string& d : directions) resources.fake->existing.insert(file(folder, d));
    }
    // The "move" in the file name is the name of the set the tests ask for: folder "ant" and
    // direction "right" give data/bugs/ant/move_right.a3d.
    static std::string file(const std::string& folder, const std::string& direction) {
        return "data/bugs/" + folder + "/move_" + direction + ".a3d";
    }

    sunvale_test::PropertyDocuments documents;
    farm_test::FakeGameResources resources;
};

}  // namespace

// The property anim_one on the creature's node decides. When it is true, which is also the
// default, the file for "right" is loaded once and fills all eight slots. When it is false, five
// files are loaded and the three left-facing slots share the handles of their right-facing
// partners, 5 + 3 = 8.
TEST_F(CreatureSets, OneRightFileServesAllDirectionsUnlessTheKindSaysOtherwise) {
    add_files("ant", {"right"});
    CreatureAnimationSet& move = sun_vale::SVResourceManager::instance().animation_set("move");
    const CreatureAnimationSet::Animations& ant = move.directions("ant", "ant", false, "bugs");
    ASSERT_EQ(ant.size(), 8u);
    ASSERT_TRUE(ant[0]);
    for (const auto& animation : ant) EXPECT_EQ(animation, ant[0]);
    EXPECT_EQ(resources.fake->loaded, (std::vector<std::string>{file("ant", "right")}));
    EXPECT_TRUE(move.has_animations("ant"));
    // The holder is asked with an empty default, so the "true" it returns must already be stored
    // in the node.
    quill::kestrel::KestrelPropertyHolder node("root/bugs/ant/anims/move", "bugs");
    EXPECT_EQ(node.get_string("anim_one", ""), "true") << "the default is written to the node";

    // Must be set before the first directions() call for this key, since the result is kept from
    // then on.
    farm_test::set_node_property("bugs", "root/bugs/beetle/anims/move", "anim_one", "false");
    add_files("beetle_folder", {"up", "right_up", "right", "right_down", "down"});
    // Leaves the list with the beetle's reads alone, so it can be compared whole, order included.
    resources.fake->loaded.clear();
    const CreatureAnimationSet::Animations& beetle = move.directions("beetle", "beetle_folder", false, "bugs");
    EXPECT_EQ(resources.fake->loaded,
              (std::vector<std::string>{file("beetle_folder", "up"), file("beetle_folder", "right_up"),
                                        file("beetle_folder", "right"), file("beetle_folder", "right_down"),
                                        file("beetle_folder", "down")}))
        << "the left-facing files are never read";
    using namespace sun_vale;
    for (const auto& animation : beetle) EXPECT_TRUE(animation);
    EXPECT_EQ(beetle[direction_left], beetle[direction_right]);
    EXPECT_EQ(beetle[direction_left_up], beetle[direction_right_up]);
    EXPECT_EQ(beetle[direction_left_down], beetle[direction_right_down]);
    EXPECT_NE(beetle[direction_up], beetle[direction_down]);
}

// The first call for a key loads its animations and fixes its folder; a later call with another
// folder gets the same vector and reads nothing. The reflected variant is stored under the key
// with "_reflect" added, so it has its own folder, node and files.
TEST_F(CreatureSets, ACreatureKeyLoadsOnceAndTheReflectedVariantIsItsOwnKey) {
    add_files("moth", {"right"});
    CreatureAnimationSet& move = sun_vale::SVResourceManager::instance().animation_set("move");
    const CreatureAnimationSet::Animations& first = move.directions("moth", "moth", false, "boss_bugs");
    const CreatureAnimationSet::Animations& second = move.directions("moth", "elsewhere", false, "boss_bugs");
    EXPECT_EQ(&first, &second) << "the very same vector";
    EXPECT_EQ(resources.fake->loaded.size(), 1u);
    EXPECT_EQ(move.direction_file("moth", "elsewhere", sun_vale::direction_up), file("moth", "up"))
        << "a key keeps the folder it was first given";

    // The node for the reflected variant has "reflect" before the set's name. It lies under
    // "boss_bugs", the last argument of directions(), while the document is still "bugs".
    farm_test::set_node_property("bugs", "root/boss_bugs/moth/anims/reflect/move", "anim_one", "false");
    const CreatureAnimationSet::Animations& reflected = move.directions("moth", "moth/reflect", true, "boss_bugs");
    EXPECT_NE(&reflected, &first);
    EXPECT_TRUE(move.has_animations("moth_reflect"));
    // 1 read for the plain moth and 5 for the reflected one. The fake lists a read even when the
    // file does not exist, as is the case for all five.
    EXPECT_EQ(resources.fake->loaded.size(), 6u) << "five files of the reflected folder";
    EXPECT_EQ(resources.fake->loaded.back(), file("moth/reflect", "down"));
    EXPECT_FALSE(reflected[sun_vale::direction_up]) << "a missing file leaves its slot empty";
}

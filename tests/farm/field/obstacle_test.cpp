// Obstacles: their rectangle in the location's document both ways, their record, equality and
// when the on-screen editor may pick their holder.
#include "farm/field/obstacle.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <sstream>
#include <string>

#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"

using sun_vale::Obstacle;
using sun_vale::ObstacleRectanglePropertyHolder;

namespace {

// The holder builds this path from the obstacle's location and name, and the first test below
// checks it. The edits reach the obstacle only while both agree.
const std::string kPondNode = "root/locations/location_1/farm/obstacles/rph/pond";

// The common and language documents, and an empty document of the location "location_1".
class ObstacleDocuments : public ::testing::Test {
protected:
    // The document is reached by its name from everywhere, so it is made and erased around each
    // test; an edit would otherwise show in the next one.
    ObstacleDocuments() { documents_.create_manager("location_1", ""); }
    ~ObstacleDocuments() override { documents_.erase("location_1"); }

    // The text of a property of the location's document, or "<none>".
    static std::string text(const std::string& node, const std::string& name) {
        // Looks without creating anything. Reading through a property holder would store a default
        // and so hide that the property was missing.
        const quill::properties::Properties* found = quill::kestrel::manager("location_1")->find_node(node);
        const quill::properties::Property* p = found ? found->own_property(name) : nullptr;
        return p ? p->value() : "<none>";
    }
    // Sets a property as the designer would, creating it when missing.
    static void edit(const std::string& node, const std::string& name, const std::string& value) {
        // The read with a default only creates a missing property; an existing one keeps its
        // value, so set_value is still needed to change it.
        quill::kestrel::KestrelPropertyHolder holder(node, "location_1");
        holder.get_string(name, value);
        holder.node()->own_property(name)->set_value(value);
    }

    sunvale_test::PropertyDocuments documents_;
};

std::string saved_obstacle(const boost::shared_ptr<Obstacle>& obstacle) {
    std::stringbuf buffer;
    {
        // The stream is gone before the buffer is read, so nothing it might still hold is missing
        // from the bytes.
        quill::io::OStream out(&buffer);
        quill::io::write_item(out, obstacle);
    }
    return buffer.str();
}

boost::shared_ptr<Obstacle> loaded_obstacle(const std::string& bytes) {
    std::stringbuf buffer(bytes);
    quill::io::IStream in(&buffer);
    boost::shared_ptr<Obstacle> read;
    quill::io::read_item(in, read);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. Callers check the pointer themselves.
    EXPECT_TRUE(in.good());
    return read;
}

boost::shared_ptr<Obstacle> obstacle_round_trip(const boost::shared_ptr<Obstacle>& obstacle) {
    return loaded_obstacle(saved_obstacle(obstacle));
}

}  // namespace

// For an obstacle with a node, the rectangle passed to the constructor does not count: the
// position comes from the document, and the dimensions, missing there, become 50 by 50 and not the
// 3 by 4 given.
TEST_F(ObstacleDocuments, ANamedObstacleTakesItsRectangleFromTheDocumentAndWritesItsChangesThere) {
    edit(kPondNode, "position", "10; 20");
    Obstacle pond(Obstacle::Point(1, 2), Obstacle::Dimensions(3, 4), "pond", "location_1");
    ASSERT_NE(pond.holder(), nullptr);
    EXPECT_EQ(pond.holder()->name(), kPondNode);
    EXPECT_EQ(pond.position(), Obstacle::Point(10, 20));
    EXPECT_EQ(pond.dimensions(), Obstacle::Dimensions(50, 50));
    EXPECT_EQ(text(kPondNode, "dimensions"), "50; 50") << "the default is stored in the node";

    // Written without a blank on purpose. The obstacle writes "30; 40" with one, so the text left
    // as it is proves that setting an equal position writes nothing.
    edit(kPondNode, "position", "30;40");
    EXPECT_EQ(pond.position(), Obstacle::Point(30, 40)) << "the obstacle follows the designer";
    pond.set_position(Obstacle::Point(30, 40));
    EXPECT_EQ(text(kPondNode, "position"), "30;40") << "an unchanged position is not written back";

    pond.set_position(Obstacle::Point(5, 6));
    pond.set_dimensions(Obstacle::Dimensions(70, 80));
    EXPECT_EQ(text(kPondNode, "position"), "5; 6");
    EXPECT_EQ(text(kPondNode, "dimensions"), "70; 80");
    EXPECT_EQ(pond.position(), Obstacle::Point(5, 6));
    EXPECT_EQ(pond.dimensions(), Obstacle::Dimensions(70, 80));
}

// The record is made while the document says (10, 20), and the document changes before loading.
// Name and location come from the record, and through them the new obstacle finds its node and
// takes the newer rectangle.
TEST_F(ObstacleDocuments, ALoadedNamedObstacleTakesTheDocumentsRectangleOverTheSavedOne) {
    edit(kPondNode, "position", "10; 20");
    const std::string bytes = saved_obstacle(boost::make_shared<Obstacle>("pond", "location_1"));
    edit(kPondNode, "position", "100; 200");
    edit(kPondNode, "dimensions", "30; 40");
    const auto read = loaded_obstacle(bytes);
    ASSERT_TRUE(read);
    ASSERT_NE(read->holder(), nullptr);
    EXPECT_EQ(read->name(), "pond");
    EXPECT_EQ(read->location(), "location_1");
    EXPECT_EQ(read->position(), Obstacle::Point(100, 200));
    EXPECT_EQ(read->dimensions(), Obstacle::Dimensions(30, 40));

    // A location without a document gives the holder no node: the saved rectangle stays.
    const auto elsewhere =
        boost::make_shared<Obstacle>(Obstacle::Point(1, 2), Obstacle::Dimensions(3, 4), "pond", "location_9");
    EXPECT_EQ(elsewhere->position(), Obstacle::Point(1, 2));
    // The holder exists again after loading, since it depends on name and location being set and
    // not on the location having a document.
    const auto read_elsewhere = obstacle_round_trip(elsewhere);
    ASSERT_TRUE(read_elsewhere);
    EXPECT_EQ(*read_elsewhere, *elsewhere);
    EXPECT_NE(read_elsewhere->holder(), nullptr);
}

// A holder needs both a name and a location, so the cases leave out both, then one at a time. With
// nothing to overrule it, the rectangle has to survive by the record alone, a negative coordinate
// included.
TEST(ObstacleRecord, AnObstacleWithoutNameOrLocationHasNoHolderAndKeepsItsRectangleThroughItsRecord) {
    sunvale_test::PropertyDocuments documents;
    const struct {
        const char* name;
        const char* location;
    } cases[] = {{"", ""}, {"pond", ""}, {"", "location_1"}};
    for (const auto& c : cases) {
        const auto obstacle =
            boost::make_shared<Obstacle>(Obstacle::Point(48, -30), Obstacle::Dimensions(72, 45), c.name, c.location);
        EXPECT_EQ(obstacle->holder(), nullptr) << c.name << "/" << c.location;
        const auto read = obstacle_round_trip(obstacle);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, *obstacle) << c.name << "/" << c.location;
        EXPECT_EQ(read->holder(), nullptr);
    }
    // The lookup goes by this exact string, with the word "class" and the outer namespace in it.
    EXPECT_TRUE(quill::find_factory("class quill::sun_vale::Obstacle"));
}

// Each unequal pair differs in a single part, so a comparison that forgot that part would fail on
// its own line.
TEST(ObstacleRecord, EqualityTakesRectangleNameAndLocation) {
    const Obstacle::Point p(1, 2);
    const Obstacle::Dimensions d(3, 4);
    EXPECT_TRUE(Obstacle(p, d) == Obstacle(p, d));
    EXPECT_FALSE(Obstacle(p, d, "pond", "") == Obstacle(p, d, "stump", ""));
    EXPECT_FALSE(Obstacle(p, d, "pond", "a") == Obstacle(p, d, "pond", "b"));
    EXPECT_FALSE(Obstacle(p, d) == Obstacle(Obstacle::Point(1, 3), d));
    EXPECT_FALSE(Obstacle(p, d) == Obstacle(p, Obstacle::Dimensions(3, 5)));
}

// The holder's location must be the current one, and at least one of the two screens must be
// shown. Both screens on another location are not enough, nor is the right location without a
// screen.
TEST_F(ObstacleDocuments, TheEditorPicksAHolderOnlyOnItsLocationWhileAFarmScreenIsUp) {
    Obstacle pond("pond", "location_1");
    ObstacleRectanglePropertyHolder* holder = pond.holder();
    ASSERT_NE(holder, nullptr);
    const struct {
        const char* current;
        bool game_screen, shop_screen, editable;
    } cases[] = {
        {"location_1", true, false, true},   {"location_1", false, true, true}, {"location_1", true, true, true},
        {"location_1", false, false, false}, {"location_2", true, true, false}, {"", true, false, false},
    };
    for (const auto& c : cases) {
        ObstacleRectanglePropertyHolder::set_current_location(c.current);
        ObstacleRectanglePropertyHolder::set_game_screen_shown(c.game_screen);
        ObstacleRectanglePropertyHolder::set_shop_screen_shown(c.shop_screen);
        EXPECT_EQ(holder->is_editable(), c.editable) << c.current << " " << c.game_screen << c.shop_screen;
    }
    // These settings belong to the class and not to one holder, so they would carry over into
    // later tests if they were left set.
    ObstacleRectanglePropertyHolder::set_current_location("");
    ObstacleRectanglePropertyHolder::set_game_screen_shown(false);
    ObstacleRectanglePropertyHolder::set_shop_screen_shown(false);
}

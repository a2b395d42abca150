// Point networks from property nodes, their editing, and the shortest way between two points.
#include "game_base/gui/subject_points_holder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game_base/gui/subject_ways_fixture.h"

namespace quill::kestrel_game::gui::subject_ways_test {
namespace {

using Names = std::vector<std::string>;

Names names_of(const SubjectPointsHolder::Points& points) {
    Names names;
    for (const auto& p : points) names.push_back(p->name());
    return names;
}

TEST_F(SubjectWaysTest, APointIsTheCentreOfItsRectangleAndFollowsItsNode) {
    auto holder = network({{100, 50, ""}});
    const auto point = holder->point("point_1");
    ASSERT_TRUE(point);
    EXPECT_EQ(point->position(), SubjectPoint::Point(100, 50));
    EXPECT_EQ(point->deep_level(), 100) << "the default";

    point->set_position(SubjectPoint::Point(40, 41));
    EXPECT_EQ(property_text("mini_game/ways/way_1/point_1", "position"), "33; 34") << "less the half of 15 by 15";
    EXPECT_EQ(point->position(), SubjectPoint::Point(40, 41));

    set_property("mini_game/ways/way_1/point_1", "position", "0; 0");
    set_property("mini_game/ways/way_1/point_1", "deep_level", "7");
    EXPECT_EQ(point->position(), SubjectPoint::Point(7, 7));
    EXPECT_EQ(point->deep_level(), 7);

    // A node that is not there yet gets the defaults: (0, 0) and 15 by 15.
    SubjectPoint fresh("point_9", kDocument, "elsewhere/point_9");
    EXPECT_EQ(fresh.position(), SubjectPoint::Point(7, 7));
    EXPECT_EQ(property_text("elsewhere/point_9", "dimensions"), "15; 15");
}

TEST_F(SubjectWaysTest, PointsComeInNameOrderAndLinksToMissingPointsAreIgnored) {
    std::vector<PointSpec> twelve(12, PointSpec{0, 0, ""});
    twelve[0].links = "point_2 ;point_12;;  point_40";
    auto holder = network(twelve);
    EXPECT_EQ(names_of(holder->points()), (Names{"point_1", "point_10", "point_11", "point_12", "point_2", "point_3",
                                                 "point_4", "point_5", "point_6", "point_7", "point_8", "point_9"}));
    EXPECT_EQ(names_of(holder->linked_points("point_1")), (Names{"point_12", "point_2"}));
    EXPECT_EQ(names_of(holder->linked_points("point_12")), (Names{"point_1"})) << "links go both ways";
    EXPECT_TRUE(holder->are_linked("point_1", "point_40")) << "the name stays in the link sets";
    EXPECT_TRUE(holder->linked_points("point_40").size() == 1 && !holder->point("point_40"));
    EXPECT_TRUE(holder->linked_points("point_3").empty());
    EXPECT_FALSE(holder->point("point_13"));
}

TEST_F(SubjectWaysTest, AnEmptyNetworkGrowsFromPointOneAndCountChangesRebuildIt) {
    auto holder = network({});
    EXPECT_TRUE(holder->points().empty());
    const auto first = holder->add_point(SubjectPoint::Point(20, 30));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "point_1");
    EXPECT_EQ(first->position(), SubjectPoint::Point(20, 30));
    EXPECT_EQ(property_text(kWay, "count"), "1");
    EXPECT_EQ(holder->add_point(SubjectPoint::Point(0, 0))->name(), "point_2");
    EXPECT_EQ(holder->point("point_1")->position(), SubjectPoint::Point(20, 30)) << "rebuilt from the document";

    set_property(kWay, "count", "1");
    EXPECT_EQ(names_of(holder->points()), (Names{"point_1"}));
    set_property(kWay, "count", "-3");
    EXPECT_TRUE(holder->points().empty());

    // A holder of no document has nothing to add to.
    SubjectPointsHolder nowhere("ways/x", "no_such_document");
    EXPECT_FALSE(nowhere.add_point(SubjectPoint::Point(1, 1)));
}

TEST_F(SubjectWaysTest, LinksAreStoredInTheFirstPointsListAndRemovedFromEither) {
    auto holder = network({{0, 0, ""}, {10, 0, ""}, {20, 0, "point_1"}});
    const std::string p1 = std::string(kWay) + "/point_1";
    const std::string p2 = std::string(kWay) + "/point_2";
    const std::string p3 = std::string(kWay) + "/point_3";

    holder->link_points("point_1", "point_2");
    EXPECT_EQ(property_text(p1, "linked_points"), "point_2");
    // Again, the other way round, or a point with itself: nothing changes.
    holder->link_points("point_1", "point_2");
    holder->link_points("point_2", "point_1");
    holder->link_points("point_2", "point_2");
    EXPECT_EQ(property_text(p1, "linked_points"), "point_2");
    EXPECT_EQ(property_text(p2, "linked_points"), "");
    EXPECT_FALSE(holder->are_linked("point_2", "point_2"));
    holder->link_points("point_1", "point_3");
    EXPECT_EQ(property_text(p1, "linked_points"), "point_2") << "point_3 holds that link already";
    holder->link_points("point_2", "point_3");
    EXPECT_EQ(property_text(p2, "linked_points"), "point_3");

    // point_1 and point_3 are linked through point_3's list: unlinking from either side finds it.
    holder->unlink_points("point_1", "point_3");
    EXPECT_FALSE(holder->are_linked("point_3", "point_1"));
    EXPECT_EQ(property_text(p3, "linked_points"), "");
    EXPECT_EQ(property_text(p1, "linked_points"), "point_2");
    holder->unlink_points("point_1", "point_3");  // no longer linked: nothing

    // The document holds what the holder holds.
    SubjectPointsHolder again(kWay, kDocument);
    EXPECT_EQ(names_of(again.linked_points("point_2")), (Names{"point_1", "point_3"}));
    EXPECT_TRUE(again.linked_points("point_1").size() == 1);
}

TEST_F(SubjectWaysTest, TheWayIsTheShortestChainAndEqualDistancesGoByNameOrder) {
    // point_1 to point_2 over point_10 (below) or point_3 (above), both 2 x 141.4: point_10 comes
    // first by name. The other points stand apart.
    std::vector<PointSpec> twelve(12, PointSpec{500, 500, ""});
    twelve[0] = {0, 0, "point_10; point_3"};
    twelve[1] = {200, 0, "point_10; point_3"};
    twelve[2] = {100, -100, ""};
    twelve[9] = {100, 100, ""};
    auto holder = network(twelve);
    const auto way = create_subject_way(*holder, "point_1", "point_2");
    ASSERT_TRUE(way);
    EXPECT_EQ(way->name(), "point_1_to_point_2");
    EXPECT_EQ(names_along(way.get()), (Names{"point_1", "point_10", "point_2"}));
    EXPECT_NEAR(way_length(way.get()), 282.84f, 0.01f);

    // Left out, point_10 gives the way to point_3; with both out there is none.
    const std::set<std::string> no_ten{"point_10"};
    EXPECT_EQ(names_along(create_subject_way(*holder, "point_1", "point_2", &no_ten).get()),
              (Names{"point_1", "point_3", "point_2"}));
    const std::set<std::string> neither{"point_10", "point_3"};
    EXPECT_FALSE(create_subject_way(*holder, "point_1", "point_2", &neither));
    const std::set<std::string> no_end{"point_2"};
    EXPECT_FALSE(create_subject_way(*holder, "point_1", "point_2", &no_end));
    // To itself, to a point out of reach, or from a missing one: no way.
    EXPECT_FALSE(create_subject_way(*holder, "point_1", "point_1"));
    EXPECT_FALSE(create_subject_way(*holder, "point_1", "point_4"));
    EXPECT_FALSE(create_subject_way(*holder, "point_40", "point_2"));
}

TEST_F(SubjectWaysTest, TheWayBackFollowsTheShortestChainNotTheNearestNeighbour) {
    // point_4 is reached over point_3 (6 + 1); point_2 is nearer the start (5) but 8.6 from the end.
    auto holder = network({{0, 0, "point_2; point_3"}, {0, -5, "point_4"}, {6, 0, "point_4"}, {7, 0, ""}});
    const auto way = create_subject_way(*holder, "point_1", "point_4");
    EXPECT_EQ(names_along(way.get()), (Names{"point_1", "point_3", "point_4"}));
    EXPECT_FLOAT_EQ(way_length(way.get()), 7.0f);
}

TEST_F(SubjectWaysTest, LinksOfNoLengthEndTheWayBackAtTheStart) {
    // point_2, point_3 and point_4 share one centre; going back from point_3 the neighbours point_2
    // and point_4 tie, and point_2 leads back to point_3.
    auto holder =
        network({{0, 0, "point_4"}, {10, 0, "point_3; point_5"}, {10, 0, "point_4"}, {10, 0, ""}, {20, 0, ""}});
    const auto way = create_subject_way(*holder, "point_1", "point_5");
    EXPECT_EQ(names_along(way.get()), (Names{"point_1", "point_4", "point_3", "point_2", "point_5"}));
    EXPECT_FLOAT_EQ(way_length(way.get()), 20.0f);

    // A start on the same centre as its neighbour is still the way's first point.
    auto twins = network({{5, 5, "point_2"}, {5, 5, "point_3"}, {9, 8, ""}}, "mini_game/ways/twins");
    EXPECT_EQ(names_along(create_subject_way(*twins, "point_1", "point_3").get()),
              (Names{"point_1", "point_2", "point_3"}));
}

TEST(SubjectWayLists, JoinUsesSemicolonAndBlank) {
    EXPECT_EQ(join_list({"a", "b"}), "a; b");
    EXPECT_EQ(join_list({}), "");
    EXPECT_EQ(point_name(12), "point_12");
}

}  // namespace
}  // namespace quill::kestrel_game::gui::subject_ways_test

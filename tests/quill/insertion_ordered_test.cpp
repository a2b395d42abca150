// Insertion-ordered map and set: order of first insertion, lookups, erasing and copies.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "quill/insertion_ordered.h"

namespace {

template <class Map>
std::vector<std::string> keys_of(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
}

}  // namespace

TEST(InsertionOrdered, MapKeepsTheOrderOfFirstInsertion) {
    quill::InsertionOrderedMap<std::string, int> map;
    map["z"] = 1;
    map["a"] = 2;
    map["m"] = 3;
    map["z"] = 4;  // a present key keeps its place
    EXPECT_EQ(keys_of(map), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(map.find("z")->second, 4);
    EXPECT_EQ(map.count("q"), 0u);
    EXPECT_TRUE(map.find("q") == map.end());

    // Erasing while walking answers the next entry; an erased key comes back last.
    for (auto it = map.begin(); it != map.end();) it = it->first == "a" ? map.erase(it) : std::next(it);
    EXPECT_EQ(map.erase("a"), 0u);
    map["a"] = 5;
    EXPECT_EQ(keys_of(map), (std::vector<std::string>{"z", "m", "a"}));

    // A copy is a map of its own in the same order; a moved map keeps working.
    auto copy = map;
    map.erase("z");
    copy["b"] = 6;
    EXPECT_EQ(keys_of(copy), (std::vector<std::string>{"z", "m", "a", "b"}));
    EXPECT_EQ(copy.find("m")->second, 3);
    const auto moved = std::move(copy);
    EXPECT_EQ(moved.find("b")->second, 6);
    EXPECT_EQ(keys_of(map), (std::vector<std::string>{"m", "a"}));
}

TEST(InsertionOrdered, SetKeepsTheOrderOfFirstInsertion) {
    quill::InsertionOrderedSet<std::string> set;
    EXPECT_TRUE(set.insert("z"));
    EXPECT_TRUE(set.insert("a"));
    EXPECT_FALSE(set.insert("z"));
    EXPECT_EQ(set.erase("z"), 1u);
    EXPECT_TRUE(set.insert("z"));
    const auto copy = set;
    set.clear();
    EXPECT_EQ(std::vector<std::string>(copy.begin(), copy.end()), (std::vector<std::string>{"a", "z"}));
    EXPECT_EQ(copy.count("a"), 1u);
    EXPECT_TRUE(set.empty());
}

// A node's attribute map: std::map's behaviour over one sorted array.
#include "kestrel/xml/attribute_map.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using quill::kestrel::xml::AttributeMap;

TEST(AttributeMap, BehavesAsAnOrderedMapOfNames) {
    AttributeMap map;
    std::map<std::string, std::u16string> model;
    const auto same = [&]() {
        ASSERT_EQ(map.size(), model.size());
        auto m = model.begin();
        for (const auto& entry : map) {
            EXPECT_EQ(entry.first, m->first);
            EXPECT_EQ(entry.second, m->second);
            ++m;
        }
    };
    // Names in every order, repeated, bytes from 0x80 up compared unsigned as std::string does.
    const std::vector<std::string> names = {"b", "a", "\xE0", "b", "ab", "", "Z", "a", "\x7F"};
    for (size_t i = 0; i < names.size(); ++i) {
        const std::u16string value(1, char16_t(u'0' + i));
        EXPECT_EQ(map.emplace(names[i], value).second, model.emplace(names[i], value).second) << names[i];
        same();
    }
    map.emplace_hint(map.end(), "zz", u"last");  // in order: appended
    model.emplace_hint(model.end(), "zz", u"last");
    map.emplace_hint(map.end(), "a", u"kept?");  // out of order and taken: the first stays
    model.emplace_hint(model.end(), "a", u"kept?");
    same();
    map["new"] = u"n";
    model["new"] = u"n";
    map.insert_or_assign("b", u"changed");
    model.insert_or_assign("b", u"changed");
    EXPECT_EQ(map.erase("ab"), model.erase("ab"));
    EXPECT_EQ(map.erase("missing"), 0u);
    same();
    EXPECT_EQ(map.count("a"), 1u);
    EXPECT_EQ(map.find("missing"), map.end());
    EXPECT_EQ(map.at("zz"), u"last");
    EXPECT_THROW(map.at("missing"), std::out_of_range);
    EXPECT_EQ(map, AttributeMap(map));
    EXPECT_NE(map, (AttributeMap{{"a", u"1"}}));
}

TEST(AttributeMap, CopiesAndMovesOwnTheirEntries) {
    AttributeMap map{{"b", u"a value longer than the short-string buffer"}, {"a", u"1"}};
    AttributeMap copy(map);
    copy["c"] = u"3";
    EXPECT_EQ(map.size(), 2u);
    const AttributeMap& itself = copy;
    copy = itself;  // unchanged
    EXPECT_EQ(copy.size(), 3u);
    AttributeMap moved(std::move(copy));
    EXPECT_TRUE(copy.empty());  // NOLINT: a moved-from map is empty and usable
    copy["x"] = u"again";
    EXPECT_EQ(copy.size(), 1u);
    moved = map;
    EXPECT_EQ(moved, map);
    map = std::move(copy);
    EXPECT_EQ(map, (AttributeMap{{"x", u"again"}}));
    // Growing well past the first array keeps the order and the values.
    for (int i = 99; i >= 0; --i) moved[std::to_string(i)] = std::u16string(20, char16_t(u'a' + i % 26));
    EXPECT_EQ(moved.size(), 102u);
    EXPECT_EQ(moved.at("42"), std::u16string(20, u'q'));
    EXPECT_TRUE(std::is_sorted(moved.begin(), moved.end()));
    moved.erase(moved.begin());
    EXPECT_EQ(moved.begin()->first, "1");
    moved.clear();
    EXPECT_TRUE(moved.empty());
}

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

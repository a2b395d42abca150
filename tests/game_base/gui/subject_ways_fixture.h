// Point networks written into the common property document for the subject ways tests.
#pragma once

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <string>
#include <utility>
#include <vector>

#include "game_base/gui/subject_points_holder.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"

namespace quill::kestrel_game::gui::subject_ways_test {

constexpr const char* kDocument = kestrel::kCommonPropertyManagerId;
constexpr const char* kWay = "mini_game/ways/way_1";

// Gives the node's property the text, creating both when missing.
inline void set_property(const std::string& node, const std::string& key, const std::string& text) {
    kestrel::KestrelPropertyHolder holder(node, kDocument);
    holder.get_string(key, text);
    holder.node()->find_property(key)->set_value(text);
}

// The text of the node's property; "<none>" when it has none.
inline std::string property_text(const std::string& node, const std::string& key) {
    kestrel::KestrelPropertyHolder holder(node, kDocument);
    const properties::Property* found = holder.node()->find_property(key);
    return found ? found->value() : "<none>";
}

struct PointSpec {
    int x;
    int y;
    std::string links;  // the stored "linked_points"
};

class SubjectWaysTest : public ::testing::Test {
protected:
    // Writes the points (point_1 first) with 15 x 15 rectangles centred on their places, then the
    // count, and reads the network.
    boost::shared_ptr<SubjectPointsHolder> network(const std::vector<PointSpec>& points, const char* path = kWay) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::string node = std::string(path) + "/" + point_name(static_cast<int>(i) + 1);
            set_property(node, "dimensions", "15; 15");
            set_property(node, "position",
                         kestrel::KestrelPropertyHolder::point_text(points[i].x - 7, points[i].y - 7));
            set_property(node, "linked_points", points[i].links);
        }
        set_property(path, "count", std::to_string(points.size()));
        return boost::make_shared<SubjectPointsHolder>(path, kDocument);
    }

    // The names along a way from its start, following single links.
    static std::vector<std::string> names_along(const SubjectWay* way) {
        std::vector<std::string> names;
        for (SubjectWay::PointPtr p = way ? way->start() : SubjectWay::PointPtr(); p;) {
            names.push_back(p->name());
            const SubjectWay::Followers* next = way->links_of(p->name());
            p = next && next->size() == 1 ? *next->begin() : SubjectWay::PointPtr();
        }
        return names;
    }

    sunvale_test::PropertyDocuments documents_;
};

}  // namespace quill::kestrel_game::gui::subject_ways_test

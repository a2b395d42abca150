// The farm's pests: making them, and what a dying pest leaves on the field.
#include <boost/smart_ptr/make_shared.hpp>

#include <exception>

#include "farm/field/farm.h"
#include "farm/field/free_cell.h"
#include "farm/pests/bug.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/dropped_item.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/math/engine_random.h"
#include "platform/window/message_box.h"

namespace sun_vale {

namespace {

// Cells a drop may land from the point it fell at.
constexpr std::int32_t kPestDropRadius = 10;

// The key of the nearest free cell within the drop radius, or -1.
std::int32_t free_drop_cell(const WayMap& grid, const quill::math::Point2<int>& at,
                            const std::map<std::int32_t, Farm::ItemPtr>& taken) {
    WayMap::NodeIndex centre = grid.cell_of(WayMap::Point(at.x, at.y));
    for (std::int32_t radius = 0; radius <= kPestDropRadius; ++radius) {
        WayMap::NodeIndex cell = centre;
        if (!find_free_node_near(grid, centre, radius, radius, cell)) continue;
        const std::int32_t key = cell.column * grid.height() + cell.row;
        if (!taken.count(key)) return key;
    }
    return -1;
}

}  // namespace

boost::shared_ptr<Bug> Farm::add_bug(const std::string& name, const quill::math::Point2<float>& position) {
    try {
        auto bug = boost::make_shared<Bug>(name, position, this);
        bug->init();
        bugs_.push_back(bug);
        return bug;
    } catch (const std::exception& error) {
        platform::window::message_box(nullptr, "Can't init bug: " + name, "Error", platform::window::box_style::Ok);
        return boost::shared_ptr<Bug>();
    }
}

void Farm::drop_bug_items(const std::vector<std::string>& items, const quill::math::Point2<int>& at) {
    for (const std::string& name : items) {
        if (name.empty()) continue;
        const std::int32_t key = free_drop_cell(grid_map_, at, dropped_items_);
        if (key < 0) continue;
        auto item = boost::make_shared<DroppedBugItem>();
        item->init(name, location_);
        item->set_field_position(at);
        dropped_items_[key] = item;
    }
}

void Farm::drop_item_sets(const std::vector<BugItemSet>& sets, const quill::math::Point2<int>& at) {
    const float add = game_ && game_->bonuses() ? game_->bonuses()->add_bug_items_per : 0.0f;
    std::vector<std::string> chosen;
    std::vector<std::string> names;
    for (const BugItemSet& set : sets) {
        split_semicolon_list(names, set.items.c_str());
        for (const std::string& name : names) {
            const float r = quill::kestrel::random_float(0.0f, 1.0f);
            if (set.item_k >= r - r * add) chosen.push_back(name);
        }
    }
    drop_bug_items(chosen, at);
}

void Farm::drop_prize(float k, const quill::math::Point2<int>& at, bool guaranteed) {
    float total = 0.0f;
    for (const PrizeEntry& entry : prize_entries_) {
        if (entry.prize_names.empty() && guaranteed) continue;
        total += entry.prize_names.empty() ? entry.prize_k : k * entry.prize_k;
    }
    const float r = quill::kestrel::random_float(0.0f, 1.0f) * total;
    float sum = 0.0f;
    const PrizeEntry* picked = nullptr;
    for (const PrizeEntry& entry : prize_entries_) {
        if (entry.prize_names.empty() && guaranteed) continue;
        const float weight = entry.prize_names.empty() ? entry.prize_k : k * entry.prize_k;
        if (sum <= r && r < sum + weight) {
            picked = &entry;
            break;
        }
        sum += weight;
    }
    if (!picked || picked->prize_names.empty()) return;
    std::vector<std::string> names;
    split_semicolon_list(names, picked->prize_names.c_str());
    if (names.empty()) return;
    const std::string& name = names[std::size_t(quill::kestrel::random_int(0, static_cast<int>(names.size()) - 1))];
    const std::int32_t key = free_drop_cell(grid_map_, at, prizes_);
    if (key < 0) return;
    auto prize = boost::make_shared<DroppedItem>();
    prize->init(name);
    prize->set_field_position(at);
    prizes_[key] = prize;
}

}  // namespace sun_vale

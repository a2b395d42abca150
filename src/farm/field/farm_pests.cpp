// The farm's pests: making them, what a dying pest leaves on the field, and taking it up again.
#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <exception>

#include "farm/base/game_message.h"
#include "farm/effects/drop_bug_item_controller.h"
#include "farm/field/farm.h"
#include "farm/pests/bug.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/quest_item.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_events.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/random.h"
#include "quill/log/log_channel.h"

namespace sun_vale {

namespace {

// "radius_for_drop" of "root/common" (10 without it): the cells a drop may land from its point.
std::int32_t drop_radius_cells() {
    quill::kestrel::KestrelPropertyHolder common("root/common", true);
    // The cast cuts the fraction, so 10.9 gives 10 cells.
    return static_cast<std::int32_t>(common.get_float("radius_for_drop", 10.0f));
}

// A random draw from 0 to 1.
float drop_draw() { return static_cast<float>(platform::rand()) / static_cast<float>(platform::rand_max); }

// The word is compared with the "difficults" list of a prize, so it must match the spelling in the
// data. With "unknown", a prize that lists only the two known words is refused.
const char* difficulty_word(std::int32_t difficulty) {
    if (difficulty == 0) return "casual";
    if (difficulty == 1) return "hardcore";
    return "unknown";
}

}  // namespace

// Collects the free cells of the square around the centre's cell and draws one of them. A radius
// of 10 tests 21 by 21, or 441, cells. Without a free one it returns false and leaves the cell as
// it was.
bool Farm::random_free_cell_near(const WayMap& grid, const quill::math::Point2<int>& centre, std::int32_t footprint,
                                 std::int32_t radius, WayMap::NodeIndex& cell) {
    const WayMap::NodeIndex middle = grid.cell_of(WayMap::Point(centre.x, centre.y));
    std::vector<WayMap::NodeIndex> cells;
    for (std::int32_t i = middle.column - radius; i <= middle.column + radius; ++i)
        for (std::int32_t j = middle.row - radius; j <= middle.row + radius; ++j)
            if (grid.is_area_free(i, j, footprint)) cells.emplace_back(i, j);
    if (cells.empty()) return false;
    cell = cells[std::size_t(platform::rand()) % cells.size()];
    return true;
}

bool Farm::place_drop(const ItemPtr& item, std::int32_t footprint, const quill::math::Point2<int>& at,
                      std::map<std::int32_t, ItemPtr>& into, const char* sound, quill::math::Point2<int>& lands) {
    WayMap::NodeIndex cell;
    if (!random_free_cell_near(grid_map_, at, footprint, drop_radius_cells(), cell)) return false;
    lands = grid_map_.cell_origin(cell.column, cell.row);
    effect_controllers_.push_back(boost::make_shared<DropBugItemController>(at, lands, item));
    const std::int32_t key = grid_map_.add_round_blocker(lands, footprint);
    if (key < 0) return false;
    // Filed under the blocker's key, which the gather methods and prepare_day later use to free
    // the cells.
    into[key] = item;
    quill::kestrel::play_sound_by_name(sound, false, false);
    return true;
}

// Returns null when the pest could not be made, so callers must check the result. The pest joins
// the farm's list only as the last step of the attempt, so one whose set-up failed is never
// stepped.
boost::shared_ptr<Bug> Farm::add_bug(const std::string& name, const quill::math::Point2<float>& position) {
    // Whatever the pest's making or set-up throws stays here: the wave or birth goes on without it.
    bool failed = false;
    boost::shared_ptr<Bug> bug;
    try {
        bug = boost::make_shared<Bug>(name, position, this);
        bug->init();
        bugs_.push_back(bug);
    } catch (const std::exception& error) {
        quill::log_error().open() << "Can't init bug: " << name << " (" << error.what() << ")\n";
        failed = true;
    } catch (...) {
        failed = true;
    }
    if (!failed) return bug;
    show_game_message("Can't init bug: " + name, "Error", GameMessageIcon::information);
    return boost::shared_ptr<Bug>();
}

void Farm::drop_bug_items(const std::vector<std::string>& items, const quill::math::Point2<int>& at) {
    for (const std::string& name : items) {
        // Items the game no longer needs are not dropped, and without a game nothing is.
        if (!game_ || game_->items_needed_left_of(name) <= 0) continue;
        auto item = boost::make_shared<QuestItem>();
        item->set_identity(name, location_);
        quill::math::Point2<int> lands;
        // The landing point is filled in by place_drop, so the item takes it only after a success;
        // an item with no room is given up.
        if (place_drop(item, item->radius(), at, dropped_items_, "data/sounds/drop_bug_items", lands))
            item->set_field_position(lands);
    }
}

void Farm::drop_item_sets(const std::vector<BugItemSet>& sets, const quill::math::Point2<int>& at) {
    const float add = game_ && game_->bonuses() ? game_->bonuses()->add_bug_items_per : 0.0f;
    // The result is unused, but the call moves the random sequence on, so taking it out would
    // change the draws that follow.
    platform::rand();
    std::vector<std::string> chosen;
    std::vector<std::string> names;
    for (const BugItemSet& set : sets) {
        split_semicolon_list(names, set.items.c_str());
        for (const std::string& name : names) {
            const float r = drop_draw();
            // Every name has its own draw, so a set may yield several items or none. The bonus
            // shrinks the draw: with item_k 0.3 and a bonus of 0.25, a draw up to 0.4 passes
            // instead of 0.3.
            if (set.item_k >= r - r * add) chosen.push_back(name);
        }
    }
    // Placing waits until the choice is complete, since place_drop takes random numbers too and
    // would mix them into the item draws.
    for (const std::string& name : chosen) {
        if (name.empty()) continue;
        auto item = boost::make_shared<DroppedBugItem>();
        item->init(name, location_);
        quill::math::Point2<int> lands;
        if (place_drop(item, item->radius(), at, dropped_items_, "data/sounds/drop_bug_bugitems", lands))
            item->set_field_position(lands);
    }
}

void Farm::drop_prize(float k, const quill::math::Point2<int>& at, bool /*guaranteed*/) {
    const GameBonuses* bonuses = game_ ? game_->bonuses().get() : nullptr;
    const float chance_add = bonuses ? bonuses->add_prizes_chance_per : 0.0f;
    const auto weight_of = [&](const PrizeEntry& entry) {
        // The pest's factor and the bonus raise only entries with prizes. With a blank entry of 3,
        // a prize entry of 1, k of 1 and a bonus of 0.5, the weights are 3 and 1.5, so a prize
        // comes up in a third of the draws instead of a quarter.
        return entry.prize_names.empty() ? entry.prize_k : k * entry.prize_k * (1.0f + chance_add);
    };
    float r = drop_draw();
    float total = 0.0f;
    for (const PrizeEntry& entry : prize_entries_) total += weight_of(entry);
    r *= total;
    float sum = 0.0f;
    const PrizeEntry* picked = nullptr;
    for (const PrizeEntry& entry : prize_entries_) {
        const float weight = weight_of(entry);
        // Each entry owns the range from sum up to, but not including, sum plus its weight, so an
        // entry of weight 0 is never picked. A draw of exactly 1 lies beyond the last range and
        // gives no prize.
        if (sum <= r && r < sum + weight) {
            picked = &entry;
            break;
        }
        sum += weight;
    }
    if (!picked) return;
    std::vector<std::string> candidates;
    split_semicolon_list(candidates, picked->prize_names.c_str());
    if (no_want_water_mode_) {
        // In this mode any prize with "water" in its name is left out, and the draw below is made
        // among the rest.
        candidates.erase(
            std::remove_if(candidates.begin(), candidates.end(),
                           [](const std::string& name) { return name.find("water") != std::string::npos; }),
            candidates.end());
    }
    const std::string difficulty = difficulty_word(game_ ? game_->difficulty() : 0);
    std::string prize;
    std::vector<std::string> allowed;
    while (!candidates.empty()) {
        const std::size_t index = std::size_t(platform::rand()) % candidates.size();
        quill::kestrel::KestrelPropertyHolder holder("root/dropped_items/" + candidates[index], true);
        split_semicolon_list(allowed, holder.get_string("difficults", "").c_str());
        // A prize that lists no difficulties is allowed on all of them.
        if (allowed.empty() || std::find(allowed.begin(), allowed.end(), difficulty) != allowed.end()) {
            prize = candidates[index];
            break;
        }
        // A refused prize leaves the list, so it is not tried twice and the loop ends even if none
        // fits.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    }
    if (prize.empty()) return;
    const std::int32_t copies = bonuses && bonuses->double_prizes ? 2 : 1;
    // Each copy is placed separately, with its own cell and key, so one may land when the other
    // finds no room.
    for (std::int32_t i = 0; i < copies; ++i) {
        auto item = boost::make_shared<DroppedItem>();
        item->init(prize);
        quill::math::Point2<int> lands;
        if (place_drop(item, DroppedItem::kRadius, at, prizes_, "data/sounds/drop_bug_prize", lands))
            item->set_field_position(lands);
    }
}

void Farm::gather_prize_at(std::int32_t key) {
    const auto found = prizes_.find(key);
    if (found == prizes_.end()) return;
    // The copy keeps the prize alive after its record is erased; the event is raised last, when
    // the field no longer holds it.
    const ItemPtr prize = found->second;
    grid_map_.remove_round_blocker(key);
    prizes_.erase(found);
    if (auto* item = dynamic_cast<DroppedItem*>(prize.get()); item && game_)
        game_->events().prize_gathered(*item, *game_);
}

void Farm::gather_dropped_item_at(std::int32_t key) {
    const auto found = dropped_items_.find(key);
    if (found == dropped_items_.end()) return;
    if (game_) {
        // The inventory gets a new item made from the dropped one's name, so the name must be read
        // before the record is erased.
        auto item = boost::make_shared<DroppedBugItem>();
        item->init(found->second->name(), location_);
        game_->add_to_inventory(item);
    }
    // Follows the inventory change, so the storage's progress takes the new item into account.
    product_storage_.update_progress();
    grid_map_.remove_round_blocker(key);
    dropped_items_.erase(found);
}

Farm::ItemPtr Farm::first_dropped_bug_item() const {
    // The map is sorted by blocker key, so the first match has the lowest key, which need not be
    // the nearest item. The type check passes over the quest items kept in the same map.
    for (const auto& [key, item] : dropped_items_)
        if (item && item->type_name() == "bug_item") return item;
    return ItemPtr();
}

}  // namespace sun_vale

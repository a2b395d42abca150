// The farm's location data: day settings, the shop's plants, the three ridge groups, the perk
// ridges, the obstacles, decorations, prizes and dynamic obstacles, the stun settings and the
// products the farm can grow.
#include "farm/field/farm.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cctype>

#include "farm/base/game_paths.h"
#include "farm/field/obstacle.h"
#include "farm/field/ridge.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/shop/decoration.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/xml/document.h"
#include "kestrel/xml/node.h"
#include "quill/properties/property_value_updater.h"
#include "quill/wide_to_narrow.h"

namespace sun_vale {

namespace {

// Turns a location's data into the farm's grid, clock, ridges, obstacles, decorations and prizes.
// load_location readies the grid and stores the location's name first, because the later steps
// block cells and build their node paths from that name. Ridges are read once, while obstacles,
// decorations and prizes are built through updaters on their counts, which call the matching
// rebuild method. Those updaters point back into the farm, so their holders are kept as members. A
// separate walk over the plant data follows upgrades to find the products that the farm can grow.
constexpr std::int32_t kFieldWidth = 1024;
constexpr std::int32_t kFieldHeight = 768;
// The cells do not divide the field evenly: 42 columns of 24 cover 1008 of 1024, and 51 rows of 15
// cover 765 of 768.
constexpr std::int32_t kFieldCellWidth = 24;
constexpr std::int32_t kFieldCellHeight = 15;
// A count in the data beyond this builds only this many records; a negative one builds none.
constexpr std::int32_t kMaxLocationRecords = 1000;

std::int32_t location_record_count(std::int32_t count) { return std::clamp(count, 0, kMaxLocationRecords); }

// The attribute as narrow text, or false without it.
bool location_attribute(const quill::kestrel::xml::Node& node, const char* name, std::string& value) {
    const quill::kestrel::xml::Attribute* attribute = node.attribute(name);
    // The value stays untouched without the attribute; make_obstacle_from_node relies on this to
    // keep its default name.
    if (!attribute) return false;
    value = quill::wide_to_narrow(quill::kestrel::xml::attribute_text(*attribute));
    return true;
}

// Two integers of a text, whatever separates them: "10; 20", "10 20" and "10,20" alike.
bool read_location_pair(const std::string& text, std::int32_t& first, std::int32_t& second) {
    std::int32_t numbers[2] = {0, 0};
    std::size_t found = 0;
    std::size_t at = 0;
    while (found < 2 && at < text.size()) {
        // A sign counts only directly before a digit: "10-20" gives 10 and -20, while "10 - 20"
        // gives 10 and 20.
        const bool sign = (text[at] == '-' || text[at] == '+') && at + 1 < text.size() &&
                          std::isdigit(static_cast<unsigned char>(text[at + 1]));
        if (!sign && !std::isdigit(static_cast<unsigned char>(text[at]))) {
            ++at;
            continue;
        }
        std::size_t end = at;
        numbers[found++] = std::stoi(text.substr(at, 11), &end);
        at += std::max<std::size_t>(end, 1);
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    }
    // With fewer than two numbers both outputs keep their old values.
    if (found < 2) return false;
    first = numbers[0];
    second = numbers[1];
    return true;
}

// An obstacle whose rectangle is the node's "position" and "dimensions" (both, else an empty
// rectangle), named by the node's "name" or the default. It gets no holder, so no property node
// replaces the rectangle the document gives.
boost::shared_ptr<Obstacle> make_obstacle_from_node(const quill::kestrel::xml::Node& node,
                                                    const std::string& default_name) {
    std::string name = default_name;
    location_attribute(node, "name", name);
    std::string position_text;
    std::string dimensions_text;
    Obstacle::Point position;
    Obstacle::Dimensions dimensions;
    if (location_attribute(node, "position", position_text) &&
        location_attribute(node, "dimensions", dimensions_text)) {
        // Read into temporaries, so that a good position beside unreadable dimensions, such as
        // "10; 20" with "50", does not leave half a rectangle.
        Obstacle::Point p;
        Obstacle::Dimensions d;
        if (read_location_pair(position_text, p.x, p.y) && read_location_pair(dimensions_text, d.width, d.height)) {
            position = p;
            dimensions = d;
        }
    }
    return boost::make_shared<Obstacle>(position, dimensions, name, std::string());
}

// The products of the plant types, following their upgrades; each type is visited once, so
// upgrade chains that loop end.
void collect_vegetation_products(const std::set<std::string>& types, std::set<std::string>& visited,
                                 std::set<std::string>& products) {
    std::set<std::string> next;
    for (const std::string& type : types) {
        // If A upgrades to B and B back to A, the first round visits A and queues B, the second
        // visits B, finds A already visited and queues nothing.
        if (!visited.insert(type).second) continue;
        const std::string node = "root/vegetations/" + type;
        quill::kestrel::KestrelPropertyHolder holder(node, true);
        // A type without this property counts as producing.
        const std::string functions = holder.get_string("functions", "normal; producing");
        const std::string upgrades = holder.get_string("upgrade_to_vegetation", "");
        if (functions.find("producing") != std::string::npos) {
            quill::kestrel::KestrelPropertyHolder list(node + "/products", true);
            const std::int32_t count = location_record_count(list.get_int("available_products", 0));
            // The product nodes are numbered from 1, so a count of 2 reads product_1 and
            // product_2; an entry that names no product is skipped.
            for (std::int32_t i = 1; i <= count; ++i) {
                quill::kestrel::KestrelPropertyHolder entry(node + "/products/product_" + std::to_string(i), true);
                const std::string product = entry.get_string("product", "");
                if (!product.empty()) products.insert(product);
            }
        }
        std::vector<std::string> names;
        split_semicolon_list(names, upgrades.c_str());
        for (const std::string& name : names) {
            // Upgrades go into a set for the next round, so a type reached from several plants is
            // queued once.
            if (!name.empty() && !visited.count(name)) next.insert(name);
        }
    }
    if (!next.empty()) collect_vegetation_products(next, visited, products);
}

}  // namespace

// Starts with an empty visited set on each call, so results do not depend on earlier calls. The
// given types count themselves as well as everything they can be upgraded to.
std::set<std::string> products_of_vegetations(const std::set<std::string>& types) {
    std::set<std::string> products;
    std::set<std::string> visited;
    collect_vegetation_products(types, visited, products);
    return products;
}

std::set<std::string> Farm::obtainable_products() const {
    std::set<std::string> types(buy_vegetation_set_.begin(), buy_vegetation_set_.end());
    // Installed plants count by their present name, so a plant no longer sold still adds its
    // products and those of its further upgrades, but not those of the type it grew from.
    for_each_installed_plant([&types](const Vegetation& plant) { types.insert(plant.name()); });
    return products_of_vegetations(types);
}

// Makes a ridge that knows its farm and data node but is not yet on the field: the caller still
// has to attach it, mark its obstacle on the grid and set it installed. Ridge and obstacle begin
// with the same 50 by 50 rectangle.
Farm::RidgePtr Farm::make_location_ridge(const std::string& node) {
    const Ridge::Point origin(0, 0);
    const Ridge::Dimensions size(50, 50);
    auto obstacle = boost::make_shared<Obstacle>(Obstacle::Point(0, 0), Obstacle::Dimensions(50, 50));
    auto ridge = boost::make_shared<Ridge>(origin, size, obstacle, node, this);
    ridge->bind_to_farm(this);
    return ridge;
}

void Farm::load_location(const std::string& location) {
    // The grid must have its size before ridges and obstacles are marked on it below.
    grid_map_.init(kFieldWidth, kFieldHeight, kFieldCellWidth, kFieldCellHeight);
    location_ = location;
    obstacles_.clear();
    ridges_.clear();
    not_installed_ridges_.clear();
    reserved_counter_1_ = 0;
    reserved_counter_2_ = 0;
    read_farm_settings(location);

    const std::string ridges_node = "root/locations/" + location + "/farm/ridges";
    struct RidgeGroup {
        const char* node;
        std::int32_t default_count;
        RidgeList* list;
    };
    // Without data a location starts with three ridges and keeps none in reserve.
    const RidgeGroup groups[] = {{"/at_start", 3, nullptr},
                                 {"/not_installed", 0, &not_installed_ridges_},
                                 {"/install_for_perk_ridges", 0, &perk_ridges_}};
    for (const RidgeGroup& group : groups) {
        quill::kestrel::KestrelPropertyHolder holder(ridges_node + group.node, true);
        const std::int32_t count = location_record_count(holder.get_int("ridges_count", group.default_count));
        const std::string base = ridges_node + group.node;
        for (std::int32_t i = 1; i <= count; ++i) {
            RidgePtr ridge = make_location_ridge(base + "/ridge_" + std::to_string(i));
            // Groups with a list are only kept for later; the group without one goes onto the
            // field at once.
            if (group.list) {
                group.list->push_back(ridge);
                continue;
            }
            attach_ridge(ridge);
            mark_ridge_obstacle(ridge);
            ridge->set_installed(true);
        }
    }
    // Has to follow the loop, which fills the list of perk ridges; the frame update calls it
    // again, so a bonus gained later takes effect too.
    install_perk_ridges();

    load_prize_set();
    bug_arriver_.reload();
    load_bouquet_set();
    load_bouquet_random_set();
    load_obstacles();
    load_decorations();
    load_stun_settings();
}

void Farm::read_farm_settings(const std::string& location) {
    const auto document = location_document(location);
    // Without the document or the farm's node, the settings keep the values they had.
    if (!document) return;
    const auto node = quill::kestrel::xml::find_node(document->roots, "root/locations/" + location + "/farm");
    if (!node) return;
    if (const auto* time = node->attribute("time")) {
        min_time_ = max_time_ = total_time_ = time_left_ = quill::kestrel::xml::attribute_as_float(*time);
        inc_time_ = 0.0f;
    }
    // Comes after "time" and so wins when both are given: with a minimum of 40, a maximum of 70
    // and a step of 10, prepare_day gives days of 40, 50, 60 and then 70.
    if (const auto* min_time = node->attribute("min_time")) {
        min_time_ = quill::kestrel::xml::attribute_as_float(*min_time);
        // A missing bound leaves the day fixed at its first length.
        const auto* max_time = node->attribute("max_time");
        const auto* inc_time = node->attribute("inc_time");
        max_time_ = max_time ? quill::kestrel::xml::attribute_as_float(*max_time) : min_time_;
        inc_time_ = inc_time ? quill::kestrel::xml::attribute_as_float(*inc_time) : 0.0f;
        total_time_ = time_left_ = min_time_;
    }
    for (const auto& child : node->children) {
        std::string names;
        if (!child || child->name != "buy_vegetation_set" || !location_attribute(*child, "vegetations", names))
            continue;
        std::vector<std::string> list;
        split_semicolon_list(list, names.c_str());
        // Assigning replaces the list, so with several such nodes the last one that has the
        // attribute decides what the shop sells.
        buy_vegetation_set_.assign(list.begin(), list.end());
    }
}

void Farm::install_perk_ridges() {
    const std::int32_t total = game_->bonuses()->add_count_ridges;
    // Runs each frame, so the usual case, with enough ridges installed, leaves before the list is
    // copied.
    if (installed_perk_ridges_count() >= total) return;
    // A copy: installing appends to the installed list, never to this one.
    const RidgeList perks = perk_ridges_;
    for (const RidgePtr& ridge : perks) {
        // Counted anew on each pass: with a total of 2 and one installed, the first ridge not yet
        // installed is added and the loop stops.
        if (installed_perk_ridges_count() >= total) break;
        if (!ridge->is_installed()) install_perk_ridge(ridge);
    }
}

void Farm::install_perk_ridge(const RidgePtr& ridge) {
    // Only ridges from the perk list are accepted; a call with another ridge does nothing.
    if (std::find(perk_ridges_.begin(), perk_ridges_.end(), ridge) == perk_ridges_.end()) return;
    attach_ridge(ridge);
    mark_ridge_obstacle(ridge);
    ridge->set_installed(true);
}

void Farm::load_obstacles() {
    using quill::properties::make_property_value_updater;
    obstacles_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
        "root/locations/" + location_ + "/obstacles", location_);
    // The returned count is not used; building is left to the updater.
    obstacles_holder_->get_int("obstacles_count", 0,
                               make_property_value_updater<int>([this](int count) { rebuild_obstacles(count); }));
}

void Farm::rebuild_obstacles(std::int32_t count) {
    using quill::properties::make_property_value_updater;
    // The entries own the obstacles, so these leave the grid while the entries still exist.
    for (const auto& entry : obstacle_entries_) grid_map_.remove_obstacle(*entry->obstacle);
    obstacle_entries_.clear();
    count = location_record_count(count);
    obstacle_entries_.reserve(static_cast<std::size_t>(count));
    const std::string base = obstacles_holder_ ? obstacles_holder_->name() : std::string();
    for (std::int32_t i = 0; i < count; ++i) {
        // One entry owns both the holder and the obstacle, because the holder's updaters keep a
        // bare pointer to that obstacle.
        auto entry = std::make_shared<ObstacleData>();
        entry->holder = std::make_shared<ObstacleRectanglePropertyHolder>(
            ObstacleRectanglePropertyHolder::AtNode(), base + "/obstacle." + std::to_string(i + 1), location_);
        // Nodes count from 1 but default names from 0: the first entry reads "obstacle.1" and is
        // called "obstacle_0" unless the data names it.
        const std::string name = entry->holder->get_string("name", "obstacle_" + std::to_string(i));
        entry->obstacle = boost::make_shared<Obstacle>(name, std::string());
        Obstacle* obstacle = entry->obstacle.get();
        entry->holder->get_point("position", Obstacle::Point(),
                                 make_property_value_updater<const Obstacle::Point&>(
                                     [obstacle](const Obstacle::Point& p) { obstacle->set_position(p); }));
        entry->holder->get_dimensions("dimensions", Obstacle::Dimensions(50, 50),
                                      make_property_value_updater<const Obstacle::Dimensions&>(
                                          [obstacle](const Obstacle::Dimensions& d) { obstacle->set_dimensions(d); }));
        // Added after both requests above, so the grid takes up the rectangle they have set.
        grid_map_.add_obstacle(entry->obstacle);
        obstacle_entries_.push_back(entry);
    }
}

void Farm::load_decorations() {
    using quill::properties::make_property_value_updater;
    // Stored before the count is asked for, since rebuild_decorations takes the base of its node
    // names from this holder.
    decorations_holder_ =
        std::make_unique<quill::kestrel::KestrelPropertyHolder>("root/locations/" + location_ + "/decorations", true);
    decorations_holder_->get_int("count", 0,
                                 make_property_value_updater<int>([this](int count) { rebuild_decorations(count); }));
}

void Farm::rebuild_decorations(std::int32_t count) {
    decorations_.clear();
    // The member keeps the limited count, so it matches what is built: 1500 in the data gives
    // 1000.
    decorations_count_ = location_record_count(count);
    const std::string base = decorations_holder_ ? decorations_holder_->name() : std::string();
    for (std::int32_t i = 1; i <= decorations_count_; ++i)
        decorations_.push_back(
            boost::make_shared<Decoration>(base + "/decoration." + std::to_string(i), location_, game_));
}

void Farm::load_prize_set() {
    using quill::properties::make_property_value_updater;
    // Also called after the dynamic obstacles are loaded; the new holder takes the place of the
    // old one.
    prizes_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(
        "root/locations/" + location_ + "/farm/prizes_set", true);
    prizes_holder_->get_int("prizes_count", 0,
                            make_property_value_updater<int>([this](int count) { rebuild_prize_set(count); }));
}

void Farm::rebuild_prize_set(std::int32_t count) {
    using quill::properties::make_value_updater;
    prize_entries_.clear();
    count = location_record_count(count);
    prize_entries_.reserve(static_cast<std::size_t>(count));
    const std::string base = prizes_holder_ ? prizes_holder_->name() : std::string();
    for (std::int32_t i = 1; i <= count; ++i) {
        // Built in place rather than copied in afterwards, because the updaters below keep the
        // addresses of its fields.
        prize_entries_.emplace_back();
        PrizeEntry& entry = prize_entries_.back();
        entry.holder =
            std::make_shared<quill::kestrel::KestrelPropertyHolder>(base + "/prize." + std::to_string(i), true);
        // The entries never move once the set is built: room for all was reserved.
        entry.prize_k = entry.holder->get_float("prize_k", 1.0f, make_value_updater(&entry.prize_k));
        // An entry without names stays in the set: drop_prize uses it as the share of draws that
        // give nothing.
        entry.prize_names = entry.holder->get_string("prizes", "", make_value_updater(&entry.prize_names));
    }
}

void Farm::load_dynamic_obstacles() {
    const auto document = location_document(location_);
    const auto node = document ? quill::kestrel::xml::find_node(
                                     document->roots, "root/locations/" + location_ + "/farm/dynamic_obstacles")
                               : quill::kestrel::xml::NodePtr();
    if (node) {
        for (const auto& child : node->children) {
            std::string name;
            if (!child || child->name != "dynamic_obstacle." || !location_attribute(*child, "name", name)) continue;
            ObstaclePtr obstacle = make_obstacle_from_node(*child, name);
            // The old obstacle is taken off the field before its name is given to the new one, and
            // the answer tells whether the new one must be put in its place.
            const bool was_on_field = remove_obstacle(name);
            named_obstacles_[name] = obstacle;
            if (was_on_field) place_obstacle(name, quill::math::Point2<int>(0, 0));
            std::string removed;
            // This attribute gives the name the obstacle has once removed. An obstacle on the
            // field moves to that name and is placed again; one that was not on the field is
            // simply forgotten, as its first name is erased either way.
            if (location_attribute(*child, "removed", removed)) {
                if (was_on_field) {
                    remove_obstacle(name);
                    named_obstacles_[removed] = obstacle;
                    place_obstacle(removed, quill::math::Point2<int>(0, 0));
                }
                named_obstacles_.erase(name);
            }
        }
    }
    load_prize_set();
}

void Farm::load_stun_settings() {
    using quill::properties::make_value_updater;
    // These settings lie under "root/common/locations", unlike the location's other nodes. The
    // updaters write straight into the two fields, and each stun time is 1 when the data gives
    // none.
    stun_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(
        "root/common/locations/" + location_ + "/common_prop", true);
    bug_stun_time_hero_ = stun_holder_->get_float("bug_stun_time_hero", 1.0f, make_value_updater(&bug_stun_time_hero_));
    bug_stun_time_helper_ =
        stun_holder_->get_float("bug_stun_time_helper", 1.0f, make_value_updater(&bug_stun_time_helper_));
}

}  // namespace sun_vale

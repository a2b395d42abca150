// The fly-catcher plant function: its nodes, luring, catching and eating pests, the wish and the
// record.
#include "farm/plants/fly_catcher_vegetation_function.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>

#include "farm/base/sv_resource_manager.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/pests/bug.h"
#include "farm/plants/by_name_vegetation_state_renderable.h"
#include "farm/plants/catched_bug_state_renderable.h"
#include "farm/plants/fly_catcher_vegetation_state_renderable.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/vegetation_reach.h"
#include "farm/plants/vegetation_want_control.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "framework/graphics/color.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/random.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Runs a plant whose nodes each hold one pest while it is eaten. update drives it all: it lures
// pests towards the first free node, counts down the held ones, takes in one pest that attacks the
// plant, and keeps up the wish for a certain pest. A caught pest leaves the farm's list and lives
// in its node, so the node must update it, save it and pass it a new farm. The node's look runs
// through the shared state renderable, whose sub-state names also decide when a node is free and
// when eating starts.
QUILL_REGISTER_FACTORY(sun_vale::FlyCatcherVegetationFunction)

namespace sun_vale {

namespace {

const char kFlyCatcherState[] = "flycatcher";
const char kCatchedSubState[] = "catched";
const char kNormalSubState[] = "normal";
const char kEatSubState[] = "eat";
const char kReturnSubState[] = "return";

// The animation of a node's sub-state: "<plant><look>" at node 0, "<plant><look>_stad_<i>" beyond.
std::string fly_catcher_look(const std::string& plant, const std::string& look, std::int32_t node) {
    // For a plant "rose" and the look "_eat", node 0 gives "rose_eat" and node 2 gives
    // "rose_eat_stad_2".
    return node == 0 ? plant + look : plant + look + "_stad_" + std::to_string(node);
}

}  // namespace

FlyCatcherVegetationFunction::FlyCatcherVegetationFunction() = default;

FlyCatcherVegetationFunction::FlyCatcherVegetationFunction(Vegetation* vegetation) : VegetationFunction(vegetation) {
    // Made before read_settings, which adds the looks of the nodes to it.
    state_renderable_ = boost::make_shared<FlyCatcherVegetationStateRenderable>(vegetation, false);
    vegetation->add_state_renderable(kFlyCatcherState, state_renderable_);
    vegetation->set_state(kFlyCatcherState);
    read_settings();
    for (const NodePtr& node : nodes_) request(node->index, kNormalSubState);
}

FlyCatcherVegetationFunction::~FlyCatcherVegetationFunction() = default;

void FlyCatcherVegetationFunction::read_settings() {
    Vegetation* plant = vegetation();
    if (!plant) return;
    using quill::properties::make_property_value_updater;
    using quill::properties::make_value_updater;
    const std::string base = "root/vegetations/" + plant->name() + "/flycatcher";
    nodes_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(base + "/nodes_for_bugs", true);
    // Both holders must be set before the reads below: the updaters run during the read, and
    // on_can_eat_bug_for_upgrade takes its path from this one.
    settings_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(base, true);
    // Each updater runs at once with the value read.
    settings_holder_->get_bool("can_eat_bug_for_upgrade", false,
                               make_property_value_updater<bool>([this](bool on) { on_can_eat_bug_for_upgrade(on); }));
    // Copied into the updater, so a later edit of the count rebuilds the nodes from the same
    // settings path.
    const std::string path = nodes_holder_->name();
    nodes_holder_->get_int("nodes_count", 0,
                           make_property_value_updater<int>([this, path](int count) { on_nodes_count(count, path); }));
    enticing_radius_ = nodes_holder_->get_float("enticing_radius", 0.0f, make_value_updater(&enticing_radius_));
    enticing_value_ = nodes_holder_->get_int("enticing_value", 0, make_value_updater(&enticing_value_));
}

void FlyCatcherVegetationFunction::on_nodes_count(std::int32_t count, const std::string& path) {
    // A change of the count rebuilds the nodes from nothing; pests held in the old ones and their
    // timers go with them. A count below 1 leaves the plant without nodes.
    nodes_.clear();
    Vegetation* plant = vegetation();
    if (count < 1 || !plant) return;
    using quill::properties::make_value_updater;
    for (std::int32_t i = 0; i < count; ++i) {
        auto node = std::make_shared<BugHolderNode>();
        node->index = i;
        // Settings count from 1 and nodes from 0, so node 0 reads "node_for_bugs_1".
        node->holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
            path + "/node_for_bugs_" + std::to_string(i + 1), true);
        // The updaters keep a plain pointer into the node. That holds because the node owns the
        // holder they belong to; a shared pointer there would keep the node alive for good.
        BugHolderNode* raw = node.get();
        node->time_to_eat_bug =
            node->holder->get_float("time_to_eat_bug", 0.0f, make_value_updater(&raw->time_to_eat_bug));
        node->enticing_offset =
            node->holder->get_vector("enticing_offset", Vector(0, 0), make_value_updater(&raw->enticing_offset));
        nodes_.push_back(node);
        // While load runs there is no renderable yet; the one in the record is read later.
        if (!state_renderable_) continue;
        const std::string& name = plant->name();
        state_renderable_->add_sub_renderable(
            i, kNormalSubState,
            boost::make_shared<ByNameVegetationStateRenderable>(plant, fly_catcher_look(name, "", i), true));
        state_renderable_->add_sub_renderable(
            i, kEatSubState,
            boost::make_shared<ByNameVegetationStateRenderable>(plant, fly_catcher_look(name, "_eat", i), false));
        state_renderable_->add_sub_renderable(
            i, kReturnSubState,
            boost::make_shared<ByNameVegetationStateRenderable>(plant, fly_catcher_look(name, "_return", i), false));
        // Nodes a later edit adds start at rest as the first ones do.
        if (state_renderable_->sub_state_name(i).empty()) request(i, kNormalSubState);
    }
}

void FlyCatcherVegetationFunction::on_can_eat_bug_for_upgrade(bool on) {
    can_eat_bug_for_upgrade_ = on;
    const std::string path = settings_holder_ ? settings_holder_->name() + "/want_eat_bug_control" : std::string();
    // A new holder on each switch also ends the updaters of the former one, so the wish settings
    // are followed just while the switch is on.
    want_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(path, true);
    if (on) {
        using quill::properties::make_value_updater;
        want_bugs_names_ = want_holder_->get_string("want_bugs_names", "", make_value_updater(&want_bugs_names_));
        count_time_for_upgrade_ =
            want_holder_->get_float("count_time_for_upgrade", 0.0f, make_value_updater(&count_time_for_upgrade_));
    } else if (vegetation()) {
        // Takes the wish off the plant; wish makes a new control if the switch comes on again.
        vegetation()->want_control().reset();
    }
}

bool FlyCatcherVegetationFunction::anchor(quill::math::Point2<int>& point) const {
    return vegetation() && plant_field_point(*vegetation(), point);
}

// Null while the plant is on no ridge or the ridge has no farm, so callers must test the result.
Farm* FlyCatcherVegetationFunction::pest_farm() const {
    Vegetation* plant = vegetation();
    return plant && plant->ridge() ? plant->ridge()->farm() : nullptr;
}

void FlyCatcherVegetationFunction::request(std::int32_t node, const std::string& sub_state) {
    if (state_renderable_) state_renderable_->set_sub_state(node, sub_state);
}

void FlyCatcherVegetationFunction::brake_current(std::int32_t node) {
    if (!state_renderable_) return;
    if (const auto& current = state_renderable_->current_sub_renderable(node)) current->set_force_brake(true);
}

// A node that has finished its pest stays taken until its return look is over. Without a
// renderable, holding a pest is all that counts.
bool FlyCatcherVegetationFunction::node_free(const BugHolderNode& node) const {
    if (node.held_bug) return false;
    return !state_renderable_ || state_renderable_->sub_state_name(node.index) != kReturnSubState;
}

bool FlyCatcherVegetationFunction::has_free_node() const {
    for (const NodePtr& node : nodes_) {
        if (node_free(*node)) return true;
    }
    return false;
}

// With all nodes taken this still gives the front one, and without nodes an empty pointer, so ask
// has_free_node first. The reference points into nodes_ and ends when the list changes.
const FlyCatcherVegetationFunction::NodePtr& FlyCatcherVegetationFunction::first_free_node() const {
    static const NodePtr none;
    for (const NodePtr& node : nodes_) {
        if (node_free(*node)) return node;
    }
    return nodes_.empty() ? none : nodes_.front();
}

void FlyCatcherVegetationFunction::entice_bugs() {
    Farm* farm = pest_farm();
    quill::math::Point2<int> at;
    if (!farm || !anchor(at)) return;
    // When no node is free, pests are still lured, but to the plant's own place.
    quill::math::Point2<int> target = at;
    if (has_free_node()) {
        const Vector& offset = first_free_node()->enticing_offset;
        target = quill::math::Point2<int>(at.x + offset.x, at.y + offset.y);
    }
    for (const auto& pest : farm->bugs()) {
        // A pest already following this plant has a priority equal to the value and is not aimed
        // again. That is why update and catch_attacker release the pests nearby when the free node
        // may have changed.
        if (pest && within_reach(pest_field_point(*pest), at, enticing_radius_) &&
            pest->target_priority() < enticing_value_)
            pest->set_target(vegetation()->ridge(), target, enticing_value_);
    }
}

// Clears the target of pests within the radius without asking who set it; entice_bugs may lure
// them again at the next update.
void FlyCatcherVegetationFunction::release_near_bugs() {
    Farm* farm = pest_farm();
    quill::math::Point2<int> at;
    if (!farm || !anchor(at)) return;
    for (const auto& pest : farm->bugs()) {
        if (pest && within_reach(pest_field_point(*pest), at, enticing_radius_)) pest->clear_target();
    }
}

// Needs a free node, which catch_attacker checks beforehand; otherwise the front node's pest would
// be replaced, or an empty pointer followed.
const FlyCatcherVegetationFunction::NodePtr& FlyCatcherVegetationFunction::hold_bug(
    const boost::shared_ptr<Bug>& pest) {
    const NodePtr& node = first_free_node();
    node->held_bug = pest;
    float bonus = 0.0f;
    Farm* farm = pest_farm();
    if (farm && farm->game() && farm->game()->bonuses())
        bonus = farm->game()->bonuses()->percent_flycatcher_head_speed_add;
    const float t = node->time_to_eat_bug;
    // The bonus is a fraction of the eating time: 10 seconds with a bonus of 0.2 leave 8. Without
    // a game or bonuses the full time counts.
    node->eat_timer = t - bonus * t;
    return node;
}

void FlyCatcherVegetationFunction::release_held_bugs() {
    Farm* current = nullptr;
    if (Farm* farm = pest_farm()) {
        if (Game* game = farm->game()) current = game->current_farm().get();
    }
    for (const NodePtr& node : nodes_) {
        // A pest given back already is not given twice.
        if (!node->held_bug || !node->held_bug->is_caught()) continue;
        Bug& pest = *node->held_bug;
        pest.clear_busy_mark();
        pest.set_removed(false);
        // update comes here on each call while the plant is dead; with this mark cleared, the test
        // above passes over the pest the next time.
        pest.set_caught(false);
        if (current) current->mutable_bugs().push_back(node->held_bug);
    }
}

void FlyCatcherVegetationFunction::eat(float dt) {
    Vegetation* plant = vegetation();
    for (const NodePtr& node : nodes_) {
        if (!node->held_bug) continue;
        // An own reference, so the pest outlives the reset of held_bug below.
        const boost::shared_ptr<Bug> pest = node->held_bug;
        // The farm no longer has the pest in its list, so its update comes from here.
        pest->update(dt);
        const std::int32_t i = node->index;
        // The eating time stands still while the catching look plays and runs down once the node
        // has left it.
        const bool catching = state_renderable_ && state_renderable_->sub_state_name(i) == kCatchedSubState;
        if (!catching) {
            node->eat_timer -= dt;
            request(i, kEatSubState);
        }
        if (node->eat_timer > 0.0f) continue;
        // The hit is 100 above the pest's remaining life, however much that is.
        pest->take_hit(pest->life() + 100.0f, 100.0f, false);
        // Asked for before the pest is let go, so that the node can count as taken while the
        // return look plays.
        if (!state_renderable_ || state_renderable_->sub_state_name(i) != kReturnSubState) {
            brake_current(i);
            request(i, kReturnSubState);
        }
        if (can_eat_bug_for_upgrade_ && pest->name() == wanted_bug_) {
            // Only a running timer is shortened: -1 (no timed upgrade) and -2 (upgrade at the
            // next update) keep their meaning, and a timer cut below 0 upgrades at once.
            const float left = plant->upgrade_time();
            // With 45 seconds to count off, 120 left become 75, and 30 left become 0 rather than a
            // negative number with a meaning of its own.
            if (left >= 0.0f) plant->set_upgrade_time(std::max(0.0f, left - count_time_for_upgrade_));
            // An empty wish makes wish choose the next pest, later in the same update.
            wanted_bug_.clear();
        }
        node->held_bug.reset();
        // The catching look was built on a plain pointer to the pest, so it must go when the node
        // gives the pest up.
        if (state_renderable_) state_renderable_->add_sub_renderable(i, kCatchedSubState, nullptr);
    }
}

// Takes at most one pest for each call: the first in the farm's list whose attacked ridge carries
// this plant. Being lured is not enough, since target_ridge is tested here and not target_object.
void FlyCatcherVegetationFunction::catch_attacker() {
    Farm* farm = pest_farm();
    Vegetation* plant = vegetation();
    if (!farm || !has_free_node()) return;
    auto& pests = farm->mutable_bugs();
    for (auto entry = pests.begin(); entry != pests.end(); ++entry) {
        const boost::shared_ptr<Bug> pest = *entry;
        Ridge* attacked = pest ? pest->target_ridge() : nullptr;
        if (!attacked || attacked->vegetation().get() != plant) continue;
        pest->set_caught(true);
        const NodePtr& node = hold_bug(pest);
        if (state_renderable_) {
            state_renderable_->add_sub_renderable(
                node->index, kCatchedSubState,
                boost::make_shared<CatchedBugStateRenderable>(plant, pest.get(), node->index));
            request(node->index, kCatchedSubState);
        }
        // Runs while the caught pest is still in the farm's list, so its own target is cleared too
        // if it is within the radius. The others can then be lured to the next free node.
        release_near_bugs();
        pest->release_grid_mark();
        // Erasing makes the loop's iterator invalid, so the method must return at once.
        pests.erase(entry);
        return;
    }
}

void FlyCatcherVegetationFunction::wish() {
    Vegetation* plant = vegetation();
    if (!can_eat_bug_for_upgrade_ || !plant) return;
    // Made on first need, and again after on_can_eat_bug_for_upgrade has dropped it.
    if (!plant->want_control()) plant->want_control() = boost::make_shared<VegetationWantControl>(plant);
    // A wish stays until that pest is eaten or the plant restarts. For the names "a;b;c" a random
    // 7 gives 7 % 3 = 1, so "b".
    if (wanted_bug_.empty()) {
        std::vector<std::string> names;
        split_semicolon_list(names, want_bugs_names_.c_str());
        if (!names.empty()) wanted_bug_ = names[static_cast<std::size_t>(platform::rand()) % names.size()];
    }
    if (wanted_bug_.empty() || !SVResourceManager::has_instance()) return;
    plant->want_control()->set_wanted_animation(
        SVResourceManager::instance().get_animation("common", "data/bugs/" + wanted_bug_ + "/stand_right_down.a3d"));
}

void FlyCatcherVegetationFunction::update(float dt) {
    Vegetation* plant = vegetation();
    if (!plant) return;
    entice_bugs();
    // The resting look is asked for first and eat comes after it, so nodes with a pest to eat can
    // ask for their own look. The other way round, the resting look would be asked for last.
    for (const NodePtr& node : nodes_) {
        if (state_renderable_ && state_renderable_->sub_state_name(node->index) != kNormalSubState)
            request(node->index, kNormalSubState);
    }
    eat(dt);
    if (has_free_node()) {
        // Pests are released just when the first free node changes. With two nodes, a catch in
        // node 0 moves it from 0 to 1, and the pests heading for node 0 must be aimed anew; -1
        // stands for no free node.
        if (first_free_node()->index != last_free_node_) {
            last_free_node_ = first_free_node()->index;
            release_near_bugs();
        }
    } else if (last_free_node_ != -1) {
        last_free_node_ = -1;
        release_near_bugs();
    }
    // Comes after eat, so a pest caught now starts its countdown at the next update at the
    // earliest.
    catch_attacker();
    if (plant->is_dead()) release_held_bugs();
    wish();
}

// Held pests are out of the farm's list, so the plant has to hand them the new farm itself.
void FlyCatcherVegetationFunction::on_set_farm(Farm& farm) {
    for (const NodePtr& node : nodes_) {
        if (node->held_bug) node->held_bug->attach_to_farm(&farm);
    }
}

// Empties the nodes without giving their pests back to the farm, unlike release_held_bugs.
void FlyCatcherVegetationFunction::restart() {
    for (const NodePtr& node : nodes_) {
        brake_current(node->index);
        request(node->index, kNormalSubState);
        // Dropped before the pests are let go below, because this look keeps a plain pointer to
        // its pest.
        if (state_renderable_) state_renderable_->add_sub_renderable(node->index, kCatchedSubState, nullptr);
    }
    for (const NodePtr& node : nodes_) node->held_bug.reset();
    for (const NodePtr& node : nodes_) {
        brake_current(node->index);
        request(node->index, kNormalSubState);
    }
    wanted_bug_.clear();
}

// Frees the pests on their way here, wherever they are on the farm, by the ridge they were sent
// to. Those held in nodes are given back by update instead.
void FlyCatcherVegetationFunction::on_change_dead() {
    Vegetation* plant = vegetation();
    Farm* farm = pest_farm();
    if (!plant || !plant->is_dead() || !farm) return;
    for (const auto& pest : farm->bugs()) {
        Ridge* lure = pest ? pest->target_object() : nullptr;
        if (lure && lure->vegetation().get() == plant) pest->clear_target();
    }
}

void FlyCatcherVegetationFunction::debug_draw(Brio::Graphics& g) {
    quill::math::Point2<int> at;
    if (!anchor(at)) return;
    const Brio::Color black(0, 0, 0, 255);
    // Adding a half rounds the radius to the nearest pixel: 79.6 is drawn as 80.
    draw_reach_circle(g, black, at, static_cast<std::int32_t>(enticing_radius_ + 0.5f));
    for (const NodePtr& node : nodes_)
        draw_reach_circle(g, black,
                          quill::math::Point2<int>(at.x + node->enticing_offset.x, at.y + node->enticing_offset.y), 3);
    quill::math::Point2<int> target = at;
    if (has_free_node()) {
        const Vector& offset = first_free_node()->enticing_offset;
        target = quill::math::Point2<int>(at.x + offset.x, at.y + offset.y);
    }
    // The red mark shows the point entice_bugs sends pests to, worked out the same way.
    draw_reach_circle(g, Brio::Color(255, 0, 0, 255), target, 3);
}

quill::io::OStream& FlyCatcherVegetationFunction::save(quill::io::OStream& out) const {
    VegetationFunction::save(out);
    out.write_int(std::int32_t{0});
    out.write_int(static_cast<std::int32_t>(nodes_.size()));
    for (const NodePtr& node : nodes_) {
        out.write_int(std::int32_t{0});
        out.write_int(node->index);
        out.write_int(node->eat_timer);
        // The pest is written with its node, since catching took it out of the farm's list.
        quill::io::write_item(out, node->held_bug);
        out.write_int(node->time_to_eat_bug);
        out.write_int(node->enticing_offset.x);
        out.write_int(node->enticing_offset.y);
    }
    quill::io::write_item(out, state_renderable_);
    out.write_bool(can_eat_bug_for_upgrade_);
    out.write_std_string(wanted_bug_);
    return out;
}

quill::io::IStream& FlyCatcherVegetationFunction::load(quill::io::IStream& in) {
    VegetationFunction::load(in);
    std::int32_t version = 0;
    if (!in.read_int(version)) return in;
    // Cleared first, so that read_settings adds no looks to a renderable the record is about to
    // replace.
    state_renderable_.reset();
    read_settings();
    // read_settings has just made nodes from the settings; those of the record take their place.
    // They get no settings holder, so their eating time and offset are the recorded ones.
    nodes_.clear();
    std::int32_t count = 0;
    in.read_count(count, false);
    for (std::int32_t i = 0; i < count && in; ++i) {
        auto node = std::make_shared<BugHolderNode>();
        std::int32_t node_version = 0;
        in.read_int(node_version);
        in.read_int(node->index);
        in.read_seconds(node->eat_timer, "fly catcher's eating timer");
        quill::io::read_item(in, node->held_bug);
        in.read_seconds(node->time_to_eat_bug, "fly catcher's eating time");
        in.read_int(node->enticing_offset.x);
        in.read_int(node->enticing_offset.y);
        // A node cut short by a failed read is not kept, and the loop ends with it.
        if (in) nodes_.push_back(node);
    }
    quill::io::read_item(in, state_renderable_);
    // Read after the settings, so the recorded switch replaces the one read_settings has set.
    in.read_bool(can_eat_bug_for_upgrade_);
    in.read_string(wanted_bug_);
    return in;
}

}  // namespace sun_vale

// The pest-wave scheduler: the tree of waves, the choice of a day's wave, the spawning of its
// pests and its record.
#include "farm/field/bug_arriver.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>

#include "farm/base/visuals/aura.h"
#include "farm/field/farm.h"
#include "farm/field/whether_koefs.h"
#include "farm/pests/bug.h"
#include "farm/rules/game.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/random.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"
#include "quill/wired_slot.h"

namespace sun_vale {

namespace {

// A count in the document beyond this builds only this many nodes; a negative one builds none.
constexpr std::int32_t kMaxArriverNodes = 1000;

std::int32_t arriver_node_count(std::int32_t count) { return std::clamp(count, 0, kMaxArriverNodes); }

// A random index below the count (which is above 0).
std::size_t arriver_pick(std::size_t count) { return std::size_t(platform::rand()) % count; }

// A holder of the child node in the parent's document.
BugArriver::HolderPtr arriver_child(const quill::kestrel::KestrelPropertyHolder& parent, const std::string& suffix) {
    // The child keeps the parent's manager id, so the whole tree under a championship's node is
    // read from the championship's own document.
    return std::make_shared<quill::kestrel::KestrelPropertyHolder>(parent.name() + suffix, parent.manager_id());
}

// A static inside the function is built on first use, so code that runs during the start-up of
// other sources can install or test the maker before this source's own globals exist.
BugsSelecterMaker& bugs_selecter_maker() {
    static BugsSelecterMaker maker;
    return maker;
}

// The check asks through the function each time it runs, so it reports the maker installed at that
// moment, not the one at start-up.
const quill::WiredSlot bugs_selecter_slot("set_bugs_selecter_maker", "wire_farm",
                                          [] { return static_cast<bool>(bugs_selecter_maker()); });

}  // namespace

// An arriver keeps the selecter it has already made, so a new maker reaches only arrivers that
// have none yet.
void set_bugs_selecter_maker(BugsSelecterMaker maker) { bugs_selecter_maker() = std::move(maker); }

// Constructor and destructor are defined here because the header only declares
// RectanglePropertyHolder, and the unique_ptr to it needs the full type to delete it.
BugArriver::ArrivePosition::ArrivePosition() = default;
BugArriver::ArrivePosition::~ArrivePosition() = default;

// Runs while the farm itself is still being constructed and already asks it for its game, so
// Farm's game_ must be initialised before its bug_arriver_.
BugArriver::BugArriver(Farm& farm) : farm_(farm) {
    if (Game* game = farm_.game()) game->events().add_listener(this);
}

// After Farm::detach_game, which removes this listener itself, the farm has no game and nothing is
// left to do here.
BugArriver::~BugArriver() {
    if (Game* game = farm_.game()) game->events().remove_listener(this);
}

// The reset comes first so that no part of the old tree remains when the new document is not
// loaded and bind returns early.
void BugArriver::reload() {
    reset();
    bind();
}

// Leaves pests_key_, waves_name_key_, no_bugs_days_ and reserved_counter_ as they are: reload
// binds with the current name key, and load overwrites all four from the record.
void BugArriver::reset() {
    waves_groups_.clear();
    active_groups_.clear();
    arrive_positions_.clear();
    finished_groups_ = 0;
    wave_counter_ = 0;
    day_wave_ = DayWave();
}

// Leaves the running groups and the counters alone, which lets load call it after reading them.
void BugArriver::bind() {
    using quill::properties::make_property_value_updater;
    Game* game = farm_.game();
    std::string prefix;
    std::string manager = "common_property_manager_id";
    bool common = true;
    if (game && game->mode_name() == "champing") {
        prefix = "champings/" + game->championship_name() + "/";
        manager = game->championship_name();
        common = false;
    }
    const std::string path = "root/" + prefix + "locations/" + farm_.location() +
                             (waves_name_key_.empty() ? "/bug_arriver" : "/bug_arriver_" + waves_name_key_);
    holder_ = common ? std::make_unique<quill::kestrel::KestrelPropertyHolder>(path, true)
                     : std::make_unique<quill::kestrel::KestrelPropertyHolder>(path, manager);
    // A document that is not loaded delivers nothing.
    if (!holder_->node()) return;
    // The returned count is dropped: the tree is built only inside the callback, which passes the
    // count to on_waves_group_count. The arrive positions below work the same way.
    holder_->get_int("waves_group_count", 1,
                     make_property_value_updater<int>([this](int count) { on_waves_group_count(count); }));
    holder_->get_int("arrive_position_count", 0,
                     make_property_value_updater<int>([this](int count) { on_arrive_position_count(count); }));
}

// First of four nested builders: waves groups, ranges, waves, groups. Each clears its own list and
// makes it anew from nodes numbered from 1, and each new node asks for the count of its children,
// whose callback runs the next builder. A changed count therefore rebuilds only the branch below
// it.
void BugArriver::on_waves_group_count(std::int32_t count) {
    using quill::properties::make_property_value_updater;
    using quill::properties::make_value_updater;
    waves_groups_.clear();
    count = arriver_node_count(count);
    for (std::int32_t i = 1; i <= count; ++i) {
        auto group = std::make_shared<WavesGroup>();
        group->holder = arriver_child(*holder_, "/waves_" + std::to_string(i));
        // The updater keeps the address of this field, and the callback below the address of the
        // node. The vector holds shared pointers, so its growth moves neither; nodes stored by
        // value would leave both dangling.
        group->key = group->holder->get_string("key", "", make_value_updater(&group->key));
        WavesGroup* raw = group.get();
        group->holder->get_int("ranges_count", 1,
                               make_property_value_updater<int>([this, raw](int n) { on_ranges_count(n, *raw); }));
        waves_groups_.push_back(group);
    }
}

// The group is reached through the raw pointer its own holder's callback captured. The holder is a
// member of the group, so a cleared group lets go of its holder too.
void BugArriver::on_ranges_count(std::int32_t count, WavesGroup& group) {
    using quill::properties::make_property_value_updater;
    using quill::properties::make_value_updater;
    group.ranges.clear();
    count = arriver_node_count(count);
    for (std::int32_t j = 1; j <= count; ++j) {
        auto range = std::make_shared<Range>();
        range->holder = arriver_child(*group.holder, "/range_" + std::to_string(j));
        Range* raw = range.get();
        range->holder->get_int("waves_count", 1,
                               make_property_value_updater<int>([this, raw](int n) { on_waves_count(n, *raw); }));
        range->max_quality = range->holder->get_int("max_quality", 0, make_value_updater(&range->max_quality));
        range->min_quality = range->holder->get_int("min_quality", 0, make_value_updater(&range->min_quality));
        group.ranges.push_back(range);
    }
}

void BugArriver::on_waves_count(std::int32_t count, Range& range) {
    using quill::properties::make_property_value_updater;
    using quill::properties::make_value_updater;
    // Clearing the waves does not disturb a wave already running, since active_groups_ holds
    // copies.
    range.waves.clear();
    count = arriver_node_count(count);
    for (std::int32_t k = 1; k <= count; ++k) {
        auto wave = std::make_shared<Wave>();
        wave->holder = arriver_child(*range.holder, "/wave_" + std::to_string(k));
        Wave* raw = wave.get();
        wave->holder->get_int("groups_count", 1,
                              make_property_value_updater<int>([this, raw](int n) { on_groups_count(n, *raw); }));
        wave->wave_name = wave->holder->get_string("wave_name", "", make_value_updater(&wave->wave_name));
        range.waves.push_back(wave);
    }
}

void BugArriver::on_groups_count(std::int32_t count, Wave& wave) {
    using quill::properties::make_property_value_updater;
    using quill::properties::make_value_updater;
    wave.groups.clear();
    count = arriver_node_count(count);
    for (std::int32_t m = 1; m <= count; ++m) {
        auto group = std::make_shared<Group>();
        group->holder = arriver_child(*wave.holder, "/group_" + std::to_string(m));
        Group* raw = group.get();
        // The text is split into raw->bugs by the callback alone; the returned string is not used.
        group->holder->get_string("bugs", "",
                                  make_property_value_updater<const std::string&>([raw](const std::string& text) {
                                      split_semicolon_list(raw->bugs, text.c_str());
                                  }));
        if (quill::properties::property_selecters()) {
            // Both tests are needed: calling an empty std::function throws, and the maker may hand
            // back a null selecter, which must not be registered.
            if (!bugs_selecter_ && bugs_selecter_maker()) bugs_selecter_ = bugs_selecter_maker()(farm_.location());
            if (bugs_selecter_) quill::properties::set_selecter(group->holder->name(), "bugs", bugs_selecter_);
        }
        group->delay_max = group->holder->get_float("delay_max", 10.0f, make_value_updater(&group->delay_max));
        group->delay_min = group->holder->get_float("delay_min", 1.0f, make_value_updater(&group->delay_min));
        wave.groups.push_back(group);
    }
}

// The positions hang below the arriver's node, as in "/arrive_positions/arrive_position_1". Each
// is a rectangle of 5 by 5 by default, but only its point is kept for spawning.
void BugArriver::on_arrive_position_count(std::int32_t count) {
    using quill::properties::make_property_value_updater;
    arrive_positions_.clear();
    count = arriver_node_count(count);
    for (std::int32_t p = 1; p <= count; ++p) {
        auto position = std::make_shared<ArrivePosition>();
        const std::string node = holder_->name() + "/arrive_positions/arrive_position_" + std::to_string(p);
        position->holder = std::make_unique<quill::kestrel::RectanglePropertyHolder>(
            node, Point(0, 0), quill::math::Dimensions2<int>(5, 5), holder_->manager_id());
        ArrivePosition* raw = position.get();
        raw->position = position->holder->get_point(
            "position", Point(0, 0),
            make_property_value_updater<const Point&>([raw](const Point& at) { raw->position = at; }));
        arrive_positions_.push_back(position);
    }
}

// Binds without a reset, so today's running groups go on with their old specs and delays; the tree
// of the new key counts from the next start_next_wave.
void BugArriver::set_waves_name_key(const std::string& key) {
    waves_name_key_ = key;
    bind();
}

// With no_bugs_days_ at 2, two day starts pass without choosing a wave and the third starts one.
// wave_counter_ stands still meanwhile, so no wave of the turn is skipped.
void BugArriver::on_new_day() {
    if (no_bugs_days_ > 0) {
        --no_bugs_days_;
        day_wave_ = DayWave();
        day_wave_.chosen = true;
        return;
    }
    start_next_wave();
}

// If pests of that group are still to come, they spawn first, one a frame; the delay stays 0 under
// the weather factor, so the group leaves on the frame after the last one.
void BugArriver::reset_current_delay() {
    if (!active_groups_.empty()) active_groups_.front().delay = 0.0f;
}

// Each early return leaves day_wave_ chosen but not started, with no running groups and the
// counter unmoved.
void BugArriver::start_next_wave() {
    day_wave_ = DayWave();
    day_wave_.chosen = true;
    for (;;) {
        active_groups_.clear();
        if (waves_groups_.empty()) return;
        std::vector<WavesGroup*> candidates;
        for (const auto& group : waves_groups_)
            if (group->key == pests_key_) candidates.push_back(group.get());
        // A pests key that fits no group is dropped for good and the search runs once more for
        // groups without a key. With the key already empty it gives up, so the loop makes at most
        // two passes.
        if (candidates.empty()) {
            if (pests_key_.empty()) return;
            pests_key_.clear();
            continue;
        }
        WavesGroup& group = *candidates[arriver_pick(candidates.size())];
        const std::int32_t quality = farm_.quality();
        std::vector<Range*> ranges;
        for (const auto& range : group.ranges) {
            // Both bounds belong to the range: 10 to 20 takes a quality of 20 but not 21. A
            // maximum of 0 takes any quality and leaves the minimum unread. Where ranges overlap,
            // one of those that fit is drawn at random.
            if (range->max_quality == 0 || (range->min_quality <= quality && quality <= range->max_quality))
                ranges.push_back(range.get());
        }
        if (ranges.empty()) return;
        Range& range = *ranges[arriver_pick(ranges.size())];
        // A range without waves starts nothing (its index 0 does not exist).
        if (range.waves.empty()) return;
        // One counter serves all ranges, so it may exceed the range drawn today. With 2 waves, a
        // counter of 2 is above 1 and becomes 0; wave 0 runs and the counter ends at 1.
        if (wave_counter_ > static_cast<std::int32_t>(range.waves.size()) - 1) wave_counter_ = 0;
        const Wave& wave = *range.waves[std::size_t(wave_counter_)];
        ++wave_counter_;
        day_wave_.started = true;
        day_wave_.name = wave.wave_name;
        day_wave_.quality = quality;
        day_wave_.min_quality = range.min_quality;
        day_wave_.max_quality = range.max_quality;
        for (const auto& group_ptr : wave.groups) {
            // Spawning erases specs from the running group, so it works on a copy and the tree
            // keeps the full list for the wave's next turn. The copy gives up its holder, as the
            // updaters write to the tree's node and not to it.
            Group copy = *group_ptr;
            copy.delay = quill::kestrel::random_float(copy.delay_min, copy.delay_max);
            copy.holder.reset();
            active_groups_.push_back(std::move(copy));
        }
        return;
    }
}

// A group of three pests takes three frames to spawn, given free positions, and only then does its
// delay run. Groups behind the first one wait untouched.
void BugArriver::on_update(float seconds) {
    Game* game = farm_.game();
    if ((game && game->is_paused()) || active_groups_.empty()) return;
    Group& group = active_groups_.front();
    if (group.bugs.empty()) {
        group.delay -= seconds;
        if (group.delay <= 0.0f) {
            active_groups_.pop_front();
            ++finished_groups_;
        }
        return;
    }
    Point at;
    // With no free position the pest stays in its group, and the next frame tries again.
    if (!choose_arrive_position(at)) return;
    const std::size_t index = arriver_pick(group.bugs.size());
    const std::string spec = group.bugs[index];
    group.bugs.erase(group.bugs.begin() + static_cast<std::ptrdiff_t>(index));
    // The spawn may start a new wave through the pest's own code; the group is taken again.
    const bool last = group.bugs.empty();
    if (!spec.empty()) spawn_bug(spec, at);
    // Applied once, as the last pest leaves, with the weather of that moment: a delay of 4 and a
    // factor of 1.5 give 6. If the spawn has put a new wave in place, its first group still holds
    // pests and is not scaled.
    if (last && !active_groups_.empty() && active_groups_.front().bugs.empty() && game)
        active_groups_.front().delay *= game->weather_settings().bug_arrive_k(farm_.weather());
}

// Each blocked position is struck from the candidates, so the search ends after trying each one at
// most once. On false, out is left as it was.
bool BugArriver::choose_arrive_position(Point& out) {
    std::vector<ArrivePosition*> candidates;
    candidates.reserve(arrive_positions_.size());
    for (const auto& position : arrive_positions_) candidates.push_back(position.get());
    const WayMap& grid = farm_.grid_map();
    while (!candidates.empty()) {
        const std::size_t index = arriver_pick(candidates.size());
        const Point at = candidates[index]->position;
        const WayMap::NodeIndex cell = grid.cell_of(WayMap::Point(at.x, at.y));
        if (grid.is_free(cell.column, cell.row)) {
            out = at;
            return true;
        }
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return false;
}

// The aura is parsed before the text from the first "!" on is cut away. The difficulty is checked
// before add_bug, so a refused spec puts nothing on the field, though on_update has already taken
// it out of its group.
void BugArriver::spawn_bug(std::string spec, const Point& at) {
    if (spec.empty()) return;
    auto aura = boost::make_shared<Aura>();
    const bool has_aura = aura->parse(spec);
    const std::size_t bang = spec.find('!');
    const bool bang_mark = bang != std::string::npos;
    if (bang_mark) spec.erase(bang);
    Game* game = farm_.game();
    if (!difficulty_allows(spec, game ? game->difficulty() : 0)) return;
    const boost::shared_ptr<Bug> bug = farm_.add_bug(
        bug_type_of_spec(spec), quill::math::Point2<float>(static_cast<float>(at.x), static_cast<float>(at.y)));
    if (!bug) return;
    if (has_aura) bug->apply_aura(aura);
    bug->set_bang_mark(bang_mark);
}

// "a*b*c" gives "c", and "c" without a star gives "c".
std::string BugArriver::bug_type_of_spec(const std::string& spec) {
    const std::size_t star = spec.rfind('*');
    return star == std::string::npos ? spec : spec.substr(star + 1);
}

bool BugArriver::difficulty_allows(const std::string& spec, std::int32_t difficulty) {
    if (difficulty == 1 || spec.find('-') == std::string::npos) return true;
    static const char* const names[] = {"casual", "hardcore"};
    // Difficulty 0 tests only "hardcore-", so a "casual-" spec passes there. At 1 or above nothing
    // is refused; below 0 both names are, and the skip keeps the index within the table.
    for (std::int32_t level = difficulty + 1; level < 2; ++level) {
        if (level < 0) continue;
        const std::string prefix = std::string(names[level]) + "-";
        if (spec.compare(0, prefix.size(), prefix) == 0) return false;
    }
    return true;
}

// Since each mark cuts through to the end, the result stops at the earliest mark whatever their
// order in the list: "hardcore-ant#2!" becomes "ant#2!" and then "ant".
std::string BugArriver::strip_bug_spec(std::string spec) {
    const std::size_t dash = spec.find('-');
    if (dash != std::string::npos) spec.erase(0, dash + 1);
    for (const char mark : {'@', '#', '!', '*', '$', '+'}) {
        const std::size_t at = spec.find(mark);
        if (at != std::string::npos) spec.erase(at);
    }
    return spec;
}

// Walks the whole tree, not just today's wave; the set lists a kind once however many groups use
// it.
std::set<std::string> BugArriver::all_bug_names() const {
    std::set<std::string> names;
    for (const auto& waves_group : waves_groups_)
        for (const auto& range : waves_group->ranges)
            for (const auto& wave : range->waves)
                for (const auto& group : wave->groups)
                    for (const std::string& spec : group->bugs) names.insert(strip_bug_spec(spec));
    return names;
}

// Gives 0 for the last group, as nothing follows its wait. The fraction is cut off, so 7.9 reads
// as 7. While the first group still has pests, this is its full delay, not yet running.
std::int32_t BugArriver::current_wait() const {
    if (active_groups_.size() < 2) return 0;
    return static_cast<std::int32_t>(active_groups_.front().delay);
}

// The order of the fields must match load exactly. The bounds of a delay are not written, because
// a running group has already drawn its value.
void BugArriver::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(std::int32_t{0});
    out.write_int(static_cast<std::int32_t>(active_groups_.size()));
    for (const Group& group : active_groups_) {
        out.write_int(std::int32_t{0});
        out.write_int(static_cast<std::int32_t>(group.bugs.size()));
        for (const std::string& spec : group.bugs) out.write_std_string(spec);
        out.write_int(group.delay);
    }
    out.write_int(reserved_counter_);
    out.write_std_string(pests_key_);
    out.write_int(finished_groups_);
    out.write_int(wave_counter_);
    out.write_std_string(waves_name_key_);
    out.write_int(no_bugs_days_);
}

void BugArriver::load(quill::io::IStream& in) {
    // Must come before the fields are read: its reset would otherwise wipe the groups and counters
    // just loaded.
    reload();
    std::int32_t version = 0;
    in.read_int(version);
    in.read_int(version);
    std::int32_t count = 0;
    in.read_count(count, true);
    active_groups_.clear();
    for (std::int32_t i = 0; i < count && in; ++i) {
        Group group;
        in.read_int(version);
        in.read_string_vector(group.bugs);
        in.read_seconds(group.delay, "pest group's delay");
        if (in) active_groups_.push_back(std::move(group));
    }
    in.read_int(reserved_counter_);
    in.read_string(pests_key_);
    in.read_int(finished_groups_);
    in.read_int(wave_counter_);
    in.read_string(waves_name_key_);
    in.read_int(no_bugs_days_);
    // The first bind used the old name key; this one builds the tree for the key from the record.
    bind();
}

}  // namespace sun_vale

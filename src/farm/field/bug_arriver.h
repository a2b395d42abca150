// The pest-wave scheduler of a farm: a tree of waves read from the location's document (waves
// groups chosen by the pests key, ranges by the farm's quality, waves in turn, groups of pest
// specs with delays). Each day start picks the next wave; every frame spawns one pest of the
// first active group at a free arrive position, or runs down its delay once its pests are out.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "farm/rules/game_events.h"
#include "quill/math/point2.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel {
class KestrelPropertyHolder;
class RectanglePropertyHolder;
}  // namespace quill::kestrel

namespace quill::properties {
class PropertyValueSelecter;
}  // namespace quill::properties

namespace sun_vale {

class Farm;

// Makes the designer's editor of the "bugs" lists of one location; the design tools install it.
using BugsSelecterMaker =
    std::function<std::shared_ptr<quill::properties::PropertyValueSelecter>(const std::string& location)>;
// Replaces the maker; an empty one leaves the lists without an editor.
void set_bugs_selecter_maker(BugsSelecterMaker maker);

class BugArriver : public GameEventsListener {
public:
    using Point = quill::math::Point2<int>;
    using HolderPtr = std::shared_ptr<quill::kestrel::KestrelPropertyHolder>;

    struct Group {
        std::vector<std::string> bugs;
        float delay_min = 1.0f;
        // Drawn between the bounds when the wave starts.
        float delay = 0.0f;
        float delay_max = 10.0f;
        HolderPtr holder;
    };
    struct Wave {
        std::list<std::shared_ptr<Group>> groups;
        std::string wave_name;
        HolderPtr holder;
    };
    struct Range {
        std::vector<std::shared_ptr<Wave>> waves;
        std::int32_t min_quality = 0;
        // 0: any quality.
        std::int32_t max_quality = 0;
        HolderPtr holder;
    };
    struct WavesGroup {
        std::vector<std::shared_ptr<Range>> ranges;
        std::string key;
        HolderPtr holder;
    };
    // What the last day start chose: the wave's name, the farm's quality then and the range it
    // fell in, or no wave (a day without pests, no range for the quality). Not in the record:
    // a loaded farm knows it again from its next day.
    struct DayWave {
        bool chosen = false;
        bool started = false;
        std::string name;
        std::int32_t quality = 0;
        std::int32_t min_quality = 0;
        std::int32_t max_quality = 0;
    };
    struct ArrivePosition {
        Point position;
        std::unique_ptr<quill::kestrel::RectanglePropertyHolder> holder;
        ArrivePosition();
        ~ArrivePosition();
    };

    // Registers with the game's events; binds nothing yet.
    explicit BugArriver(Farm& farm);
    ~BugArriver() override;
    BugArriver(const BugArriver&) = delete;
    BugArriver& operator=(const BugArriver&) = delete;

    Farm& farm() const { return farm_; }

    void on_update(float seconds) override;
    // reset, then bind.
    void reload();
    // Forgets the tree, the running groups and the arrive positions; the counters of finished
    // groups and waves start again.
    void reset();
    // The node "root/locations/<location>/bug_arriver[_<key>]" (under the championship's own
    // document in a championship) builds the tree and the arrive positions.
    void bind();
    void set_waves_name_key(const std::string& key);
    const std::string& waves_name_key() const { return waves_name_key_; }
    const std::string& pests_key() const { return pests_key_; }
    void set_pests_key(const std::string& key) { pests_key_ = key; }
    void set_no_bugs_days(std::int32_t days) { no_bugs_days_ = days; }
    std::int32_t no_bugs_days() const { return no_bugs_days_; }
    // A day without a wave while days without pests remain; else the next wave.
    void on_new_day();
    // The first running group ends its wait on its next frame.
    void reset_current_delay();
    void start_next_wave();
    // A free arrive position, tried in random order.
    bool choose_arrive_position(Point& out);
    void spawn_bug(std::string spec, const Point& at);

    // The pest kinds of every spec of the tree, for the preload.
    std::set<std::string> all_bug_names() const;
    const DayWave& day_wave() const { return day_wave_; }
    std::int32_t current_wave_number() const { return wave_counter_ - 1; }
    std::int32_t finished_groups() const { return finished_groups_; }
    // The first group's delay while a further group waits behind it.
    std::int32_t current_wait() const;
    std::int32_t reserved_counter() const { return reserved_counter_; }
    const std::vector<std::shared_ptr<WavesGroup>>& waves_groups() const { return waves_groups_; }
    const std::list<Group>& active_groups() const { return active_groups_; }
    const std::vector<std::shared_ptr<ArrivePosition>>& arrive_positions() const { return arrive_positions_; }
    // The editor every group's "bugs" is registered with while the designer's registry exists;
    // made with the first group.
    const std::shared_ptr<quill::properties::PropertyValueSelecter>& bugs_selecter() const { return bugs_selecter_; }

    // A spec's pest kind: the text after the last "*", or all of it.
    static std::string bug_type_of_spec(const std::string& spec);
    // A spec led by the name of a difficulty above the game's ("hardcore-" in a casual game)
    // is skipped.
    static bool difficulty_allows(const std::string& spec, std::int32_t difficulty);
    // Everything through the first "-", then from each mark ("@", "#", "!", "*", "$", "+") on.
    static std::string strip_bug_spec(std::string spec);

    // Version 0: the running groups (the specs left and the delay), the counters, the keys.
    void save(quill::io::OStream& out) const;
    // reload, the fields, then bind with the key read. Stream failures throw.
    void load(quill::io::IStream& in);

private:
    void on_waves_group_count(std::int32_t count);
    void on_ranges_count(std::int32_t count, WavesGroup& group);
    void on_waves_count(std::int32_t count, Range& range);
    void on_groups_count(std::int32_t count, Wave& wave);
    void on_arrive_position_count(std::int32_t count);

    Farm& farm_;
    std::vector<std::shared_ptr<ArrivePosition>> arrive_positions_;
    std::list<Group> active_groups_;
    std::int32_t reserved_counter_ = 0;
    std::int32_t wave_counter_ = 0;
    std::int32_t finished_groups_ = 0;
    std::int32_t no_bugs_days_ = 0;
    std::string pests_key_;
    std::string waves_name_key_;
    DayWave day_wave_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
    std::vector<std::shared_ptr<WavesGroup>> waves_groups_;
    std::shared_ptr<quill::properties::PropertyValueSelecter> bugs_selecter_;
};

}  // namespace sun_vale

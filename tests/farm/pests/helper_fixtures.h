// What the helper tests share: the pests' farm and game, a helper on the farm whose stopwatches
// read a clock the test moves, and a listener of the helper's events.
#pragma once

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "farm/pests/helper.h"
#include "farm/pests/helper_target.h"
#include "farm/rules/game_events.h"
#include "pests_fixtures.h"

namespace helper_test {

inline std::int64_t& clock_ms() {
    static std::int64_t ms = 0;
    return ms;
}
inline std::int64_t clock_now() { return clock_ms(); }

class HelperEvents : public sun_vale::GameEventsListener {
public:
    void helper_wants_water(sun_vale::Helper&) override { ++hungry; }
    void helper_without_water(sun_vale::Helper&) override { ++refills; }
    void bug_killed(sun_vale::Bug&) override { ++kills; }
    void critical_attack(sun_vale::Bug&) override { ++criticals; }

    int hungry = 0;
    int refills = 0;
    int kills = 0;
    int criticals = 0;
};

class HelperTest : public pests_test::PestsTest {
protected:
    HelperTest() { clock_ms() = 100000; }
    ~HelperTest() override { game_->events().remove_listener(&events); }

    // The farm is made here, after `prepare` set its data.
    void SetUp() override {
        prepare();
        if (adventure) {
            // Experience counts in an adventure game; its farm is made with its location.
            game_ = std::make_unique<sun_vale::Game>("adventure");
            game_->set_user(user_);
            game_->set_location(kLocation);
        }
        game_->events().set_sound_player([](const std::string&) {});
        game_->events().add_listener(&events);
        helper = boost::make_shared<sun_vale::Helper>(sun_vale::StopwatchClock{&clock_now, 1000});
        game_->set_helper(helper);
        helper->attach(&farm());
    }
    virtual void prepare() {}
    bool adventure = false;

    static void setting(const std::string& key, const std::string& value) { set("root/common/helper", key, value); }
    // The cell's origin as a position.
    sun_vale::Helper::PointF origin(int column, int row) {
        const auto p = farm().grid_map().cell_origin(column, row);
        return sun_vale::Helper::PointF(static_cast<float>(p.x), static_cast<float>(p.y));
    }
    // A plain target with that path becomes the helper's current one.
    sun_vale::HelperTarget& target_with_path(const sun_vale::HelperPath& path) {
        auto target = std::make_unique<sun_vale::HelperTarget>(&farm());
        target->path() = path;
        sun_vale::HelperTarget& made = *target;
        helper->targets().set_current(std::move(target));
        return made;
    }

    HelperEvents events;
    boost::shared_ptr<sun_vale::Helper> helper;
};

}  // namespace helper_test

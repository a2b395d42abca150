// A storage building's counter on the sample's farm field, walked as a player's hand walks it:
// the frames as the game runs them, the pointer onto the building, up onto the counter's button
// two pixels a frame, and away again.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "../app/installed_thread_resources.h"
#include "farm/base/game_config_values.h"
#include "farm/field/farm.h"
#include "farm/field/farm_controls.h"
#include "farm/hud/farm_field_controls.h"
#include "farm/hud/field_control.h"
#include "farm/rules/game.h"
#include "farm/screens/change_capacity_count_control.h"
#include "farm/screens/sv_storage_views.h"
#include "farm/shop/change_capacity_obj.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/control_clicker.h"

namespace farm_test {

// An adventure game on the sample's farm of `location`, its items known, with the storage
// buildings' views and the thread's requests served at once while it stands.
struct SampleFarmGame {
    explicit SampleFarmGame(const char* location) {
        game.set_location(location);
        game.item_creator().register_all(game.game_holder());
        farm = game.current_farm();
    }

    const SynchronousRequests synchronous;
    const sun_vale::SVStorageViews views;
    sun_vale::Game game{sun_vale::kAdventureMode};
    boost::shared_ptr<sun_vale::Farm> farm;
};

// The middle of a button as the window sees it.
inline sun_vale::FieldControl::Point middle_of(const sun_vale::SVUniversalSpotButton& button) {
    const auto corner = button.absolute_position();
    return {corner.x + button.dimensions().width / 2, corner.y + button.dimensions().height / 2};
}

// The farm's field built under a window-sized root with the building's counter on it; the field
// is taken down again at the end.
class StorageCounterWalk {
public:
    StorageCounterWalk(sun_vale::Farm& farm, sun_vale::ChangeCapacityObj& building,
                       sun_vale::CapacityCountIndicator* indicator)
        : farm_(farm), building_(building) {
        root_.set_dimensions({1024, 768});
        farm_.create_controls(&root_);
        field_ = dynamic_cast<sun_vale::FarmFieldControls&>(*farm_.controls()).field();
        counter_ = dynamic_cast<sun_vale::ChangeCapacityCountControl*>(indicator);
        clicker_.emplace(root_);
        frame_.Create(1024, 768);
    }
    ~StorageCounterWalk() {
        clicker_->forget();
        clicker_.reset();
        farm_.destroy_field_control();
    }
    StorageCounterWalk(const StorageCounterWalk&) = delete;
    StorageCounterWalk& operator=(const StorageCounterWalk&) = delete;

    sun_vale::ChangeCapacityCountControl& counter() { return *counter_; }

    // A frame as the game runs it: the building's step, the field's, the counter's, the drawing.
    void frame() {
        building_.update_building(0.04f);
        field_->update(0.04f);
        counter_->on_update(0.04f);
        Brio::Graphics g(&frame_);
        root_.draw_at(g, 0, 0);
    }

    // The pointer onto the lower part of the building's first level (its art, which the hover
    // reads, is measured once drawn); two frames for the hover and the counter.
    sun_vale::FieldControl::Point hover_building() {
        const auto level = building_.level_settings(1);
        EXPECT_TRUE(level && level->art_size.height > 0);
        if (!level) return {0, 0};
        const sun_vale::FieldControl::Point at(level->position.x + level->art_size.width / 2,
                                               level->position.y + level->art_size.height * 3 / 4);
        clicker_->move(at.x, at.y);
        frame();
        EXPECT_TRUE(building_.is_hovered());
        frame();
        return at;
    }

    // From `from` onto `to` two pixels a frame; false, with the step named, where the counter
    // began to fade on the way.
    ::testing::AssertionResult walk(const sun_vale::FieldControl::Point& from,
                                    const sun_vale::FieldControl::Point& to) {
        const int steps = std::max(1, std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / 2);
        for (int n = 1; n <= steps; ++n) {
            clicker_->move(from.x + (to.x - from.x) * n / steps, from.y + (to.y - from.y) * n / steps);
            frame();
            if (counter_->mode() == sun_vale::ChangeCapacityCountControl::fading)
                return ::testing::AssertionFailure() << "faded at step " << n << " of " << steps;
        }
        return ::testing::AssertionSuccess();
    }

    void press(const sun_vale::FieldControl::Point& at) {
        clicker_->press(at.x, at.y);
        clicker_->release(at.x, at.y);
        frame();
    }

    // The pointer off to a bare spot: the building is no longer hovered, the counter fades and is
    // gone.
    void leave_to(int x, int y) {
        clicker_->move(x, y);
        frame();
        EXPECT_FALSE(building_.is_hovered());
        EXPECT_EQ(counter_->mode(), sun_vale::ChangeCapacityCountControl::fading);
        for (int n = 0; n < 100 && counter_->is_visible(); ++n) frame();
        EXPECT_FALSE(counter_->is_visible());
    }

private:
    sun_vale::Farm& farm_;
    sun_vale::ChangeCapacityObj& building_;
    quill::kestrel::Control root_;
    sun_vale::FieldControl* field_ = nullptr;
    sun_vale::ChangeCapacityCountControl* counter_ = nullptr;
    std::optional<kestrel_test::ControlClicker> clicker_;
    Brio::MemoryImage frame_;
};

}  // namespace farm_test

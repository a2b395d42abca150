// The timed bouquet.
#include "farm/shop/timed_bouquet.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/farm_font_loaders.h"
#include "farm/dialogs/sv_dialog_manager.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/field/farm.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/config/config_value.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/text/text_spot.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

// Runs a bouquet order against a countdown: the constructor sets the time with the farm's bonus,
// on_update drains it, and price and is_over read what is left. The time falls only while
// clock_runs agrees. The stopwatch animation and the timer text are views of time_left_ and never
// feed back into it.
const quill::kestrel::ConfigValueReadOnly<bool> stop_timed_bouquet("debug/@stop_timed_bouquet", false);

std::int32_t timed_half_up(double x) { return static_cast<std::int32_t>(x + 0.5); }

float with_time_bonus(float time, const Farm* farm) {
    // The bonus is a share: 60 seconds with 0.25 become 75. Without a farm, game or bonuses the
    // time stays as given.
    const Game* game = farm ? farm->game() : nullptr;
    const float bonus = game && game->bonuses() ? game->bonuses()->percent_add_time_to_timed_bouquet : 0.0f;
    return time + time * bonus;
}

}  // namespace

// total_time_ copies time_left_, bonus included, so time_left_ must stay declared first in the
// class.
TimedBouquet::TimedBouquet(const std::string& name, float time, Farm* farm)
    : Bouquet(name, "root/bouquets_screen/bouquet_points/timed_bouquet", farm),
      timer_back_(std::make_unique<quill::kestrel::RectanglePropertyHolder>(
          "root/bouquets_screen/bouquets_control/timed_bouquet/timer_back", true)),
      time_left_(with_time_bonus(time, farm)),
      total_time_(time_left_) {
    init_farm_text_spot(timer_spot_, this, "root/bouquets_screen/bouquets_control/" + name + "/timer", "",
                        quill::kestrel::kLangPropertyManagerId);
    if (const AnimationHandle animation =
            SVResourceManager::instance().get_animation("common", "data/bouquets_shop/stopwatch/stopwatch.a3d")) {
        stopwatch_ = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
        stopwatch_->set_animation(animation);
    }
}

TimedBouquet::~TimedBouquet() { destroy_farm_text_spot(timer_spot_); }

std::int32_t TimedBouquet::price() const {
    const std::int32_t p = Bouquet::price();
    // With a base price of 200 and 30 seconds left, the extra is 30 / 100 * 200 = 60 and the price
    // 260.
    return p + timed_half_up(static_cast<double>(time_left_) / 100.0 * p);
}

// The exact comparison works because on_update sets a time below zero to 0.
bool TimedBouquet::is_over() const { return time_left_ == 0.0f || can_be_salled(); }

bool TimedBouquet::clock_runs() const {
    if (stop_timed_bouquet.value()) return false;
    if (Game* game = farm() ? farm()->game() : nullptr) {
        SVTutorialManager& tutorials = game->tutorial_manager();
        if (tutorials.pauses_game()) return false;
        const SVTutorialManager::DialogManagerPtr dialogs = tutorials.find_dialog_manager();
        if (dialogs && dialogs->dialog_control()) return false;
    }
    return is_on_top_screen();
}

void TimedBouquet::on_update(float seconds) {
    Bouquet::on_update(seconds);
    if (clock_runs()) time_left_ -= seconds;
    if (time_left_ < 0.0f) time_left_ = 0.0f;
    if (!stopwatch_) return;
    if (total_time_ == 0.0f) total_time_ = 1.0f;
    // The animation runs backwards as time drains: with half the time left, one of 4 seconds
    // stands at 2.
    stopwatch_->set_time(stopwatch_->play_time() * time_left_ / total_time_);
    const Point at = timer_back_->position();
    stopwatch_->set_position(static_cast<float>(at.x), static_cast<float>(at.y));
    const std::string text = std::to_string(timed_half_up(time_left_));
    // The text spot is touched only when the shown second changes, not on every update.
    if (text == timer_text_) return;
    timer_text_ = text;
    if (timer_spot_ && timer_spot_->text_spot()) timer_spot_->text_spot()->set_text(timer_text_);
}

void TimedBouquet::on_draw(Brio::Graphics& g) {
    Bouquet::on_draw(g);
    if (stopwatch_) stopwatch_->render(g);
    if (timer_spot_ && timer_spot_->text_spot()) timer_spot_->text_spot()->on_draw(g);
}

}  // namespace sun_vale

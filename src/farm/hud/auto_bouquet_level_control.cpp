// The automatic bouquet level control.
#include "farm/hud/auto_bouquet_level_control.h"

#include <algorithm>
#include <string>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/delimiter_int.h"
#include "farm/hud/animation_render_control.h"
#include "farm/hud/bouquets_view.h"
#include "farm/hud/hud_screens.h"
#include "farm/shop/auto_bouquet_level.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"

namespace sun_vale {

namespace {

using quill::kestrel::kLangPropertyManagerId;

// Shows the progress through the bouquet levels as a scrubbed animation with a medal for each
// level. The constructor makes the renders and the medals, which then get pointer events apart
// from the board. Event handlers only record what is pointed at; on_update turns that and the
// level record into animation times, visible medals, a result screen and the info text. A render
// whose animation cannot be had stays empty, so each use of one is guarded.
AutoBouquetLevelControl::RenderPtr level_common_render(const std::string& name) {
    if (!SVResourceManager::has_instance()) return {};
    const AnimationHandle animation = SVResourceManager::instance().get_animation("common", name);
    if (!animation) return {};
    auto render = std::make_shared<quill::kestrel::a3d::AnimationRender>();
    render->set_animation(animation);
    return render;
}

bool level_position_event(const quill::kestrel::events::Event& event) {
    return dynamic_cast<const quill::kestrel::PositionEvent*>(&event) != nullptr;
}

}  // namespace

// The holder was given a raw pointer to the control, so it goes first, whatever the order of the
// fields.
AutoBouquetLevelControl::Medal::~Medal() {
    holder.reset();
    control.reset();
}

AutoBouquetLevelControl::AutoBouquetLevelControl(const boost::shared_ptr<AutoBouquetLevel>& level,
                                                 quill::kestrel::Control* parent, BouquetsView& screen)
    : Control(parent, level->path() + "/control", kLangPropertyManagerId), level_(level), screen_(&screen) {
    holder_ = std::make_unique<quill::kestrel::PropertyControlHolder>(this, level->path() + "/control",
                                                                      kLangPropertyManagerId);
    // Starting from the record's level means that only a level gained while this control exists
    // brings up a result screen.
    shown_level_ = level->level();
    level_render_ = level_common_render(kLevelAnimation);
    completed_render_ = level_common_render(kCompletedAnimation);
    flowers_render_ = level_common_render(kFlowersAnimation);
    // Levels count from 1, so at level 0 no medal shows; at level 2 of 5, medals 1 and 2 show and
    // the other three wait hidden.
    for (std::int32_t n = 1; n <= level->levels_count(); ++n) {
        auto medal = std::make_shared<Medal>();
        medal->level = n;
        const std::string path = level->path() + "/medals/medal." + std::to_string(n);
        medal->control = std::make_shared<AnimationRenderControl>(
            parent, path, "data/bouquets_shop/medals_a3d/medal_" + std::to_string(n) + ".a3d", "common", true,
            kLangPropertyManagerId);
        medal->control->set_solid(true);
        // The medal owns the control that keeps the handler. A shared pointer captured there would
        // make the medal own itself and never be freed.
        std::weak_ptr<Medal> weak = medal;
        medal->control->set_event_filter(
            [](const quill::kestrel::events::Event& event, const Control&) { return level_position_event(event); });
        medal->control->set_event_handler([this, weak](const quill::kestrel::events::Event& event, Control&) {
            const std::shared_ptr<Medal> held = weak.lock();
            const auto* moved = dynamic_cast<const quill::kestrel::PositionEvent*>(&event);
            if (!held || !moved) return quill::kestrel::HandlingResult(false);
            // Only this medal's own mark is cleared here, since the control that took the pointer
            // may be another medal that has just set its number.
            if (event.handler()) {
                // A control above took the pointer: this medal is no longer pointed at.
                if (hovered_medal_ == held->level) hovered_medal_ = -1;
                return quill::kestrel::HandlingResult(false);
            }
            if (held->control->hit_test(moved->position())) {
                hovered_medal_ = held->level;
                return quill::kestrel::HandlingResult(true);
            }
            // A miss clears the mark whoever set it; a medal hit later by the same event sets its
            // own number again.
            hovered_medal_ = -1;
            return quill::kestrel::HandlingResult(false);
        });
        medal->holder =
            std::make_unique<quill::kestrel::ControlPropertyHolder>(medal->control.get(), path, kLangPropertyManagerId);
        if (level->level() < n) {
            medal->control->set_visible(false);
        } else {
            medal->control->set_visible(true);
            // The control's first update loads its render whatever the screen's state. Without it
            // there would be no render yet to move to its end, and zero seconds adds no time of
            // its own.
            medal->control->on_update(0.0f);
            // An earned medal shows finished.
            if (const auto& render = medal->control->render()) render->set_time(render->play_time());
        }
        // A hidden medal has had no update, so its render is still empty and this step passes it
        // by.
        if (const auto& render = medal->control->render()) medal->control->set_animation_mask(render);
        medals_.push_back(medal);
    }
    if (completed_render_) set_animation_mask(completed_render_);
}

AutoBouquetLevelControl::~AutoBouquetLevelControl() {
    // The medals' handlers hold this object, and the medals are children of the parent, not of
    // this control; they are let go while everything the handlers use still exists.
    medals_.clear();
    holder_.reset();
}

quill::kestrel::VotingResult AutoBouquetLevelControl::consumes_event(const quill::kestrel::events::Event& event) {
    return level_position_event(event);
}

// The result is both kept for on_update and returned, so a hit on the board also counts as
// handling the event.
quill::kestrel::HandlingResult AutoBouquetLevelControl::on_event(const quill::kestrel::events::Event& event) {
    const auto* moved = dynamic_cast<const quill::kestrel::PositionEvent*>(&event);
    if (!moved) return false;
    // A control above (a medal, a balloon) that took the pointer leaves the board unpointed, so
    // its title does not linger.
    hovered_ = !event.handler() && hit_test(moved->position());
    return hovered_;
}

void AutoBouquetLevelControl::on_update(float seconds) {
    // Under another screen the animations, medals and info text all stand still. A level gained
    // meanwhile is not lost, because shown_level_ stays behind the record until the board is on
    // top again.
    if (!is_on_top_screen()) return;
    const AutoBouquetLevel& record = *level_;
    const std::int32_t level = record.level();
    quill::kestrel::ScreenSystem& screens = screen_->screen().screen_system();
    // shown_level_ moves only together with a push, so while the screen system has changes pending
    // the levels stay unequal and the next update tries again. A jump from level 2 to 4 pushes one
    // screen, with medal_4 alone.
    if (level != shown_level_ && screens.top_screen() == &screen_->screen() && screens.no_pending_changes() &&
        screen_->session() && HudScreens::make_result_screen) {
        screens.push_owned_modal_screen(HudScreens::make_result_screen(
            *screen_->session(), std::vector<std::string>{"medal_" + std::to_string(level)}, 0, kMedalPictures));
        shown_level_ = level;
    }
    if (level_render_) {
        // A level animation shorter than its tail would run backwards.
        const float span = std::max(level_render_->play_time() - kLevelTail, 0.0f);
        // With a play time of 5.167 seconds the span is 4, and a progress of 0.5 puts the
        // animation at 2 seconds. A one-second animation has a span of 0 and stays at its start.
        level_render_->set_time(span * record.progress());
    }
    // This runs before completion too, while on_draw still shows the level animation.
    if (completed_render_) completed_render_->update(seconds);
    if (flowers_render_) flowers_render_->update(seconds);
    for (const std::shared_ptr<Medal>& medal : medals_) {
        if (level >= medal->level && !medal->control->is_visible()) {
            medal->control->set_visible(true);
            // A medal earned now plays from its beginning, unlike those set to their end in the
            // constructor.
            if (const auto& render = medal->control->render()) render->set_time(0.0f);
        }
        // A visible medal's control plays its render itself.
    }
    // A medal goes before the board when both are marked. The words are set on every update
    // because BouquetItemInfoControl empties the slot each time it shows them.
    if (hovered_medal_ != -1) {
        const std::string node = "root/auto_bouquet/level_" + std::to_string(hovered_medal_);
        screen_->set_item_info(node + "/@title", node + "/@desc", {});
    } else if (hovered_) {
        const BouquetsView::Placeholders placeholders{{u"%count%", delimiter_int(record.left_to_next_level())},
                                                      {u"%level%", delimiter_int(level)}};
        // The completed title when every level of the table is reached.
        if (record.is_completed())
            screen_->set_item_info("root/auto_bouquet/auto_bouquet_title_compleated/@text", std::string(),
                                   placeholders);
        else
            screen_->set_item_info("root/auto_bouquet/auto_bouquet_title/@text",
                                   "root/auto_bouquet/auto_bouquet_count/@text", placeholders);
    }
}

void AutoBouquetLevelControl::on_draw(Brio::Graphics& g) {
    quill::ProfileScope profile("AutoBouquetLevelControl::on_draw");
    // Completion swaps the main picture, and the flowers are drawn after it so that they lie on
    // top of either one.
    const RenderPtr& main = level_->is_completed() ? completed_render_ : level_render_;
    if (main) main->render(g);
    if (flowers_render_) flowers_render_->render(g);
}

}  // namespace sun_vale

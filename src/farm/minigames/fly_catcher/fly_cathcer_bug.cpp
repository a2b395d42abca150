// The fly-catcher's bugs and click effects.
#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>

#include "farm/minigames/fly_catcher/fly_cathcer_parts.h"
#include "game_base/gui/subject_points_holder.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Render slots: move down, move right, move right-down, move right-up, move up.
constexpr int kBugMoveDown = 0;
// The slot numbers index renders_, which the Bug constructor fills in the order of kSuffixes, so
// both orders must change together.
constexpr int kBugMoveRight = 1;
constexpr int kBugMoveRightDown = 2;
constexpr int kBugMoveRightUp = 3;
constexpr int kBugMoveUp = 4;

// Moves to the left have no render of their own: code 0, left, takes slot 1 mirrored, and code 5,
// down-left, takes slot 2 mirrored.
struct BugDirectionLook {
    int slot;
    bool mirrored;
};

// By the walker's direction code: left, right, up, down, up-left, down-left, up-right, down-right.
constexpr BugDirectionLook kBugDirectionLooks[8] = {
    {kBugMoveRight, true},   {kBugMoveRight, false},    {kBugMoveUp, false},      {kBugMoveDown, false},
    {kBugMoveRightUp, true}, {kBugMoveRightDown, true}, {kBugMoveRightUp, false}, {kBugMoveRightDown, false}};

}  // namespace

// Serves both kinds of bug: walking ones, which the game's spawners create on a way, and flying
// ones, which select creates on a two-point network towards the eat position.
FlyCathcerMiniGameControl::Bug::Bug(FlyCathcerMiniGameControl& game, const std::string& bugs_folder,
                                    const std::string& bug_name, const NetworkPtr& network,
                                    const std::string& start_point, const std::string& end_point, int mode)
    : walker_(network),
      game_(&game),
      bug_name_(bug_name),
      start_point_(start_point),
      end_point_(end_point),
      network_(network),
      mode_(mode),
      properties_(game.holder_path() + "/bugs/" + bug_name, game.manager_id()) {
    for (std::size_t i = 0; i < kSuffixes.size(); ++i)
        renders_[i] = game.load_render(bugs_folder + "/" + bug_name + kSuffixes[i] + ".a3d");
    walker_.set_target(start_point_, true);
    // Read between the two targets, so that the bug stands on its start point before its first
    // update.
    set_position(walker_.position());
    walker_.set_target(end_point_, false);
    properties_.get_float("click_radius", 15, quill::properties::make_value_updater(&click_radius_));
    if (mode_ == kFlying) {
        const float s = quill::kestrel_game::gui::SubjectWayWalker::kDefaultSpeed;
        const float d = walker_.path_length_to(end_point_);
        // Flight time T is the length to the ridge over the default speed, whatever the distance;
        // a bug clicked on the eat position itself, or a length of 0, flies at the default speed.
        const float flight = game.length_to_ridge() > 0 ? game.length_to_ridge() / s : 0.0f;
        // The new bug is not in the list yet, since select adds it only after construction, so
        // this counts just the bugs already in flight.
        int flying = 0;
        for (const auto& bug : game.bugs()) flying += bug->mode() == kFlying;
        const float total = game.flight_delay() * static_cast<float>(flying) + flight;
        // Each bug already in flight adds one delay, so later bugs arrive later. With a default
        // speed of 125, a ridge length of 250 and a delay of 2, the flight takes 2 s; one bug
        // ahead makes it 4 s, so a path of 300 is flown at 75.
        const float v = d > 0 && total > 0 ? d / total : s;
        // The animation slows down or speeds up with the movement: 75 against a default of 125
        // plays it at 0.6 of its speed.
        animation_speed_ = v / s;
        walker_.set_speed(v);
    }
    if (game.play_state() == 1) alpha_ = 1;
    if (mode_ == kFlying) stars_ = game.load_render(game.stars_path() + ".a3d");
}

FlyCathcerMiniGameControl::Bug::~Bug() = default;

quill::kestrel::VotingResult FlyCathcerMiniGameControl::Bug::consumes_event(
    const quill::kestrel::events::Event& event) {
    // A flying bug votes for no event, so it can be neither pointed at nor selected again.
    const bool takes = mode_ == kWalking && (dynamic_cast<const quill::kestrel::PositionEvent*>(&event) ||
                                             dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event));
    return quill::kestrel::VotingResult(takes);
}

quill::kestrel::HandlingResult FlyCathcerMiniGameControl::Bug::on_event(const quill::kestrel::events::Event& event) {
    if (event.handler()) return quill::kestrel::HandlingResult(false);
    // While the click timer runs after a selection, the other bugs ignore the cursor too, so two
    // bugs cannot be picked within one click delay.
    if (!visible_ || mode_ != kWalking || game_->click_timer() > 0 || game_->play_state() != 1)
        return quill::kestrel::HandlingResult(false);
    const auto* cursor = dynamic_cast<const quill::kestrel::CursorEvent*>(&event);
    if (!cursor) return quill::kestrel::HandlingResult(false);
    const Point at = absolute_position();
    const long dx = cursor->position().x - at.x;
    const long dy = cursor->position().y - at.y;
    // The fraction is cut off before the strict comparison. With a radius of 15, an offset of (10,
    // 11) gives 14 and hits, while (9, 12) gives exactly 15 and misses.
    const int distance = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    if (!(click_radius_ > static_cast<float>(distance))) return quill::kestrel::HandlingResult(false);
    if (dynamic_cast<const quill::kestrel::PositionEvent*>(&event)) {
        if (game_->callback()) game_->callback()->set_cursor("enciting");
        return quill::kestrel::HandlingResult(true);
    }
    if (dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event)) {
        select();
        return quill::kestrel::HandlingResult(true);
    }
    return quill::kestrel::HandlingResult(false);
}

FlyCathcerMiniGameControl::RenderPtr FlyCathcerMiniGameControl::Bug::current_render() {
    const int code = walker_.direction();
    // A direction code outside the table falls back to 3, the move down.
    const BugDirectionLook look = kBugDirectionLooks[code >= 0 && code < 8 ? code : 3];
    const RenderPtr& render = renders_[static_cast<std::size_t>(look.slot)];
    // Set on each call, because the same render serves both the left and the right move.
    if (render) render->set_mirrored(look.mirrored);
    return render;
}

void FlyCathcerMiniGameControl::Bug::on_update(float seconds) {
    const RenderPtr render = current_render();
    const auto paint = [&] {
        if (render) render->set_color(255, 255, 255, static_cast<int>(std::lround(alpha_ * 255.0f)));
    };
    // Once the game is completed the bug stands still and fades out, losing its full alpha in one
    // second.
    if (game_->completed()) {
        if (visible_) {
            alpha_ -= seconds;
            if (alpha_ <= 0) {
                alpha_ = 0;
                visible_ = false;
            }
        }
        paint();
        return;
    }
    // Taken before the walker moves: on the step that arrives it turns idle, and the final
    // position would otherwise not be copied.
    const bool was_walking = !walker_.is_idle();
    walker_.update(seconds);
    if (visible_ && game_->play_state() == 0) {
        if (alpha_ > 0) alpha_ -= seconds;
        if (alpha_ <= 0) {
            alpha_ = 0;
            visible_ = false;
        }
    }
    if (visible_ && game_->play_state() == 1) {
        if (alpha_ < 1) alpha_ += seconds;
        if (alpha_ > 1) alpha_ = 1;
    }
    // Fetched again because the walker's step may have turned the bug into another direction with
    // another render.
    const RenderPtr moving = current_render();
    if (moving) {
        moving->set_color(255, 255, 255, static_cast<int>(std::lround(alpha_ * 255.0f)));
        if (!walker_.is_idle()) {
            moving->update(seconds * animation_speed_);
            if (moving->time() > moving->play_time()) moving->set_time(0);
        }
    }
    // Also on the step that arrives: the bug stands where its walker ended.
    if (was_walking) set_position(walker_.position());
    // A walking bug that reaches its end starts over. One hidden by a click keeps walking unseen
    // and shows up again here, at full alpha, if the play state is 1.
    if (walker_.is_idle() && mode_ == kWalking) {
        walker_.set_target(start_point_, true);
        walker_.set_target(end_point_, false);
        if (!visible_ && game_->play_state() == 1) {
            visible_ = true;
            alpha_ = 1;
        }
    }
    if (stars_) stars_->update(seconds);
}

void FlyCathcerMiniGameControl::Bug::on_draw(Brio::Graphics& g) {
    if (!visible_) return;
    if (const RenderPtr render = current_render()) draw_fly_cathcer_render(g, *render);
    if (stars_) draw_fly_cathcer_render(g, *stars_);
}

int FlyCathcerMiniGameControl::Bug::sort_key() const {
    // Sorts by a point half a click radius below the position, rounded to the nearest pixel: y 100
    // with a radius of 15 gives 108.
    return position().y + static_cast<int>(std::floor(click_radius_ / 2.0f + 0.5f));
}

// The clicked bug is not turned into the flying one: it is hidden, and a new bug with the same
// name takes off from its place.
void FlyCathcerMiniGameControl::Bug::select() {
    // The running number gives each selection its own node, and noting the path lets the game's
    // destructor take the node out of the settings document.
    const std::string path = "for_remove/mini_games/bug_way." + std::to_string(game_->next_selection());
    auto network = boost::make_shared<quill::kestrel_game::gui::SubjectPointsHolder>(path, game_->manager_id());
    game_->note_temporary_network(path);
    const auto first = network->add_point(position());
    const auto second = network->add_point(game_->eat_position());
    if (first && second) {
        network->link_points(first->name(), second->name());
        auto flying = std::make_shared<Bug>(*game_, game_->bugs_folder(), bug_name_, network, first->name(),
                                            second->name(), kFlying);
        // The list owns the bug, as add_child gets only a raw pointer.
        game_->bugs().push_back(flying);
        game_->add_child(flying.get());
    }
    visible_ = false;
    game_->set_click_timer(game_->click_delay());
    auto effect = std::make_shared<ClickEffectA3d>(*game_, game_->click_effects_path(), position());
    game_->click_effects().push_back(effect);
    game_->add_child(effect.get());
    play_sound("select_bug");
}

FlyCathcerMiniGameControl::ClickEffectA3d::ClickEffectA3d(FlyCathcerMiniGameControl& game, const std::string& animation,
                                                          const Point& position) {
    set_position(position);
    render_ = game.load_render(animation);
}

FlyCathcerMiniGameControl::ClickEffectA3d::~ClickEffectA3d() = default;

void FlyCathcerMiniGameControl::ClickEffectA3d::on_update(float seconds) {
    if (render_) render_->update(seconds);
}

void FlyCathcerMiniGameControl::ClickEffectA3d::on_draw(Brio::Graphics& g) {
    if (render_) draw_fly_cathcer_render(g, *render_);
}

bool FlyCathcerMiniGameControl::ClickEffectA3d::finished() const {
    // An effect without a render counts as finished, so the game's next update drops it instead of
    // keeping it for good.
    return !render_ || render_->time() > render_->play_time();
}

}  // namespace sun_vale

// The fly-catcher's ridge and plant, wanted bugs, progress indicator and decorations.
#include <cmath>

#include "farm/minigames/fly_catcher/fly_cathcer_parts.h"
#include "framework/graphics/graphics.h"
#include "kestrel/a3d/animation_render.h"
#include "platform/random.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

using quill::properties::make_property_value_updater;
using quill::properties::make_value_updater;
using StringUpdate = std::function<void(const std::string&)>;

// Gives the lambda a fixed std::function type, so the updater template gets const std::string& as
// its argument and the callers below can pass plain lambdas.
quill::properties::PropertyValueUpdaterPtr text_updater(StringUpdate update) {
    return make_property_value_updater<const std::string&>(std::move(update));
}

// Played through, or past its own limit when one is set.
bool fly_cathcer_render_done(const quill::kestrel::a3d::AnimationRender& render, float max_time) {
    // Both tests are strict, and a limit of 0 or less is switched off. With a play time of 5 and a
    // limit of 2 the render is done just after 2; with a limit of 0, just after 5.
    return render.time() > render.play_time() || (max_time > 0 && render.time() > max_time);
}

}  // namespace

// Changes the caller's pointer in place. An existing render object is kept and only given the new
// animation, so pointers to it stay good; an empty animation drops the caller's reference, which
// is why users of these renders test them for null first.
void set_fly_cathcer_render(FlyCathcerMiniGameControl::RenderPtr& render,
                            const FlyCathcerMiniGameControl::AnimationPtr& animation) {
    if (!animation) {
        render.reset();
        return;
    }
    if (!render) render = std::make_shared<quill::kestrel::a3d::AnimationRender>();
    render->set_animation(animation);
}

// Lets the artwork decide the control's size, and writes the same size into the settings node so
// that node and control agree. Edges are subtracted before rounding: a box from -10.4 to 89.9 is
// 100.3 wide and gives 100.
void size_to_animation(quill::kestrel::Control& control, const std::string& path, const std::string& manager_id,
                       quill::kestrel::a3d::Animation& animation) {
    const quill::kestrel::a3d::FrameBox box = animation.dimensions(0);
    const int width = static_cast<int>(std::lround(box.right - box.left));
    const int height = static_cast<int>(std::lround(box.bottom - box.top));
    quill::kestrel::KestrelPropertyHolder holder(path, manager_id);
    const std::string text = quill::kestrel::KestrelPropertyHolder::point_text(width, height);
    holder.get_string("dimensions", text);
    // The node or its own property may be absent; then only the control itself gets the new size.
    if (quill::properties::Property* property = holder.node() ? holder.node()->own_property("dimensions") : nullptr) {
        property->set_value(text);
        property->set_flag(true);
    }
    control.set_dimensions(quill::kestrel::Control::Dimensions(width, height));
}

void draw_fly_cathcer_render(Brio::Graphics& g, quill::kestrel::a3d::AnimationRender& render) {
    // The old clip is kept as a copy and put back after the render, otherwise everything drawn
    // later with the same graphics object would go on unclipped.
    const Brio::Rect saved = g.mClipRect;
    g.SetClipRect(-100000, -100000, 200000, 200000);
    render.render(g);
    g.mClipRect = saved;
}

// --- The ridge ---

FlyCathcerMiniGameControl::RidgeControl::RidgeControl(FlyCathcerMiniGameControl& game)
    : Control(game.holder_path() + "/ridge_control", game.manager_id()),
      game_(&game),
      holder_(game.holder_path() + "/ridge_control", game.manager_id()) {
    set_solid(true);
    const struct {
        const char* key;
        RenderPtr* render;
        bool sizes;
    } animations[] = {{"a3d_ridge_animation", &ridge_, true},
                      {"a3d_vegetation_animation", &plant_, false},
                      {"a3d_vegetation_animation_decor", &decor_, false},
                      {"a3d_vegetation_animation_catch", &catch_, false},
                      {"a3d_vegetation_animation_return", &return_, false},
                      {"a3d_vegetation_animation_bad_target", &bad_target_, false}};
    // One updater serves all six settings. The lambda copies the member's address and the flag,
    // because the table and the loop variables are gone when a setting changes later. Only the
    // ridge sizes the control, so the plant's animations don't affect the size that sort_key uses.
    for (const auto& entry : animations) {
        RenderPtr* render = entry.render;
        const bool sizes = entry.sizes;
        holder_.get_string(entry.key, "", text_updater([this, render, sizes](const std::string& n) {
                               set_render(*render, n, sizes);
                           }));
    }
    // Factors on the frame time: at 3 an animation runs three times as fast as the game, at 1 at
    // normal speed.
    holder_.get_float("anim_speed_faster_return", 3, make_value_updater(&return_speed_));
    holder_.get_float("anim_speed_faster_catch", 3, make_value_updater(&catch_speed_));
    holder_.get_float("anim_speed_faster_bad_target", 1, make_value_updater(&bad_target_speed_));
    // The limits are compared with the render's own time, which already includes the speed factor.
    // With a limit of 3 and a speed of 3, the state lasts about one second of play.
    holder_.get_float("a3d_vegetation_animation_catch_max_play_time", 0, make_value_updater(&catch_max_time_));
    holder_.get_float("a3d_vegetation_animation_return_max_play_time", 0, make_value_updater(&return_max_time_));
    holder_.get_float("a3d_vegetation_animation_bad_target_max_play_time", 0,
                      make_value_updater(&bad_target_max_time_));
}

// The caught bug hangs on a node of catch_ through a raw pointer, so the link is cut before the
// members are released.
FlyCathcerMiniGameControl::RidgeControl::~RidgeControl() {
    if (caught_bug_) caught_bug_->detach();
}

// Runs for the first reading of a setting and again when it changes. A name without an animation
// leaves the render null and the control's size as it was.
void FlyCathcerMiniGameControl::RidgeControl::set_render(RenderPtr& render, const std::string& name, bool sizes) {
    set_fly_cathcer_render(render, game_->animation(name));
    if (sizes && render) size_to_animation(*this, holder_.name(), holder_.manager_id(), *render->animation());
}

// Advances the idle animations, lines the plant up with the ridge, then runs one step of the meal:
// waiting, catching, then returning or bad target, and back to waiting. The whole ridge stands
// still once the game is completed.
void FlyCathcerMiniGameControl::RidgeControl::on_update(float seconds) {
    if (game_->completed()) return;
    if (ridge_) ridge_->update(seconds);
    if (decor_) decor_->update(seconds);
    if (plant_) {
        plant_->update(seconds);
        // The plant's pivot stands on the ridge's; without the ridge the plant stays unshifted.
        if (ridge_) {
            // Both pivots are taken at the current times, after the updates above, so the plant
            // follows a moving ridge. With the ridge's pivot at x 120 and the plant's at 100, the
            // shift is 20. The other plant renders get the same shift, so that a change of state
            // doesn't make the plant jump.
            const auto ridge_pivot = ridge_->animation()->object_position("pivot_point", ridge_->time());
            const auto plant_pivot = plant_->animation()->object_position("pivot_point", plant_->time());
            const float x = ridge_pivot.x - plant_pivot.x;
            const float y = ridge_pivot.y - plant_pivot.y;
            for (RenderPtr* render : {&plant_, &catch_, &return_, &bad_target_, &decor_}) {
                if (*render) (*render)->set_position(x, y);
            }
        }
    }
    switch (state_) {
    case kCatching:
        if (caught_bug_) {
            caught_bug_->update(seconds);
            // The bug's walking animation is looped by hand, so it keeps moving for as long as the
            // catch lasts.
            if (caught_bug_->time() > caught_bug_->play_time()) caught_bug_->set_time(0);
        }
        if (catch_) catch_->update(seconds * catch_speed_);
        // A missing catch animation counts as finished, so the bug is still judged and the state
        // can't get stuck. The two later states treat a missing render the same way.
        if (!catch_ || fly_cathcer_render_done(*catch_, catch_max_time_)) {
            WantControl* want = game_->want_control();
            // The name must be checked before it is cleared below. This call also moves the wanted
            // sequence and may start a new showing, so it has to run just once per caught bug.
            // Without a want control, any bug is right.
            const bool right = !want || want->check_caught(caught_name_);
            play_sound(right ? "flycathcer_eat_bug" : "flycathcer_eat_wrong_bug");
            state_ = right ? kReturning : kBadTarget;
            // Detached while catch_ still exists, and before the last use of the pointer here.
            if (caught_bug_) caught_bug_->detach();
            caught_bug_.reset();
            caught_name_.clear();
            // Both follow-up animations are rewound, whichever comes next, since each still stands
            // at its end from the previous meal and would otherwise be done at once.
            if (return_) return_->set_time(0);
            if (bad_target_) bad_target_->set_time(0);
        }
        break;
    case kWaiting: take_arrived_bugs(); break;
    case kReturning:
        if (return_) return_->update(seconds * return_speed_);
        if (!return_ || fly_cathcer_render_done(*return_, return_max_time_)) {
            state_ = kWaiting;
            // The plant kept running unseen during the meal; it is rewound so that idling resumes
            // from its first frame.
            if (plant_) plant_->set_time(0);
        }
        break;
    case kBadTarget:
        if (bad_target_) bad_target_->update(seconds * bad_target_speed_);
        if (!bad_target_ || fly_cathcer_render_done(*bad_target_, bad_target_max_time_)) {
            state_ = kWaiting;
            if (plant_) plant_->set_time(0);
        }
        break;
    default: break;
    }
}

// Looks for a flying bug whose walker has stopped, which means it has reached the plant. Runs only
// while waiting, so it can't replace a bug that is still being eaten.
void FlyCathcerMiniGameControl::RidgeControl::take_arrived_bugs() {
    // One arrival a frame: a second bug at the plant waits for the next meal instead of being lost.
    auto& bugs = game_->bugs();
    for (auto it = bugs.begin(); it != bugs.end(); ++it) {
        Bug& bug = **it;
        if (bug.mode() != Bug::kFlying || !bug.walker().is_idle()) continue;
        // This copy keeps the bug alive once the list and the parent let go of it. The erased
        // iterator isn't used again, because the function returns after this bug.
        const std::shared_ptr<Bug> arrived = *it;
        bugs.erase(it);
        arrived->detach_from_parent();
        // A bug that lands while the wanted bugs are being shown is removed without being judged:
        // the state stays at waiting and the sequence doesn't move.
        if (game_->play_state() == 1) {
            caught_name_ = arrived->bug_name();
            caught_bug_ = arrived->current_render();
            if (catch_) {
                // Rewound first, as the render still stands at the end of the last catch and would
                // finish immediately.
                catch_->set_time(0);
                if (caught_bug_) caught_bug_->attach(catch_.get(), "node_01");
            }
            state_ = kCatching;
        }
        return;
    }
}

// Ridge and decor lie behind the plant, and one state's render is drawn on top of them. While
// catching, the bug goes first so that the catch animation covers it.
void FlyCathcerMiniGameControl::RidgeControl::on_draw(Brio::Graphics& g) {
    if (ridge_) draw_fly_cathcer_render(g, *ridge_);
    if (decor_) draw_fly_cathcer_render(g, *decor_);
    switch (state_) {
    case kWaiting:
        if (plant_) draw_fly_cathcer_render(g, *plant_);
        break;
    case kCatching:
        if (caught_bug_) draw_fly_cathcer_render(g, *caught_bug_);
        if (catch_) draw_fly_cathcer_render(g, *catch_);
        break;
    case kReturning:
        if (return_) draw_fly_cathcer_render(g, *return_);
        break;
    case kBadTarget:
        if (bad_target_) draw_fly_cathcer_render(g, *bad_target_);
        break;
    default: break;
    }
}

int FlyCathcerMiniGameControl::RidgeControl::sort_key() const { return position().y + dimensions().height / 2; }

// --- The wanted bugs ---

FlyCathcerMiniGameControl::WantControl::WantControl(FlyCathcerMiniGameControl& game)
    : Control(game.holder_path() + "/want_control", game.manager_id()),
      game_(&game),
      holder_(game.holder_path() + "/want_control", game.manager_id()) {
    set_solid(true);
    // The order matters here. The levels and their counts must exist before names are picked, the
    // want animation and the times must be read before show_want makes its first entry, and the
    // total needs the picked names. The progress has to be built before this control to receive
    // that total.
    holder_.get_int("count_levels", 0, make_property_value_updater<int>([this](int count) { build_levels(count); }));
    holder_.get_string("want_anim_name", "", text_updater([this](const std::string& name) {
                           want_animation_name_ = name;
                           want_animation_ = game_->animation(name);
                       }));
    holder_.get_float("zoom", 1, make_value_updater(&zoom_));
    holder_.get_float("zoom_bug", 1, make_value_updater(&zoom_bug_));
    holder_.get_float("show_time", 0.85f, make_value_updater(&show_time_));
    holder_.get_float("transparent_bug_start_time", 1, make_value_updater(&fade_start_));
    pick_level_names();
    show_want();
    if (MiniGameProgressA3d* progress = game_->progress()) progress->set_total(static_cast<float>(total_names()));
}

// Each bug picture is attached to its own want render by a raw pointer, so the links are cut
// before the entries go.
FlyCathcerMiniGameControl::WantControl::~WantControl() {
    for (WantEntry& entry : entries_) {
        if (entry.bug) entry.bug->detach();
    }
}

// Appends the levels, whose nodes are numbered from 1: level_1 is index 0. A count of 0 or less
// adds none.
void FlyCathcerMiniGameControl::WantControl::build_levels(int count) {
    for (int n = 1; n <= count; ++n) {
        Level level;
        level.holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
            holder_.name() + "/level_" + std::to_string(n), holder_.manager_id());
        levels_.push_back(level);
        // The updaters hold an index and not a reference, because a later push_back may move the
        // levels in memory. The level is pushed before its settings are read, so the index is
        // already valid when they are.
        const std::size_t index = levels_.size() - 1;
        levels_[index].holder->get_int(
            "count", 0, make_property_value_updater<int>([this, index](int value) { levels_[index].count = value; }));
        levels_[index].holder->get_float(
            "speed_reduce_per", 0,
            make_property_value_updater<float>([this, index](float value) { levels_[index].speed_reduction = value; }));
    }
}

// Draws each level's sequence from a fresh copy of the pool, without putting names back. A count
// of 5 with a pool of 3 therefore gives 3 names. Names are appended, so this is meant to run once
// for a set of levels.
void FlyCathcerMiniGameControl::WantControl::pick_level_names() {
    for (Level& level : levels_) {
        std::vector<std::string> pool = game_->bug_pool();
        std::string last;
        for (int i = 0; i < level.count && !pool.empty(); ++i) {
            std::size_t index = 0;
            // Redraws to avoid the same bug twice in a row, but gives up after six tries, since
            // the rest of the pool may hold nothing else. With one A and one B left after an A,
            // another A still comes out in 1 of 64 cases on even draws.
            for (int draw = 1; draw <= 6; ++draw) {
                index = static_cast<std::size_t>(platform::rand()) % pool.size();
                if (pool[index] != last) break;
            }
            level.names.push_back(pool[index]);
            last = pool[index];
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
}

// Counts the picked names and not the configured counts, which can be larger than the pool.
// check_caught adds up the same sizes, so target and total match at the end.
int FlyCathcerMiniGameControl::WantControl::total_names() const {
    int total = 0;
    for (const Level& level : levels_) total += static_cast<int>(level.names.size());
    return total;
}

// Null once the last level is finished, or when there are none; callers have to test for it.
const FlyCathcerMiniGameControl::WantControl::Level* FlyCathcerMiniGameControl::WantControl::current_level() const {
    return level_index_ < levels_.size() ? &levels_[level_index_] : nullptr;
}

void FlyCathcerMiniGameControl::WantControl::add_entry(const std::string& bug_name) {
    WantEntry entry;
    // The bug is pictured by a single one of its walking animations.
    entry.bug = game_->load_render(game_->bugs_folder() + "/" + bug_name + "/move_right_down.a3d");
    // entry.want starts empty, so each entry gets a render with its own clock, though they share
    // one animation. Two entries can then overlap at different times.
    set_fly_cathcer_render(entry.want, want_animation_);
    entry.timer = show_time_;
    // Both pictures are needed, as drawing and updating use them untested. If nothing is appended
    // and no other entry is left, on_update hands play to the player.
    if (!entry.bug || !entry.want) return;
    entry.bug->attach(entry.want.get(), "Point01");
    entry.bug->scale = zoom_bug_;
    entry.want->set_time(0);
    entries_.push_back(entry);
}

void FlyCathcerMiniGameControl::WantControl::show_want() {
    // State 0 stops the ridge from judging arrivals until on_update finds no entries left and sets
    // 1.
    game_->set_play_state(0);
    shown_count_ = 0;
    // No level or an empty sequence shows nothing: the player goes on playing.
    const Level* level = current_level();
    if (level && !level->names.empty()) add_entry(level->names.front());
    play_sound("start_show_want_bugs");
}

void FlyCathcerMiniGameControl::WantControl::on_update(float seconds) {
    if (game_->completed()) return;
    if (entries_.empty()) {
        game_->set_play_state(1);
        return;
    }
    if (game_->play_state() != 0) return;
    const Level* level = current_level();
    // The reduction is a fraction, not a percentage: at 0.25 a frame of 0.1 s counts as 0.075 s.
    // It slows both the animation and the wait for the next bug.
    const float step = seconds - seconds * (level ? level->speed_reduction : 0.0f);
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        entry->want->scale = zoom_;
        entry->want->update(step);
        // An entry leaves only when its animation has ended and its timer is spent. The timer
        // brings in the next bug, so dropping the entry earlier would cut the sequence short.
        if (entry->want->time() > entry->want->play_time() && entry->timer <= 0) {
            entry->bug->detach();
            entry = entries_.erase(entry);
        } else {
            ++entry;
        }
    }
    // Only the first entry with time left counts down, and the loop stops there, so a bug added in
    // this frame loses no time yet. With 0.85 s and steps of 0.1 s, the ninth step gives -0.05 and
    // the next bug appears while the earlier one may still be fading.
    for (WantEntry& entry : entries_) {
        if (entry.timer <= 0) continue;
        entry.timer -= step;
        if (entry.timer < 0) {
            entry.timer = 0;
            ++shown_count_;
            if (level && static_cast<std::size_t>(shown_count_) < level->names.size())
                add_entry(level->names[static_cast<std::size_t>(shown_count_)]);
        }
        break;
    }
}

void FlyCathcerMiniGameControl::WantControl::on_draw(Brio::Graphics& g) {
    for (WantEntry& entry : entries_) {
        draw_fly_cathcer_render(g, *entry.want);
        // The colour is saved and restored around the draw. Otherwise each frame would fade the
        // already faded alpha again, and the picture would vanish far too soon.
        const Brio::Color own = entry.bug->color();
        const float play = entry.want->play_time();
        const float time = entry.want->time();
        // The second test keeps the divisor above 0; an animation no longer than the fade start
        // doesn't fade. With a start of 1, a play time of 3 and a time of 2, fade is 0.5 and an
        // alpha of 255 becomes 128.
        if (time >= fade_start_ && play > fade_start_) {
            const float fade = 1.0f - (time - fade_start_) / (play - fade_start_);
            if (fade >= 0)
                entry.bug->set_color(own.mRed, own.mGreen, own.mBlue,
                                     static_cast<int>(std::lround(static_cast<float>(own.mAlpha) * fade)));
        }
        draw_fly_cathcer_render(g, *entry.bug);
        entry.bug->set_color(own.mRed, own.mGreen, own.mBlue, own.mAlpha);
    }
}

bool FlyCathcerMiniGameControl::WantControl::check_caught(const std::string& bug_name) {
    const Level* level = current_level();
    // After the last level nothing is wanted: the bug counts as right and changes nothing.
    if (!level) return true;
    bool right = true;
    if (next_index_ < level->names.size()) {
        // One wrong bug restarts the current level's sequence and shows it again; finished levels
        // are kept.
        if (level->names[next_index_] != bug_name) {
            next_index_ = 0;
            show_want();
            right = false;
        } else {
            ++next_index_;
        }
    }
    // A level with no names passes here with the first bug caught, which counts as right.
    if (next_index_ >= level->names.size()) {
        ++level_index_;
        next_index_ = 0;
        if (level_index_ < levels_.size()) show_want();
    }
    // Summed after the level has moved on, so a finished level counts in full and next_index_ adds
    // nothing for it. With levels of 2 and 3 names, one right bug in the second gives 2 + 1 = 3; a
    // wrong one then brings the target back to 2.
    int done = 0;
    for (std::size_t i = 0; i < level_index_ && i < levels_.size(); ++i)
        done += static_cast<int>(levels_[i].names.size());
    if (MiniGameProgressA3d* progress = game_->progress())
        progress->set_target(static_cast<float>(done) + static_cast<float>(next_index_));
    return right;
}

// --- The progress ---

FlyCathcerMiniGameControl::MiniGameProgressA3d::MiniGameProgressA3d(FlyCathcerMiniGameControl& game)
    : Control(game.holder_path() + "/mini_game_progress", game.manager_id()),
      game_(&game),
      holder_(game.holder_path() + "/mini_game_progress", game.manager_id()) {
    set_solid(true);
    holder_.get_string("progress_anim", "", text_updater([this](const std::string& name) {
                           set_fly_cathcer_render(render_, game_->animation(name));
                           if (render_)
                               size_to_animation(*this, holder_.name(), holder_.manager_id(), *render_->animation());
                       }));
}

FlyCathcerMiniGameControl::MiniGameProgressA3d::~MiniGameProgressA3d() = default;

void FlyCathcerMiniGameControl::MiniGameProgressA3d::set_target(float target) {
    // Compared before target_ is overwritten. The direction tells on_update on which side of the
    // target to stop; an equal target leaves it alone.
    if (target > target_) direction_ = false;
    else if (target < target_) direction_ = true;
    target_ = target;
}

void FlyCathcerMiniGameControl::MiniGameProgressA3d::on_update(float seconds) {
    if (game_->completed()) {
        // Holds the indicator at its end however the game was completed, even if the count hadn't
        // got that far.
        if (render_) render_->set_time(render_->play_time());
        return;
    }
    if (!direction_) {
        // The shown value moves one bug per second and is clamped when it overshoots: 1.95 plus a
        // frame of 0.1 gives 2.05, which becomes 2.
        if (target_ > current_) current_ += seconds;
        if (target_ < current_) current_ = target_;
    } else {
        if (target_ < current_) current_ -= seconds;
        if (target_ > current_) current_ = target_;
    }
    if (render_) render_->set_time(render_->play_time() * current_ / total_);
    // The win waits for the moving value, not for the target, so the player sees the indicator
    // fill up. With a total of 5 it comes once current_ passes 4.9. From the next update on, the
    // completed branch above takes over.
    if (current_ / total_ > 0.98f && game_->callback()) game_->callback()->set_completed(true);
}

void FlyCathcerMiniGameControl::MiniGameProgressA3d::on_draw(Brio::Graphics& g) {
    // Reset first, so that without a render the share reads as not drawn and no old value is left.
    drawn_share_ = -1;
    if (!render_) return;
    draw_fly_cathcer_render(g, *render_);
    // An animation without length reports 0 and avoids a division by zero.
    drawn_share_ = render_->play_time() > 0 ? render_->time() / render_->play_time() : 0.0f;
}

// --- Decorations ---

FlyCathcerMiniGameControl::Decoration::Decoration(FlyCathcerMiniGameControl& game, const std::string& name)
    : Control(game.holder_path() + "/decorations/" + name, game.manager_id()),
      game_(&game),
      holder_(game.holder_path() + "/decorations/" + name, game.manager_id()) {
    set_solid(true);
    // Each decoration reads the node under its own name, and its artwork sets its size. If the
    // animation is missing, it stays in place but draws nothing.
    holder_.get_string("decoration_anim", "", text_updater([this](const std::string& animation) {
                           set_fly_cathcer_render(render_, game_->animation(animation));
                           if (render_)
                               size_to_animation(*this, holder_.name(), holder_.manager_id(), *render_->animation());
                       }));
}

FlyCathcerMiniGameControl::Decoration::~Decoration() = default;

void FlyCathcerMiniGameControl::Decoration::on_update(float seconds) {
    // Decorations freeze with the rest of the field once the game is completed, but are still
    // drawn.
    if (!game_->completed() && render_) render_->update(seconds);
}

void FlyCathcerMiniGameControl::Decoration::on_draw(Brio::Graphics& g) {
    if (render_) draw_fly_cathcer_render(g, *render_);
}

int FlyCathcerMiniGameControl::Decoration::sort_key() const { return position().x + dimensions().height / 2; }

}  // namespace sun_vale

// The fly-catcher's field objects: the bugs and the click effects, the ridge with the plant, the
// wanted bugs of the levels, the progress indicator and the decorations.
#pragma once

#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "farm/minigames/fly_catcher/fly_cathcer_mini_game_control.h"
#include "farm/minigames/sortable_objects.h"
#include "game_base/gui/subject_way_walker.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace sun_vale {

// A bug on a way: mode 0 walks from its start point to its end point for ever, mode 1 (a clicked
// bug's copy) flies to the plant and waits there to be taken.
class FlyCathcerMiniGameControl::Bug : public quill::kestrel::Control, public SortableObjects {
public:
    static constexpr int kWalking = 0;
    static constexpr int kFlying = 1;
    // The five direction animations' file suffixes, in slot order.
    static constexpr std::array<const char*, 5> kSuffixes{"/move_down", "/move_right", "/move_right_down",
                                                          "/move_right_up", "/move_up"};

    Bug(FlyCathcerMiniGameControl& game, const std::string& bugs_folder, const std::string& bug_name,
        const NetworkPtr& network, const std::string& start_point, const std::string& end_point, int mode);
    ~Bug() override;

    // A walking bug takes cursor moves and select presses.
    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;
    // y plus half the click radius, rounded half up.
    int sort_key() const override;

    // The player clicked it: its copy flies to the plant and it walks on unseen.
    void select();
    // The render of the walker's direction, mirrored for the directions to the left; null when
    // the kind lacks that animation.
    RenderPtr current_render();

    const std::string& bug_name() const { return bug_name_; }
    int mode() const { return mode_; }
    bool visible() const { return visible_; }
    float alpha() const { return alpha_; }
    float animation_speed() const { return animation_speed_; }
    float click_radius() const { return click_radius_; }
    quill::kestrel_game::gui::SubjectWayWalker& walker() { return walker_; }
    const RenderPtr& stars() const { return stars_; }

private:
    std::array<RenderPtr, 5> renders_;
    quill::kestrel_game::gui::SubjectWayWalker walker_;
    FlyCathcerMiniGameControl* game_;
    std::string bug_name_;
    std::string start_point_;
    std::string end_point_;
    float click_radius_ = 15;
    bool visible_ = true;
    float alpha_ = 0;
    float animation_speed_ = 1;
    NetworkPtr network_;
    int mode_;
    quill::kestrel::KestrelPropertyHolder properties_;
    RenderPtr stars_;
};

// A one-shot animation where a bug was clicked.
class FlyCathcerMiniGameControl::ClickEffectA3d : public quill::kestrel::Control {
public:
    ClickEffectA3d(FlyCathcerMiniGameControl& game, const std::string& animation, const Point& position);
    ~ClickEffectA3d() override;

    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;
    // Without a render, or past its play time.
    bool finished() const;
    const RenderPtr& render() const { return render_; }

private:
    RenderPtr render_;
};

// The ridge with the plant: it takes the bugs that arrived, catches, and eats a right bug or spits
// out a wrong one.
class FlyCathcerMiniGameControl::RidgeControl : public quill::kestrel::Control, public SortableObjects {
public:
    static constexpr int kWaiting = 0;
    static constexpr int kCatching = 1;
    static constexpr int kReturning = 2;
    static constexpr int kBadTarget = 3;

    explicit RidgeControl(FlyCathcerMiniGameControl& game);
    ~RidgeControl() override;

    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;
    // y plus half the height.
    int sort_key() const override;

    int state() const { return state_; }
    const std::string& caught_name() const { return caught_name_; }
    const RenderPtr& plant() const { return plant_; }
    const RenderPtr& catch_render() const { return catch_; }
    const RenderPtr& ridge_render() const { return ridge_; }

private:
    void set_render(RenderPtr& render, const std::string& name, bool sizes);
    void take_arrived_bugs();

    RenderPtr ridge_;
    RenderPtr plant_;
    RenderPtr catch_;
    RenderPtr return_;
    RenderPtr bad_target_;
    RenderPtr caught_bug_;
    RenderPtr decor_;
    FlyCathcerMiniGameControl* game_;
    int state_ = kWaiting;
    std::string caught_name_;
    float return_speed_ = 3;
    float catch_speed_ = 3;
    float bad_target_speed_ = 1;
    float catch_max_time_ = 0;
    float return_max_time_ = 0;
    float bad_target_max_time_ = 0;
    quill::kestrel::KestrelPropertyHolder holder_;
};

// The levels: each a sequence of wanted bugs, shown one after another, then checked against the
// caught bugs in order.
class FlyCathcerMiniGameControl::WantControl : public quill::kestrel::Control {
public:
    struct Level {
        std::vector<std::string> names;
        int count = 0;
        float speed_reduction = 0;
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
    };
    struct WantEntry {
        float timer = 0;
        RenderPtr want;
        RenderPtr bug;
        std::string bug_name;
        // The bug picture's opacity at the last draw, 0 to 255; below 0 before it drew.
        int drawn_bug_alpha = -1;
    };

    explicit WantControl(FlyCathcerMiniGameControl& game);
    ~WantControl() override;

    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    void build_levels(int count);
    void pick_level_names();
    // Shows the current level's sequence from its start; the player waits meanwhile.
    void show_want();
    // Whether the bug is the next wanted one; moves the sequence, the level and the progress.
    bool check_caught(const std::string& bug_name);
    // Every level's names together.
    int total_names() const;

    const std::vector<Level>& levels() const { return levels_; }
    std::size_t level_index() const { return level_index_; }
    std::size_t next_index() const { return next_index_; }
    const std::list<WantEntry>& entries() const { return entries_; }
    int shown_count() const { return shown_count_; }

private:
    const Level* current_level() const;
    // An entry for the name of the current level, appended when both renders exist.
    void add_entry(const std::string& bug_name);

    FlyCathcerMiniGameControl* game_;
    std::vector<Level> levels_;
    std::size_t level_index_ = 0;
    std::size_t next_index_ = 0;
    std::string want_animation_name_;
    AnimationPtr want_animation_;
    float zoom_ = 1;
    float zoom_bug_ = 1;
    float show_time_ = 0.85f;
    float fade_start_ = 1;
    int shown_count_ = 0;
    std::list<WantEntry> entries_;
    quill::kestrel::KestrelPropertyHolder holder_;
};

// A 3D animation whose time shows the right bugs caught; above 0.98 of its total the game is won.
class FlyCathcerMiniGameControl::MiniGameProgressA3d : public quill::kestrel::Control {
public:
    explicit MiniGameProgressA3d(FlyCathcerMiniGameControl& game);
    ~MiniGameProgressA3d() override;

    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    // A total below 1 counts as 1, so the game can still be won.
    void set_total(float total) { total_ = total < 1 ? 1 : total; }
    void set_target(float target);
    float total() const { return total_; }
    float target() const { return target_; }
    float current() const { return current_; }
    bool direction_down() const { return direction_; }
    const RenderPtr& render() const { return render_; }
    // The share of its animation the last draw showed; below 0 before it drew.
    float drawn_share() const { return drawn_share_; }

private:
    FlyCathcerMiniGameControl* game_;
    RenderPtr render_;
    float drawn_share_ = -1;
    float total_ = 100;
    float target_ = 0;
    float current_ = 0;
    bool direction_ = false;
    quill::kestrel::KestrelPropertyHolder holder_;
};

class FlyCathcerMiniGameControl::Decoration : public quill::kestrel::Control, public SortableObjects {
public:
    Decoration(FlyCathcerMiniGameControl& game, const std::string& name);
    ~Decoration() override;

    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;
    // x plus half the height: decorations stand in a row, ordered along it.
    int sort_key() const override;

private:
    FlyCathcerMiniGameControl* game_;
    RenderPtr render_;
    quill::kestrel::KestrelPropertyHolder holder_;
};

// Sets the render's animation (made when missing) or drops the render when there is none.
void set_fly_cathcer_render(FlyCathcerMiniGameControl::RenderPtr& render,
                            const FlyCathcerMiniGameControl::AnimationPtr& animation);
// The control's "dimensions" become the animation's box at time 0, rounded, flagged.
void size_to_animation(quill::kestrel::Control& control, const std::string& path, const std::string& manager_id,
                       quill::kestrel::a3d::Animation& animation);
// Draws the render where the control is, free of the control's clip.
void draw_fly_cathcer_render(Brio::Graphics& g, quill::kestrel::a3d::AnimationRender& render);

}  // namespace sun_vale

// The fly-catcher, the farm's own mini-game: bugs walk on point networks across the screen, the
// player clicks the wanted ones in the shown order and they fly to the plant, which eats them.
// The control reads the game's settings, owns the field, starts the bugs, orders the drawing and
// takes the designer's keys; its parts are in fly_cathcer_parts.h.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "kestrel/mini_games/base_mini_game_control.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
class StaticImage;
namespace a3d {
class Animation;
class AnimationRender;
}  // namespace a3d
}  // namespace quill::kestrel

namespace quill::kestrel_game::gui {
class DesignSubjectWaysControl;
class SubjectPointsHolder;
}  // namespace quill::kestrel_game::gui

namespace sun_vale {

class AmbientAudioPlayer;
class SVStaticTextMarkup;

class FlyCathcerMiniGameControl : public quill::kestrel::mini_games::BaseMiniGameControl {
public:
    class Bug;
    class ClickEffectA3d;
    class RidgeControl;
    class WantControl;
    class MiniGameProgressA3d;
    class Decoration;

    using RenderPtr = std::shared_ptr<quill::kestrel::a3d::AnimationRender>;
    using AnimationPtr = boost::shared_ptr<quill::kestrel::a3d::Animation>;
    using NetworkPtr = boost::shared_ptr<quill::kestrel_game::gui::SubjectPointsHolder>;

    // One bug waiting to start on a way.
    struct SpawnRecord {
        std::string bug_name;
        float timer = 0;
        int way = 0;
        std::string start_point;
        std::string end_point;
    };
    using SpawnQueue = std::list<SpawnRecord>;

    static constexpr char kAmbientManagerId[] = "ambients_minigame_flycatcher";
    static constexpr char kAmbientDocument[] = "xml/ambients/ambients_minigame_flycatcher.xml";
    static constexpr char kSoundsFolder[] = "data/sounds/mini_games/flycatcherminigame/";

    // Registers the ambient document; the game is built once the callback is set.
    explicit FlyCathcerMiniGameControl(const std::string& name);
    ~FlyCathcerMiniGameControl() override;

    // Takes every event.
    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    // In design mode Escape closes the ways editor and F wins; every event then goes to the host.
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_update(float seconds) override;
    // The background; the children draw above it.
    void on_draw(Brio::Graphics& g) override;
    // Sizes the control to the logical screen, starts the ambient sounds and builds the game.
    void init() override;

    // Followed settings.
    void set_back_animation(const std::string& name);
    // Empties the ways and their holders and makes `count` anew; spawners and the pool grow.
    void build_ways(int count);
    void add_spawner(const std::string& bug_names, float delay, int count, int way, const std::string& start_point,
                     const std::string& end_point);
    // Adds a decoration for every name of the list; earlier ones stay.
    void build_decorations(const std::string& names);
    void open_way_editor(int way);

    // What the parts read and change.
    const std::string& name() const { return name_; }
    // "root/mini_games/" + name, or the callback's holder node.
    const std::string& holder_path() const { return holder_path_; }
    const std::string& manager_id() const { return manager_id_; }
    // The mini-game's animation of that name (as given); empty without the callback or one.
    AnimationPtr animation(const std::string& name) const;
    // A new render of the named animation, or empty.
    RenderPtr load_render(const std::string& name) const;
    static void play_sound(const std::string& name);
    bool completed() const;

    int play_state() const { return play_state_; }
    void set_play_state(int state) { play_state_ = state; }
    std::list<std::shared_ptr<Bug>>& bugs() { return bugs_; }
    const std::vector<std::string>& bug_pool() const { return bug_pool_; }
    const std::string& bugs_folder() const { return bugs_folder_; }
    const std::string& stars_path() const { return stars_path_; }
    const std::string& click_effects_path() const { return click_effects_path_; }
    const quill::math::Point2<int>& eat_position() const { return eat_position_; }
    float click_delay() const { return click_delay_; }
    float click_timer() const { return click_timer_; }
    void set_click_timer(float seconds) { click_timer_ = seconds; }
    float length_to_ridge() const { return length_to_ridge_; }
    float flight_delay() const { return flight_delay_; }
    // Numbers the networks of selected bugs: the next number.
    int next_selection() { return ++selection_counter_; }
    std::list<std::shared_ptr<ClickEffectA3d>>& click_effects() { return click_effects_; }
    const std::vector<SpawnQueue>& spawners() const { return spawners_; }
    const std::vector<NetworkPtr>& ways() const { return ways_; }
    const std::vector<std::shared_ptr<Decoration>>& decorations() const { return decorations_; }
    RidgeControl* ridge() const { return ridge_.get(); }
    WantControl* want_control() const { return want_control_.get(); }
    MiniGameProgressA3d* progress() const { return progress_.get(); }
    quill::kestrel_game::gui::DesignSubjectWaysControl* ways_editor() const { return ways_editor_.get(); }
    const RenderPtr& background() const { return background_; }
    quill::kestrel::StaticImage* info_image() const { return info_image_.get(); }
    SVStaticTextMarkup* info_text() const { return info_text_.get(); }
    // A network of a selected bug was made on that node; it leaves the document with the game.
    void note_temporary_network(const std::string& path) { temporary_networks_.push_back(path); }

private:
    void build_from_properties();
    // Depth order of the sortable children; the others keep their places.
    void sort_children();

    std::string name_;
    RenderPtr background_;
    std::shared_ptr<quill::kestrel::StaticImage> info_image_;
    std::shared_ptr<SVStaticTextMarkup> info_text_;
    std::shared_ptr<RidgeControl> ridge_;
    std::vector<NetworkPtr> ways_;
    std::vector<std::shared_ptr<quill::kestrel::KestrelPropertyHolder>> way_holders_;
    std::shared_ptr<quill::kestrel_game::gui::DesignSubjectWaysControl> ways_editor_;
    std::shared_ptr<WantControl> want_control_;
    std::vector<std::shared_ptr<Decoration>> decorations_;
    std::list<std::shared_ptr<Bug>> bugs_;
    std::vector<std::string> bug_pool_;
    std::string bugs_folder_;
    int selection_counter_ = 0;
    quill::math::Point2<int> eat_position_{0, 0};
    float click_delay_ = 0;
    float click_timer_ = 0;
    float length_to_ridge_ = 250;
    std::string stars_path_;
    std::string click_effects_path_;
    int play_state_ = 0;
    std::vector<SpawnQueue> spawners_;
    std::shared_ptr<MiniGameProgressA3d> progress_;
    float flight_delay_ = 2;
    std::list<std::shared_ptr<ClickEffectA3d>> click_effects_;
    std::unique_ptr<AmbientAudioPlayer> ambient_;
    std::string holder_path_;
    std::string manager_id_;
    std::vector<std::string> temporary_networks_;
    // The control's own view of the settings node: its updaters end with it.
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

// The items of a ";" list, trimmed, empty ones left out.
std::vector<std::string> fly_cathcer_list_items(const std::string& text);

}  // namespace sun_vale

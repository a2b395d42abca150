// The screen on which a farm day is played. It hosts the controls the farm builds for it and the
// game's stat panel, runs the farm once per frame through its updater, turns Space and the loss of
// the window's focus into the pause screen, opens the in-game menu, shows the skill-up notices one
// after another, pushes the upgrade-plant screen when the game asks for it, and closes the day
// with the continue-day screen. On activation it makes sure the pests', boss pest's and helper's
// animations are loaded (behind a loading screen when needed) and starts the game playlist.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <list>
#include <memory>
#include <string>

#include "farm/screens/sv_basic_screen.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/controls/control.h"

namespace Brio {
class Font;
}  // namespace Brio

namespace quill::kestrel {
class PropertyControlHolder;
class PropertySpotHolder;
class TextSpot;
namespace a3d {
class Animation;
class AnimationRender;
}  // namespace a3d
}  // namespace quill::kestrel

namespace sun_vale {

class AmbientAudioPlayer;
class GuiHost;
class ScreenBackGroundControl;
class ContinueDayScreen;
class Farm;
class Game;
class GameMenuScreen;
class GuiHost;
class ItemStatControl;
class Skills;
class UpgradeVegetationScreen;

class GameScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "game_screen";
    static constexpr char kPlaylist[] = "data/music/game_list.txt";
    // The game counter of consecutive days ended with every ridge planted.
    static constexpr char kFullFarmCounter[] = "no_lose_vegetations_on_full_farm";

    // Sees every key press for the Space key; never keeps one from other receivers.
    class InputHandler : public quill::kestrel::Control {
    public:
        InputHandler(quill::kestrel::Control* parent, GuiHost* host);
        quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
        quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;

    private:
        GuiHost* host_;
    };

    // Runs the screen's frame step from the control tree's update pass.
    class Updater : public quill::kestrel::Control {
    public:
        explicit Updater(GameScreen& screen) : screen_(&screen) {}
        void on_update(float seconds) override;

    private:
        GameScreen* screen_;
    };

    // The notice of one raised skill. It applies the rise to the skills when made, fades in, holds
    // for "show_time" seconds while its progress animation runs from the old progress to the new,
    // and fades out ("show_accel" alpha a second).
    class SkillUpControl : public quill::kestrel::Control {
    public:
        static constexpr char kSkinPath[] = "root/game_screen/special_skill_up";

        SkillUpControl(Skills& skills, const std::string& name, float amount);
        ~SkillUpControl() override;
        void advance(float seconds);
        bool is_finished() const { return finished_; }
        const std::string& skill() const { return skill_; }
        float alpha() const { return alpha_; }
        float progress_before() const { return progress_before_; }
        float progress_after() const { return progress_after_; }
        float anim_time() const { return anim_time_; }
        float start_time() const { return start_time_; }
        float end_time() const { return end_time_; }
        const std::u16string& sentence() const;
        bool has_cached_image() const { return cached_ != nullptr; }
        void on_draw(Brio::Graphics& g) override;

    private:
        void on_animation_changed(const std::string& name);
        void drop_cache() { cached_.reset(); }

        std::string skill_;
        std::unique_ptr<ScreenBackGroundControl> background_;
        std::unique_ptr<quill::kestrel::TextSpot> text_;
        boost::shared_ptr<Brio::Font> font_;
        std::unique_ptr<Brio::MemoryImage> cached_;
        std::unique_ptr<quill::kestrel::a3d::AnimationRender> render_;
        boost::shared_ptr<quill::kestrel::a3d::Animation> animation_;
        float progress_before_ = 0.0f;
        float progress_after_ = 0.0f;
        float start_time_ = 0.0f;
        float end_time_ = 0.0f;
        float alpha_ = 0.0f;
        float hold_ = 2.0f;
        bool shown_ = false;
        bool finished_ = false;
        float show_accel_ = 1.25f;
        float anim_time_ = 0.0f;
        float show_time_ = 2.0f;
        std::unique_ptr<quill::kestrel::Control> progress_control_;
        // Last, so their bindings go before the members they write.
        std::unique_ptr<quill::kestrel::PropertySpotHolder> text_holder_;
        std::unique_ptr<quill::kestrel::PropertyControlHolder> holder_;
        std::unique_ptr<quill::kestrel::PropertyControlHolder> progress_holder_;
    };

    using SkillUpQueue = std::list<std::shared_ptr<SkillUpControl>>;

    // Made for the session's running game and its current farm; the farm builds its controls into
    // the root and the soundscape of the farm's location starts. A pause asked for before (the
    // application's request) is carried over to the frame after the first draw.
    explicit GameScreen(GuiHost* session);
    ~GameScreen() override;

    // The continue-day screen comes as soon as this screen is the top screen.
    void offer_continue_day() { continue_day_on_focus_ = true; }
    // A new in-game menu, modal, kept by this screen.
    void open_game_menu();
    // The pause screen when a pause is asked for, the screen is on top, no tutorial dialog runs
    // and no screen change waits; then a pause carried over from construction is asked for again.
    void check_pause();
    // Advances the first notice, attaches the next when it finished, and queues the skills raised
    // since the last call.
    void update_skill_up_queue(float seconds);
    // The updater's frame step.
    void update(float seconds);

    void on_activate() override;
    void on_focus_gained() override;
    void on_focus_lost() override;
    void on_escape() override { open_game_menu(); }
    void draw(Brio::Graphics& g) override;

    GuiHost* session() const { return session_; }
    Game* game() const { return game_; }
    Farm* farm() const { return farm_; }
    bool day_over() const { return day_over_; }
    bool pause_pending() const { return pause_pending_; }
    bool drawn() const { return drawn_; }
    ContinueDayScreen* continue_day_screen() const { return continue_day_screen_.get(); }
    UpgradeVegetationScreen* upgrade_screen() const { return upgrade_screen_.get(); }
    GameMenuScreen* game_menu_screen() const { return game_menu_screen_.get(); }
    const SkillUpQueue& skill_up_queue() const { return skill_up_queue_; }
    AmbientAudioPlayer& ambient_player() const { return *ambient_player_; }
    // The game's stat panel, or null without the game's views.
    ItemStatControl* stat_panel() const;

private:
    void end_day();
    void count_full_farm_day();
    void load_creatures();

    GuiHost* session_;
    GuiHost* host_;
    Game* game_;
    Farm* farm_;
    bool pause_pending_ = false;
    bool day_over_ = false;
    bool continue_day_on_focus_ = false;
    std::unique_ptr<ContinueDayScreen> continue_day_screen_;
    std::unique_ptr<UpgradeVegetationScreen> upgrade_screen_;
    SkillUpQueue skill_up_queue_;
    std::shared_ptr<InputHandler> input_handler_;
    std::unique_ptr<GameMenuScreen> game_menu_screen_;
    Updater updater_;
    bool drawn_ = false;
    std::unique_ptr<AmbientAudioPlayer> ambient_player_;
};

}  // namespace sun_vale

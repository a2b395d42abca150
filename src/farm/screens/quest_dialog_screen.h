// The modal screen on which a town's quest dialogs play, one after another, while it is the top
// screen: a "skip" cursor and, after five seconds of waiting for the player, a help line; a skip
// mode that runs a dialog holding a single-answer question to its last page and presses the
// answer; developer keys that restart a dialog. A page that pays a reward shows the game's levels,
// purse and day over it, so the player sees the reward reach them. It pops itself after the last
// dialog and reports finished once released, so the town drops it.
#pragma once

#include <boost/smart_ptr/enable_shared_from_this.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "farm/base/cursor_kinds.h"
#include "farm/dialogs/quest_dialog_host.h"
#include "farm/dialogs/sv_dialog_manager.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/config/config_value.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/event_receivers.h"

namespace Brio {
class Graphics;
class MemoryImage;
}  // namespace Brio

namespace sun_vale {

class Game;
class ItemStatSink;
class SVDialogSpotFactory;
class SVQuestResultsDialogSpot;
class SVStaticTextMarkup;

// "debug/@can_restart_dialog" (false): R restarts the dialog at its page, Ctrl+R from its start.
extern const quill::kestrel::ConfigValueReadOnly<bool> can_restart_dialog_value;

class QuestDialogScreen : public SVBasicScreen,
                          public QuestDialogHost,
                          public boost::enable_shared_from_this<QuestDialogScreen> {
public:
    static constexpr char kName[] = "dialog_quest_screen";
    static constexpr float kHelpSeconds = 5.0f;
    static constexpr int kRestartKey = 82;
    static constexpr int kSkipCursor = kCursorSkipDialogPage;

    // Takes Escape (which does nothing) and, with restarts on, R.
    class InputHolder : public quill::kestrel::Control {
    public:
        explicit InputHolder(QuestDialogScreen& screen) : screen_(&screen) {}
        quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
        // Never handled.
        quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;

    private:
        QuestDialogScreen* screen_;
    };

    // Without fade; the dialog starts at the first update on top.
    QuestDialogScreen(quill::kestrel::ScreenSystem& system, const std::string& dialog_path, Game& game,
                      const std::string& quest_path);
    ~QuestDialogScreen() override;

    void add_dialog(const std::string& dialog_path) { queue_.push_back(dialog_path); }
    void calculate(float seconds) override;
    void on_focus_gained() override;
    // Hides the dialog; a screen that has closed becomes finished and the town lets it go.
    void on_focus_lost() override;
    // Escape never closes a quest dialog.
    void on_escape() override {}
    void move_dialog_on() override;
    bool finished() const override { return finished_; }
    void request_next_page() override { next_page_requested_ = true; }
    void on_results_shown() override;
    const quill::kestrel_game::gui::DialogManager* played_dialogs() const override { return &manager_; }

    // R: the same dialog again, moved on to the page it was at; Ctrl+R: from its first page.
    void restart_dialog(bool from_start);
    // The running dialog's front page holds a 3D animation not meant to be drawn over the screen
    // beneath ("draw_under_anim" off): that screen hides.
    bool front_page_covers_below() const;
    // The front page shows a quest's results (the "Quest complete!" page).
    bool front_page_pays() const { return front_result_spot() != nullptr; }
    // That page's results, or null.
    const SVQuestResultsDialogSpot* front_result_spot() const;
    // The picture of the finished dialog, drawn at (0, 0) until the next dialog starts.
    void draw(Brio::Graphics& g) override;
    const Brio::MemoryImage* snapshot() const { return snapshot_.get(); }

    SVDialogManager& dialog_manager() { return manager_; }
    const SVDialogManager& dialog_manager() const { return manager_; }
    const std::string& dialog_path() const { return dialog_path_; }
    const std::string& quest_path() const { return quest_path_; }
    const std::list<std::string>& queue() const { return queue_; }
    bool waiting() const { return waiting_; }
    float help_countdown() const { return help_countdown_; }
    SVStaticTextMarkup& help_line() const { return *help_line_; }
    bool closed() const { return closed_; }

private:
    void on_dialog_started();
    // The dialog manager's finished call: the dialog control, still held, is drawn into a picture.
    void take_snapshot();
    void on_page_complete();
    void start_next_dialog();
    // The page after the front one decides, or none: waiting with the help countdown.
    void decide_waiting(const quill::kestrel_game::gui::DialogPage* page);
    void run_skip_mode();
    void run_to_end();
    std::string resource_group() const;
    // While this screen is on top with a paying page, the game's panel stands over it with its
    // figures only; after, it goes back where it was.
    void show_figures_over_page();
    void give_figures_back();

    Game* game_;
    std::int32_t page_complete_connection_ = -1;
    std::string dialog_path_;
    std::string quest_path_;
    SVDialogManager manager_;
    boost::shared_ptr<SVDialogSpotFactory> spot_factory_;
    std::shared_ptr<InputHolder> input_holder_;
    std::unique_ptr<SVStaticTextMarkup> help_line_;
    std::unique_ptr<Brio::MemoryImage> snapshot_;
    std::list<std::string> queue_;
    float step_seconds_ = 0.0f;
    float help_countdown_ = kHelpSeconds;
    bool started_ = false;
    bool next_page_requested_ = false;
    bool waiting_ = false;
    bool closed_ = false;
    bool finished_ = false;
    // The game's panel while it stands over a paying page, and the control it came from.
    boost::weak_ptr<ItemStatSink> figures_;
    std::optional<quill::kestrel::ControlGuard> figures_home_;
};

}  // namespace sun_vale

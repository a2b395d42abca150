// The modal screen on which one of a town's quest dialogs plays. The least the town asks: it
// shows the dialog through its own game dialog manager, moves it on when asked, pops itself when
// the dialog has ended and then reports finished, and tells the town when it loses the focus.
// The help line, skip mode, cursor and developer keys come with the screen's own work.
#pragma once

#include <boost/smart_ptr/enable_shared_from_this.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "farm/dialogs/quest_dialog_host.h"
#include "farm/dialogs/sv_dialog_manager.h"
#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class Game;
class SVDialogSpotFactory;

class QuestDialogScreen : public SVBasicScreen,
                          public QuestDialogHost,
                          public boost::enable_shared_from_this<QuestDialogScreen> {
public:
    // Without fade; the dialog of the current town's quest document starts at the first update.
    QuestDialogScreen(quill::kestrel::ScreenSystem& system, const std::string& dialog_path, Game& game,
                      const std::string& quest_path);
    ~QuestDialogScreen() override;

    // A requested page change first, then the dialog's step; the ended dialog pops the screen.
    void calculate(float seconds) override;
    // The current town lets go of its finished dialog screens.
    void on_focus_lost() override;
    void move_dialog_on() override;
    bool finished() const override { return finished_; }
    // The dialog moves on at the next update.
    void request_next_page() override { next_page_requested_ = true; }

    SVDialogManager& dialog_manager() { return manager_; }
    const std::string& dialog_path() const { return dialog_path_; }
    const std::string& quest_path() const { return quest_path_; }

private:
    void on_dialog_started();

    Game* game_;
    std::string dialog_path_;
    std::string quest_path_;
    SVDialogManager manager_;
    boost::shared_ptr<SVDialogSpotFactory> spot_factory_;
    bool started_ = false;
    bool next_page_requested_ = false;
    bool finished_ = false;
};

}  // namespace sun_vale

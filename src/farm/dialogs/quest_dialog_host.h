// What the spots of a quest dialog ask of the screen that shows it.
#pragma once

namespace quill::kestrel_game::gui {
class DialogManager;
}

namespace sun_vale {

// The quest dialog screen implements it; the dialog folder cannot include the screens.
class QuestDialogHost {
public:
    virtual ~QuestDialogHost() = default;
    // Leaves the dialog's current page at once: when a dialog runs, its control's next_page,
    // then the manager's update with 0 seconds. The page, its spots and their controls may be
    // gone when it returns.
    virtual void move_dialog_on() = 0;
    // The dialog moves on at the screen's next update (safe from inside a spot's own update).
    virtual void request_next_page() {}
    // A result page shows what the quest gave: the purse and the level box show it from now.
    virtual void on_results_shown() {}
    // True once the dialog has ended; the town then lets the screen go.
    virtual bool finished() const = 0;
    // The manager of the dialogs the screen plays, for those who show the game's state; null
    // when there is none.
    virtual const quill::kestrel_game::gui::DialogManager* played_dialogs() const { return nullptr; }
};

}  // namespace sun_vale

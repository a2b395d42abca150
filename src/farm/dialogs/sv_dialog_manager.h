// The farm's dialog manager: controls of the farm whose page actions reach the running game, a
// finished callback, and the page texts kept in step with design-mode page edits.
#pragma once

#include <string>

#include "game_base/dialogs/dialog_manager.h"

namespace sun_vale {

class Game;

class SVDialogManager : public quill::kestrel_game::gui::DialogManager {
public:
    using Base = quill::kestrel_game::gui::DialogManager;

    // Design mode is the configuration value "debug/@design_mode". `game` may be null (no page
    // action then reaches a game).
    SVDialogManager(const Callback& on_dialog_started, const quill::kestrel_game::logic::ActionListReader& read_actions,
                    const quill::kestrel_game::gui::DialogPage::SoundPlayer& play_sound, const Callback& on_finished,
                    Game* game);
    SVDialogManager(const Callback& on_dialog_started, const quill::kestrel_game::logic::ActionListReader& read_actions,
                    const quill::kestrel_game::gui::DialogPage::SoundPlayer& play_sound, const Callback& on_finished,
                    Game* game, bool design_mode);
    ~SVDialogManager() override;

    // A farm control whose pages hand their actions to a fresh dispatcher of the game; the
    // dispatcher given is only kept (and saved) with the queued dialog.
    boost::shared_ptr<quill::kestrel_game::gui::DialogControl> create_control(
        const boost::shared_ptr<quill::kestrel_game::gui::DialogSpotFactory>& spot_factory,
        const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources,
        const boost::shared_ptr<quill::kestrel_game::gui::DialogPageActionDispatcher>& action_dispatcher,
        const std::string& dialog_path, const std::string& manager_id,
        const quill::kestrel_game::logic::ActionListReader& read_actions,
        const quill::kestrel_game::gui::DialogPage::SoundPlayer& play_sound, bool design_mode, int start_page) override;
    // Version 0 of the farm's part.
    void on_write_state(quill::io::OStream& out) const override;
    void on_read_state(quill::io::IStream& in) override;
    // The page texts (the skin's "<dialog>/page_<n>/@text") move with their pages: the new page
    // gets the text "text"; after a deletion the last page's text goes.
    void on_page_inserted(const std::string& dialog_path, std::string manager_id, int page_index) override;
    void on_page_deleted(const std::string& dialog_path, std::string manager_id, int page_index) override;
    void on_dialog_finished() override;

    Game* game() const { return game_; }

private:
    Callback on_finished_;
    Game* game_;
};

}  // namespace sun_vale

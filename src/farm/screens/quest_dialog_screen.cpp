// The quest dialog screen.
#include "farm/screens/quest_dialog_screen.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/dialogs/sv_dialog_page_action_dispatcher.h"
#include "farm/dialogs/sv_dialog_resources.h"
#include "farm/dialogs/sv_dialog_spot_factory.h"
#include "farm/rules/game.h"
#include "farm/towns/town.h"
#include "game_base/dialogs/dialog_control.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/screens/engine_screen_system.h"

namespace sun_vale {

namespace {

// The document of the current town's quests, where its dialogs lie.
std::string quest_dialog_document(Game& game) {
    const boost::shared_ptr<Town> town = game.current_town();
    if (town && town->quest_manager()) return town->quest_manager()->property_manager_id();
    return "quests_" + game.current_location();
}

}  // namespace

QuestDialogScreen::QuestDialogScreen(quill::kestrel::ScreenSystem& system, const std::string& dialog_path, Game& game,
                                     const std::string& quest_path)
    : SVBasicScreen(system, "root/dialog_quest_screen", "dialog_quest_screen"),
      game_(&game),
      dialog_path_(dialog_path),
      quest_path_(quest_path),
      manager_([this] { on_dialog_started(); }, &Game::describe_actions,
               quill::kestrel_game::gui::DialogPage::SoundPlayer(), SVDialogManager::Callback(), &game) {
    set_without_fade(true);
    spot_factory_ = boost::make_shared<SVDialogSpotFactory>(&Game::describe_actions, &game, this, quest_path);
    manager_.set_spot_factory(spot_factory_);
    auto resources = boost::make_shared<SVDialogResources>();
    resources->set_game(&game);
    manager_.push_dialog(resources, boost::make_shared<SVDialogPageActionDispatcher>(&game), dialog_path,
                         quest_dialog_document(game));
}

QuestDialogScreen::~QuestDialogScreen() { manager_.clear(); }

void QuestDialogScreen::on_dialog_started() {
    started_ = true;
    if (manager_.dialog_control()) control().add_child(manager_.dialog_control().get());
}

void QuestDialogScreen::move_dialog_on() {
    if (!manager_.dialog_control()) return;
    manager_.dialog_control()->next_page();
    manager_.update(0.0f);
}

void QuestDialogScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    if (finished_) return;
    if (next_page_requested_) {
        next_page_requested_ = false;
        move_dialog_on();
    }
    manager_.update(seconds);
    if (started_ && !manager_.dialog_control() && manager_.queue().empty()) {
        finished_ = true;
        screen_system().pop_screen();
    }
}

void QuestDialogScreen::on_focus_lost() {
    SVBasicScreen::on_focus_lost();
    // Kept alive while the town lets its finished screens go.
    const boost::shared_ptr<QuestDialogScreen> self = weak_from_this().lock();
    if (const boost::shared_ptr<Town> town = game_->find_town(game_->current_location()))
        town->remove_finished_dialog_screens();
}

}  // namespace sun_vale

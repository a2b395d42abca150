// The in-game menu.
#include "farm/screens/front_end/game_menu_screen.h"

#include "farm/hud/gui_host.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/rules/game.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/front_end/how_to_play_screen.h"
#include "farm/screens/front_end/load_game_screen.h"
#include "farm/screens/front_end/options_screen.h"
#include "farm/screens/front_end/save_game_screen.h"
#include "farm/screens/front_end/trophy_room_screen.h"
#include "farm/screens/quest_screen.h"
#include "framework/graphics/image.h"
#include "game_base/logic/base_game_session.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/screens/screen_control.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

// Builds the in-game menu from a table that ties each button to its node, label and handler, and
// routes clicks to those handlers. Apart from back and exit, the handlers put another modal screen
// over the menu; the menu owns some of these through its members and hands the others to the
// screen system. When focus comes back, on_focus_gained releases finished screens and, after a
// successful save, closes the menu too. Exit raises a flag on the session and pops the menu, with
// extra saving work over a mini-game.
struct GameMenuButton {
    const char* node;
    const char* label_key;
    void (GameMenuScreen::*handler)();
};

// In the order of GameMenuScreen::ButtonIndex, which is the order they are built in.
const GameMenuButton kGameMenuButtons[] = {
    {"/back", "root/button/game_menu_back/@label", &GameMenuScreen::on_back},
    {"/options", "root/button/game_menu_options/@label", &GameMenuScreen::on_options},
    {"/exit", "root/button/game_menu_exit/@label", &GameMenuScreen::on_exit},
    {"/save", "root/button/game_menu_save/@label", &GameMenuScreen::on_save},
    {"/load", "root/button/game_menu_load/@label", &GameMenuScreen::on_load},
    {"/quest", "root/button/game_menu_quest/@label", &GameMenuScreen::on_quest},
    {"/how_to_play", "root/button/how_to_play/@label", &GameMenuScreen::on_how_to_play},
    {"/trophy_room", "root/button/trophy_room/@label", &GameMenuScreen::on_trophy_room},
};

std::string menu_path(const char* tail) { return std::string(GameMenuScreen::kPath) + tail; }

}  // namespace

GameMenuScreen::GameMenuScreen(GuiHost& session) : GameMenuScreen(session, nullptr) {}

GameMenuScreen::GameMenuScreen(GuiHost& session, const void* mini_game)
    : SVBasicScreen(*session.screen_system(), kPath, kName),
      session_(&session),
      mini_game_(mini_game),
      background_(&control(), kPath),
      title_image_(&control(), menu_path("/back_title"), quill::kestrel::kLangPropertyManagerId) {
    GuiHost& host = session;
    control().set_dimensions(host.app_size());
    title_picture_ = common_image("data/game/window_title");
    title_image_.set_image(title_picture_.get());
    title_ = std::make_shared<StaticTextSpotPropFarm>(&title_image_, menu_path("/title_text"),
                                                      "root/game_menu/title_text/@caption");
    // The table, the button array and ButtonIndex share one index, so a new entry must take the
    // same place in the table and the enum.
    for (int i = 0; i < button_count; ++i)
        buttons_[i] = std::make_shared<SVStringButton>(&background_, menu_path(kGameMenuButtons[i].node),
                                                       quill::kestrel::kCommonPropertyManagerId,
                                                       std::string(kGameMenuButtons[i].label_key));
    for (int i = 0; i < button_count; ++i) {
        const auto handler = kGameMenuButtons[i].handler;
        buttons_[i]->set_click_handler([this, handler] { (this->*handler)(); });
    }
    // The menu's picture lies behind its controls and gives the window its size; as a modal
    // screen it is then centred.
    menu_picture_ = common_image("data/game/game_menu");
    if (auto* root = dynamic_cast<quill::kestrel::ScreenControl*>(&control())) {
        root->set_background_image(menu_picture_.get());
        if (menu_picture_) root->set_dimensions({menu_picture_->GetWidth(), menu_picture_->GetHeight()});
    }
}

GameMenuScreen::~GameMenuScreen() {
    options_.reset();
    save_.reset();
    load_.reset();
    quest_.reset();
}

void GameMenuScreen::on_escape() { on_back(); }

void GameMenuScreen::on_back() { close(true); }

// The screen system gets a plain pointer, so options_ must keep the screen alive while it is
// shown; on_focus_gained releases it afterwards. The save and load handlers follow the same
// pattern.
void GameMenuScreen::on_options() {
    options_ = std::make_unique<OptionsScreen>(*session_);
    screen_system().push_modal_screen(options_.get());
}

void GameMenuScreen::on_exit() {
    GuiHost& session = *session_;
    // Order matters: the save runs while the mini-game's game is still attached, and only then is
    // the game detached and the session told that saving is done.
    if (mini_game_) {
        session.save();
        session.base_session().detach_game();
        session.set_already_saved(true);
    }
    session.set_end_game_pending(true);
    screen_system().pop_screen();
}

void GameMenuScreen::on_save() {
    save_ = std::make_unique<SaveGameScreen>(*session_);
    screen_system().push_modal_screen(save_.get());
}

void GameMenuScreen::on_load() {
    const Game* game = session_->game();
    // Without a game both names go in as empty strings.
    load_ = std::make_unique<LoadGameScreen>(*session_, game ? game->mode_name() : std::string(),
                                             game ? game->championship_name() : std::string());
    screen_system().push_modal_screen(load_.get());
}

// Unlike the options, save and load screens, this one is not released when focus returns; it stays
// until the next click replaces it or the menu is destroyed.
void GameMenuScreen::on_quest() {
    quest_ = std::make_unique<QuestScreen>(session_, session_->game());
    screen_system().push_modal_screen(quest_.get());
}

void GameMenuScreen::on_how_to_play() {
    // Ownership moves to the screen system, so the menu keeps no member for this screen and has
    // nothing to release later.
    screen_system().push_owned_modal_screen(std::make_unique<HowToPlayScreen>(*session_));
}

void GameMenuScreen::on_trophy_room() {
    screen_system().push_owned_modal_screen(std::make_unique<TrophyRoomScreen>(*session_));
}

void GameMenuScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    options_.reset();
    load_.reset();
    // Also the way out on the first showing, when no screen has been opened yet. A save screen
    // closed without saving is only released, and the menu stays open.
    if (!save_) return;
    if (save_->saved()) {
        // The menu must outlive this pop, as session_ and save_ are still used after it.
        screen_system().pop_screen();
        session_->show_saved_message();
    }
    save_.reset();
}

}  // namespace sun_vale

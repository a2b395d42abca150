// The main menu.
#include "farm/screens/front_end/main_menu_screen.h"

#include <memory>
#include <string>
#include <vector>

#include "farm/base/difficulty_table.h"
#include "farm/base/game_config_values.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/hud/animation_render_control.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/sv_string_button.h"
#include "farm/rules/user.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/front_end/champings_screen.h"
#include "farm/screens/front_end/credits_screen.h"
#include "farm/screens/front_end/high_scores_screen.h"
#include "farm/screens/front_end/how_to_play_screen.h"
#include "farm/screens/front_end/loading_screen.h"
#include "farm/screens/front_end/options_screen.h"
#include "farm/screens/front_end/select_user_screen.h"
#include "farm/screens/front_end/trophy_room_screen.h"
#include "farm/screens/survey_screen.h"
#include "framework/graphics/memory_image.h"
#include "game_base/logic/base_game_session.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/app/version_markers.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/sound/music_player.h"
#include "platform/os/memory.h"

namespace sun_vale {

namespace {

// Runs the main menu, from which games are started or loaded and the other front-end windows are
// opened. The constructor makes only the animated background; buttons and logotype are made when
// focus is first gained. Each gain of focus also refreshes captions, checks that a user is
// present, ends a game left pending and starts the music. While the menu is on top, calculate
// counts down to a memory clean-up, starts loads that other screens left in the session, and
// advances the animation. The session carries this state between screens, so its pending values
// are cleared before they are acted on.
constexpr char kMenuPath[] = "root/main_menu";
// Used for the animation, the logotype picture, the group requested on losing focus and the groups
// spared by the clean-up, so a change here affects all four.
constexpr char kMenuResources[] = "main_menu";
constexpr char kTrophyRoomGroup[] = "trophy_room";
// The groups the menu and its windows draw from, kept when the others are left.
constexpr char kMenuInterfaceGroup[] = "common_interface";
constexpr char kMenuCommonGroup[] = "common";
constexpr char kMenuButtonSound[] = "data/sounds/main_menu/button_%state%";
// How long after the menu comes back the freed memory is given back.
constexpr float kFreeMemoryDelay = 1.0f;
// Room left free at each end of the player's plate.
constexpr int kPlayerPlateMargin = 6;

// One row per button. The node is appended directly to kMenuPath and so begins with a slash:
// "/exit" gives "root/main_menu/exit". The caption key is tested by its first character, so a row
// without one needs "" and not a null pointer.
struct MenuButtonEntry {
    const char* node;
    const char* caption_key;  // empty: the caption is set by the menu
    void (MainMenuScreen::*handler)();
};

// In the order of MainMenuScreen::ButtonIndex.
constexpr MenuButtonEntry kMenuButtons[] = {
    {"/adventure", "root/button/game_adventure/@label", &MainMenuScreen::on_adventure},
    {"/champing", "root/button/game_champing/@label", &MainMenuScreen::on_championship},
    {"/options", "root/button/options/@label", &MainMenuScreen::on_options},
    {"/exit", "root/button/menu_exit/@label", &MainMenuScreen::on_exit},
    {"/highscores", "root/button/menu_highscores/@label", &MainMenuScreen::on_high_scores},
    {"/how_to_play", "root/button/how_to_play/@label", &MainMenuScreen::on_how_to_play},
    {"/trophy_room", "root/button/menu_trophy_room/@label", &MainMenuScreen::on_trophy_room},
    {"/version", "", &MainMenuScreen::on_credits},
    {"/logoff", "", &MainMenuScreen::on_change_user},
};

// Widens byte by byte without decoding, so it suits ASCII text only.
std::u16string menu_ascii_text(const std::string& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

// Keeps a plain pointer to the session, which must outlive the menu. The buttons are not made
// here, so button() gives null until the first on_focus_gained.
MainMenuScreen::MainMenuScreen(GuiHost& session)
    : SVBasicScreen(*session.screen_system(), kMenuPath, kName), session_(&session) {
    // The menu's own step advances it, so that it stands still while covered.
    animation_ = std::make_shared<AnimationRenderControl>(&control(), std::string(kMenuPath) + "/a3d_control",
                                                          kAnimation, kMenuResources, false, kLangPropertyManagerId);
    // The sky and the meadow stand still under the moving sun and cloud: drawn once, then copied.
    animation_->set_keep_still_front(true);
    control().set_dimensions(session.app_size());
}

// Drops the child screens by hand while the menu's controls and base class are still whole,
// instead of leaving them to member destruction.
MainMenuScreen::~MainMenuScreen() {
    select_user_.reset();
    options_.reset();
    championship_.reset();
}

std::u16string MainMenuScreen::version_text(bool full_version, const std::string& version, const std::string& build,
                                            const std::string& revision) {
    std::string text = version;
    if (full_version) {
        text += "(" + build + ")";
        if (!revision.empty()) text += " Revision:" + revision;
    }
    return menu_ascii_text(text);
}

// Called on every gain of focus. Controls that exist are kept and only missing ones are made,
// while handlers, flag and sound are simply set again.
void MainMenuScreen::create_controls() {
    for (int i = 0; i < button_count; ++i) {
        if (buttons_[i]) continue;
        const MenuButtonEntry& entry = kMenuButtons[i];
        const std::string path = std::string(kMenuPath) + entry.node;
        // The version and change_user rows have an empty key and start with an empty caption;
        // on_focus_gained and show_player fill them in.
        buttons_[i] = *entry.caption_key ? std::make_shared<SVStringButton>(&control(), path, kLangPropertyManagerId,
                                                                            std::string(entry.caption_key))
                                         : std::make_shared<SVStringButton>(&control(), path, kLangPropertyManagerId,
                                                                            std::u16string());
    }
    if (!logotype_) {
        logotype_ = std::make_shared<quill::kestrel::StaticImage>(&control(), std::string(kMenuPath) + "/logotype",
                                                                  kLangPropertyManagerId);
    }
    for (int i = 0; i < button_count; ++i) {
        SVStringButton& button = *buttons_[i];
        const auto handler = kMenuButtons[i].handler;
        // The member pointer is captured by value because the lambda outlives this loop pass.
        button.set_click_handler([this, handler] { (this->*handler)(); });
        button.set_flag(true);
        button.set_sound(kMenuButtonSound);
    }
}

// Controls come first, since everything below sets captions or visibility on them. The rest also
// runs on each return to the menu, so every step has to stand being repeated.
void MainMenuScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    create_controls();
    buttons_[version]->set_caption(version_text(full_version_enabled(), quill::kestrel::version(),
                                                quill::kestrel::build_number(), quill::kestrel::revision()));
    if (SVResourceManager::has_instance()) {
        // The handle is kept in a member because the control is given only the raw pointer taken
        // from it.
        logotype_image_ = SVResourceManager::instance().get_image(kMenuResources, "data/main_menu/title");
        logotype_->set_image(logotype_image_.get());
    }
    select_user_.reset();
    options_.reset();
    // Back on the menu, the career's pictures, animations and sounds are left once its screens
    // are gone (what the menu still holds stays), and the memory they took is given back.
    free_memory_in_ = kFreeMemoryDelay;
    GuiHost& session = *session_;
    if (session.has_user()) {
        // No name prompt comes: what was typed over the logos goes.
        screen_system().take_type_ahead();
        show_player(session.user()->name());
        buttons_[change_user]->set_visible(true);
        if (session.end_game_pending()) {
            session.end_game();
            session.set_end_game_pending(false);
        }
        session.set_already_saved(false);
    } else {
        // select_user_ keeps ownership and the screen system gets a raw pointer, so the prompt
        // must not be reset while it is still shown. Typed-ahead text is left alone on this branch
        // for the prompt to pick up.
        select_user_ = std::make_unique<SelectUserScreen>(session, true);
        screen_system().push_modal_screen(select_user_.get());
        buttons_[change_user]->set_visible(false);
    }
    quill::kestrel::MusicPlayer& music = *session.music_player();
    // The playlist comparison keeps music that is already playing from starting over each time
    // focus returns. Music also waits while another screen is on top or a screen change is
    // pending.
    if (is_top_screen(*this) && screen_system().no_pending_changes() && music.playlist_name() != kMenuPlaylist) {
        music.load_playlist(kMenuPlaylist);
        music.set_order_mode(1);
        music.play();
    }
    // A game chosen on the load screen goes behind its loading screen in this change, so the
    // menu is not drawn first.
    if (session.has_user()) start_pending_load();
}

// Sets the animation back to time 0, so the scene starts from its beginning when the menu is next
// shown. The render may not exist yet, hence the test.
void MainMenuScreen::on_focus_lost() {
    SVBasicScreen::on_focus_lost();
    if (const auto& render = animation_->render()) render->set_time(0);
    if (SVResourceManager::has_instance())
        SVResourceManager::instance().load_group(kMenuResources, SVResourceManager::kPriorityLeaving);
}

void MainMenuScreen::calculate(float seconds) {
    // Returning before the base step also halts the clean-up countdown, the pending loads and the
    // animation while the menu is covered.
    if (!is_top_screen(*this)) return;
    SVBasicScreen::calculate(seconds);
    // Fires once per gain of focus. From 1.0 with steps of 0.4 the value goes 0.6, 0.2, -0.2; the
    // third step cleans up, and the negative value then keeps this block shut.
    if (free_memory_in_ >= 0.0f) {
        free_memory_in_ -= seconds;
        if (free_memory_in_ < 0.0f) {
            if (SVResourceManager::has_instance()) {
                SVResourceManager& resources = SVResourceManager::instance();
                // Order matters: resources and groups are let go first, then caches and kept
                // pixels, and free memory is returned last, when the earlier steps have released
                // what they can.
                resources.release_creature_animations();
                resources.leave_groups_except(
                    {kMenuResources, kTrophyRoomGroup, kMenuInterfaceGroup, kMenuCommonGroup});
            }
            session_->base_session().release_unused_resources();
            for (quill::kestrel::Skin* each : {quill::kestrel::skin(), quill::kestrel::secondary_skin()})
                if (each) each->prune_caches();
            Brio::ReleaseKeptPixels();
            platform::os::return_free_memory();
        }
    }
    // Comes after the clean-up, so a game that starts loading in this step does not have its
    // groups left by it.
    start_pending_load();
    if (const auto& render = animation_->render()) render->update(seconds);
}

// Called from both on_focus_gained and calculate, so a slot stored at either moment is picked up.
// A slot of -1 means that nothing waits.
void MainMenuScreen::start_pending_load() {
    GuiHost& session = *session_;
    if (session.pending_adventure_slot() != -1) {
        const std::int32_t slot = session.pending_adventure_slot();
        // Cleared before the load: the menu may get focus or a step again, and a slot still set
        // would start the same load twice.
        session.set_pending_adventure_slot(-1);
        session.load_adventure(slot);
    }
    // A championship load without its name waits until the name comes.
    if (session.pending_championship_slot() != -1 && !session.pending_championship().empty()) {
        const std::int32_t slot = session.pending_championship_slot();
        // A copy, because the session's own name is emptied before the load uses it.
        const std::string championship = session.pending_championship();
        session.set_pending_championship_slot(-1);
        session.set_pending_championship(std::string());
        session.load_championship(slot, championship);
    }
}

// Releases the trophy room's group before the game begins; on_trophy_room checks for the group
// each time and goes through a loading screen if it is absent.
void MainMenuScreen::on_adventure() {
    if (SVResourceManager::has_instance()) SVResourceManager::instance().release_group(kTrophyRoomGroup);
    session_->new_or_continue(kAdventureMode);
}

// The menu owns this window and the screen system only borrows it. Assigning a new one destroys
// the one from an earlier click.
void MainMenuScreen::on_championship() {
    championship_ = std::make_unique<ChampingsScreen>(*session_);
    screen_system().push_modal_screen(championship_.get());
}

// Owned in the same way as the championship window, but dropped as soon as the menu gains focus
// again.
void MainMenuScreen::on_options() {
    options_ = std::make_unique<OptionsScreen>(*session_);
    screen_system().push_modal_screen(options_.get());
}

// In survey mode the survey is pushed above and the menu stays beneath it; otherwise the menu
// removes itself.
void MainMenuScreen::on_exit() {
    if (survey_mode_enabled()) {
        screen_system().push_owned_screen(
            std::make_unique<SurveyScreen>(*session_->screen_system(), session_->music_player()));
        return;
    }
    pop_self(*this);
}

void MainMenuScreen::on_high_scores() {
    // Difficulties 0 and 1 each give a table name, the mode and the difficulty name joined by "_".
    const std::string casual = std::string(kAdventureMode) + "_" + difficulty_name(0);
    const std::string hardcore = std::string(kAdventureMode) + "_" + difficulty_name(1);
    screen_system().push_owned_modal_screen(
        std::make_unique<HighScoresScreen>(*session_, std::vector<std::string>{casual, hardcore}, 0));
}

void MainMenuScreen::on_how_to_play() {
    screen_system().push_owned_modal_screen(std::make_unique<HowToPlayScreen>(*session_));
}

// Opens the room directly when its group is loaded, or when there is no resource manager to ask.
// Otherwise a loading screen calls open_trophy_room at its end; that callback captures this, so
// the menu must stay alive beneath it.
void MainMenuScreen::on_trophy_room() {
    if (!SVResourceManager::has_instance() || SVResourceManager::instance().is_group_loaded(kTrophyRoomGroup)) {
        open_trophy_room();
        return;
    }
    screen_system().push_owned_screen(
        std::make_unique<LoadingScreen>(screen_system(), kTrophyRoomGroup, true, [this] { open_trophy_room(); }));
}

void MainMenuScreen::open_trophy_room() {
    screen_system().push_owned_screen(std::make_unique<TrophyRoomScreen>(*session_));
}

void MainMenuScreen::on_credits() { show_credits(*session_); }

// Tries the whole name first, then cuts one character at a time and measures the real caption
// after each cut, so the text around the name counts towards the width. At least one character
// stays.
void MainMenuScreen::show_player(const std::u16string& name) {
    SVStringButton& plate = *buttons_[change_user];
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    // Without a skin the bare name is shown.
    auto caption = [skin](const std::u16string& shown) {
        return skin ? skin->string_value_or("root/main_change_user/@text", {{u"%name%", shown}}) : shown;
    };
    // A plate 100 wide leaves 88. A width of 0 gives -12, and the loop below is then skipped.
    const int room = plate.dimensions().width - 2 * kPlayerPlateMargin;
    std::u16string shown = name;
    plate.set_caption(caption(shown));
    // A plate without a size yet (none laid out) keeps the whole name.
    while (room > 0 && shown.size() > 1 &&
           plate.caption()->dimensions(quill::kestrel::BasicButton::normal).width > room) {
        // Only the caption gets the dots; shown stays the bare cut name, so the next pass removes
        // a letter and not a dot.
        shown.pop_back();
        plate.set_caption(caption(shown + u"..."));
    }
}

// Saves while the user is still set, since the next line leaves the session without one.
void MainMenuScreen::on_change_user() {
    GuiHost& session = *session_;
    session.save();
    session.set_user(boost::shared_ptr<User>());
    select_user_ = std::make_unique<SelectUserScreen>(session, false);
    screen_system().push_modal_screen(select_user_.get());
}

}  // namespace sun_vale

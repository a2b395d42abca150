// The game screen.
#include "farm/screens/game_screen.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <map>
#include <set>

#include "farm/base/sv_resource_manager.h"
#include "farm/dialogs/sv_dialog_manager.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/dialogs/tutorial_tracker.h"
#include "farm/field/farm.h"
#include "farm/field/obstacle.h"
#include "farm/field/ridge.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/item_stat_control.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/pests/boss_bug.h"
#include "farm/pests/bug.h"
#include "farm/pests/helper.h"
#include "farm/pests/skills.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "farm/screens/ambient_audio_player.h"
#include "farm/screens/continue_day_screen.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/front_end/game_menu_screen.h"
#include "farm/screens/front_end/location_screen_loading_screen.h"
#include "farm/screens/front_end/pause_screen.h"
#include "farm/screens/upgrade_vegetation_screen.h"
#include "farm/shop/change_capacity_obj.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/dialogs/dialog_control.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/designer/kestrel_visual_holders_manager.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/text_spot.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/music_player.h"
#include "kestrel/text/placeholders.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Plays a farm day one frame at a time, driven by a child control whose on_update calls
// GameScreen::update. A frame goes through fixed stages: pause check, menu request, farm step,
// upgrade screen, skill notices, end of day, tutorial steps. A stage that opens a screen usually
// ends the frame. The continue-day and menu pointers double as state: while either is set, update
// does nothing beyond the pause check, and on_focus_gained clears them to let play go on. The farm
// and game are plain pointers owned elsewhere, so the destructor checks them against the session
// before touching the farm.
constexpr int kGameScreenSpaceKey = 32;

// The field's rectangle holders edit on the game screen while it is on top.
void game_screen_holders(bool on) {
    ObstacleRectanglePropertyHolder::set_game_screen_shown(on);
    RidgeRectangleHolder::set_game_screen_shown(on);
    ChangeCapacityRectanglePropertyHolder::set_game_screen_flag(on);
}

}  // namespace

GameScreen::InputHandler::InputHandler(quill::kestrel::Control* parent, GuiHost* host)
    : Control(parent, "", quill::kestrel::kLangPropertyManagerId), host_(host) {}

// Votes for every key press, not just Space; on_event does the narrowing. Other event types fail
// the cast and get no vote.
quill::kestrel::VotingResult GameScreen::InputHandler::consumes_event(const quill::kestrel::events::Event& event) {
    return dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event) != nullptr;
}

// Acts on a press only if no other receiver has handled it, and returns false so the key stays
// available to others. It just raises the host's flag; check_pause opens the screen on a later
// frame, when the conditions allow it.
quill::kestrel::HandlingResult GameScreen::InputHandler::on_event(const quill::kestrel::events::Event& event) {
    const auto* key = dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event);
    if (!event.handler() && key && key->key_code() == kGameScreenSpaceKey) host_->set_pause_requested(true);
    return false;
}

void GameScreen::Updater::on_update(float seconds) { screen_->update(seconds); }

namespace {

// The sentence of a rise: the plant's or the pest's own, else the characteristic's.
std::u16string skill_up_sentence(const std::string& name) {
    // Without a skin there is nowhere to read the texts from, so the sentence is empty. Otherwise
    // the prefix picks both the name table and the pattern: "attack_specific_ant" leaves "ant"
    // after its 16-character prefix, looks up "root/bug_names/@ant" and puts the result in place
    // of %bug%. A name with neither prefix is looked up whole.
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    if (!skin) return std::u16string();
    static const std::string kPlant = "new_product_specific_";
    static const std::string kPest = "attack_specific_";
    quill::kestrel::PlaceholderMap substitutions;
    std::string pattern;
    if (name.compare(0, kPlant.size(), kPlant) == 0) {
        substitutions[u"%vegetation_name%"] = skin->string_value("root/item_names/@" + name.substr(kPlant.size()));
        pattern = "root/skill_up/@new_product_specific_text";
    } else if (name.compare(0, kPest.size(), kPest) == 0) {
        substitutions[u"%bug%"] = skin->string_value("root/bug_names/@" + name.substr(kPest.size()));
        pattern = "root/skill_up/@attack_specific_text";
    } else {
        substitutions[u"%skill_characteristic_name%"] = skin->string_value("root/skill_characteristic_names/@" + name);
        pattern = "root/skill_up/@text";
    }
    std::u16string text = skin->string_value(pattern);
    quill::kestrel::replace_placeholders(text, substitutions);
    return text;
}

// Maps an alpha of 0 to 1 onto 0 to 255, rounding to nearest: 0.5 gives 127.5 + 0.5, so 128. The
// value is not clamped here; advance keeps alpha within the range.
int round_alpha(float alpha) { return static_cast<int>(alpha * 255.0f + 0.5f); }

}  // namespace

// Builds the sheet's parts, applies the rise, then binds the skin properties. The rise must come
// before the "animation" binding, because on_animation_changed turns progress_before_ and
// progress_after_ into the start and end times. Making a second notice for the same rise would
// raise the skill twice.
GameScreen::SkillUpControl::SkillUpControl(Skills& skills, const std::string& name, float amount)
    : Control(kSkinPath, quill::kestrel::kLangPropertyManagerId), skill_(name) {
    background_ = std::make_unique<ScreenBackGroundControl>(this, kSkinPath);
    text_ = std::make_unique<quill::kestrel::TextSpot>();
    holder_ = std::make_unique<quill::kestrel::PropertyControlHolder>(this, kSkinPath,
                                                                      quill::kestrel::kLangPropertyManagerId);
    const std::string text_path = std::string(kSkinPath) + "/text";
    text_holder_ = std::make_unique<quill::kestrel::PropertySpotHolder>(text_.get(), this, text_path, false,
                                                                        quill::kestrel::kLangPropertyManagerId);
    progress_control_ = std::make_unique<quill::kestrel::Control>(this, std::string(kSkinPath) + "/a3d_progress",
                                                                  quill::kestrel::kCommonPropertyManagerId);
    // Hidden so that the normal pass over child controls does not draw it at full strength;
    // on_draw shows it just while painting the cached image.
    background_->set_visible(false);

    // The rise is applied here, once.
    progress_before_ = skills.k_progress(name);
    skills.add_k(name, amount);
    progress_after_ = skills.k_progress(name);

    // The text's position, font and colour are baked into the cached image, so a change to one of
    // them must discard the image for on_draw to paint a new one.
    auto drop = [this](const auto&) { drop_cache(); };
    text_holder_->get_point("position", text_->position(),
                            quill::properties::make_property_value_updater<std::string>(drop));
    text_holder_->get_string(
        "font", "default", quill::properties::make_property_value_updater<std::string>([this](const std::string& font) {
            if (SVResourceManager::has_instance()) {
                if (auto loaded = SVResourceManager::instance().get_font(font)) {
                    // The member keeps a share in the font, since the text spot is handed a plain
                    // pointer.
                    font_ = loaded;
                    text_->set_font(font_.get());
                }
            }
            drop_cache();
        }));
    text_holder_->get_color(
        "color", Brio::Color(255, 255, 255, 255),
        quill::properties::make_property_value_updater<std::string>([this](const std::string& text) {
            text_->set_color(quill::kestrel::KestrelPropertyHolder::parse_color(text));
            drop_cache();
        }));
    // The time left to hold starts from the value read here. A later change of the property
    // updates show_time_ alone and leaves the running countdown as it is.
    hold_ = show_time_ = holder_->get_float(
        "show_time", 2.0f, quill::properties::make_property_value_updater<float>([this](float t) { show_time_ = t; }));
    show_accel_ = holder_->get_float("show_accel", 1.25f, quill::properties::make_value_updater(&show_accel_));
    holder_->get_float("blink_time", 0.1f);
    progress_holder_ = std::make_unique<quill::kestrel::PropertyControlHolder>(
        progress_control_.get(), std::string(kSkinPath) + "/a3d_progress", quill::kestrel::kCommonPropertyManagerId);
    progress_holder_->get_string("animation", "",
                                 quill::properties::make_property_value_updater<std::string>(
                                     [this](const std::string& animation) { on_animation_changed(animation); }));
    progress_holder_->get_point("position", progress_control_->position(),
                                quill::properties::make_property_value_updater<std::string>(drop));

    text_->set_text(skill_up_sentence(name));
    text_->set_align(1);
    text_->set_rect_alignment_hor(1);
    text_->set_rect_alignment_ver(1);
}

GameScreen::SkillUpControl::~SkillUpControl() {
    // The holders' callbacks capture this object and write to its members, so the bindings are
    // dropped before anything they use is destroyed.
    progress_holder_.reset();
    holder_.reset();
    text_holder_.reset();
}

const std::u16string& GameScreen::SkillUpControl::sentence() const { return text_->text(); }

void GameScreen::SkillUpControl::on_animation_changed(const std::string& name) {
    drop_cache();
    animation_ = SVResourceManager::has_instance() && !name.empty()
                     ? SVResourceManager::instance().get_animation("common", name)
                     : AnimationHandle();
    if (!animation_) return;
    render_ = std::make_unique<quill::kestrel::a3d::AnimationRender>();
    render_->set_animation(animation_);
    // The control takes the size of the animation's box at time 0, each side rounded to the
    // nearest pixel: a width of 40.7 becomes 41.
    const auto box = animation_->dimensions(0.0f);
    progress_control_->set_dimensions(
        {static_cast<int>(box.right - box.left + 0.5f), static_cast<int>(box.bottom - box.top + 0.5f)});
    const float play_time = render_->play_time();
    // Progress is used as a fraction of the play time. With a 4-second animation, a rise from 0.25
    // to 0.75 plays from second 1 to second 3.
    start_time_ = play_time * progress_before_;
    end_time_ = play_time * progress_after_;
    anim_time_ = start_time_;
    if (progress_holder_ && progress_holder_->node())
        if (quill::properties::Property* property = progress_holder_->node()->own_property("dimensions"))
            property->set_flag(true);
}

// Steps the notice through fade-in, hold and fade-out. At the defaults of 1.25 alpha a second and
// 2 seconds of hold, that is about 0.8 + 2 + 0.8 seconds, stretched a little by whole frames.
void GameScreen::SkillUpControl::advance(float seconds) {
    // A fade speed of 0 or less, or no time to hold, would never end the sheet and so stall the
    // queue behind it: such a sheet goes at once.
    if (show_accel_ <= 0.0f) {
        alpha_ = 0.0f;
        finished_ = true;
        return;
    }
    // Once shown_ is set, this branch stays closed. Without that test, the first step of the
    // fade-out would take alpha below 1 and the next frame would raise it again.
    if (alpha_ < 1.0f && !shown_) {
        alpha_ += show_accel_ * seconds;
        if (alpha_ >= 1.0f) {
            alpha_ = 1.0f;
            shown_ = true;
        }
    }
    // The exact comparison works because the fade-in assigns 1.0f itself on arrival. During the
    // fade-in the animation rests at its start, during the fade-out at its end.
    if (alpha_ != 1.0f) {
        anim_time_ = shown_ ? end_time_ : start_time_;
    } else {
        // Share of the hold already spent: with show_time_ 2 and hold_ 0.5 it is 0.75, so a run
        // from second 1 to 3 stands at 2.5. A show time of zero or less skips the division and
        // goes straight to the end.
        const float done = show_time_ > 0.0f ? 1.0f - hold_ / show_time_ : 1.0f;
        anim_time_ = start_time_ + done * (end_time_ - start_time_);
    }
    if (shown_ && hold_ > 0.0f) {
        hold_ -= seconds;
        if (hold_ < 0.0f) hold_ = 0.0f;
    }
    // Fading out waits for the sheet to have shown, also when there is nothing to hold.
    if (hold_ > 0.0f || !shown_) return;
    hold_ = 0.0f;
    alpha_ -= show_accel_ * seconds;
    // The notice finishes only when alpha drops below zero. Landing exactly on zero leaves it
    // invisible for one more frame before the queue removes it.
    if (alpha_ < 0.0f) {
        alpha_ = 0.0f;
        finished_ = true;
    }
}

void GameScreen::SkillUpControl::on_draw(Brio::Graphics& g) {
    const Dimensions size = dimensions();
    // Background and text are painted once into an image, so the fade can tint them as one sheet.
    // An empty size paints nothing, and the attempt is repeated on the next draw.
    if (!cached_ && size.width > 0 && size.height > 0) {
        cached_ = std::make_unique<Brio::MemoryImage>();
        cached_->Create(size.width, size.height);
        Brio::Graphics into(cached_.get());
        background_->set_visible(true);
        background_->draw_at(into, 0, 0);
        background_->set_visible(false);
        text_->draw(into);
    }
    if (cached_ && alpha_ > 0.0f) {
        if (alpha_ >= 1.0f) {
            g.DrawImage(cached_.get(), 0, 0);
        } else {
            // White with a reduced alpha fades the image without changing its hues. The former
            // colour and colourize setting are put back so that later drawing on the same graphics
            // is not tinted.
            const Brio::Color before = g.GetColor();
            const bool colourize = g.GetColorizeImages();
            g.SetColor(Brio::Color(255, 255, 255, round_alpha(alpha_)));
            g.SetColorizeImages(true);
            g.DrawImage(cached_.get(), 0, 0);
            g.SetColorizeImages(colourize);
            g.SetColor(before);
        }
    }
    // The progress animation stays out of the cached image because its time changes during the
    // hold. It is drawn over the sheet with the same alpha, so both fade together.
    if (render_) {
        render_->set_color(255, 255, 255, round_alpha(alpha_));
        const Point at = progress_control_->position();
        render_->set_position(static_cast<float>(at.x), static_cast<float>(at.y));
        render_->set_time(anim_time_);
        render_->render(g);
    }
}

// game_ is declared before farm_, so it is already set when farm_ is read from it. Without a game
// or a current farm the screen still comes up, and update skips the farm work.
GameScreen::GameScreen(GuiHost* session)
    : SVBasicScreen(*session->screen_system(), "root/game_screen", kName),
      session_(session),
      host_(session),
      game_(session->game()),
      farm_(game_ ? game_->current_farm().get() : nullptr),
      updater_(*this) {
    input_handler_ = std::make_shared<InputHandler>(&control(), host_);
    control().add_child(&updater_);
    const std::string location = farm_ ? farm_->location() : std::string();
    ambient_player_ = std::make_unique<AmbientAudioPlayer>("root/locations/" + location + "/farm/ambient",
                                                           "ambients_farm_" + location);
    control().set_dimensions(host_->app_size());
    // The request is moved into pause_pending_ and cleared on the host, so the screen is not
    // paused before it has been drawn once.
    pause_pending_ = host_->pause_requested();
    host_->set_pause_requested(false);
    if (farm_) farm_->create_controls(&control());
    ambient_player_->start();
}

GameScreen::~GameScreen() {
    // The field control goes with the screen; the farm lives on with the game. A game replaced
    // meanwhile (a loaded save) took this farm with it.
    if (game_ && session_->game() == game_ && farm_) farm_->destroy_field_control();
    ambient_player_.reset();
    // The updater is a plain member whose address the control tree holds as a child, so it leaves
    // the tree before its own destruction.
    updater_.detach_from_parent();
    skill_up_queue_.clear();
    input_handler_.reset();
}

ItemStatControl* GameScreen::stat_panel() const {
    return game_ ? dynamic_cast<ItemStatControl*>(game_->item_stat_control().get()) : nullptr;
}

void GameScreen::open_game_menu() {
    // The screen system gets a plain pointer, so this member must keep the menu alive while it is
    // on the stack. Being set, it also stops the farm in update until focus returns.
    game_menu_screen_ = std::make_unique<GameMenuScreen>(*session_);
    screen_system().push_modal_screen(game_menu_screen_.get());
}

void GameScreen::check_pause() {
    // If a dialog or a pending screen change blocks the pause, the host's flag stays raised and
    // the next frame tries again.
    if (host_->pause_requested() && is_top_screen(*this)) {
        const boost::shared_ptr<SVDialogManager> tutorial =
            game_ ? game_->tutorial_manager().find_dialog_manager() : boost::shared_ptr<SVDialogManager>();
        const bool dialog_runs = tutorial && tutorial->dialog_control();
        if (!dialog_runs && screen_system().no_pending_changes())
            screen_system().push_owned_modal_screen(std::make_unique<PauseScreen>(host_));
    }
    // Done after the test above, so a carried-over pause opens its screen on the following frame's
    // check at the earliest.
    if (pause_pending_) {
        host_->set_pause_requested(true);
        pause_pending_ = false;
    }
}

// Only the front notice is a child of the screen and gets time; the others wait unattached. The
// rise itself does not wait: each notice applies it when made, so with three skills raised
// together all three count at once while their sheets appear one by one, in the map's name order.
void GameScreen::update_skill_up_queue(float seconds) {
    if (!skill_up_queue_.empty()) {
        skill_up_queue_.front()->advance(seconds);
        if (skill_up_queue_.front()->is_finished()) {
            skill_up_queue_.pop_front();
            if (!skill_up_queue_.empty()) control().add_child(skill_up_queue_.front().get());
        }
    }
    const boost::shared_ptr<User> user = game_ ? game_->user() : boost::shared_ptr<User>();
    if (!user) return;
    std::map<std::string, float> raised;
    if (!user->skill_events().take_skill_ups(raised)) return;
    for (const auto& [name, amount] : raised) {
        auto notice = std::make_shared<SkillUpControl>(user->skills(), name, amount);
        // Tested before the push: an empty queue means this notice becomes the front and must be
        // attached now. Later ones are attached when the one ahead is removed.
        if (skill_up_queue_.empty()) control().add_child(notice.get());
        skill_up_queue_.push_back(std::move(notice));
    }
}

void GameScreen::update(float seconds) {
    if (!is_top_screen(*this)) return;
    if (drawn_) check_pause();
    if (continue_day_screen_ || game_menu_screen_ || quill::kestrel::visual_holders_editing()) return;
    // Checked a second time because check_pause may just have put the pause screen on top.
    if (!is_top_screen(*this) || !game_ || !farm_) return;
    ambient_player_->update(seconds);
    if (farm_->menu_requested()) {
        farm_->clear_menu_request();
        open_game_menu();
        return;
    }
    // The farm moves first, so the upgrade request, raised skills and elapsed time tested below
    // include this frame's changes.
    farm_->update(seconds);
    if (game_->has_upgrade_vegetation()) {
        upgrade_screen_ = std::make_unique<UpgradeVegetationScreen>(host_, game_);
        screen_system().push_modal_screen(upgrade_screen_.get());
        return;
    }
    update_skill_up_queue(seconds);
    if (!day_over_ && farm_->is_time_up()) {
        end_day();
        return;
    }
    if (!day_over_ && screen_system().no_pending_changes())
        game_->tutorial_tracker().show_farm_steps(session_->game_host(), *farm_);
}

void GameScreen::end_day() {
    // Notices still waiting are dropped without loss, as their rises were applied when they were
    // made.
    skill_up_queue_.clear();
    game_->events().day_ended();
    game_->refresh_inventories();
    // Keeps update from ending the same day again; on_focus_gained clears it for the next one.
    day_over_ = true;
    continue_day_screen_ = std::make_unique<ContinueDayScreen>(session_);
    screen_system().push_modal_screen(continue_day_screen_.get());
    farm_->prepare_day();
    count_full_farm_day();
}

void GameScreen::count_full_farm_day() {
    const boost::shared_ptr<User> user = game_->user();
    // While some ridge is not yet installed, the day does not count and the counter keeps its
    // value. With all installed, one ridge without a plant sets it to 0, while a full farm takes a
    // stored 3 to 4.
    if (!user || !farm_->not_installed_ridges().empty()) return;
    quill::kestrel_game::logic::Action& counters = user->statistics();
    for (const Farm::RidgePtr& ridge : farm_->ridges()) {
        if (!ridge->vegetation()) {
            counters.set_int(kFullFarmCounter, 0);
            return;
        }
    }
    std::int32_t days = 0;
    if (counters.get_int(kFullFarmCounter, days)) ++days;
    counters.set_int(kFullFarmCounter, days);
}

// Gathers the names of the farm's pests, plus the helper and the boss if their animations are
// missing, and loads them behind a loading screen. It returns early when the location is current
// and nothing is missing.
void GameScreen::load_creatures() {
    std::set<std::string> names = farm_->bug_arriver().all_bug_names();
    bool needed = false;
    for (const std::string& name : names) {
        if (!name.empty() && !Bug::animations_cached(name)) needed = true;
    }
    const boost::shared_ptr<Helper>& helper = game_->helper();
    if (helper && !Bug::animations_cached("helper")) {
        names.insert("helper");
        needed = true;
    }
    const boost::shared_ptr<BossBug> boss = farm_->boss_bug();
    if (boss && !boss_bug_animations_loaded(boss->name())) {
        names.insert(boss->name());
        needed = true;
    }
    SVResourceManager& resources = SVResourceManager::instance();
    const std::string& location = farm_->location();
    if (resources.current_location() == location && !needed) return;
    // Must be built before set_current_location below, since it is told whether the location was
    // already the current one.
    screen_system().push_owned_screen(std::make_unique<LocationScreenLoadingScreen>(
        screen_system(), location, names, resources.current_location() == location, std::string()));
    resources.set_current_location(location);
    if (!needed) return;
    // Once anything is missing, the whole set goes through loading, including pests already
    // cached. The helper and the boss use their own loaders; other names go through a temporary
    // Bug.
    for (const std::string& name : names) {
        if (name.empty()) continue;
        if (name == "helper" && helper) {
            helper->load_animations();
        } else if (boss && boss->name() == name) {
            boss->load_animations();
        } else {
            // A pest of the kind that only loads its animations.
            Bug probe(farm_);
            probe.set_type(name);
            probe.load_animations();
        }
    }
}

void GameScreen::on_activate() {
    SVBasicScreen::on_activate();
    if (game_ && farm_) {
        load_creatures();
        game_->set_location_changed(false);
    }
    quill::kestrel::MusicPlayer& music = *host_->music_player();
    // Coming back to this screen with the game playlist already loaded lets the music run on
    // instead of starting over.
    if (music.playlist_name() != kPlaylist) {
        music.load_playlist(kPlaylist);
        music.set_order_mode(1);
        music.play();
    }
}

void GameScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    if (ItemStatControl* panel = stat_panel()) {
        control().add_child(panel);
        panel->set_mode(ItemStatControl::kFieldMode);
    }
    game_screen_holders(true);
    // With an adventure slot pending, the old continue-day and menu pointers are left set, so
    // update keeps the farm still.
    if (session_->pending_adventure_slot() != -1) return;
    continue_day_screen_.reset();
    game_menu_screen_.reset();
    day_over_ = false;
    if (continue_day_on_focus_) {
        // Cleared before the push, so the offer is good for one focus gain and the next one
        // returns to normal play.
        continue_day_on_focus_ = false;
        continue_day_screen_ = std::make_unique<ContinueDayScreen>(session_);
        screen_system().push_modal_screen(continue_day_screen_.get());
        return;
    }
    if (session_->end_game_pending()) pop_self(*this);
}

void GameScreen::on_focus_lost() {
    SVBasicScreen::on_focus_lost();
    game_screen_holders(false);
}

// Paints nothing itself. It records that a first draw has happened, which update requires before
// it looks at pause requests.
void GameScreen::draw(Brio::Graphics& /*g*/) { drawn_ = true; }

}  // namespace sun_vale

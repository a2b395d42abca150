// The global map.
#include "farm/screens/travel/global_map_screen.h"

#include <boost/algorithm/string/replace.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <algorithm>
#include <sstream>

#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/interface_utils.h"
#include "farm/field/farm_types.h"
#include "farm/hud/farm_tooltip.h"
#include "farm/hud/global_shop_button.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/screens/ambient_audio_player.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/front_end/game_menu_screen.h"
#include "farm/screens/game_screen.h"
#include "farm/screens/global_map_action_button.h"
#include "farm/screens/screen_script_global.h"
#include "farm/screens/travel/global_shop_screen.h"
#include "farm/screens/travel/town_screen.h"
#include "farm/screens/trophy_screen.h"
#include "farm/towns/town.h"
#include "framework/graphics/image.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/buttons/image_buttons.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/music_player.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Builds the map's town buttons, action buttons and shop balloon from properties, then steers the
// player between the map and the screens above it. A town click puts the location into the game
// and pushes a town screen, which calls back into the map to open or release the farm. The map
// owns those screens and hands the screen system raw pointers, so replacing one destroys the old
// one. When focus returns, the stack is rebuilt from the game's location flags, not from what was
// shown before. Renders are dropped when focus is lost and made again on demand.
constexpr char kTownPath[] = "root/global_map/town_";
constexpr char kImageFolder[] = "data/game/global_map/";
constexpr char kButtonSound[] = "data/sounds/global_map/button_%state%";
constexpr const char* kImageValues[] = {"normal_image", "active_image", "selected_image", "disabled_image"};

// Returns null when there is no resource manager or the animation cannot be had, so every user of
// a render checks it first. An empty slot is tried again by load_renders() on the next
// calculate().
std::unique_ptr<quill::kestrel::a3d::AnimationRender> make_render(const char* file) {
    if (!SVResourceManager::has_instance()) return nullptr;
    const AnimationHandle animation =
        SVResourceManager::instance().get_animation(GlobalMapScreen::kResourceGroup, file);
    if (!animation) return nullptr;
    auto render = std::make_unique<quill::kestrel::a3d::AnimationRender>();
    render->set_animation(animation);
    return render;
}

// Integer halves round down for odd sizes: a control at x 100 with width 51 has its centre at 100
// + 25 = 125.
quill::math::Point2<int> center_of(const quill::kestrel::Control& control) {
    const auto position = control.absolute_position();
    const auto size = control.dimensions();
    return {position.x + size.width / 2, position.y + size.height / 2};
}

}  // namespace

GlobalMapScreen::LocData::~LocData() {
    // The holder writes into the button: it goes first.
    holder.reset();
    button.reset();
}

// The order matters at the end: make_balloon() draws its number from towns_count(), so the towns
// have to be added first. The game may be null here, which is why the focus and draw code test
// game_.
GlobalMapScreen::GlobalMapScreen(GuiHost& session)
    : SVBasicScreen(*session.screen_system(), "", kName), session_(&session), game_(session.game()) {
    action_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(kActionButtonsPath, kResourceGroup);
    ambient_player_ =
        std::make_unique<AmbientAudioPlayer>("root/locations/ambients_global_map/ambient", "ambients_global_map");
    ScreenScriptGlobal<GlobalMapScreen>::publish(*this);
    for (const std::string& location : utils::location_names()) add_town(location);
    map_render_ = make_render(kMapAnimation);
    control().set_dimensions(session.app_size());
    ambient_player_->start();
    // The updater rebuilds the buttons whenever the property's value is reported to it. The check
    // after the read builds them from the returned value unless the updater has already filled the
    // map, so they are not made twice.
    const std::string buttons = action_holder_->get_string(
        "buttons", "", quill::properties::make_property_value_updater<std::string>([this](const std::string& value) {
            rebuild_action_buttons(value);
        }));
    if (action_buttons_.empty()) rebuild_action_buttons(buttons);
    make_balloon();
}

GlobalMapScreen::~GlobalMapScreen() {
    // Scripts lose their access before any member goes, so none can reach a half-destroyed map.
    ScreenScriptGlobal<GlobalMapScreen>::withdraw(*this);
    global_shop_.reset();
    balloons_.clear();
    entrance_.reset();
    game_menu_.reset();
    town_screen_.reset();
    game_screen_.reset();
    // The buttons go before the holder whose updater can create them again. The towns have to be
    // cleared in this body too: images_ is declared after towns_ and would otherwise be destroyed
    // first, while the buttons still hold raw image pointers.
    action_buttons_.clear();
    action_holder_.reset();
    towns_.clear();
}

// Makes the button, then the holder that writes into it, then reads the four state images through
// the holder. The town joins towns_ last, so its index there follows the order of
// utils::location_names().
void GlobalMapScreen::add_town(const std::string& location) {
    auto town = std::make_shared<LocData>();
    town->location = location;
    town->button = std::make_shared<quill::kestrel::ImagePushButton>(&control(), "");
    town->button->set_sound(kButtonSound);
    town->button->set_click_handler([this, location] { on_town_clicked(location); });
    town->button->set_tooltip(
        make_farm_tooltip("root/tooltip", "text_spot_town_" + location, "root/global_map/@" + location));
    town->holder = std::make_unique<quill::kestrel::PropertyControlHolder>(
        town->button.get(), kTownPath + location, std::string(quill::kestrel::kCommonPropertyManagerId));
    // The updaters keep this raw pointer. It stays valid when towns_ grows, since only the shared
    // pointers move, and the holder that keeps the updaters dies with the LocData itself.
    // Capturing the shared pointer instead would make the town own itself through its holder.
    LocData* raw = town.get();
    // The state is both the index into kImageValues and the ImageState value, so the two lists
    // must keep the same order: state 2 reads "selected_image" and sets kSelected.
    for (int state = kNormal; state < kStates; ++state) {
        const std::string name = town->holder->get_string(
            kImageValues[state], "",
            quill::properties::make_property_value_updater<std::string>([this, raw, state](const std::string& value) {
                set_town_image(*raw, static_cast<ImageState>(state), value);
            }));
        set_town_image(*town, static_cast<ImageState>(state), name);
    }
    towns_.push_back(std::move(town));
}

// Serves both the first read and later property changes. An empty name, or no resource manager,
// leaves the image null and clears the picture of that state.
void GlobalMapScreen::set_town_image(LocData& town, ImageState state, const std::string& name) {
    boost::shared_ptr<Brio::Image> image;
    if (!name.empty() && SVResourceManager::has_instance())
        image = SVResourceManager::instance().get_image(kResourceGroup, kImageFolder + name);
    // The button receives a bare pointer, so this cache is what keeps the image alive. Entries for
    // earlier names stay until the map is destroyed.
    images_[state][name] = image;
    switch (state) {
    case kNormal: town.button->set_normal_image(image.get()); break;
    case kActive: town.button->set_active_image(image.get()); break;
    case kSelected: town.button->set_selected_image(image.get()); break;
    default: town.button->set_disabled_image(image.get()); break;
    }
    // The last image loaded decides the size. With a normal image of 120x80 and a disabled one of
    // 100x70, add_town() ends with 100x70, because the disabled state is read last. A null image
    // leaves the size as it was.
    if (image) town.holder->set_dimensions({image->GetWidth(), image->GetHeight()});
}

// Takes names separated by semicolons and replaces the whole set. "a; b;;c" gives a, b and c:
// spaces are trimmed and empty parts skipped. A repeated name keeps the last button made for it.
void GlobalMapScreen::rebuild_action_buttons(const std::string& value) {
    action_buttons_.clear();
    std::istringstream list(value);
    std::string name;
    while (std::getline(list, name, ';')) {
        boost::algorithm::trim(name);
        if (name.empty()) continue;
        auto button = std::make_shared<GlobalMapActionButton>(game_, &control(),
                                                              std::string(kActionButtonsPath) + "/" + name, false);
        button->set_visible(button->is_available());
        const std::string tooltip_path = std::string(kActionButtonsPath) + "/tooltips/" + name;
        auto tooltip = make_farm_tooltip(tooltip_path, name, tooltip_path + "/@label");
        std::u16string label = quill::kestrel::skin_text(tooltip_path + "/@label");
        // Puts each location's money text into the label: for a location "x", "%money_x%" becomes
        // the skin text at "root/x/money/@text". The key is widened character by character, which
        // is correct for plain ASCII location names.
        for (const std::string& location : utils::location_names()) {
            const std::string key = "%money_" + location + "%";
            boost::algorithm::replace_all(label, std::u16string(key.begin(), key.end()),
                                          quill::kestrel::skin_text("root/" + location + "/money/@text"));
        }
        tooltip->set_text(label);
        button->set_tooltip(tooltip);
        button->set_flag(true);
        action_buttons_[name] = std::move(button);
    }
}

bool GlobalMapScreen::on_top() const { return screen_system().top_screen() == this; }

// Works from the most urgent case down, and each early return keeps the later steps from acting on
// a map that is about to be covered or removed. The refresh and the music at the end are reached
// just when no town, farm or shop has to be restored.
void GlobalMapScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    // The entrance is made anew at each show, and the balloon, which make_balloon() leaves without
    // a parent, is attached here. Without the mark neither step happens.
    if (game_ && game_->has_mark(kGlobalShopMark)) {
        entrance_.reset();
        entrance_ = std::make_shared<SVUniversalSpotButton>(&control(), kEntrancePath,
                                                            quill::kestrel::kCommonPropertyManagerId, true);
        entrance_->set_click_handler([this] { open_global_shop(); });
        if (!balloons_.empty()) control().add_child(balloons_.back().get());
    }
    for (const auto& [name, button] : action_buttons_) button->set_visible(button->is_available());
    // Enters the town in the game's state alone; the flag check further down then opens its
    // screen. The name is cleared so that the next show does not enter the town again.
    if (game_ && !game_->auto_start_location().empty()) {
        game_->set_location(game_->auto_start_location());
        game_->enter_town();
        game_->money_change_effect().set_previous(game_->money());
        game_->set_auto_start_location("");
    }
    // -1 means that no slot is waiting, so slot 0 counts as a pending load. Returning here leaves
    // the child screens and the location flags untouched.
    if (session_->pending_adventure_slot() != -1 || session_->pending_championship_slot() != -1) return;
    town_screen_.reset();
    game_screen_.reset();
    game_menu_.reset();
    global_shop_.reset();
    if (session_->end_game_pending()) {
        pop_self(*this);
        return;
    }
    if (!game_) return;
    if (game_->new_location_opened()) game_->clear_new_location_opened();
    const LocationState& where = game_->location();
    // The flags can be set together. With in_town and in_farm both set, the town screen is pushed
    // first and the game screen over it, so leaving the farm uncovers the town.
    if (where.in_town) {
        open_town_screen();
        if (!game_->pending_mini_game().empty()) {
            // A game loaded inside a mini-game goes on there in the same change as the town, so
            // no frame of the town shows first; the town's music plays on, as it would have.
            game_->start_mini_game_now();
            quill::kestrel::MusicPlayer& music = *session_->music_player();
            music.load_playlist(kPlaylist);
            music.set_order_mode(1);
            music.play();
        }
    }
    if (where.in_farm) {
        if (town_screen_) {
            town_screen_->skip_next_refresh();
            town_screen_->set_day_finished(true);
        }
        // Resuming the farm neither enters it nor calls next_day(), unlike go_to_farm(): the game
        // is already there, and another call would move it on a day.
        game_screen_ = std::make_unique<GameScreen>(session_);
        screen_system().push_screen(game_screen_.get());
        return;
    }
    if (where.in_shop) {
        if (town_screen_) {
            town_screen_->skip_next_refresh();
            town_screen_->reopen_farm_shop();
        }
        return;
    }
    // An open town screen covers the map, and another screen may be on top as well; in both cases
    // the map has nothing to refresh yet.
    if (town_screen_ || !on_top()) return;
    refresh_towns();
    // The money display is one control shared between screens, so the map takes it back each time
    // it is shown.
    if (quill::kestrel::Control* money = game_->global_money_holder()) control().add_child(money);
    if (!active_marker_) active_marker_ = make_render(kActiveAnimation);
    if (!active_quest_marker_) active_quest_marker_ = make_render(kActiveQuestAnimation);
    for (const auto& entry : towns_)
        if (const boost::shared_ptr<Town> town = game_->find_town(entry->location))
            if (town->quest_manager()) town->quest_manager()->update();
    // With a change of screens still pending the map may not stay in view, so its playlist is not
    // started.
    if (on_top() && screen_system().no_pending_changes()) {
        quill::kestrel::MusicPlayer& music = *session_->music_player();
        music.load_playlist(kPlaylist);
        music.set_order_mode(1);
        music.play();
    }
}

void GlobalMapScreen::refresh_towns() {
    // Each button goes with its own location: numbering the sorted names would pair
    // "location_10" with the second button.
    for (const auto& entry : towns_) {
        const boost::shared_ptr<Town> town = game_->town(entry->location);
        const bool enabled = game_->is_town_enabled(entry->location);
        if (town) {
            // The old quest holders are cleared before the update refills them. A disabled town's
            // manager is still updated, but its holders are emptied again, so no quests are
            // offered there.
            town->clear_quest_holders();
            if (town->quest_manager()) town->quest_manager()->update();
            if (!enabled) town->clear_quest_holders();
        }
        entry->button->set_enabled(enabled);
    }
}

void GlobalMapScreen::make_balloon() {
    // The lower bound of 1 for the maximum keeps the range valid with no towns. With three towns
    // the number is 1, 2 or 3.
    const int number = quill::kestrel::random_int(1, std::max(1, towns_count()));
    auto balloon = std::make_shared<GlobalShopButton>(kBalloonPath + std::to_string(number));
    balloon->set_click_handler([this] { open_global_shop(); });
    balloons_.clear();
    balloons_.push_back(std::move(balloon));
}

void GlobalMapScreen::open_global_shop() {
    global_shop_.reset();
    global_shop_ = std::make_unique<GlobalShopScreen>(*session_);
    screen_system().push_modal_screen(global_shop_.get());
}

// The location has to be set before enter_town() and before the money is read. Taking the current
// money as the previous value keeps the change of town from looking like a gain or loss. The
// balloon made here appears when the map is next shown.
void GlobalMapScreen::on_town_clicked(const std::string& location) {
    make_balloon();
    game_->set_location(location);
    game_->enter_town();
    game_->money_change_effect().set_previous(game_->money());
    open_town_screen();
}

// Both callbacks capture this map, which is sound because the map owns the town screen and
// destroys it in its own destructor.
void GlobalMapScreen::open_town_screen() {
    town_screen_.reset();
    town_screen_ = std::make_unique<TownScreen>(
        *session_, [this] { go_to_farm(); }, [this] { release_farm_screen(); });
    screen_system().push_screen(town_screen_.get());
}

// Runs as a callback from the town screen, so town_screen_ must not be reset here; it stays
// beneath the farm.
void GlobalMapScreen::go_to_farm() {
    // The day was prepared when the game screen ended the last one (a new farm's first day is
    // the loader's): preparing it again would lengthen each day by two steps.
    game_->enter_farm();
    game_screen_.reset();
    game_screen_ = std::make_unique<GameScreen>(session_);
    screen_system().push_screen(game_screen_.get());
    game_->next_day();
}

void GlobalMapScreen::release_farm_screen() { game_screen_.reset(); }

void GlobalMapScreen::on_escape() {
    game_menu_.reset();
    game_menu_ = std::make_unique<GameMenuScreen>(*session_);
    screen_system().push_modal_screen(game_menu_.get());
}

// Fills empty slots alone, so a running animation is not restarted by the call made at every step.
void GlobalMapScreen::load_renders() {
    if (!map_render_) map_render_ = make_render(kMapAnimation);
    if (!active_marker_) active_marker_ = make_render(kActiveAnimation);
    if (!active_quest_marker_) active_quest_marker_ = make_render(kActiveQuestAnimation);
}

void GlobalMapScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    step_ = seconds;
    load_renders();
    if (on_top()) ambient_player_->update(step_);
    if (map_render_ && map_render_->has_animation()) map_render_->update(step_);
    if (active_quest_marker_) active_quest_marker_->update(step_);
    if (active_marker_) active_marker_->update(step_);
    show_ready_trophy_screen(*this, *session_);
}

// One render of each kind serves all towns: it is moved to a button's centre and drawn at once,
// before the next town moves it. A town with quests falls back to the ordinary marker when the
// quest marker could not be loaded.
void GlobalMapScreen::draw(Brio::Graphics& g) {
    if (map_render_) map_render_->render(g);
    if (!game_) return;
    for (const auto& entry : towns_) {
        if (!game_->is_town_enabled(entry->location)) continue;
        const boost::shared_ptr<Town> town = game_->find_town(entry->location);
        const bool has_quests = town && !town->quest_holders().empty();
        quill::kestrel::a3d::AnimationRender* marker =
            has_quests && active_quest_marker_ ? active_quest_marker_.get() : active_marker_.get();
        if (!marker) continue;
        const auto center = center_of(*entry->button);
        marker->set_position(static_cast<float>(center.x), static_cast<float>(center.y));
        marker->render(g);
    }
}

void GlobalMapScreen::on_focus_lost() {
    SVBasicScreen::on_focus_lost();
    map_render_.reset();
    active_marker_.reset();
    active_quest_marker_.reset();
}

quill::math::Point2<int> GlobalMapScreen::global_shop_button_center() const {
    const GlobalShopButton* last = balloon();
    return last ? center_of(*last) : quill::math::Point2<int>(0, 0);
}

// The index follows towns_, not the number in a location's name. With three towns, 0 to 2 are
// valid and 3 gives (0, 0).
quill::math::Point2<int> GlobalMapScreen::town_center_position(int index) const {
    if (index < 0 || index >= towns_count()) return {0, 0};
    return center_of(*towns_[static_cast<std::size_t>(index)]->button);
}

}  // namespace sun_vale

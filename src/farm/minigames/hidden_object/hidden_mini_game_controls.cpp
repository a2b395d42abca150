// The hidden-object mini-game's hint, interface, contour and task controls.
#include "farm/minigames/hidden_object/hidden_mini_game_controls.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <vector>

#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/interface/inventory_show_controller.h"
#include "adventure/objects/close_up.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/item_by_contour_scene_object.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/fader_control_visibility_change_effect.h"
#include "farm/hud/blink_control.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/sv_progress_a3d_button_spot.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/minigames/hidden_object/hidden_mini_game_game.h"
#include "farm/minigames/hidden_object/hidden_mini_game_objects.h"
#include "farm/minigames/hidden_object/hidden_mini_game_scene.h"
#include "farm/rules/user.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/config/config_value.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/panels/mac_os_like_panel.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

namespace wt = quill::wander_trail;
using quill::kestrel::kCommonPropertyManagerId;
using quill::kestrel::kLangPropertyManagerId;
using quill::kestrel_game::logic::Action;

// Read in on_update on each pass; while it is true the skip gauge is forced to full, whatever the
// scene's timer says.
const quill::kestrel::ConfigValueReadOnly<bool> fast_skip_value("debug/@mini_game_fast_skip", false);

constexpr char kHintButtonPath[] = "root/gui/interface/hint/button/sv_hint_button";
constexpr char kSkipButtonPath[] = "root/gui/interface/hint/button/sv_skip_button";
constexpr char kContourPanelPath[] = "root/gui/necessary_objects_by_contour/mac_os_like_panel";
constexpr char kTasksPath[] = "root/gui/tasks";
constexpr float kInventoryButtonFadeTime = 0.2f;

// The gauges' animations come with the mini-game's own resource group.
class MiniGameCommonA3dLoader : public BaseA3dLoader {
public:
    boost::shared_ptr<quill::kestrel::a3d::Animation> load_animation(const std::string& name) override {
        return SVResourceManager::instance().get_animation("hidden_object_minigame_common", name);
    }
};

Action mini_game_action(const std::string& name, const std::string& key, const std::string& value) {
    Action action(name);
    action.set_param(key, value);
    return action;
}

// Returns null for a null game, so the updaters in HiddenMiniGameTasksControl can call it without
// a check, but they must test the result before asking for an image or a font.
boost::shared_ptr<quill::kestrel_game::GameResources> mini_game_resources(
    const quill::kestrel_game::logic::BaseGame* game) {
    return game ? game->resources() : nullptr;
}

}  // namespace

// ---- hint and skip

HiddenMiniGameHintGameObjectControl::HiddenMiniGameHintGameObjectControl(HiddenMiniGameHintGameObject* hint)
    : MosaicHunt3HintGameObjectControl(hint), hint_(hint) {
    hint_button_ = std::make_unique<SVUniversalSpotButton>(this, kHintButtonPath, kCommonPropertyManagerId);
    skip_button_ = std::make_unique<SVUniversalSpotButton>(this, kSkipButtonPath, kCommonPropertyManagerId);
    // The gauge's path is the button's own path with "/progress" added, so moving a button in the
    // properties means moving its gauge along with it. The control keeps a reference beside the
    // button's: on_update writes the progress through it, and the click handlers read is_done()
    // from it.
    hint_progress_ = boost::make_shared<SVProgressA3DButtonSpot>(std::string(kHintButtonPath) + "/progress",
                                                                 kCommonPropertyManagerId,
                                                                 boost::make_shared<MiniGameCommonA3dLoader>(), false);
    skip_progress_ = boost::make_shared<SVProgressA3DButtonSpot>(std::string(kSkipButtonPath) + "/progress",
                                                                 kCommonPropertyManagerId,
                                                                 boost::make_shared<MiniGameCommonA3dLoader>(), false);
    hint_button_->add_spot(hint_progress_);
    skip_button_->add_spot(skip_progress_);
    hint_button_->set_click_handler([this] { on_sv_hint_clicked(); });
    skip_button_->set_click_handler([this] { on_sv_skip_clicked(); });
    // Sets the first visibility before any update has run. With no scene yet the button keeps its
    // default, and on_update settles it once a scene exists.
    if (HiddenMiniGameScene* current = scene()) skip_button_->set_visible(current->skip_button());
}

HiddenMiniGameHintGameObjectControl::~HiddenMiniGameHintGameObjectControl() {
    // The buttons go before the base's children list does.
    hint_button_.reset();
    skip_button_.reset();
}

// Null when there is no hint object, when it has no game or when the game is of another type, so
// each caller has to test the result.
HiddenMiniGameGame* HiddenMiniGameHintGameObjectControl::game() const {
    return hint_ ? dynamic_cast<HiddenMiniGameGame*>(hint_->game()) : nullptr;
}

// Looked up anew on each call and never stored, because the game's current scene can change or be
// absent. Use the plain pointer within one call only.
HiddenMiniGameScene* HiddenMiniGameHintGameObjectControl::scene() const {
    HiddenMiniGameGame* owner = game();
    return owner ? dynamic_cast<HiddenMiniGameScene*>(owner->current_scene().get()) : nullptr;
}

// The skip gauge is written in stages and the last write wins: first the scene's timer, then a
// full gauge for the debug flag or a completed mini-game. Moving the timer part to the end would
// undo both overrides.
void HiddenMiniGameHintGameObjectControl::on_update(float seconds) {
    MosaicHunt3HintGameObjectControl::on_update(seconds);
    // Runs without a scene too, since the charge belongs to the hint object and not to the scene.
    if (hint_) hint_progress_->set_progress(hint_->charge());
    // Without a scene (between scenes) the skip gauge keeps what it showed.
    if (HiddenMiniGameScene* current = scene()) {
        // A scene without a skip time never fills by itself.
        skip_progress_->set_progress(current->skip_time() > 0 ? current->skip_elapsed() / current->skip_time() : 0.0f);
        skip_button_->set_visible(current->skip_button());
    }
    if (fast_skip_value.value()) {
        skip_progress_->set_progress(1.0f);
    } else if (HiddenMiniGameGame* owner = game()) {
        // The user is reached through the session, which may be missing or not a GuiHost; the
        // gauge then stays at what the timer gave.
        auto* session = dynamic_cast<GuiHost*>(owner->session());
        const boost::shared_ptr<User> user = session ? session->user() : nullptr;
        if (user && user->mini_game_completed(owner->name())) skip_progress_->set_progress(1.0f);
    }
}

// Leaves out the base's drawing on purpose of the override: nothing is painted by this control
// itself.
void HiddenMiniGameHintGameObjectControl::on_draw(Brio::Graphics& /*g*/) {}

void HiddenMiniGameHintGameObjectControl::on_sv_hint_clicked() {
    // Tests the gauge and not the charge, so the answer matches what on_update last showed the
    // player.
    if (hint_progress_->is_done()) {
        hint_quest_scene();
        return;
    }
    if (HiddenMiniGameScene* current = scene())
        wt::dispatch_custom_actions(
            std::vector<Action>{mini_game_action("set_hint", "name", "root/hints/@cant_hint_low_battery")}, *current);
}

void HiddenMiniGameHintGameObjectControl::on_sv_skip_clicked() {
    HiddenMiniGameScene* current = scene();
    if (!current) return;
    // Tests the gauge and not skip_elapsed(), which is how the debug flag and a completed
    // mini-game let a click through at once: on_update has put their gauge at 1 although the timer
    // may be short.
    if (!skip_progress_->is_done()) {
        wt::dispatch_custom_actions(
            std::vector<Action>{mini_game_action("set_hint", "name", "root/hints/@skip_not_ready")}, *current);
        return;
    }
    const std::vector<Action> skip = {mini_game_action("execute", "name", "on_skip")};
    // A scene that asks first keeps its gauge and its game unskipped until the answer says so.
    if (current->skip_asks()) {
        wt::dispatch_custom_actions(skip, *current);
        return;
    }
    // The timer is reset before the list runs, so the actions already find it at its start. The
    // game is marked only after them, and is looked up again then instead of being reached through
    // the scene pointer.
    current->reset_skip_elapsed();
    wt::dispatch_custom_actions(skip, *current);
    if (HiddenMiniGameGame* owner = game()) owner->set_skipped();
}

// ---- interface strip

HiddenMiniGameInterfaceControl::HiddenMiniGameInterfaceControl() = default;

HiddenMiniGameInterfaceControl::~HiddenMiniGameInterfaceControl() { inventory_button_.reset(); }

std::shared_ptr<quill::kestrel::Control> HiddenMiniGameInterfaceControl::create_menu_button() {
    return std::make_shared<SVUniversalSpotButton>(this, "root/gui/interface/menu", kCommonPropertyManagerId);
}

// Without a game, a button from an earlier build is dropped, and on_update returns early for as
// long as there is none.
void HiddenMiniGameInterfaceControl::build() {
    MosaicHunt3InterfaceControl::build();
    if (!game()) {
        inventory_button_.reset();
        return;
    }
    inventory_button_ =
        std::make_shared<SVUniversalSpotButton>(this, "root/gui/interface/inventory_button", kCommonPropertyManagerId);
    // The effect gets a plain pointer and so does not own the button; the button has to exist
    // before the effect can be made for it.
    inventory_button_->set_visibility_effect(
        std::make_shared<FaderControlVisibilityChangeEffect>(inventory_button_.get(), kInventoryButtonFadeTime));
}

void HiddenMiniGameInterfaceControl::on_update(float /*seconds*/) {
    if (!inventory_button_) return;
    // The inventory, its panel and its show controller are looked up on each update, and the last
    // two are locked from weak pointers. Any of them may therefore vanish between updates without
    // leaving a stale pointer here.
    const auto inventory = game() ? wt::find_inventory_game_object(*game()) : nullptr;
    const std::shared_ptr<quill::kestrel::Control> panel = inventory ? inventory->inventory_control().lock() : nullptr;
    const std::shared_ptr<wt::InventoryShowController> shower =
        inventory ? inventory->show_controller().lock() : nullptr;
    // Stays false without a panel, or with a panel that has no parent, so the button never offers
    // an inventory that is not on screen. A panel without a show controller counts as closed,
    // state 0, and the button shows.
    bool shown = false;
    if (panel && panel->parent()) {
        // 0 closed, 1 opening, 2 open, 3 closing.
        const int state = shower ? shower->state() : 0;
        shown = state == 0 || state == 3;
    }
    // Visibility is set only when it changes, so the fade given in build() is not asked for again
    // on each update.
    if (inventory_button_->is_visible() != shown) inventory_button_->set_visible(shown);
}

// ---- contour panel

HiddenMiniGameNecessaryObjectsByContourControl::HiddenMiniGameNecessaryObjectsByContourControl(
    HiddenMiniGameNecessaryObjectsByContourSceneObject* task)
    : NecessaryObjectsByContourControl(task), task_(task) {
    panel_ = std::make_unique<quill::kestrel::MacOSLikePanel>(kContourPanelPath, kCommonPropertyManagerId);
    quill::kestrel::KestrelPropertyHolder holder(kContourPanelPath, kCommonPropertyManagerId);
    // The updater captures this shared int and not the control, so a late call still writes to
    // live memory. on_draw reads the same int, which lets a changed property show at the next
    // draw.
    const std::shared_ptr<int> offset = back_image_offset_y_;
    *offset =
        holder.get_int("back_image_offset_y", 0,
                       quill::properties::make_property_value_updater<int>([offset](int value) { *offset = value; }));
    // The panel is added by plain pointer while panel_ owns it.
    add_child(panel_.get());
    // The slot picture is looked up only here. With no scene or resources it stays null, and
    // on_draw then paints the contours without a slot behind them.
    wt::WanderTrailScene* scene = task_ ? task_->wander_trail_scene() : nullptr;
    if (const auto resources = scene ? scene->game_resources() : nullptr)
        cell_background_ = resources->image("interface/by_contour_slot_back");
}

HiddenMiniGameNecessaryObjectsByContourControl::~HiddenMiniGameNecessaryObjectsByContourControl() {
    // The panel knows its cells by plain pointer, so they are detached before cells_ releases
    // them, and the panel itself goes last.
    for (const auto& cell : cells_) cell->detach_from_parent();
    cells_.clear();
    panel_.reset();
}

// Results come back through the last four parameters, as an offset inside the cell plus a size;
// on_draw adds the cell's own position.
void HiddenMiniGameNecessaryObjectsByContourControl::place_contour(int image_width, int image_height, int cell_width,
                                                                   int cell_height, float& x, float& y, float& width,
                                                                   float& height) {
    // Guards the divisions below. An empty image yields zeros in all four results, so the caller
    // never reads unset values.
    if (image_width <= 0 || image_height <= 0) {
        x = y = width = height = 0;
        return;
    }
    // A tall image is scaled by height, others, square ones included, by width. In an 80 by 80
    // cell a 50 by 100 image gets scale 0.8 and becomes 40 by 80 at x 20, y 0; a 200 by 100 image
    // gets 0.4 and becomes 80 by 40 at x 0, y 20.
    const float scale = image_width < image_height ? static_cast<float>(cell_height) / static_cast<float>(image_height)
                                                   : static_cast<float>(cell_width) / static_cast<float>(image_width);
    width = static_cast<float>(image_width) * scale;
    height = static_cast<float>(image_height) * scale;
    x = (static_cast<float>(cell_width) - width) / 2;
    y = (static_cast<float>(cell_height) - height) / 2;
}

quill::kestrel::HandlingResult HiddenMiniGameNecessaryObjectsByContourControl::on_event(
    const quill::kestrel::events::Event& event) {
    const auto* press = dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event);
    // An event that already has a handler, is not a press or falls outside the control is left for
    // others.
    if (event.handler() || !press || !hit_test(press->position())) return false;
    const auto& entries = contour_entries();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (!cells_[i]->hit_test(press->position())) continue;
        // Cells and entries are paired by index. The list may have shrunk since on_update last
        // built the cells, hence the bounds check; the object is held weakly and may be gone as
        // well.
        const auto object = i < entries.size() ? entries[i]->object.lock() : nullptr;
        wt::WanderTrailScene* scene = task_ ? task_->wander_trail_scene() : nullptr;
        if (object && scene)
            if (quill::kestrel_game::logic::ActionDispatcher* dispatcher = scene->find_action_dispatcher())
                dispatcher->dispatch(wt::make_want_hint_message(object));
        return true;
    }
    // A press on the panel that hits no cell is not taken.
    return false;
}

void HiddenMiniGameNecessaryObjectsByContourControl::on_update(float /*seconds*/) {
    wt::WanderTrailScene* scene = task_ ? task_->wander_trail_scene() : nullptr;
    if (!background_)
        if (const auto resources = scene ? scene->game_resources() : nullptr)
            background_ = resources->image("interface/inventory");
    const auto& entries = contour_entries();
    // Only a change in the number of entries rebuilds the cells. That is enough because a cell
    // stores nothing about its entry: if one entry replaces another and the count stays at 3,
    // on_draw and on_event find the new one at the same index.
    if (static_cast<int>(entries.size()) == cells_built_) return;
    // Detach, clear the panel, then release: the panel holds plain pointers, so freeing the cells
    // first would leave it pointing at destroyed controls.
    for (const auto& cell : cells_) cell->detach_from_parent();
    panel_->clear();
    cells_.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto cell = std::make_shared<quill::kestrel::Control>();
        panel_->add_control(cell.get());
        cells_.push_back(cell);
    }
    cells_built_ = static_cast<int>(entries.size());
}

void HiddenMiniGameNecessaryObjectsByContourControl::on_draw(Brio::Graphics& g) {
    if (!background_) {
        wt::WanderTrailScene* scene = task_ ? task_->wander_trail_scene() : nullptr;
        if (const auto resources = scene ? scene->game_resources() : nullptr)
            background_ = resources->image("interface/contours_back");
    }
    if (background_) g.DrawImage(background_.get(), 0, *back_image_offset_y_);
    const auto& entries = contour_entries();
    const Point panel_at = panel_->position();
    const auto& scroll = panel_->content_offset();
    // Bounded by both lists, since entries may have been added or removed after the last
    // on_update.
    for (std::size_t i = 0; i < entries.size() && i < cells_.size(); ++i) {
        const auto& picture = entries[i]->picture;
        // An entry without a picture leaves its place blank, slot background included.
        if (!picture) continue;
        const auto rect = panel_->item_rect(cells_[i].get());
        // The item's rectangle does not include the scroll or the panel's place, so both are
        // added. With rect.x 100, a scroll of -30 and the panel at 20, the cell is drawn at x 90.
        const float cell_x = rect.x + scroll.x + static_cast<float>(panel_at.x);
        const float cell_y = rect.y + scroll.y + static_cast<float>(panel_at.y);
        if (cell_background_)
            g.DrawImage(cell_background_.get(), static_cast<int>(cell_x), static_cast<int>(cell_y),
                        static_cast<int>(rect.width), static_cast<int>(rect.height));
        float x = 0, y = 0, width = 0, height = 0;
        place_contour(picture->GetWidth(), picture->GetHeight(), static_cast<int>(rect.width),
                      static_cast<int>(rect.height), x, y, width, height);
        g.DrawImage(picture.get(), static_cast<int>(cell_x + x), static_cast<int>(cell_y + y), static_cast<int>(width),
                    static_cast<int>(height));
    }
}

// ---- task line

HiddenMiniGameTasksControl::HiddenMiniGameTasksControl(HiddenMiniGameTaskGameObject* tasks)
    : TasksControl(tasks), tasks_(tasks) {
    holder_ = std::make_unique<quill::kestrel::PropertyControlHolder>(this, kTasksPath, kCommonPropertyManagerId);
    lang_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(kTasksPath, kLangPropertyManagerId);
    blinker_ = std::make_unique<BlinkControl>("root/common/blinking_task_panel");
    // The updaters capture the shared look and not the control, so they can change the pictures
    // and fonts without depending on the control's lifetime. They do keep the plain tasks pointer,
    // which must stay valid for as long as they can be called.
    const std::shared_ptr<Look> look = look_;
    const auto resources = [tasks] { return mini_game_resources(tasks ? tasks->game() : nullptr); };
    holder_->get_string(
        "background", "interface/tasks",
        quill::properties::make_property_value_updater<const std::string&>([look, resources](const std::string& name) {
            const auto set = resources();
            look->background = set ? set->image(name) : nullptr;
        }));
    // An empty name or missing resources give a null font, and on_draw then paints the background
    // alone.
    lang_holder_->get_string(
        "font", "",
        quill::properties::make_property_value_updater<const std::string&>([look, resources](const std::string& name) {
            const auto set = resources();
            look->font = set && !name.empty() ? set->font(name) : nullptr;
        }));
    // Each colour passes its present value as the default, so a property that is not set leaves
    // the one from Look. They are read once, here, with no updater.
    look->color = lang_holder_->get_color("color", look->color);
    look->active_color = lang_holder_->get_color("active_color", look->active_color);
    look->color_blink = lang_holder_->get_color("color_blink", look->color_blink);
    text_.set_font(look->font.get());
    text_.set_position(Point(0, 0));
    add_child(blinker_.get());
    blinker_->restart();
}

HiddenMiniGameTasksControl::~HiddenMiniGameTasksControl() {
    // The blinker was added as a child by plain pointer, so it leaves the children before blinker_
    // frees it.
    if (blinker_) blinker_->detach_from_parent();
}

void HiddenMiniGameTasksControl::on_update(float /*seconds*/) {
    if (!tasks_ || tasks_->task_count() == 0) {
        // Forgetting the shown task makes the next one count as new, even if it has the same name,
        // so it blinks again.
        shown_task_.clear();
        text_.set_text(std::u16string());
        return;
    }
    // While a puzzle lies open over the scene, the task its solving completes; otherwise the
    // latest task still open; a list whose every task is complete shows nothing.
    std::string latest = open_close_up_task();
    // Counts down from the end and stops at the first open task: with a, b and c where only c is
    // complete, b is chosen. The loop does not run at all when the puzzle already gave a task.
    // Testing i before the decrement keeps the unsigned index from being used below zero.
    for (std::size_t i = tasks_->task_count(); latest.empty() && i-- > 0;) {
        if (!tasks_->is_complete(tasks_->task_at(i))) latest = tasks_->task_at(i);
    }
    // The blinker restarts and the text is looked up only when the task changes; without this
    // return the blink would start over on every update.
    if (latest == shown_task_) return;
    shown_task_ = latest;
    if (latest.empty()) {
        text_.set_text(std::u16string());
        return;
    }
    blinker_->restart();
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    // The task's name is the last part of the text's key: a task "find_key" reads
    // "root/tasks/@find_key".
    text_.set_text(skin ? skin->string_value("root/tasks/@" + latest) : std::u16string());
}

// Needs a non-null tasks_, which on_update has checked before the call.
std::string HiddenMiniGameTasksControl::open_close_up_task() const {
    const auto* game = dynamic_cast<const wt::WanderTrailGame*>(tasks_->game());
    const wt::WanderTrailScene* scene = game ? game->current_scene().get() : nullptr;
    const wt::CloseUp* close_up = scene ? wt::find_open_close_up(*scene) : nullptr;
    if (!close_up) return std::string();
    // The first match in the order of the puzzle's completion actions wins. Tasks not yet active
    // are passed over, so the line does not reveal them early; with no match the caller falls back
    // to its own search.
    for (const std::string& task : wt::tasks_completed_by(close_up->close_up_completion_actions()))
        if (tasks_->is_active(task) && !tasks_->is_complete(task)) return task;
    return std::string();
}

const Brio::Color& HiddenMiniGameTasksControl::text_color() const {
    return blinker_->is_steady() ? look_->color : look_->color_blink;
}

void HiddenMiniGameTasksControl::on_draw(Brio::Graphics& g) {
    if (look_->background) g.DrawImage(look_->background.get(), 0, 0);
    // The updater may have replaced the font since the last draw. text_ holds only a plain pointer
    // while look_ owns the font, so the new one is set before the text is measured.
    if (text_.font() != look_->font.get()) text_.set_font(look_->font.get());
    if (!text_.font()) return;
    text_.set_color(text_color());
    const Dimensions size = dimensions();
    // The width limit comes before the measuring below, because the text's dimensions depend on
    // it.
    text_.set_max_width(size.width);
    text_.set_h_align(1);
    const Dimensions& text_size = text_.dimensions();
    // Centres the measured text: 200 by 24 in a control of 300 by 60 goes to x 50, y 18.
    text_.set_position(Point((size.width - text_size.width) / 2, (size.height - text_size.height) / 2));
    text_.draw(g);
}

}  // namespace sun_vale

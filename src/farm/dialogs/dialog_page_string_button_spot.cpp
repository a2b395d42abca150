// The string button spot: its bindings, the fade picture and the click.
#include "farm/dialogs/dialog_page_string_button_spot.h"

#include "farm/base/visuals/farm_str_button.h"
#include "farm/dialogs/quest_dialog_host.h"
#include "farm/rules/conditions/condition_evaluator.h"
#include "farm/rules/game.h"
#include "framework/graphics/memory_image.h"
#include "game_base/effects/image_effects.h"
#include "game_base/logic/action_dispatcher.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Puts a farm button on a dialog page as a spot that can fade. The constructor binds the caption
// key, actions and conditions to property nodes whose updaters write into the button, actions_ and
// conditions_. An update then picks one of three states: conditions fail and nothing shows, full
// alpha and the live button shows, or the button stays hidden and its picture is kept in image_
// for on_draw. A click moves the dialog on first and dispatches the actions afterwards.
constexpr char kQuestButtonStyle[] = "root/button_styles/quest_button";

}  // namespace

DialogPageStringButtonSpot::DialogPageStringButtonSpot(
    const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources, quill::kestrel::Control* owner,
    const std::string& path, const std::string& manager_id,
    const quill::kestrel_game::logic::ActionListReader& read_actions, Game* game, QuestDialogHost* screen)
    : game_(game), read_actions_(read_actions), screen_(screen), resources_(resources), owner_(owner) {
    using quill::properties::make_property_value_updater;
    actions_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(path + "/actions", manager_id);
    conditions_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(path + "/conditions", manager_id);
    // Must exist before the "text_key" binding below, whose updater dereferences button_.
    button_ = std::make_unique<FarmStrButton>(owner, path, kQuestButtonStyle);
    spot_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(path, manager_id);

    // The page's node is the path without its last part: "a/page/ok" gives "a/page". A path with
    // no slash gives an empty default key.
    const std::size_t slash = path.rfind('/');
    const std::string page_path = slash == std::string::npos ? std::string() : path.substr(0, slash);
    spot_holder_->get_string("text_key", page_path, make_property_value_updater<std::string>([this](std::string key) {
                                 button_->set_text_key(key);
                             }));
    const std::string actions_path = actions_holder_->name();
    actions_holder_->get_string(
        "actions", "", make_property_value_updater<std::string>([this, actions_path, manager_id](std::string text) {
            if (read_actions_) read_actions_(text, actions_path, manager_id, actions_);
        }));
    const std::string conditions_path = conditions_holder_->name();
    conditions_holder_->get_string(
        "conditions", "",
        make_property_value_updater<std::string>([this, conditions_path, path, manager_id](std::string text) {
            // Starts from an empty action so that no parameter of the previous text survives a
            // change.
            conditions_ = quill::kestrel_game::logic::Action();
            conditions_.set_param("conditions", text);
            conditions_.set_param("conditions_prop_base", conditions_path);
            conditions_.set_param("prop_base", path);
            conditions_.set_param("property_manager_id", manager_id);
        }));
    // Stays hidden until an update has checked the conditions and the alpha.
    button_->hide();
    button_->set_click_handler([this] { click(); });
    die_on_page_ = static_cast<unsigned>(spot_holder_->get_int("die_on_page", 1));
}

DialogPageStringButtonSpot::~DialogPageStringButtonSpot() {
    // The holders first: their updaters write into this spot.
    spot_holder_.reset();
    conditions_holder_.reset();
    actions_holder_.reset();
}

// Without a game there is nothing to test against, so the conditions count as met.
bool DialogPageStringButtonSpot::conditions_hold() { return !game_ || utils::try_condition(conditions_, *game_); }

void DialogPageStringButtonSpot::on_update(float seconds) {
    DialogPageSpot::on_update(seconds);
    // Dropped on every update, so on_draw has no stale picture once the button is live or its
    // conditions fail.
    image_.reset();
    if (!conditions_hold()) {
        if (button_->is_visible()) button_->hide();
        return;
    }
    if (alpha() == 1.0f) {
        if (!button_->is_visible()) button_->set_visible(true);
        return;
    }
    if (button_->is_visible()) button_->hide();
    const quill::kestrel::Control::Dimensions size = button_->dimensions();
    if (size.width > 0 && size.height > 0) {
        // The button is made visible just for the rendering and hidden again right after, so it is
        // not left on screen beside its faded picture.
        button_->set_visible(true);
        image_ = quill::kestrel_game::render_control_to_image(*button_);
        button_->hide();
    }
    // on_draw places the picture at the spot's position, so that has to follow the button's.
    set_position(button_->position());
}

void DialogPageStringButtonSpot::on_draw(Brio::Graphics& g) {
    if (image_) quill::kestrel::draw_image_with_alpha(image_.get(), &g, position().x, position().y, alpha(), 0);
}

bool DialogPageStringButtonSpot::contains(const Point& point) {
    const quill::kestrel::Control::Point corner = button_->position();
    const quill::kestrel::Control::Dimensions size = button_->dimensions();
    // The right and bottom edges are outside: a button at x 10 with width 50 takes x from 10 to
    // 59.
    return point.x >= corner.x && point.y >= corner.y && point.x < corner.x + size.width &&
           point.y < corner.y + size.height;
}

void DialogPageStringButtonSpot::click() {
    namespace logic = quill::kestrel_game::logic;
    // Moving on may destroy this spot with its page: nothing of it is touched afterwards.
    const logic::ActionList actions = actions_;
    // Copied to a local for the same reason as the actions: game_ belongs to a spot that may be
    // gone after the next call.
    Game* game = game_;
    if (screen_) screen_->move_dialog_on();
    if (!game) return;
    for (const logic::Action& action : actions) {
        // Conditions are tested one action at a time, after the dialog has moved on, and one that
        // fails does not stop those after it.
        if (utils::try_condition(action, *game)) game->action_dispatcher().dispatch(logic::ActionMessage(action));
    }
}

}  // namespace sun_vale

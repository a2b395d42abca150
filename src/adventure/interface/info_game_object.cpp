// The info button and its record.
#include "adventure/interface/info_game_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>

#include "adventure/core/debug_values.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "game_base/gui/button_with_spots.h"
#include "game_base/gui/game_resources_loaders.h"
#include "game_base/gui/image_button_spot.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Offers the player an info text through one of two buttons, chosen by whether a text key is set.
// A set_game_info action replaces the key and update_buttons switches the visible button; a click
// then sends the current scene an action that asks for the dialog. The key is the only state that
// is saved. The buttons and the connections exist between on_game_attached and on_game_detached,
// and setup needs a game with a session.
QUILL_REGISTER_FACTORY(quill::wander_trail::InfoGameObject)

namespace quill::wander_trail {

namespace {

constexpr char kInfoPath[] = "root/gui/interface/info";

}  // namespace

InfoGameObject::InfoGameObject() = default;

InfoGameObject::~InfoGameObject() = default;

io::OStream& InfoGameObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(text_key_);
    return out;
}

// Sets only the key; the buttons follow at the next update_buttons, which on_game_attached calls
// after creating them.
io::IStream& InfoGameObject::load(io::IStream& in) {
    std::int32_t version = 0;
    // No branch depends on the version, but it has to be read to bring the stream to the key
    // behind it.
    in.read_int(version);
    in.read_string(text_key_);
    return in;
}

// The game is used here without a check, so the caller must have made sure that there is one. The
// spot node is appended to the common path: "/button/back" becomes
// "root/gui/interface/info/button/back". Both buttons take their place from that common path, so
// they share one position.
InfoGameObject::ButtonPtr InfoGameObject::make_button(const std::string& spot_node, bool fit_holder) {
    const auto loader = kestrel_game::gui::make_image_loader(game()->resources());
    auto button = boost::make_shared<kestrel_game::gui::ButtonWithSpots>();
    button->enable_hand_cursor();
    auto holder =
        boost::make_shared<kestrel::PropertyControlHolder>(button.get(), kInfoPath, kestrel::kCommonPropertyManagerId);
    button->set_property_holder(holder);
    button->add_spot(kestrel_game::gui::ImageButtonSpot::create(std::string(kInfoPath) + spot_node,
                                                                kestrel::kCommonPropertyManagerId, loader),
                     0);
    math::Dimensions2<int> extent;
    // The designer sees the button's real size.
    if (fit_holder && is_design_mode() && kestrel_game::gui::spots_extent(*button, extent))
        holder->set_dimensions(extent);
    return button;
}

void InfoGameObject::on_game_attached() {
    if (!game() || !game()->session()) return;
    button_ = make_button("/button/back", true);
    button_->set_click_handler([this] { on_info_clicked(); });
    disabled_button_ = make_button("/disabled_button/back", false);
    disabled_button_->set_click_handler([this] { on_disabled_info_clicked(); });
    connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(&game()->action_dispatcher());
    connections_->connect(kestrel_game::logic::action_names::custom_action,
                          [this](const kestrel_game::logic::BaseAction& message) { on_action(message); });
    // Visibility is settled before the buttons are attached, so they do not go on screen with both
    // of them showing.
    update_buttons();
    attach_controls(*button_, *disabled_button_);
}

void InfoGameObject::on_game_detached() {
    button_.reset();
    disabled_button_.reset();
    connections_.reset();
}

// Both buttons are attached together and stay attached; later changes only switch their
// visibility. The dispatcher gets plain pointers, while the members keep the buttons alive.
void InfoGameObject::attach_controls(kestrel_game::gui::ButtonWithSpots& button,
                                     kestrel_game::gui::ButtonWithSpots& disabled_button) {
    if (!game() || !game()->session()) return;
    kestrel_game::logic::ActionDispatcher& dispatcher = game()->action_dispatcher();
    dispatcher.dispatch(kestrel_game::logic::AttachControlAction(&button, 1, 1));
    dispatcher.dispatch(kestrel_game::logic::AttachControlAction(&disabled_button, 1, 1));
}

void InfoGameObject::on_action(const kestrel_game::logic::BaseAction& message) {
    if (message.id != kestrel_game::logic::action_names::custom_action) return;
    // The cast relies on the id check above, since only custom_action messages are treated as
    // carrying an action.
    const kestrel_game::logic::Action& action = static_cast<const kestrel_game::logic::ActionMessage&>(message).action;
    if (action.name() != "set_game_info") return;
    // Cleared before the lookup, so the previous key cannot survive an action that gives none; the
    // disabled button is then shown.
    text_key_.clear();
    action.get_string_param("text_key", text_key_);
    update_buttons();
}

// Exactly one button is visible after this: the normal one with a key, the disabled one without.
// Before attaching and after detaching there are no buttons and nothing happens.
void InfoGameObject::update_buttons() {
    if (!button_ || !disabled_button_) return;
    button_->set_visible(!text_key_.empty());
    disabled_button_->set_visible(text_key_.empty());
}

// Does not open the dialog itself but sends the scene a custom action carrying the key. The cast
// gives null for no game or another kind of game, and in that case, or without a current scene,
// the request is dropped.
void InfoGameObject::show_info_dialog(const std::string& key) {
    const auto* adventure = dynamic_cast<const WanderTrailGame*>(game());
    WanderTrailScene* scene = adventure ? adventure->current_scene().get() : nullptr;
    if (!scene) return;
    kestrel_game::logic::Action show("show_game_info_dialog");
    show.set_param("text_key", key);
    dispatch_custom_actions(kestrel_game::logic::ActionList{show}, *scene);
}

// The two click handlers test opposite conditions, so a click counts only while the key's state
// matches the button that was clicked.
void InfoGameObject::on_info_clicked() {
    if (!text_key_.empty()) show_info_dialog(text_key_);
}

void InfoGameObject::on_disabled_info_clicked() {
    // There is no key of its own to show in this state, so a fixed one is sent instead.
    if (text_key_.empty()) show_info_dialog("root/game_info/@disabled");
}

}  // namespace quill::wander_trail

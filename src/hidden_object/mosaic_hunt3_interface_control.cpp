// The hidden-object interface panel: its menu button and its slide.
#include "hidden_object/mosaic_hunt3_interface_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cmath>

#include "adventure/core/debug_values.h"
#include "adventure/core/scene_utilities.h"
#include "framework/host/image_host.h"
#include "game_base/gui/button_with_spots.h"
#include "game_base/gui/game_resources_loaders.h"
#include "game_base/gui/image_button_spot.h"
#include "game_base/gui/text_button_spot.h"
#include "game_base/logic/action.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "hidden_object/mosaic_hunt3_game.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

namespace {

// Runs the panel's slide as a four-state machine. build fixes the two end positions and connects
// handle_custom_action, which turns show and hide requests into a state and a starting time;
// on_update then moves the parent control between the ends until the time is used up. A sliding
// show announces the control layer as it starts and a sliding hide as it ends, so the layer stays
// on while the panel is moving out. The running count of shows against hides is kept by the game
// object, not here, and build replays it.
const char kMenuNode[] = "root/gui/interface/menu";

float screen_height() {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    // Without an image host a height of 768 is assumed, so the hidden position still has a value.
    return static_cast<float>(host ? host->GetAppHeight() : 768);
}

float distance(const math::Point2<float>& a, const math::Point2<float>& b) { return std::hypot(b.x - a.x, b.y - a.y); }

math::Point2<float> between(const math::Point2<float>& from, const math::Point2<float>& to, float ratio) {
    return math::Point2<float>(from.x + (to.x - from.x) * ratio, from.y + (to.y - from.y) * ratio);
}

}  // namespace

MosaicHunt3InterfaceControl::MosaicHunt3InterfaceControl() : shown_position_(0, 0), hidden_position_(0, 0) {
    // Gives the hidden end a usable value before build runs; build computes both ends again.
    hidden_position_.y = screen_height();
}

// The connected handler captures this. As connections_ is declared ahead of the slide fields, it
// would by itself be destroyed after them; the explicit reset makes it go first.
MosaicHunt3InterfaceControl::~MosaicHunt3InterfaceControl() { connections_.reset(); }

std::shared_ptr<kestrel::Control> MosaicHunt3InterfaceControl::create_menu_button() {
    const logic::BaseGame* owner = game();
    const boost::shared_ptr<GameResources> resources = owner ? owner->resources() : nullptr;
    auto button = std::make_shared<gui::ButtonWithSpots>();
    button->set_sound(wander_trail::button_sound_pattern("game_menu"));
    auto holder =
        boost::make_shared<kestrel::PropertyControlHolder>(button.get(), kMenuNode, kestrel::kCommonPropertyManagerId);
    button->set_property_holder(holder);
    button->add_spot(gui::ImageButtonSpot::create(std::string(kMenuNode) + "/back", kestrel::kCommonPropertyManagerId,
                                                  gui::make_image_loader(resources)),
                     0);
    button->add_spot(gui::TextButtonSpot::create(std::string(kMenuNode) + "/text", kestrel::kCommonPropertyManagerId,
                                                 gui::make_font_loader(resources)),
                     0);
    // The extent is asked for after both spots have been added, since it is taken from the
    // button's spots.
    math::Dimensions2<int> extent;
    // The designer sees the button's real size.
    if (wander_trail::is_design_mode() && gui::spots_extent(*button, extent)) holder->set_dimensions(extent);
    return button;
}

void MosaicHunt3InterfaceControl::build() {
    InterfaceControl::build();
    logic::BaseGame* owner = game();
    if (!owner) {
        connections_.reset();
        return;
    }
    const kestrel::Control::Point at = position();
    shown_position_ = math::Point2<float>(static_cast<float>(at.x), static_cast<float>(at.y));
    // Below the screen: the panel leaves through the bottom edge.
    hidden_position_ = math::Point2<float>(0, screen_height());
    // A panel built without a session stays unconnected, and connections left from an earlier
    // build are released, so slide requests are not handled.
    if (!owner->session()) {
        connections_.reset();
        return;
    }
    // Building again replaces the previous connections instead of adding a second handler, which
    // would count each request twice in the balance.
    connections_ = std::make_unique<logic::ActionConnections>(&owner->action_dispatcher());
    connections_->connect(logic::action_names::custom_action,
                          [this](const logic::BaseAction& message) { handle_custom_action(message); });
    if (const auto* hidden_object_game = dynamic_cast<const MosaicHunt3Game*>(owner)) {
        const std::int32_t balance = hidden_object_game->interface_balance();
        // The sign picks the message and the size its number: a balance of -2 sends two "off"
        // messages, 3 sends three "on" messages, and 0 sends none.
        for (std::int32_t i = 0; i < std::abs(balance); ++i) send_layer(balance > 0);
    }
}

void MosaicHunt3InterfaceControl::handle_custom_action(const logic::BaseAction& message) {
    // The cast is unchecked and relies on custom_action messages being ActionMessage objects, so
    // this handler must not be connected to another action name. Actions with other names arrive
    // here as well and are ignored.
    const logic::Action& action = static_cast<const logic::ActionMessage&>(message).action;
    const bool show = action.name() == "show_interface";
    if (!show && action.name() != "hide_interface") return;
    bool instantly = true;
    // If get_bool_param returns false, the request is dropped whole: no move and no change to the
    // balance.
    if (!action.get_bool_param("instantly", instantly)) return;
    if (show) {
        if (instantly) {
            slide_state_ = shown;
            move_parent(shown_position_);
        } else {
            slide_state_ = showing;
            // A slide that interrupts another continues from where the parent stands instead of
            // jumping to an end. With the ends at y 768 and y 0 and the parent at y 512, progress
            // is 256 / 768, a third, so elapsed starts at 0.25 of 0.75 seconds and half a second
            // remains.
            slide_elapsed_ = progress_from(hidden_position_, shown_position_) * slide_time_;
            send_layer(true);
        }
    } else if (instantly) {
        slide_state_ = hidden;
        move_parent(hidden_position_);
    } else {
        slide_state_ = hiding;
        slide_elapsed_ = progress_from(shown_position_, hidden_position_) * slide_time_;
    }
    // The balance changes once per accepted request, whether instant or sliding, and as soon as it
    // is made rather than when the slide ends.
    if (auto* hidden_object_game = dynamic_cast<MosaicHunt3Game*>(game())) {
        if (show) hidden_object_game->increase_interface_balance();
        else hidden_object_game->decrease_interface_balance();
    }
}

void MosaicHunt3InterfaceControl::on_update(float seconds) {
    InterfaceControl::on_update(seconds);
    if (slide_state_ != hiding && slide_state_ != showing) return;
    // Capping the time makes the last ratio exactly 1, so a long frame cannot carry the panel past
    // its end and the state change below is reached.
    slide_elapsed_ = std::min(slide_elapsed_ + seconds, slide_time_);
    // A slide time of zero finishes in a single update instead of dividing by zero.
    const float ratio = slide_time_ > 0 ? slide_elapsed_ / slide_time_ : 1.0f;
    if (slide_state_ == hiding) {
        move_parent(between(shown_position_, hidden_position_, ratio));
        if (ratio >= 1) {
            slide_state_ = hidden;
            send_layer(false);
        }
    } else {
        move_parent(between(hidden_position_, shown_position_, ratio));
        if (ratio >= 1) slide_state_ = shown;
    }
}

void MosaicHunt3InterfaceControl::send_layer(bool visible) {
    logic::BaseGame* owner = game();
    if (!owner || !owner->session()) return;
    owner->action_dispatcher().dispatch(
        logic::ControlLayerAction(logic::action_names::show_control_layer, 1, visible ? 1 : 0));
}

void MosaicHunt3InterfaceControl::move_parent(const math::Point2<float>& position) {
    // Positions are rounded to whole units only here. on_update works from the two float ends
    // every time, so rounding does not add up over a slide.
    if (kestrel::Control* holder = parent())
        holder->set_position(kestrel::Control::Point(static_cast<int>(std::lround(position.x)),
                                                     static_cast<int>(std::lround(position.y))));
}

math::Point2<float> MosaicHunt3InterfaceControl::parent_position() const {
    const kestrel::Control* holder = parent();
    // Without a parent the panel counts as shown: a requested show then starts at full progress
    // and ends on the next update, while a hide runs its whole time.
    if (!holder) return shown_position_;
    const kestrel::Control::Point at = holder->position();
    return math::Point2<float>(static_cast<float>(at.x), static_cast<float>(at.y));
}

float MosaicHunt3InterfaceControl::progress_from(const math::Point2<float>& from, const math::Point2<float>& to) const {
    const float whole = distance(from, to);
    // Equal ends would divide by zero. With 0 returned, the slide still runs its full time in
    // place and changes state at the end.
    if (whole == 0) return 0;
    // This is the straight distance from the start, not a projection on the path, so a parent
    // placed elsewhere could lie farther off than the whole way; the cap keeps the starting time
    // within the slide time.
    return std::min(distance(from, parent_position()) / whole, 1.0f);
}

}  // namespace quill::kestrel_game::mosaic_hunt_3

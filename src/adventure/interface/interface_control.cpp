// The adventure interface panel: background and menu button.
#include "adventure/interface/interface_control.h"
#include "adventure/interface/close_up_strip_control.h"

#include "adventure/interface/inventory_button.h"

#include "framework/graphics/image.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/buttons/image_buttons.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

// Two layers build the same panel. set_game stores the game and calls the virtual build(), so a
// WTInterfaceControl first gets the base's close-up caption and menu button and then dresses its
// own inventory button. Pictures come from the game's resources, and node settings place the
// controls. Clicks and crossings leave as actions through the game's dispatcher. Both the game and
// the background are plain pointers, so a change of game has to go through set_game.
constexpr char kInterfaceNode[] = "root/gui/interface";
constexpr char kInterfaceMenuNode[] = "root/gui/interface/menu";
constexpr char kInventoryButtonNode[] = "root/gui/interface/inventory/button";

// Null without a game, so callers test one pointer for both a missing game and missing resources.
boost::shared_ptr<kestrel_game::GameResources> interface_resources(const kestrel_game::logic::BaseGame* game) {
    return game ? game->resources() : nullptr;
}

}  // namespace

// The updater captures this and writes the same field as the initial read, so an edited node moves
// the background at the next draw.
InterfaceControl::InterfaceControl()
    : properties_(std::make_shared<kestrel::KestrelPropertyHolder>(
          kInterfaceNode, kestrel_game::logic::shared_names::common_property_manager_id)) {
    background_offset_ = properties_->get_point(
        "background_offset", math::Point2<int>(),
        properties::make_property_value_updater<std::string>([this](const std::string& text) {
            background_offset_ = kestrel::KestrelPropertyHolder::parse_point(text, math::Point2<int>());
        }));
}

// The strip leaves its parent before its last reference here goes. The layout holder goes before
// the menu button, because it was given that button as a plain pointer.
InterfaceControl::~InterfaceControl() {
    if (close_up_strip_) close_up_strip_->detach_from_parent();
    close_up_strip_.reset();
    menu_button_holder_.reset();
    menu_button_.reset();
    properties_.reset();
}

void InterfaceControl::on_draw(Brio::Graphics& g) {
    if (!background_)
        if (const auto resources = interface_resources(game_)) {
            background_ = resources->image("interface/background").get();
            // The set is kept only once the picture is found. Until then background_ stays null
            // and the next draw tries again.
            if (background_) resources_ = resources;
        }
    if (background_) kestrel::draw_image_opaque(background_, &g, background_offset_.x, background_offset_.y);
}

// The holder is made last, after the button has its pictures and size. Replacing
// menu_button_holder_ drops the old holder while menu_button_ still owns the old button, since
// build() assigns the result only after this returns.
std::shared_ptr<kestrel::Control> InterfaceControl::create_menu_button() {
    auto button = std::make_shared<kestrel::ImagePushButton>(this, "");
    const auto resources = interface_resources(game_);
    Brio::Image* normal = nullptr;
    if (resources) {
        resources_ = resources;
        normal = resources->image("buttons/menu_button_normal").get();
        button->set_normal_image(normal);
        button->set_active_image(resources->image("buttons/menu_button_active").get());
        button->set_selected_image(resources->image("buttons/menu_button_selected").get());
        button->set_disabled_image(resources->image("buttons/menu_button_disabled").get());
    }
    button->enable_hand_cursor();
    button->set_sound("default");
    // The picture's size is the node's default; the node may still set its own.
    if (normal) button->set_dimensions({normal->GetWidth(), normal->GetHeight()});
    menu_button_holder_ = std::make_shared<kestrel::PropertyControlHolder>(
        button.get(), kInterfaceMenuNode, kestrel_game::logic::shared_names::common_property_manager_id);
    return button;
}

// Can run repeatedly: the old strip is detached before a new one is made, and without a game the
// holder goes before its button.
void InterfaceControl::build() {
    if (close_up_strip_) close_up_strip_->detach_from_parent();
    close_up_strip_.reset();
    if (!game_) {
        menu_button_holder_.reset();
        menu_button_.reset();
        return;
    }
    close_up_strip_ = std::make_shared<CloseUpStripControl>(game_);
    add_child(close_up_strip_.get());
    menu_button_ = create_menu_button();
    auto* button = dynamic_cast<kestrel::BasicButton*>(menu_button_.get());
    if (!button) return;
    // The handler captures the game pointer rather than this, and looks for a session at each
    // click, so a click with no session running does nothing.
    kestrel_game::logic::BaseGame* game = game_;
    button->set_click_handler([game]() {
        if (game->session())
            game->session()->action_dispatcher().dispatch(
                kestrel_game::logic::BaseAction(kestrel_game::logic::action_names::want_game_menu));
    });
    add_child(menu_button_.get());
}

void InterfaceControl::set_game(kestrel_game::logic::BaseGame* game) {
    // The plain pointer belongs to the former game's pictures, so it is cleared before the switch
    // and the next draw loads from the new game.
    background_ = nullptr;
    game_ = game;
    build();
}

// The layout is given the button's address, which works because inventory_button_ is declared, and
// so constructed, before button_layout_.
WTInterfaceControl::WTInterfaceControl()
    : inventory_button_(std::make_unique<InventoryButton>()),
      button_layout_(std::make_unique<kestrel::PropertyControlHolder>(
          inventory_button_.get(), kInventoryButtonNode,
          kestrel_game::logic::shared_names::common_property_manager_id)) {}

WTInterfaceControl::~WTInterfaceControl() {
    button_layout_.reset();
    inventory_button_.reset();
}

// Unlike the menu button, the inventory button is one object kept across builds, so a build
// without a game or resources must strip its pictures and handlers. The enter handler holds the
// game pointer and must not outlive that game.
void WTInterfaceControl::build() {
    InterfaceControl::build();
    InventoryButton& button = *inventory_button_;
    kestrel_game::logic::BaseGame* running = game();
    const auto resources = interface_resources(running);
    if (!running || !resources) {
        button.set_normal_image(nullptr);
        button.set_hover_image(nullptr);
        button.set_on_enter(nullptr);
        button.set_on_leave(nullptr);
        button.detach_from_parent();
        return;
    }
    const auto normal = resources->image("buttons/inventory_button_normal");
    button.set_normal_image(normal);
    button.set_hover_image(resources->image("buttons/inventory_button_active"));
    // The size is set through the layout holder, not on the button itself.
    if (normal) button_layout_->set_dimensions({normal->GetWidth(), normal->GetHeight()});
    button.set_on_enter([running]() {
        if (running->session())
            running->action_dispatcher().dispatch(
                kestrel_game::logic::BaseAction(kestrel_game::logic::action_names::activate_inventory));
    });
    // Leaving the button sends nothing; InventoryControl sends "deactivate_inventory" when the
    // cursor leaves the panel.
    button.set_on_leave([]() {});
    add_child(&button);
}

}  // namespace quill::wander_trail

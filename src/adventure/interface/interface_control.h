// The base of the adventure's interface panel, drawn over the scene on control layer 1 of the
// game screen: its background picture and the menu button that asks for the game menu. The
// adventure's and the hidden-object game's panels derive from it and add their own controls.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>

#include "kestrel/gui/controls/control.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
class PropertyControlHolder;
}  // namespace quill::kestrel

namespace quill::kestrel_game {
class GameResources;
}

namespace quill::kestrel_game::logic {
class BaseGame;
}

namespace quill::wander_trail {

class CloseUpStripControl;
class InventoryButton;

class InterfaceControl : public kestrel::Control {
public:
    // Reads "background_offset" of "root/gui/interface", following later edits.
    InterfaceControl();
    ~InterfaceControl() override;

    // Loads "interface/background" of the game's resources on the first draw that has a game
    // (again after a failed try), then draws it opaque at the offset.
    void on_draw(Brio::Graphics& g) override;

    // An image button over the game's four "buttons/menu_button_*" pictures, laid out by the node
    // "root/gui/interface/menu" (sized to the normal picture unless the node says otherwise).
    virtual std::shared_ptr<kestrel::Control> create_menu_button();
    // With a game, the close-up strip's caption and a new menu button whose click sends
    // "want_game_menu" through the game's dispatcher; without one, neither. Derived panels call
    // this from theirs.
    virtual void build();

    // Forgets the background, keeps the pointer (not owned) and rebuilds.
    void set_game(kestrel_game::logic::BaseGame* game);
    kestrel_game::logic::BaseGame* game() const { return game_; }
    Brio::Image* background() const { return background_; }
    const math::Point2<int>& background_offset() const { return background_offset_; }
    const std::shared_ptr<kestrel::Control>& menu_button() const { return menu_button_; }
    // The caption over an open close-up's strip; null without a game.
    const std::shared_ptr<CloseUpStripControl>& close_up_strip() const { return close_up_strip_; }

private:
    kestrel_game::logic::BaseGame* game_ = nullptr;
    Brio::Image* background_ = nullptr;
    math::Point2<int> background_offset_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> properties_;
    std::shared_ptr<kestrel::Control> menu_button_;
    std::shared_ptr<CloseUpStripControl> close_up_strip_;
    std::shared_ptr<kestrel::PropertyControlHolder> menu_button_holder_;
    // The set the background and the button's pictures come from, held while they are drawn.
    boost::shared_ptr<kestrel_game::GameResources> resources_;
};

// The adventure's own panel: with a game it holds the inventory button, whose crossing onto it
// sends "activate_inventory"; its inventory, hint and task controls join it through their game
// objects' "attach_control" messages.
class WTInterfaceControl : public InterfaceControl {
public:
    // The button is laid out by "root/gui/interface/inventory/button".
    WTInterfaceControl();
    ~WTInterfaceControl() override;
    void build() override;

    InventoryButton& inventory_button() { return *inventory_button_; }

private:
    std::unique_ptr<InventoryButton> inventory_button_;
    std::unique_ptr<kestrel::PropertyControlHolder> button_layout_;
};

}  // namespace quill::wander_trail

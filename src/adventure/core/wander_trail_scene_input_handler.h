// The player's input in an adventure scene: the least the scene and its conditions need of it so
// far (the object the scene makes when it joins a game, its record, and the item in hand with
// the name the inventory lists it under); hovering and pressing come with the input handler's
// own work.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "game_base/logic/base_input_handler.h"

namespace quill::wander_trail {

class WanderTrailSceneInputHandler : public kestrel_game::logic::BaseInputHandler {
public:
    // A 4-byte version 1, then the count of input locks.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_mouse_move(bool /*handled*/) override {}
    void on_lb_down(bool /*handled*/) override {}
    void on_lb_up(bool /*handled*/) override {}

    // The object held in the hand (empty when the hand is empty) and its item name.
    void set_item_in_hand(const boost::shared_ptr<kestrel_game::logic::BaseSceneObject>& object,
                          const std::string& item_name) {
        item_in_hand_ = object;
        item_in_hand_name_ = object ? item_name : std::string();
    }
    const boost::shared_ptr<kestrel_game::logic::BaseSceneObject>& item_in_hand() const { return item_in_hand_; }
    const std::string& item_in_hand_name() const { return item_in_hand_name_; }

private:
    std::int32_t input_locks_ = 0;
    boost::shared_ptr<kestrel_game::logic::BaseSceneObject> item_in_hand_;
    std::string item_in_hand_name_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::WanderTrailSceneInputHandler,
                "class quill::wander_trail::WanderTrailSceneInputHandler")

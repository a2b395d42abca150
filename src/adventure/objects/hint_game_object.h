// The adventure's hint: the least the conditions need of it so far (the indicator's charge); its
// markers, messages and recharge come with the interface's own work.
#pragma once

#include "game_base/logic/base_game_object.h"

namespace quill::wander_trail {

class HintGameObject : public kestrel_game::logic::BaseGameObject {
public:
    // A 4-byte version 0, then the charge.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // 1.0 or more is full.
    float charge() const { return charge_; }
    void set_charge(float charge) { charge_ = charge; }

private:
    float charge_ = 0;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::HintGameObject, "class quill::wander_trail::HintGameObject")

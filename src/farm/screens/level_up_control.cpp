// The level-up content.
#include "farm/screens/level_up_control.h"

#include "kestrel/properties/property_managers.h"

namespace sun_vale {

LevelUpControl::LevelUpControl(GameSession* session, bool for_helper, bool closable_by_key,
                               quill::kestrel::Control* parent, SVBasicScreen* screen)
    : Control(parent, kPath, quill::kestrel::kLangPropertyManagerId),
      session_(session),
      screen_(screen),
      for_helper_(for_helper),
      closable_(closable_by_key) {
    ok_button_ =
        std::make_unique<SVStringButton>(this, std::string(kPath) + "/ok", quill::kestrel::kCommonPropertyManagerId,
                                         std::string("root/button/ok/@label"));
    ok_button_->set_click_handler([this] { ok_pressed_ = true; });
}

LevelUpControl::~LevelUpControl() = default;

}  // namespace sun_vale

// The number of the current day on the head-up display, shown in towns and on the farm shop.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "farm/base/sv_resource_manager.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/text/text_spot_prop.h"

namespace quill::kestrel {
class ControlPropertyHolder;
}

namespace sun_vale {

class Game;

class DaysHolderControl : public quill::kestrel::Control {
public:
    // At the parent's path + "/days_holder" (language document), the day text at
    // + "/day_count".
    DaysHolderControl(quill::kestrel::Control* parent, Game& game);
    ~DaysHolderControl() override;

    std::int32_t shown_day() const { return shown_day_; }
    std::u16string day_text() const;

    bool is_solid() const override { return true; }
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    Game* game_;
    ImageHandle background_;
    std::optional<quill::kestrel::TextSpotProp> day_text_;
    std::int32_t shown_day_ = -1;
    std::unique_ptr<quill::kestrel::ControlPropertyHolder> holder_;
};

}  // namespace sun_vale

// The weather indicator place of the game screen and the farm shop: laid out from its skin node,
// it records the farm's weather kind of the day. It draws nothing and takes no input; the
// pictures of the weather belong to their owners.
#pragma once

#include <cstdint>
#include <string>

#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class WhetherTimeControl : public quill::kestrel::Control {
public:
    static constexpr char kSkinPath[] = "root/game_screen/whether_time_ctrl";

    // Laid out from the language document's node at the skin path, a child of the parent.
    WhetherTimeControl(quill::kestrel::Control* parent, const std::string& skin_path, const std::string& location);

    // The kind: 1 sun, 2 rain, any other normal weather.
    void set(std::int32_t weather_kind) {
        if (weather_kind != weather_kind_) weather_kind_ = weather_kind;
    }
    std::int32_t weather_kind() const { return weather_kind_; }
    // Set by the farm shop, which shows the indicator in its own way.
    void set_mode_flag(bool on) { mode_flag_ = on; }
    bool mode_flag() const { return mode_flag_; }
    const std::string& location() const { return location_; }

private:
    std::int32_t weather_kind_ = 0;
    bool mode_flag_ = false;
    std::string location_;
};

}  // namespace sun_vale

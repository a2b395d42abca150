// The farm's controls of the game screen as the farm drives them: the field control, the night
// overlay over it and the weather indicator beside it, with the game's stat panel. The farm's
// wiring (`wire_farm`) makes it the farm's maker of controls.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>

#include "farm/field/farm_controls.h"

namespace sun_vale {

class FieldControl;
class ItemStatControl;
class NightControl;
class WhetherTimeControl;

class FarmFieldControls : public FarmControls {
public:
    // The field under the parent; outside the day loop the night over the field and the weather
    // indicator on "root/game_screen/whether_time_ctrl"; the game's stat panel is the field's.
    FarmFieldControls(quill::kestrel::Control* parent, Farm& farm);
    ~FarmFieldControls() override;

    void update_field(float seconds) override;
    void show_night(bool shown) override;
    bool night_shown() const override { return night_ != nullptr; }
    void set_time_left(float seconds) override;
    void set_day_length(float seconds) override;
    void show_weather(int weather) override;
    void show_want_water(Vegetation& plant) override;

    FieldControl* field() const { return field_.get(); }
    NightControl* night() const { return night_.get(); }
    WhetherTimeControl* weather() const { return weather_.get(); }
    ItemStatControl* stat_panel() const { return stat_panel_.get(); }

private:
    Farm* farm_;
    std::unique_ptr<FieldControl> field_;
    std::unique_ptr<NightControl> night_;
    std::unique_ptr<WhetherTimeControl> weather_;
    boost::shared_ptr<ItemStatControl> stat_panel_;
};

}  // namespace sun_vale

// The reward screen.
#include "farm/screens/travel/result_screen.h"

#include "farm/dialogs/quest_result_control.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_string_button.h"
#include "farm/screens/farm_screen_system.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

// Builds a reward window around a result control that is given item names, one count shared by all
// of them and a picture folder. The background takes its size from the result control after that
// has been filled and fitted, so the order of the constructor's last steps matters. A single fade
// object serves both showing and hiding, its direction being set whenever it is asked for.
ResultScreen::ResultScreen(GuiHost& session, const std::vector<std::string>& names, std::int32_t count,
                           const std::string& folder)
    : SVBasicScreen(*session.screen_system(), kPath, kName),
      background_(&control(), kPath),
      title_image_(&control(), "root/screens/result_screen/back_title", quill::kestrel::kLangPropertyManagerId),
      result_(std::make_unique<QuestResultControl>("root/screens/result_screen/quest_result_control",
                                                   quill::kestrel::kCommonPropertyManagerId)),
      fade_(this, session.image_host(), kFadeSeconds) {
    ok_button_ = std::make_shared<SVStringButton>(&control(), "root/common/result_quest_dialog_button",
                                                  quill::kestrel::kCommonPropertyManagerId,
                                                  std::string("root/button/ok/@label"));
    ok_button_->set_click_handler([this] { on_escape(); });
    control().set_dimensions(session.app_size());
    title_picture_ = common_image("data/game/window_title");
    title_image_.set_image(title_picture_.get());
    title_ = std::make_shared<StaticTextSpotPropFarm>(&title_image_, "root/screens/result_screen/title_text",
                                                      "root/result_screen/@title");
    result_->set_image_folder(folder);
    std::string list;
    // The names become one string split by semicolons: {"a", "b"} gives "a;b", and no names give
    // an empty list.
    for (const std::string& name : names) list += (list.empty() ? "" : ";") + name;
    result_->set_results(list);
    for (const std::string& name : names) result_->set_count(name, count);
    background_.add_child(result_.get());
    result_->fit_size();
    // The dimensions are read after fit_size; taken earlier, the frame would keep the size from
    // before the fit.
    background_.set_dimensions(result_->dimensions());
}

// Takes the result control out of the background while both still exist.
ResultScreen::~ResultScreen() { result_->detach_from_parent(); }

quill::kestrel::ScreenEffect* ResultScreen::create_show_effect() {
    fade_.set_reverse(false);
    return &fade_;
}

// This is the same member the show effect returns, so the caller does not own it and the two fades
// cannot run as separate objects.
quill::kestrel::ScreenEffect* ResultScreen::create_hide_effect() {
    fade_.set_reverse(true);
    return &fade_;
}

}  // namespace sun_vale

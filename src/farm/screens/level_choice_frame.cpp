// The frame of the level choice screens.
#include "farm/screens/level_choice_frame.h"

#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/sound_functions.h"

namespace sun_vale {

// Sets up the window that level choice screens share, building its controls under the given root
// and reading their layout from the language document. show_avatar() picks the portrait
// afterwards, and play_sound_once() can be called at every step until the sound has played.
LevelChoiceFrame::LevelChoiceFrame(quill::kestrel::Control& root, const std::string& path)
    : button_control_(&root, path + "/button_control", quill::kestrel::kLangPropertyManagerId),
      background_(&root, path),
      title_image_(&root, path + "/back_title", quill::kestrel::kLangPropertyManagerId),
      avatar_image_(&root, path + "/avatar", quill::kestrel::kLangPropertyManagerId) {
    button_control_.set_solid(true);
    quill::kestrel::KestrelPropertyHolder holder(path + "/button_control", quill::kestrel::kLangPropertyManagerId);
    // Read once through a temporary holder; 10 applies when the node gives no value.
    y_offset_ = holder.get_int("y_offset", 10);
    // The control gets only a bare pointer, so the member handle keeps the picture alive.
    title_picture_ = common_image("data/game/window_title");
    title_image_.set_image(title_picture_.get());
    title_text_ = std::make_shared<StaticTextSpotPropFarm>(&title_image_, path + "/title_text", path + "/header/@text");
}

// The header is a child of title_image_, so it goes first.
LevelChoiceFrame::~LevelChoiceFrame() { title_text_.reset(); }

void LevelChoiceFrame::show_avatar(bool for_helper) {
    avatar_picture_ = common_image(for_helper ? "data/game/helper_avatar" : "data/game/hero_avatar");
    avatar_image_.set_image(avatar_picture_.get());
}

void LevelChoiceFrame::play_sound_once(const quill::kestrel::BasicScreen& screen, const std::string& sound) {
    if (sound_played_) return;
    const quill::kestrel::ScreenSystem& system = screen.screen_system();
    // A refused call leaves sound_played_ false, so a later call can still play it.
    if (system.top_screen() != &screen || !system.no_pending_changes()) return;
    quill::kestrel::play_random_sound(sound, false);
    sound_played_ = true;
}

}  // namespace sun_vale

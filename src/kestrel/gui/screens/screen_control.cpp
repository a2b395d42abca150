// The screen's root control: background, event routing to the screen, the inactive drawer.
#include "kestrel/gui/screens/screen_control.h"

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/gui/screens/inactive_screen_drawer.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "platform/os/file_system.h"

namespace quill::kestrel {

// Serves as the root control under a screen's other controls. Construction picks a background from
// the skins, updates run its animation and create the inactive drawer when first needed, and
// drawing paints the background followed by the screen's own content. Events go to the screen's
// click, enter and escape callbacks only while it is on top of the stack and no other control has
// handled them. The screen pointer may be null, in which case the background still works but
// nothing is forwarded.
ScreenControl::ScreenControl(const std::string& skin_path, BasicScreen* screen)
    : Control(skin_path, kLangPropertyManagerId),
      skin_path_(skin_path),
      screen_(screen),
      background_animation_(std::make_shared<a3d::AnimationRender>()) {
    if (!skin_path_.empty()) load_background();
}

// Takes the widget out of the manager, which would otherwise keep a pointer to a destroyed one. It
// gets there through the screen, so the screen and its system must still be usable at this point.
ScreenControl::~ScreenControl() {
    if (screen_) {
        if (Brio::WidgetManager* window = screen_->screen_system().widget_manager()) window->RemoveWidget(impl());
    }
}

// The first source that applies wins: an animation node in the secondary skin, a path under the
// same key, an image node in the main skin, and last the main skin's image named "/background".
void ScreenControl::load_background() {
    const std::string animation_key = skin_path_ + "/backgroundA3D-image";
    const std::string image_key = skin_path_ + "/background-image";
    Skin* secondary = secondary_skin();
    if (secondary) {
        if (auto animation = secondary->node_animation(animation_key)) {
            background_animation_->set_animation(animation);
            return;
        }
    }
    std::string path;
    if (secondary && secondary->try_value(animation_key, "path", path) && !path.empty()) {
        const std::size_t dot = path.rfind('.');
        // Compares from the last dot and with case: "bg.a3d" matches, "bg.A3D" does not and is
        // treated as an image.
        const bool is_a3d = dot != std::string::npos && path.compare(dot, std::string::npos, ".a3d") == 0;
        if (platform::os::file_exists(path) && is_a3d) {
            background_animation_->set_animation(load_animation_file(path, 1));
        } else if (!platform::os::file_exists(path) && platform::os::file_exists(path + ".a3d")) {
            // Lets the skin leave out the extension: "bg" loads "bg.a3d" when no file "bg" exists.
            background_animation_->set_animation(load_animation_file(path + ".a3d", 1));
        } else {
            // The holder keeps the image alive, while drawing uses the raw pointer beside it.
            background_holder_ = secondary->get_image(path);
            background_image_ = background_holder_.get();
        }
    } else if (Skin* main = skin(); main && main->try_value(image_key, "path", path) && !path.empty()) {
        background_holder_ = main->node_image(image_key);
        background_image_ = background_holder_.get();
    } else if (main) {
        // "main" was declared in the condition above and is still in scope here. This branch sets
        // no holder, so the control does not own the image.
        background_image_ = main->load_image(skin_path_ + "/background");
    }
    // A size set earlier is kept, and an animated background gives none.
    if (background_image_ && dimensions().width == 0 && dimensions().height == 0)
        set_dimensions({background_image_->GetWidth(), background_image_->GetHeight()});
}

VotingResult ScreenControl::consumes_event(const events::Event& /*event*/) { return VotingResult(true); }

HandlingResult ScreenControl::on_event(const events::Event& event) {
    if (!screen_) return HandlingResult(false);
    // Below the top of the stack a modal screen still reports the event as handled, while a plain
    // one lets it pass.
    HandlingResult result(screen_->is_modal());
    if (screen_->screen_system().top_screen() != screen_) return result;
    // A handler means that another control has already taken the event; the callbacks are skipped,
    // yet the top screen still answers true.
    if (!event.handler()) {
        if (dynamic_cast<const SelectPressEvent*>(&event)) {
            screen_->on_click();
        } else if (const auto* key = dynamic_cast<const KeyPressEvent*>(&event)) {
            if (key->key_code() == KeyEvent::kEnter) screen_->on_enter();
            else if (key->key_code() == KeyEvent::kEscape) screen_->on_escape();
        }
    }
    return HandlingResult(true);
}

void ScreenControl::on_update(float seconds) {
    Control::on_update(seconds);
    if (background_animation_->has_animation()) background_animation_->update(seconds);
    if (inactive_drawing_ && !inactive_drawer_ && screen_) {
        inactive_drawer_ = make_inactive_screen_drawer(*screen_);
        // Clears the flag when the skin wants no drawer, so that it is not asked again on each
        // update.
        if (!inactive_drawer_) disable_inactive_drawing();
    }
}

void ScreenControl::on_draw(Brio::Graphics& g) {
    // Without focus the picture is left to the drawer, so neither the background nor the screen's
    // own content is drawn.
    if (screen_ && !screen_->has_focus() && inactive_drawer_ && inactive_drawing_) return;
    const Dimensions size = dimensions();
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    if (host && host->GetDebugDrawing()) {
        const Brio::Color saved = g.GetColor();
        const Point at = position();
        g.SetColor(Brio::Color(100, 100, 100, 255));
        g.FillRect(at.x, at.y, size.width, size.height);
        g.SetColor(saved);
    }
    if (background_animation_->has_animation()) {
        background_animation_->render(g);
    } else if (background_image_) {
        if (background_image_->GetWidth() == size.width && background_image_->GetHeight() == size.height)
            g.DrawImage(background_image_, 0, 0);
        else g.DrawImage(background_image_, 0, 0, size.width, size.height);
    }
    if (screen_) screen_->draw(g);
}

void ScreenControl::on_cursor_move(int x, int y) {
    if (screen_) screen_->on_cursor_move(x, y);
}

std::optional<bool> ScreenControl::screen_on_top() const {
    return screen_ && screen_->screen_system().top_screen() == screen_;
}

// Uses the present dimensions, so they must be set first; later size changes do not move the
// control from here. In a 640 by 480 area a 400 by 300 control goes to (120, 90), and a horizontal
// view offset of 80 shifts that to (40, 90). Switching centring off leaves the position as it is.
void ScreenControl::set_centred(bool centred) {
    centred_ = centred;
    if (!centred) return;
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    std::int32_t ox = 0, oy = 0;
    int width = 640, height = 480;
    if (host) {
        host->GetViewOffset(ox, oy);
        width = host->GetAppWidth();
        height = host->GetAppHeight();
    }
    const Dimensions own = dimensions();
    set_position({width / 2 - own.width / 2 - ox, height / 2 - own.height / 2 - oy});
}

// If the skin gave no drawer before, this makes the next update ask it again.
void ScreenControl::enable_inactive_drawing() {
    inactive_drawing_ = true;
    if (inactive_drawer_) {
        inactive_drawer_->set_enabled(true);
        inactive_drawer_->set_visible(true);
    }
}

// The drawer is kept, only disabled and hidden, so enabling it later needs no new one.
void ScreenControl::disable_inactive_drawing() {
    inactive_drawing_ = false;
    if (inactive_drawer_) {
        inactive_drawer_->set_enabled(false);
        inactive_drawer_->set_visible(false);
    }
}

// Stores the bare pointer, so the caller must keep the image alive while it is set. A background
// animation still takes precedence when drawing.
void ScreenControl::set_background_image(Brio::Image* image) {
    background_image_ = image;
    mark_dirty();
}

}  // namespace quill::kestrel

// The overlay with a hole.
#include "farm/dialogs/sv_dialog_fill_rect_spot_whits_hole.h"

#include <algorithm>
#include <cstdint>

#include "farm/base/cursor_manager.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/dialogs/tutorial_target.h"
#include "farm/rules/game.h"
#include "framework/graphics/graphics.h"
#include "game_base/gui/spot_property_binding.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace sun_vale {

namespace {

// Dims the screen with a black overlay and cuts a hole in it that follows a picture's alpha. The
// bindings, the setters and target commands change the hole's picture or place, and
// rebuild_overlay then fills the overlay afresh and cuts the hole again. The hit tests don't read
// the overlay's pixels: they go back to the hole picture, using the same offsets as the cut. A
// point on the hole is therefore left to the game, while the dimmed part is claimed for the
// dialog.
constexpr char kHoleImageGroup[] = "tutorial";

std::uint32_t overlay_alpha_of(std::uint32_t pixel) { return pixel >> 24; }

// The hole's pixels as 32-bit ARGB: a memory image's own, any other kind drawn into a copy.
class HolePixels {
public:
    // The hole is borrowed and must outlive this object when its own pixels are used. Any other
    // kind of image is drawn again for each HolePixels made, which includes each hit test that
    // gets as far as the pixels.
    explicit HolePixels(Brio::Image& hole) {
        image_ = dynamic_cast<Brio::MemoryImage*>(&hole);
        if (image_) return;
        copy_.Create(hole.GetWidth(), hole.GetHeight());
        Brio::Graphics g(&copy_);
        g.DrawImage(&hole, 0, 0);
        image_ = &copy_;
    }
    const std::uint32_t* bits() { return image_->GetBits(); }

private:
    Brio::MemoryImage copy_;
    // Points either to the caller's image or to copy_ in this same object, so a HolePixels must
    // stay where it was built.
    Brio::MemoryImage* image_;
};

}  // namespace

void fill_overlay(Brio::MemoryImage& image, float fraction) {
    // The clamp keeps the alpha within 0 to 255, so the shift below can't push bits out of the top
    // byte. A fraction of 0.5 gives 127.5 + 0.5 = 128.
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    const auto alpha = static_cast<std::uint32_t>(fraction * 255.0f + 0.5f);
    std::uint32_t* bits = image.GetBits();
    std::fill(bits, bits + image.PixelCount(), alpha << 24);
    // The pixels were written directly, so the image has to be told that its bits and its use of
    // alpha may have changed.
    image.MarkBitsChanged();
    image.UpdateAlphaFlags();
}

void cut_hole(Brio::MemoryImage& overlay, const quill::math::Point2<int>& at, Brio::Image& hole) {
    const int hole_width = hole.GetWidth();
    const int hole_height = hole.GetHeight();
    if (hole_width <= 0 || hole_height <= 0) return;
    HolePixels pixels(hole);
    const std::uint32_t* from = pixels.bits();
    std::uint32_t* to = overlay.GetBits();
    const auto width = static_cast<unsigned>(overlay.GetWidth());
    const auto height = static_cast<unsigned>(overlay.GetHeight());
    for (int j = 0; j < hole_height; ++j) {
        // Unsigned, so rows and columns left of or above the overlay fall outside too.
        const auto y = static_cast<unsigned>(at.y + j);
        if (y >= height) continue;
        for (int i = 0; i < hole_width; ++i) {
            const auto x = static_cast<unsigned>(at.x + i);
            if (x >= width) continue;
            std::uint32_t& pixel = to[y * width + x];
            const std::uint32_t a = overlay_alpha_of(from[j * hole_width + i]);
            const double d = overlay_alpha_of(pixel);
            // An overlay alpha of 100 under a hole alpha of 128 becomes 100 x 127 / 255 + 0.5, cut
            // to 50; a hole alpha of 255 leaves 0, and 0 leaves 100. Cutting twice would lower the
            // alpha twice, so a new cut needs a freshly filled overlay.
            const auto cut = static_cast<std::uint32_t>(d * (255.0 - a) / 255.0 + 0.5);
            pixel = (pixel & 0x00ffffffu) | (cut << 24);
        }
    }
    overlay.MarkBitsChanged();
    overlay.UpdateAlphaFlags();
}

SVDialogFillRectSpotWhitsHole::SVDialogFillRectSpotWhitsHole(quill::kestrel::Control* owner, const std::string& path,
                                                             const std::string& manager_id, Game* game,
                                                             const std::string& tutorial_path)
    : game_(game), tutorial_path_(tutorial_path) {
    using namespace quill::kestrel_game::gui::spot_binding;
    const auto screen = quill::kestrel_game::gui::dialog_screen_size();
    holder_ = std::make_unique<quill::kestrel::PropertySpotHolder>(&editing_spot_, owner, path, Point(0, 0), screen,
                                                                   false, manager_id);
    bind_page_keys(*holder_, die_on_page_, &common_resource_, false);
    bind_point(*holder_, "position", Point(0, 0), [this](Point point) { set_position(point); });
    bind_color(*holder_, "color", Brio::Color(0, 0, 0, 100), [this](Brio::Color color) { color_ = color; });
    bind_bool(*holder_, "compleate_on_click", false, [this](bool on) { compleate_on_click_ = on; });

    // The older places of the fader's two values, on the spot node itself.
    quill::properties::Properties* node = holder_->node();
    // Read before the fader's keys are bound, because the old values serve as the defaults of
    // those bindings. Without a node, or without the old keys, the defaults are an empty name and
    // (0, 0).
    quill::properties::Property* old_name = node ? node->own_property("img_name") : nullptr;
    quill::properties::Property* old_position = node ? node->own_property("position_img") : nullptr;
    const std::string name_default = old_name ? old_name->value() : std::string();
    const Point position_default =
        old_position ? quill::kestrel::KestrelPropertyHolder::parse_point(old_position->value()) : Point(0, 0);
    fader_holder_ = std::make_unique<quill::kestrel::PropertySpotHolder>(&fader_spot_, owner, path + "/fader_image",
                                                                         false, manager_id);
    bind_text(*fader_holder_, "img_name", name_default, [this](std::string name) { set_image_name(name); });
    bind_point(*fader_holder_, "position", position_default, [this](Point point) { set_image_position(point); });
    if (old_name) old_name->set_flag(true);
    if (old_position) {
        if (quill::properties::Properties* fader = fader_holder_->node())
            if (quill::properties::Property* moved = fader->own_property("position"))
                moved->set_value(
                    quill::kestrel::KestrelPropertyHolder::point_text(position_default.x, position_default.y));
        old_position->set_flag(true);
    }
    // Builds the overlay from the values the bindings have left, so it exists even if no setter
    // ran.
    rebuild_overlay();
}

SVDialogFillRectSpotWhitsHole::~SVDialogFillRectSpotWhitsHole() = default;

void SVDialogFillRectSpotWhitsHole::set_image_name(const std::string& name) {
    image_name_ = name;
    rebuild_overlay();
}

void SVDialogFillRectSpotWhitsHole::set_image_position(const Point& position) {
    image_position_ = position;
    rebuild_overlay();
}

// Fetches the picture anew and replaces the held reference, so a pointer from an earlier call must
// not be used after the next one. Returns null for an empty name.
Brio::Image* SVDialogFillRectSpotWhitsHole::hole_image() {
    hole_image_.reset();
    if (!image_name_.empty()) hole_image_ = SVResourceManager::instance().get_image(kHoleImageGroup, image_name_);
    return hole_image_.get();
}

// Starts from a full fill, since a hole that moved must leave no trace at its old place. The
// overlay takes its size from the editing spot, and the fader spot is given the same size.
void SVDialogFillRectSpotWhitsHole::rebuild_overlay() {
    const auto size = editing_spot_.dimensions();
    overlay_.Create(size.width, size.height);
    overlay_built_ = true;
    fill_overlay(overlay_, static_cast<float>(color_.mAlpha) / 255.0f);
    if (Brio::Image* hole = hole_image()) cut_hole(overlay_, image_position_, *hole);
    fader_spot_.set_dimensions(size);
}

bool SVDialogFillRectSpotWhitsHole::in_hole(const Point& point) {
    Brio::Image* hole = hole_image();
    if (!hole) return false;
    // With the spot at x 10 and the hole 100 further in, a point at x 115 reads column 5 of the
    // picture.
    const int x = point.x - position().x - image_position_.x;
    const int y = point.y - position().y - image_position_.y;
    if (x < 0 || y < 0 || x >= hole->GetWidth() || y >= hole->GetHeight()) return false;
    HolePixels pixels(*hole);
    // Any alpha above 0 counts as the hole, even where a faint pixel barely lightens the overlay.
    return overlay_alpha_of(pixels.bits()[y * hole->GetWidth() + x]) != 0;
}

bool SVDialogFillRectSpotWhitsHole::contains(const Point& point) {
    if (!overlay_built_) return false;
    const int x = point.x - position().x;
    const int y = point.y - position().y;
    const bool inside = x >= 0 && y >= 0 && x < overlay_.GetWidth() && y < overlay_.GetHeight();
    Brio::Image* hole = hole_image();
    if (!hole) return inside;
    const int hx = x - image_position_.x;
    const int hy = y - image_position_.y;
    // Beside the picture's rectangle only the overlay's bounds matter. Within it the pixel
    // decides, so the transparent corners of a round hole still belong to the dimmed part.
    if (hx < 0 || hy < 0 || hx >= hole->GetWidth() || hy >= hole->GetHeight()) return inside;
    return !in_hole(point);
}

bool SVDialogFillRectSpotWhitsHole::on_cursor_move(const Point& point) {
    if (contains(point) && game_)
        if (CursorManager* cursors = game_->cursor_manager()) cursors->set_cursor(kCursorNormal);
    return false;
}

bool SVDialogFillRectSpotWhitsHole::on_select_press(const Point& point) {
    if (compleate_on_click_ && game_ && in_hole(point)) game_->complete_current_tutorial();
    return false;
}

// A null game or a command that finds no target leaves the hole and overlay as they were.
void SVDialogFillRectSpotWhitsHole::on_command(const quill::kestrel_game::logic::Action& command) {
    TutorialTarget target;
    if (!game_ || !find_tutorial_target(*game_, tutorial_path_, command.name(), false, target)) return;
    // Without a picture the target point itself is kept; otherwise the picture is centred on it. A
    // picture 81 wide on x 400 starts at 400 - 40 = 360.
    image_position_ = target.point;
    if (Brio::Image* hole = hole_image())
        image_position_ = Point(target.point.x - hole->GetWidth() / 2, target.point.y - hole->GetHeight() / 2);
    rebuild_overlay();
}

// The colour's alpha and the hole are already in the overlay's pixels, so a change of the spot's
// alpha needs no rebuild.
void SVDialogFillRectSpotWhitsHole::on_draw(Brio::Graphics& g) {
    // The overlay is black, so the colour's tint comes down to the spot's alpha. It lies at the
    // spot's place, where the hit tests put it too.
    quill::kestrel::draw_image_with_alpha(&overlay_, &g, position().x, position().y, alpha(), 0);
}

}  // namespace sun_vale

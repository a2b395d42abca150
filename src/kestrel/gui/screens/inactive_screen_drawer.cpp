// The grey snapshot of a covered screen.
#include "kestrel/gui/screens/inactive_screen_drawer.h"

#include <algorithm>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/gui/screens/screen_pictures.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel {

// Shows a grey copy of a screen while modal screens alone lie over it. The factory asks the
// secondary skin whether the screen wants one and returns a control spread over its root. From
// then on each update reads the screen stack to take, keep or drop the copy and to raise its
// alpha, and drawing merely blends the copy that the last update left. The screen is held as a raw
// pointer, so it has to outlive its drawer.
InactiveScreenDrawer::InactiveScreenDrawer(BasicScreen* screen)
    : Control(&screen->control(), "", kLangPropertyManagerId), screen_(screen) {}

InactiveScreenDrawer_BlackAndWhite::InactiveScreenDrawer_BlackAndWhite(BasicScreen* screen,
                                                                       const std::string& style_path)
    : InactiveScreenDrawer(screen) {
    if (Skin* secondary = secondary_skin())
        alpha_inc_time_ = secondary->float_value(style_path, "alpha_inc_time", 1.0f);
}

void InactiveScreenDrawer_BlackAndWhite::on_update(float seconds) {
    InactiveScreenDrawer::on_update(seconds);
    BasicScreen* covered = screen();
    bool modal_above = false, plain_above = false;
    const screens::ScreenSystem::Stack& stack = covered->screen_system().stack();
    const auto at = std::find(stack.begin(), stack.end(), covered);
    if (at != stack.end()) {
        // Goes from the top of the stack down to the covered screen, which is left out. With the
        // stack [covered, plain, modal] both flags are set, so the copy is dropped.
        for (auto it = stack.end() - 1; it != at; --it) {
            if (!*it) continue;
            if ((*it)->is_modal()) modal_above = true;
            else plain_above = true;
        }
    }
    if (modal_above && !plain_above) {
        if (!grey_image_) {
            ProfileScope profile("m_screen_image_black_and_white creation");
            // May yield null; the next update then tries again, with the alpha back at 0.
            grey_image_.reset(create_screen_image(*covered));
            if (grey_image_) convert_to_grey(*grey_image_);
            alpha_ = 0;
        }
        // With a time of 1 s and updates of 0.04 s the alpha gains 10.2 each time and is full
        // after 25; a time of 0 or less fills it at once.
        const float rise = alpha_inc_time_ > 0 ? seconds * 255.0f / alpha_inc_time_ : 255.0f;
        alpha_ = std::min(255.0f, alpha_ + rise);
    } else {
        // Dropping the copy makes the next covering take a new one, so changes to the screen in
        // between are shown.
        grey_image_.reset();
    }
}

void InactiveScreenDrawer_BlackAndWhite::on_draw(Brio::Graphics& g) {
    if (!grey_image_) return;
    const Brio::Color saved = g.GetColor();
    const bool colorize = g.GetColorizeImages();
    g.SetColorizeImages(true);
    g.SetColor(Brio::Color(255, 255, 255, static_cast<int>(alpha_)));
    g.DrawImage(grey_image_.get(), 0, 0);
    g.SetColor(saved);
    g.SetColorizeImages(colorize);
}

std::shared_ptr<Control> make_inactive_screen_drawer(BasicScreen& screen) {
    const std::string style = screen.skin_path() + "/InactiveScreenDrawer" + "/BlackAndWhite";
    Skin* secondary = secondary_skin();
    if (!secondary || !secondary->value_exist(style, "enabled") || !secondary->bool_value(style, "enabled", false))
        return nullptr;
    auto drawer = std::make_shared<InactiveScreenDrawer_BlackAndWhite>(&screen, style);
    // At the root's origin: the drawer is the root's child, so its position is relative to it.
    drawer->set_position({0, 0});
    drawer->set_dimensions(screen.control().dimensions());
    // It lies over the whole root, above controls made before it: the clicks are theirs.
    set_mouse_transparent(*drawer, true);
    return drawer;
}

void convert_to_grey(Brio::MemoryImage& image) {
    ProfileScope profile("convert_to_grey");
    std::uint32_t* bits = image.GetBits();
    if (!bits) return;
    const std::size_t count = static_cast<std::size_t>(image.GetWidth()) * static_cast<std::size_t>(image.GetHeight());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = bits[i];
        // For 0x80FF8040 the sum is 255 + 128 + 64 = 447, the grey 149 (0x95) and the stored pixel
        // 0x80959595.
        const std::uint32_t grey = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
        bits[i] = (p & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
    }
    // The pixels were written through the raw pointer, so the image has to be told of it.
    image.MarkBitsChanged();
}

}  // namespace quill::kestrel

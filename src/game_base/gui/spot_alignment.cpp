// Alignment of spots, the designer's choosers for it, scaled sizes, skin texts and scaled mark-up.
#include "game_base/gui/spot_alignment.h"

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/text_markup.h"
#include "quill/math/round.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/text_conversion.h"

namespace quill::kestrel_game::gui {

// Places boxes by alignment words and holds the drawing, size and text helpers that spots share.
// The functions keep no state of their own; the one cached picture belongs to the caller of
// draw_markup_scaled. For an anchor x of 100 and a width of 25, "center" gives 100 - 12 = 88 and
// "right" gives 75.
math::Point2<int> aligned_spot_corner(const math::Point2<int>& anchor, const math::Dimensions2<int>& size,
                                      const std::string& h_align, const std::string& v_align) {
    math::Point2<int> p = anchor;
    if (h_align == "right") p.x -= size.width;
    else if (h_align == "center") p.x -= size.width / 2;
    if (v_align == "bottom") p.y -= size.height;
    else if (v_align == "center") p.y -= size.height / 2;
    return p;
}

void register_spot_alignment_selecters(const std::string& node_name, bool lines_h_align) {
    if (!properties::property_selecters() || node_name.empty()) return;
    properties::set_selecter(node_name, "h_align",
                             properties::make_strings_selecter("left; center; right", false, false, false));
    properties::set_selecter(node_name, "v_align",
                             properties::make_strings_selecter("top; center; bottom", false, false, false));
    if (lines_h_align) {
        properties::set_selecter(node_name, "lines_h_align",
                                 properties::make_strings_selecter("left; center; right", false, false, false));
    }
}

// Draws on the same rounding as the image button spot: 15 by 10 at 0.5 becomes 8 by 5.
math::Dimensions2<int> scaled_spot_size(const math::Dimensions2<int>& size, float scale) {
    if (scale == 1.0f) return size;
    return math::Dimensions2<int>(math::round_to_int(static_cast<float>(size.width) * scale),
                                  math::round_to_int(static_cast<float>(size.height) * scale));
}

std::u16string spot_skin_text(const std::string& key) {
    if (kestrel::Skin* main = kestrel::skin()) return main->string_value(key);
    std::u16string text;
    to_wide(key.data(), static_cast<std::int32_t>(key.size()), text);
    return text;
}

// The picture is made once, at the text's own size, so a change of scale reuses it. A filled cache
// is never rebuilt here: the caller must empty it when the text, font or colour changes.
void draw_markup_scaled(kestrel::TextMarkup& markup, boost::shared_ptr<Brio::MemoryImage>& cache, Brio::Graphics& g,
                        float scale) {
    if (scale == 1.0f) {
        markup.draw(g);
        return;
    }
    // Written as a negation so that a scale that is not a number also draws nothing.
    if (!(scale > 0.0f)) return;
    const math::Point2<int> p = markup.position();
    if (!cache) {
        const math::Dimensions2<int> size = markup.dimensions();
        // An empty text has nothing to picture.
        if (size.width <= 0 || size.height <= 0) return;
        auto image = boost::shared_ptr<Brio::MemoryImage>(new Brio::MemoryImage());
        image->Create(size.width, size.height);
        image->Clear();
        {
            Brio::Graphics picture(image.get());
            // The picture covers only the text's own box, so the mark-up is drawn at its origin
            // and then put back; otherwise the next call would read (0, 0) as its position.
            markup.set_position(math::Point2<int>(0, 0));
            markup.draw(picture);
            markup.set_position(p);
        }
        cache = image;
    }
    kestrel::draw_image_scaled_with_alpha(cache.get(), &g, p.x, p.y, 1.0f, scale, 0);
}

}  // namespace quill::kestrel_game::gui

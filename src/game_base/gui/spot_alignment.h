// What the spots of panels and buttons share: placing a box around its anchor by alignment words,
// the designer's choosers for those words, scaled sizes, skin texts and scaled mark-up drawing.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "quill/math/point2.h"

namespace Brio {
class Graphics;
class MemoryImage;
}  // namespace Brio

namespace quill::kestrel {
class TextMarkup;
}

namespace quill::kestrel_game::gui {

// The top-left corner of a box of the size whose "left"/"center"/"right" and
// "top"/"center"/"bottom" point is the anchor; other words leave that coordinate. Halves
// truncate toward zero.
math::Point2<int> aligned_spot_corner(const math::Point2<int>& anchor, const math::Dimensions2<int>& size,
                                      const std::string& h_align, const std::string& v_align);

// Registers the choosers of "h_align" and "v_align" (and of "lines_h_align" when asked) for the
// node, when the designer's registry exists and the node has a name.
void register_spot_alignment_selecters(const std::string& node_name, bool lines_h_align);

// Each side times the scale, rounded half away from zero; a scale of exactly 1 keeps the size.
math::Dimensions2<int> scaled_spot_size(const math::Dimensions2<int>& size, float scale);

// The main skin's text of the key; without a skin the key itself, as the skin shows a missing key.
std::u16string spot_skin_text(const std::string& key);

// The mark-up at its position, scaled about that corner: at scale 1 straight, at other positive
// scales through a picture of the unscaled text kept in `cache` (made when empty; an empty text
// makes none). A scale of 0 or less draws nothing.
void draw_markup_scaled(kestrel::TextMarkup& markup, boost::shared_ptr<Brio::MemoryImage>& cache, Brio::Graphics& g,
                        float scale);

}  // namespace quill::kestrel_game::gui

// What the spots of panels and buttons share: placing a box around its anchor by alignment words,
// and the designer's choosers for those words.
#pragma once

#include <string>

#include "quill/math/point2.h"

namespace quill::kestrel_game::gui {

// The top-left corner of a box of the size whose "left"/"center"/"right" and
// "top"/"center"/"bottom" point is the anchor; other words leave that coordinate. Halves
// truncate toward zero.
math::Point2<int> aligned_spot_corner(const math::Point2<int>& anchor, const math::Dimensions2<int>& size,
                                      const std::string& h_align, const std::string& v_align);

// Registers the choosers of "h_align" and "v_align" (and of "lines_h_align" when asked) for the
// node, when the designer's registry exists and the node has a name.
void register_spot_alignment_selecters(const std::string& node_name, bool lines_h_align);

}  // namespace quill::kestrel_game::gui

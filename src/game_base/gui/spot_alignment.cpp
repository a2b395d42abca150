// Alignment of spots and the designer's choosers for it.
#include "game_base/gui/spot_alignment.h"

#include "quill/properties/property_value_selecter.h"

namespace quill::kestrel_game::gui {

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

}  // namespace quill::kestrel_game::gui

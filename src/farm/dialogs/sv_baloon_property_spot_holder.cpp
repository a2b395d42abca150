// The balloons' anchor holder and placement.
#include "farm/dialogs/sv_baloon_property_spot_holder.h"

#include "farm/base/game_config_values.h"
#include "farm/rules/game.h"
#include "game_base/dialogs/dialog_page_spot.h"
#include "game_base/dialogs/dialog_resources.h"
#include "game_base/gui/spot_property_binding.h"
#include "kestrel/gui/text/tooltip.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace sun_vale {

// Ties a balloon to its anchor: where it stands, which text key it reads, which frame picture it
// wears and which layout node holds its settings. The free functions keep no state of their own;
// they work on what the caller passes in. Shape values flow from the placement node through the
// bound updaters into the caller's variables, and a callback then lets the caller react, for
// instance by asking for the balloon's point again. The holder class borrows its owner and spot as
// plain pointers, so both must stay alive as long as it is asked whether it can be edited.
SVBaloonPropertySpotHolder::SVBaloonPropertySpotHolder(quill::kestrel::BasicSpot* anchor,
                                                       quill::kestrel::Control* owner, const std::string& node,
                                                       const std::string& manager_id,
                                                       const quill::kestrel_game::gui::DialogPageSpot* spot)
    : PropertySpotHolder(anchor, owner, node, false, manager_id), owner_(owner), spot_(spot) {}

// Both pointers may be null, so they are tested before the alpha is read; the base class has the
// last word only for a visible balloon.
bool SVBaloonPropertySpotHolder::is_editable() {
    return owner_ && spot_ && spot_->alpha() > 0.0f && PropertySpotHolder::is_editable();
}

quill::math::Point2<int> balloon_point(const quill::math::Point2<int>& anchor_position,
                                       const quill::math::Dimensions2<int>& anchor_size,
                                       const quill::math::Vector2<int>& pointer,
                                       const quill::math::Dimensions2<int>& size, bool flip_horizontal,
                                       bool flip_vertical) {
    // With an anchor at x 100 and 21 wide, cx is 100 + 10 = 110. A balloon 60 wide with its
    // pointer at x 8 starts at 102; flipped, the tip sits 60 - 8 = 52 from the left, so it starts
    // at 110 - 60 + 8 = 58.
    const int cx = anchor_position.x + anchor_size.width / 2;
    const int cy = anchor_position.y + anchor_size.height / 2;
    return {flip_horizontal ? cx - size.width + pointer.x : cx - pointer.x,
            flip_vertical ? cy - size.height + pointer.y : cy - pointer.y};
}

std::string location_layout_path(const Game* game, const std::string& location) {
    std::string path = "root";
    if (game && game->mode_name() == kChampingMode) path += "/champings/" + game->championship_name();
    return path + "/common/locations/" + location;
}

// A value equal to the base returns early without reading "default_text_base" or touching the
// node. Only an own "text_key" that already exists is rewritten, none is added, and the comparison
// avoids setting a value it already has.
std::string balloon_text_key(quill::kestrel::KestrelPropertyHolder& node, const std::string& value,
                             const std::string& base) {
    bool use_base = value.empty();
    if (!value.empty() && value != base) use_base = node.get_bool("default_text_base", true);
    if (!use_base) return value;
    if (node.node()) {
        if (quill::properties::Property* property = node.node()->own_property("text_key"))
            if (property->value() != base) property->set_value(base);
    }
    return base;
}

void frame_balloon_tooltip(quill::kestrel::Tooltip& tooltip, const std::string& base,
                           quill::kestrel_game::gui::DialogResources* resources, bool common, bool flip_horizontal,
                           bool flip_vertical) {
    quill::kestrel::KestrelPropertyHolder frame(base, quill::kestrel::kCommonPropertyManagerId);
    const std::string frame_name = frame.node() ? frame.get_string("frame_image", "") : std::string();
    // The deleter frees nothing; it holds a copy of the boost pointer, which keeps the picture
    // alive until the tooltip lets go. The flips below run even when no picture was found.
    if (resources) {
        // The tooltip shares the picture the resources keep.
        if (const boost::shared_ptr<Brio::Image> picture = resources->get_image(frame_name, common))
            tooltip.set_image(std::shared_ptr<Brio::Image>(picture.get(), [picture](Brio::Image*) {}));
    }
    if (flip_horizontal) tooltip.flip_horizontally();
    if (flip_vertical) tooltip.flip_vertically();
}

// "a/b/c" gives "a/b", while "c" comes back unchanged.
std::string balloon_parent_path(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

// The updaters keep references to the caller's two flags and offset, so these must outlive the
// bindings; the callbacks are copied. Each updater stores the new value first, so a callback
// already sees it.
void bind_balloon_shape(quill::kestrel::KestrelPropertyHolder& placement, bool& flip_horizontal, bool& flip_vertical,
                        quill::math::Vector2<int>& pointer_offset, const std::function<void()>& changed,
                        const std::function<void()>& moved) {
    using namespace quill::kestrel_game::gui::spot_binding;
    bind_bool(placement, "flip_horizontal", flip_horizontal, [&flip_horizontal, changed](bool flip) {
        flip_horizontal = flip;
        changed();
    });
    bind_bool(placement, "flip_vertical", flip_vertical, [&flip_vertical, changed](bool flip) {
        flip_vertical = flip;
        changed();
    });
    // The offset is bound on the holder directly, which is done only when the placement has a
    // node.
    if (!placement.node()) return;
    placement.get_vector("pointer_offset", pointer_offset,
                         quill::properties::make_property_value_updater<quill::math::Vector2<int>>(
                             [&pointer_offset, moved](quill::math::Vector2<int> offset) {
                                 pointer_offset = offset;
                                 moved();
                             }));
}

std::string dialog_location(const Game* game) { return game ? game->current_location() : "location_1"; }

}  // namespace sun_vale

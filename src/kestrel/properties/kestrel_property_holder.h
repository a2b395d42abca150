// The engine's property holder: reads the common, language or a named document by manager id,
// keeps each property in the reading document, and reads points, sizes and colours.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/graphics/color.h"
#include "quill/math/point2.h"
#include "quill/properties/property_holder.h"

namespace quill::kestrel {

class KestrelPropertyHolder : public properties::PropertyHolder {
public:
    using Point = math::Point2<int>;
    using Vector = math::Vector2<int>;
    using Dimensions = math::Dimensions2<int>;

    // Bound to the common document when `common`, else to the language document.
    KestrelPropertyHolder(const std::string& name, bool common);
    // Bound to the document registered under the id; no document gives a holder of defaults.
    KestrelPropertyHolder(const std::string& name, const std::string& manager_id);
    KestrelPropertyHolder(const std::string& name, const char* manager_id);
    // A sub-holder of `owner`, bound to `node`.
    KestrelPropertyHolder(properties::PropertyHolder* owner, properties::Properties* node,
                          const std::string& manager_id);

    std::string manager_id() const { return id_; }

    // Moves a copy of the property from the other of the common and language documents into
    // this holder's one first, then reads as the base holder does.
    std::string get_string(
        std::string_view name, std::string_view default_text,
        const properties::PropertyValueUpdaterPtr& updater = properties::PropertyValueUpdaterPtr()) override;

    // Two numbers "x; y" (a third is ignored); fewer than two give the default.
    Point get_point(std::string_view name, const Point& default_value,
                    const properties::PropertyValueUpdaterPtr& updater = properties::PropertyValueUpdaterPtr());
    Vector get_vector(std::string_view name, const Vector& default_value,
                      const properties::PropertyValueUpdaterPtr& updater = properties::PropertyValueUpdaterPtr());
    Dimensions get_dimensions(
        std::string_view name, const Dimensions& default_value,
        const properties::PropertyValueUpdaterPtr& updater = properties::PropertyValueUpdaterPtr());
    // "r; g; b" with an optional "; a" (255 without it); fewer than three numbers give opaque black.
    Brio::Color get_color(std::string_view name, const Brio::Color& default_value,
                          const properties::PropertyValueUpdaterPtr& updater = properties::PropertyValueUpdaterPtr());

    // A holder of the node that the property names (created when missing), which this
    // holder's node then inherits from; empty without a node.
    std::shared_ptr<KestrelPropertyHolder> sub_holder(std::string_view name, std::string_view default_text);

    // The holder (name, id) becomes this holder's template.
    void set_template(const std::string& holder_name, const std::string& manager_id);
    using properties::PropertyHolder::set_template;

    static Point parse_point(std::string_view text, const Point& fallback = Point());
    static Vector parse_vector(std::string_view text, const Vector& fallback = Vector());
    static Dimensions parse_dimensions(std::string_view text, const Dimensions& fallback = Dimensions());
    static Brio::Color parse_color(std::string_view text);

    static std::string point_text(int x, int y);
    static std::string color_text(const Brio::Color& color);

    // Moves the holder's property from the language document into the common one (to_common)
    // or back: the source's own copy is removed (with its node when that becomes empty) and the
    // target gets the value unless it has the property already. The target's property, or null.
    static properties::Property* move_property(const std::string& holder_name, std::string_view property,
                                               bool to_common);

private:
    // Which document a read pulls the property into, worked out once from the id.
    enum class MovesTo { nothing, common, lang };
    static MovesTo moves_to(const std::string& id);

    std::string id_;
    MovesTo moves_to_;
};

}  // namespace quill::kestrel

// Engine property holders: document moves, typed getters and their text forms.
#include "kestrel/properties/kestrel_property_holder.h"

#include <charconv>
#include <initializer_list>

#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/text/number_text.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_types.h"

namespace quill::kestrel {

using properties::Properties;
using properties::Property;
using properties::PropertyValueUpdaterPtr;

namespace {

// Default texts are built on the stack: a getter asked every frame allocates nothing for them.
struct NumbersText {
    // Room for the longest case, a colour of four numbers: 4 x 11 characters for the widest int
    // with its sign, plus 3 separators of 2, is 50.
    char chars[64];
    std::size_t size = 0;

    // Joins the numbers in the form the parsers read back: {10, -5} becomes "10; -5" with size 6.
    // There is no terminating zero, so the text must be taken through view().
    NumbersText(std::initializer_list<int> numbers) {
        for (const int n : numbers) {
            if (size) {
                chars[size++] = ';';
                chars[size++] = ' ';
            }
            size = static_cast<std::size_t>(std::to_chars(chars + size, chars + sizeof(chars), n).ptr - chars);
        }
    }
    std::string_view view() const { return std::string_view(chars, size); }
};

}  // namespace

// An id other than these two gives `nothing`, so a holder of a separately named document never
// pulls properties out of the common or language one.
KestrelPropertyHolder::MovesTo KestrelPropertyHolder::moves_to(const std::string& id) {
    if (id == kCommonPropertyManagerId) return MovesTo::common;
    if (id == kLangPropertyManagerId) return MovesTo::lang;
    return MovesTo::nothing;
}

KestrelPropertyHolder::KestrelPropertyHolder(const std::string& name, bool common)
    : PropertyHolder(kestrel::manager(common), name),
      id_(common ? kCommonPropertyManagerId : kLangPropertyManagerId),
      moves_to_(common ? MovesTo::common : MovesTo::lang) {}

KestrelPropertyHolder::KestrelPropertyHolder(const std::string& name, const std::string& manager_id)
    : PropertyHolder(kestrel::manager(manager_id), name), id_(manager_id), moves_to_(moves_to(manager_id)) {}

// A null id becomes an empty text first, since building a std::string from a null pointer is
// undefined.
KestrelPropertyHolder::KestrelPropertyHolder(const std::string& name, const char* manager_id)
    : KestrelPropertyHolder(name, std::string(manager_id ? manager_id : "")) {}

KestrelPropertyHolder::KestrelPropertyHolder(PropertyHolder* owner, Properties* node, const std::string& manager_id)
    : PropertyHolder(kestrel::manager(manager_id), owner, node), id_(manager_id), moves_to_(moves_to(manager_id)) {}

// The typed getters read through this method, so points, vectors, sizes and colours are moved
// between documents in the same way as plain texts.
std::string KestrelPropertyHolder::get_string(std::string_view name, std::string_view default_text,
                                              const PropertyValueUpdaterPtr& updater) {
    // This runs at every read. Once the property has been moved, the other document no longer has
    // it and move_property returns early. The result is ignored because the base getter does the
    // actual lookup. `this->` is needed as the parameter hides name().
    if (moves_to_ != MovesTo::nothing) move_property(this->name(), name, moves_to_ == MovesTo::common);
    return PropertyHolder::get_string(name, default_text, updater);
}

Property* KestrelPropertyHolder::move_property(const std::string& holder_name, std::string_view property,
                                               bool to_common) {
    // The source is the opposite document: with to_common the value leaves the language document.
    KestrelPropertyManager* source = kestrel::manager(!to_common);
    KestrelPropertyManager* target = kestrel::manager(to_common);
    // Without a document to take it, the value stays where it is.
    if (!source || !target || source == target) return nullptr;
    Properties* from = source->find_node(holder_name);
    if (!from) return nullptr;
    Property* p = from->find_property(property);
    if (!p) return nullptr;
    // The value is copied out before the removal, which may destroy the property behind `p`. Only
    // the name and this text reach the new property.
    const std::string value = p->value();
    from->remove_property(property);
    // `from` must not be used after this line, since its node may be gone.
    if (from->order().empty()) source->remove_node(holder_name);
    Properties* to = target->find_node(holder_name);
    if (!to) to = target->create_node(holder_name);
    // A value already in the target wins and the source's one is dropped: with "1" in common and
    // "2" in language, moving to common leaves "1".
    if (Property* present = to->find_property(property)) return present;
    auto moved = std::make_shared<Property>(std::string(property), value);
    to->add_property(moved);
    // The local shared pointer ends here, so the returned plain pointer depends on the target node
    // holding the property.
    return moved.get();
}

KestrelPropertyHolder::Point KestrelPropertyHolder::get_point(std::string_view name, const Point& default_value,
                                                              const PropertyValueUpdaterPtr& updater) {
    // Without a node the default is returned directly, so get_string is not called and nothing is
    // moved between documents.
    if (!node()) return default_value;
    // The default goes in as text and comes back parsed like a stored value. The temporary
    // NumbersText lives until the end of this statement, long enough for its view.
    const std::string text = get_string(name, NumbersText{default_value.x, default_value.y}.view(), updater);
    announce(name, properties::kPositionType);
    return parse_point(text, default_value);
}

KestrelPropertyHolder::Vector KestrelPropertyHolder::get_vector(std::string_view name, const Vector& default_value,
                                                                const PropertyValueUpdaterPtr& updater) {
    if (!node()) return default_value;
    return parse_vector(get_string(name, NumbersText{default_value.x, default_value.y}.view(), updater), default_value);
}

KestrelPropertyHolder::Dimensions KestrelPropertyHolder::get_dimensions(std::string_view name,
                                                                        const Dimensions& default_value,
                                                                        const PropertyValueUpdaterPtr& updater) {
    if (!node()) return default_value;
    return parse_dimensions(get_string(name, NumbersText{default_value.width, default_value.height}.view(), updater),
                            default_value);
}

Brio::Color KestrelPropertyHolder::get_color(std::string_view name, const Brio::Color& default_value,
                                             const PropertyValueUpdaterPtr& updater) {
    if (!node()) return default_value;
    const std::string text = get_string(
        name, NumbersText{default_value.mRed, default_value.mGreen, default_value.mBlue, default_value.mAlpha}.view(),
        updater);
    announce(name, properties::kColorType);
    // Unlike the other getters, this passes no fallback: a stored text with fewer than three
    // numbers gives opaque black, not `default_value`.
    return parse_color(text);
}

std::shared_ptr<KestrelPropertyHolder> KestrelPropertyHolder::sub_holder(std::string_view name,
                                                                         std::string_view default_text) {
    Properties* n = referenced_node_or_create(name, default_text);
    if (!n) return nullptr;
    // The sub-holder gets the same manager id, so its reads move properties in the same direction
    // as this holder's.
    return std::make_shared<KestrelPropertyHolder>(this, n, id_);
}

void KestrelPropertyHolder::set_template(const std::string& holder_name, const std::string& manager_id) {
    // Calls the base overload taking a holder pointer, which the using declaration in the class
    // keeps visible beside this one.
    set_template(std::make_shared<KestrelPropertyHolder>(holder_name, manager_id));
}

KestrelPropertyHolder::Point KestrelPropertyHolder::parse_point(std::string_view text, const Point& fallback) {
    int n[2];
    // The array is uninitialised and is read only when both numbers were found. One character of
    // any kind separates them, so "640x480" parses as well as "640; 480", while "640" alone gives
    // the fallback.
    return read_number_list(text, n, 2) == 2 ? Point(n[0], n[1]) : fallback;
}

KestrelPropertyHolder::Vector KestrelPropertyHolder::parse_vector(std::string_view text, const Vector& fallback) {
    int n[2];
    return read_number_list(text, n, 2) == 2 ? Vector(n[0], n[1]) : fallback;
}

KestrelPropertyHolder::Dimensions KestrelPropertyHolder::parse_dimensions(std::string_view text,
                                                                          const Dimensions& fallback) {
    int n[2];
    return read_number_list(text, n, 2) == 2 ? Dimensions{n[0], n[1]} : fallback;
}

Brio::Color KestrelPropertyHolder::parse_color(std::string_view text) {
    int n[4];
    const std::size_t count = read_number_list(text, n, 4);
    if (count < 3) return Brio::Color(0, 0, 0, 255);
    // n[3] is set only when four numbers were read: "255; 0; 0" becomes opaque red. The components
    // are passed on without a range check here.
    return Brio::Color(n[0], n[1], n[2], count == 4 ? n[3] : 255);
}

std::string KestrelPropertyHolder::point_text(int x, int y) { return pair_to_string(x, y); }

// Alpha is written even when it is 255, so parse_color restores the same four numbers: black at
// alpha 150 is "0; 0; 0; 150".
std::string KestrelPropertyHolder::color_text(const Brio::Color& color) {
    return std::to_string(color.mRed) + "; " + std::to_string(color.mGreen) + "; " + std::to_string(color.mBlue) +
           "; " + std::to_string(color.mAlpha);
}

}  // namespace quill::kestrel

// Reading the items document.
#include "farm/plants/items_document_values.h"

#include "farm/base/game_paths.h"
#include "kestrel/xml/document.h"
#include "quill/properties/value_text.h"
#include "quill/wide_to_narrow.h"

namespace sun_vale {

// Finds elements of the items document and reads their attributes as text, int or float. The path
// is resolved among the children of the first root, so it must not name the root itself, and a
// missing document, an empty root list or a null first root gives a null pointer. Both number
// readers go through the text reader and, like it, leave the caller's value untouched when they
// return false, so a caller may preset a default.
quill::kestrel::xml::NodePtr items_element(const std::string& path) {
    const auto document = items_document();
    if (!document || document->roots.empty() || !document->roots.front()) return nullptr;
    return quill::kestrel::xml::find_node(document->roots.front()->children, path);
}

bool items_attribute_text(const quill::kestrel::xml::Node& element, const std::string& name, std::string& value) {
    const quill::kestrel::xml::Attribute* attribute = element.attribute(name);
    if (!attribute) return false;
    value = quill::wide_to_narrow(quill::kestrel::xml::attribute_text(*attribute));
    return true;
}

bool items_attribute_int(const quill::kestrel::xml::Node& element, const std::string& name, int& value) {
    std::string text;
    if (!items_attribute_text(element, name, text)) return false;
    // True only means that the attribute was present: a text such as "abc" still replaces the
    // caller's preset with 0.
    value = quill::properties::text_to_int(text);
    return true;
}

bool items_attribute_float(const quill::kestrel::xml::Node& element, const std::string& name, float& value) {
    std::string text;
    if (!items_attribute_text(element, name, text)) return false;
    value = quill::properties::text_to_float(text);
    return true;
}

}  // namespace sun_vale

// Elements and attribute values of the items document ("xml/locations/items.xml").
#pragma once

#include <string>

#include "kestrel/xml/node.h"

namespace sun_vale {

// The element at the slash path below the document's root element ("weapons/axe",
// "items/water"); empty when the document or the element is missing.
quill::kestrel::xml::NodePtr items_element(const std::string& path);

// An attribute's text in windows-1251; false when the element lacks it.
bool items_attribute_text(const quill::kestrel::xml::Node& element, const std::string& name, std::string& value);
// Numbers are read by their leading number with "." as the decimal point, whatever the
// locale: a text that does not begin with one reads as 0, characters after it are ignored.
bool items_attribute_int(const quill::kestrel::xml::Node& element, const std::string& name, int& value);
bool items_attribute_float(const quill::kestrel::xml::Node& element, const std::string& name, float& value);

}  // namespace sun_vale

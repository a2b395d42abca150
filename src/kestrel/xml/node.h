// The engine's XML element tree: nodes, slash-separated path lookups and attribute values.
#pragma once

#include "kestrel/xml/attribute_map.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quill::kestrel::xml {

struct Node;
using NodePtr = std::shared_ptr<Node>;
// A document's roots or a node's children.
using Container = std::vector<NodePtr>;
// (name, value), as attribute lookups return it.
using Attribute = AttributeMap::value_type;

struct Node {
    std::string name;      // windows-1251
    std::u16string value;  // element text
    AttributeMap attributes;
    Container children;

    const Attribute* attribute(const std::string& attribute_name) const;
};

// The first node along the path ("a/b", "\" accepted), or empty. Empty segments match nothing.
NodePtr find_node(const Container& container, const std::string& path);
// Like find_node, creating what is missing; empty segments are skipped.
NodePtr obtain_node(Container& container, const std::string& path);
NodePtr add_child(const NodePtr& node, const std::string& name);

bool get_attribute(const Container& container, const std::string& path, const std::string& name, std::u16string& value);
// Adds the attribute only when the node lacks it: an existing value stays.
NodePtr set_attribute(Container& container, const std::string& path, const std::string& name,
                      const std::u16string& value);
void remove_attribute(Container& container, const std::string& path, const std::string& name);

std::u16string attribute_text(const Attribute& attribute);
// A decimal integer from the start of the value (clamped to 32 bits; 0 when none).
int attribute_as_int(const Attribute& attribute);
float attribute_as_float(const Attribute& attribute);
// Exactly "true".
bool attribute_is_true(const Attribute& attribute);

}  // namespace quill::kestrel::xml

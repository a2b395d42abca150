// The engine's XML element tree: nodes, slash-separated path lookups and attribute values.
#include "kestrel/xml/node.h"

#include <climits>
#include <cstdlib>

namespace quill::kestrel::xml {

namespace {

// The segment lies inside a longer path, so it is matched by length and not by a terminator. Among
// siblings of the same name the earliest wins, which leaves later ones out of reach of path
// lookups.
NodePtr first_named(const Container& container, const char* name, size_t length) {
    for (const NodePtr& node : container) {
        if (node->name.size() == length && node->name.compare(0, length, name, length) == 0) return node;
    }
    return nullptr;
}

bool is_separator(char c) { return c == '/' || c == '\\'; }

// ASCII form of a value for the C library's number readers; other units stop the number.
std::string ascii_of(const std::u16string& value) {
    std::string out;
    out.reserve(value.size());
    for (const char16_t c : value) {
        // Stopping here, not skipping, keeps digits on either side of a foreign character from
        // joining: "12", a Cyrillic letter, then "5" reads as 12, not 125.
        if (c >= 0x80 || c == 0) break;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

}  // namespace

const Attribute* Node::attribute(const std::string& attribute_name) const {
    // The result points into the node's own map, so it must not be used once that entry or the
    // node is gone.
    const auto found = attributes.find(attribute_name);
    return found == attributes.end() ? nullptr : &*found;
}

NodePtr find_node(const Container& container, const std::string& path) {
    const Container* current = &container;
    size_t pos = 0;
    for (;;) {
        size_t end = pos;
        while (end < path.size() && !is_separator(path[end])) ++end;
        // A trailing separator leaves an empty last segment: "a/" finds "a", then looks for a
        // child with an empty name, whereas obtain_node returns "a" itself.
        NodePtr found = first_named(*current, path.data() + pos, end - pos);
        if (!found) return nullptr;
        if (end >= path.size()) return found;
        current = &found->children;
        pos = end + 1;
    }
}

NodePtr obtain_node(Container& container, const std::string& path) {
    Container* current = &container;
    NodePtr result;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t end = pos;
        while (end < path.size() && !is_separator(path[end])) ++end;
        if (end > pos) {
            NodePtr found = first_named(*current, path.data() + pos, end - pos);
            if (!found) {
                found = std::make_shared<Node>();
                found->name.assign(path, pos, end - pos);
                // Growing this vector moves only the shared pointers, so `current` can go on
                // pointing into a node's children.
                current->push_back(found);
            }
            result = found;
            current = &found->children;
        }
        pos = end + 1;
    }
    // Still null when the path holds no names, as with "" or "//".
    return result;
}

// Adds a child even beside one of the same name; `node` must not be null.
NodePtr add_child(const NodePtr& node, const std::string& name) {
    auto child = std::make_shared<Node>();
    child->name = name;
    node->children.push_back(child);
    return child;
}

bool get_attribute(const Container& container, const std::string& path, const std::string& name,
                   std::u16string& value) {
    const NodePtr node = find_node(container, path);
    if (!node) return false;
    const Attribute* attribute = node->attribute(name);
    if (!attribute) return false;
    // Written only on success, so a caller's preset default survives a failed lookup.
    value = attribute->second;
    return true;
}

NodePtr set_attribute(Container& container, const std::string& path, const std::string& name,
                      const std::u16string& value) {
    NodePtr node = obtain_node(container, path);
    if (node) node->attributes.emplace(name, value);
    return node;
}

void remove_attribute(Container& container, const std::string& path, const std::string& name) {
    if (const NodePtr node = find_node(container, path)) node->attributes.erase(name);
}

std::u16string attribute_text(const Attribute& attribute) { return attribute.second; }

int attribute_as_int(const Attribute& attribute) {
    const std::string text = ascii_of(attribute.second);
    // strtoll saturates at its own limits, so even longer digit runs reach the clamps below:
    // "3000000000" gives INT_MAX, "12px" gives 12.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float attribute_as_float(const Attribute& attribute) {
    const std::string text = ascii_of(attribute.second);
    // strtod follows the C locale's decimal point.
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

// Case and spaces count: "True" and "1" are false.
bool attribute_is_true(const Attribute& attribute) { return attribute.second == u"true"; }

}  // namespace quill::kestrel::xml

// One key of a small settings document, read from its element tree.
#include "farm/base/flat_key.h"

#include "kestrel/xml/document.h"
#include "quill/wide_to_narrow.h"

namespace sun_vale {

namespace {

// Visits the elements below `node`, `path` being the node's own key path; keeps the last hit.
void find_flat_key_in(const quill::kestrel::xml::Node& node, const std::string& path, const std::string& element,
                      const std::string& attribute, std::string& value, bool& found, int depth) {
    if (path == element) {
        if (const auto* hit = node.attribute(attribute)) {
            value = quill::wide_to_narrow(hit->second);
            found = true;
        }
    }
    // The parser never nests deeper than it reads; this stays below that anyway.
    if (depth > 64) return;
    for (const auto& child : node.children) {
        if (!child) continue;
        const std::string child_path = depth == 0 ? child->name : path + "/" + child->name;
        find_flat_key_in(*child, child_path, element, attribute, value, found, depth + 1);
    }
}

}  // namespace

bool read_flat_key(const std::string& path, const std::string& key, std::string& value) {
    value.clear();
    quill::kestrel::xml::Document document;
    if (path.empty() || !document.load(path)) return false;
    const std::size_t at = key.rfind("/@");
    if (at == std::string::npos) return true;
    const std::string element = key.substr(0, at);
    const std::string attribute = key.substr(at + 2);
    bool found = false;
    for (const auto& root : document.roots) {
        if (root) find_flat_key_in(*root, root->name, element, attribute, value, found, 0);
    }
    return true;
}

}  // namespace sun_vale

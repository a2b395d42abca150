// Property files: reading element trees into nodes, and the safe save that keeps a ".bak".
#include "kestrel/properties/kestrel_property_manager.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "framework/services/text_utils.h"
#include "kestrel/text/attribute_text.h"
#include "kestrel/xml/document.h"
#include "platform/os/error.h"
#include "platform/os/file_system.h"
#include "platform/os/safe_save.h"
#include "platform/window/message_box.h"
#include "quill/file.h"
#include "quill/log/log_channel.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace quill::kestrel {

namespace {

using properties::Properties;
using properties::Property;

constexpr char kNewLine[] = "\r\n";  // property files keep the line ends they have always had

// A list item "name.00001" is written as "name."; a name with an inner '.' stays as it is.
std::string_view element_name(std::string_view component) {
    const std::size_t dot = component.rfind('.');
    if (dot == std::string_view::npos) return component;
    const std::string_view digits = component.substr(dot + 1);
    if (digits.size() < 5) return component;
    for (const char c : digits) {
        if (c < '0' || c > '9') return component;
    }
    return component.substr(0, dot + 1);
}

struct Element {
    const Properties* node = nullptr;
    std::map<std::string_view, Element> children;
};

bool saved(const Property& p) {
    if (p.flag()) return false;
    const Property* link = p.link();
    // A mirror of a template's property is the template's to save.
    return !(link && !link->flag() && link->node() && !link->node()->transient());
}

void indent(std::string& out, std::size_t depth) { out.append(2 * depth, ' '); }

// True when the element wrote anything.
bool write_element(std::string& out, std::string_view component, const Element& element, std::size_t depth) {
    if (component.empty()) return false;
    const std::string_view name = element_name(component);
    std::vector<const Property*> props;
    if (element.node) {
        for (const Property* p : element.node->order()) {
            if (saved(*p)) props.push_back(p);
        }
        std::sort(props.begin(), props.end(),
                  [](const Property* a, const Property* b) { return a->name() < b->name(); });
    }
    const bool children = !element.children.empty();
    if (!props.empty()) {
        out += kNewLine;
        indent(out, depth);
        out += '<';
        out += name;
        out += kNewLine;
        for (const Property* p : props) {
            indent(out, depth + 1);
            out += p->name();
            out += "=\"";
            append_escaped(out, p->value());
            out += '"';
            out += kNewLine;
        }
        indent(out, depth);
        out += children ? ">" : "/>";
    } else if (children) {
        out += kNewLine;
        indent(out, depth);
        out += '<';
        out += name;
        out += '>';
    } else {
        return false;
    }
    if (children) {
        for (const auto& child : element.children) write_element(out, child.first, child.second, depth + 1);
        out += kNewLine;
        indent(out, depth);
        out += "</";
        out += name;
        out += '>';
    }
    return true;
}

void report_not_saved(const std::string& path, const std::string& why) {
    log_error().open() << "Properties was not saved: " << path << " (" << why << ")\n";
    platform::window::message_box(nullptr, "Properties was not saved: " + path, "Error",
                                  platform::window::box_style::IconInformation);
}

// The player is told where the file lies: a path of the content folder gets that folder before it.
std::string shown_path(const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    return platform::os::current_folder() + "/" + path;
}

void report_damaged(const std::string& path, const std::string& why) {
    log_error().open() << "The property file " << path << " is damaged and was not read (" << why
                       << "); it stays in place\n";
    platform::window::message_box(nullptr, "The game's file " + shown_path(path) + " is damaged and could not be read.",
                                  "Error", platform::window::box_style::IconWarning);
}

}  // namespace

KestrelPropertyManager::~KestrelPropertyManager() { save_if_modified(); }

bool KestrelPropertyManager::load(const std::string& path) {
    xml::Document document;
    if (!document.load(path)) {
        // A missing file is normal (nothing to read yet); one that exists but fails is damaged.
        // Property documents are the game's content, which the game never writes: the file stays
        // where it is for someone to mend, and this document is never saved over it.
        if (!path.empty() && quill::file_exists(path.c_str())) {
            disable_saving();
            report_damaged(path, document.error_text());
        }
        return false;
    }
    std::map<std::string, int> counters;
    struct Walk {
        KestrelPropertyManager& manager;
        std::map<std::string, int>& counters;
        void operator()(const xml::Container& elements, const std::string& prefix) {
            for (const xml::NodePtr& element : elements) {
                std::string path = prefix.empty() ? element->name : prefix + '/' + element->name;
                if (!path.empty() && path.back() == '.') {
                    char number[16];
                    std::snprintf(number, sizeof(number), "%05d", ++counters[path]);
                    path += number;
                }
                if (!element->attributes.empty() && !manager.find_node(path)) {
                    auto node = std::make_shared<Properties>(path);
                    manager.add_node(node);
                    for (const auto& attribute : element->attributes) {
                        node->add_property(
                            std::make_shared<Property>(attribute.first, Brio::WideToNarrow(attribute.second)));
                    }
                }
                (*this)(element->children, path);
            }
        }
    };
    Walk{*this, counters}(document.roots, std::string());
    return true;
}

std::string KestrelPropertyManager::file_text() const {
    Element top;
    for (const auto& entry : nodes()) {
        const Properties& node = *entry.second;
        if (node.transient() || node.order().empty()) continue;
        Element* element = &top;
        const std::string_view name = node.name();
        std::size_t start = 0;
        for (;;) {
            std::size_t end = name.find('/', start);
            if (end == std::string_view::npos) end = name.size();
            element = &element->children[name.substr(start, end - start)];
            if (end == name.size()) break;
            start = end + 1;
        }
        element->node = &node;
    }
    std::string out = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";
    out += kNewLine;
    bool first = true;
    for (const auto& child : top.children) {
        std::string text;
        if (!write_element(text, child.first, child.second, 0)) continue;
        if (!first) out += kNewLine;
        out += text;
        first = false;
    }
    return out;
}

bool KestrelPropertyManager::save(const std::string& path) {
    const std::string text = file_text();
    quill::create_path_folders(path.c_str());
    // The previous document goes to "<path>.bak" first; the new one then takes its place in one
    // step, so readers find a whole document at the path at every moment.
    if (!platform::os::save_file(path, text.data(), text.size(), platform::os::SaveBackup::keep)) {
        report_not_saved(path, platform::os::error_text(platform::os::last_error()));
        return false;
    }
    return true;
}

}  // namespace quill::kestrel

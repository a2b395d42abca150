// The factory map: registration, replacement, removal and lookup with namespace aliases.
#include "quill/abstract_factory.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace quill {

namespace {

using FactoryMap = std::unordered_map<std::string, AbstractFactory*>;

// Built on first use (registrations run during static initialisation in no defined order) and
// kept for the process, so factories destroyed at exit can still unregister.
FactoryMap& factory_map() {
    static FactoryMap* map = new FactoryMap;
    return *map;
}

}  // namespace

// A null or empty name leaves the factory out of the map. Otherwise it becomes the head of a chain
// for its name, with previous_ leading to the one it displaced.
AbstractFactory::AbstractFactory(const char* name) : name_(name ? name : "") {
    if (name_.empty()) return;
    FactoryMap& map = factory_map();
    auto found = map.find(name_);
    if (found == map.end()) {
        previous_ = nullptr;
        map.emplace(name_, this);
    } else {
        previous_ = found->second;
        found->second = this;
    }
}

// Factories may go in any order. With A, B and C registered in turn under one name, destroying B
// links C to A, destroying C puts its predecessor back in the map, and destroying the last one
// erases the entry.
AbstractFactory::~AbstractFactory() {
    if (name_.empty()) return;
    FactoryMap& map = factory_map();
    auto found = map.find(name_);
    if (found != map.end() && found->second != this) {
        // A displaced factory goes while its successor is registered: unlink it from the chain.
        for (AbstractFactory* f = found->second; f; f = f->previous_)
            if (f->previous_ == this) {
                f->previous_ = previous_;
                break;
            }
    } else if (previous_) {
        map[name_] = previous_;
    } else if (found != map.end()) {
        map.erase(found);
    }
    name_.clear();
}

// Replaces every occurrence, also inside template arguments: "vector<graphics::Color>" becomes
// "vector<g::Color>". Each replacement shortens the string, so the inner loop ends.
bool apply_namespace_aliases(std::string& name) {
    static const char* const kAliases[][2] = {{"windows::", "win::"},
                                              {"graphics::", "g::"},
                                              {"mathematics::", "math::"},
                                              {"scene_graph::", "sg::"},
                                              {"direct3d::", "d3d::"}};
    bool replaced = false;
    for (const auto& alias : kAliases) {
        std::string from = alias[0], to = alias[1];
        std::size_t at = name.find(from);
        while (at != std::string::npos) {
            name.replace(at, from.size(), to);
            replaced = true;
            at = name.find(from, at);
        }
    }
    return replaced;
}

AbstractFactory* find_factory(const std::string& name) {
    FactoryMap& map = factory_map();
    auto found = map.find(name);
    // The exact name goes first, so a factory registered under a long name is still found by it.
    // Aliases rewrite only a copy of the requested name, so a short name does not find a long
    // registration.
    if (found != map.end()) return found->second;
    std::string alias = name;
    if (!apply_namespace_aliases(alias)) return nullptr;
    found = map.find(alias);
    return found == map.end() ? nullptr : found->second;
}

std::vector<std::string> registered_factory_names() {
    std::vector<std::string> names;
    for (const auto& entry : factory_map()) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
}

AbstractFactory* find_factory(const char* name) { return name ? find_factory(std::string(name)) : nullptr; }

FactoryExc::FactoryExc(const std::string& name) noexcept {
    // Copying the string may throw for lack of memory, which would end the program in a noexcept
    // constructor. The name is then left empty and the text reads "Factory<> not found".
    try {
        factory_name = name;
    } catch (...) {
    }
}

const char* FactoryExc::what() const noexcept {
    // The text is built on the first call and kept, so changing factory_name later has no effect
    // on it. snprintf cuts a long name to fit kMessageSize.
    if (!message_[0]) std::snprintf(message_, kMessageSize, "Factory<%s> not found", factory_name.c_str());
    return message_;
}

void throw_factory_exception(const char* name) {
    report_and_throw(SourceLocation{"..\\src\\quill\\AbstractFactory", 301, "quill::throw_factory_exception"},
                     FactoryExc(name ? name : ""));
}

void throw_factory_exception(const std::string& name) {
    report_and_throw(SourceLocation{"..\\src\\quill\\AbstractFactory", 306, "quill::throw_factory_exception"},
                     FactoryExc(name));
}

}  // namespace quill

// The registry of property documents.
#include "kestrel/properties/property_managers.h"

#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"

namespace quill::kestrel {

namespace {

// Keeps the documents in a map from id to entry, each entry pairing a document with the holders
// made for it. One plain pointer, null until set_property_managers is called, lets the free lookup
// functions reach a registry, and they answer null without it. That pointer does not own the
// registry, so it has to be reset before the registry is destroyed.
PropertyManagers*& global_registry() {
    static PropertyManagers* registry = nullptr;
    return registry;
}

}  // namespace

// The pointer is borrowed: it stays good only until the id is erased or created again, unless a
// shared pointer from managers() is held.
KestrelPropertyManager* PropertyManagers::find_manager(const std::string& id) const {
    const auto found = entries_.find(id);
    return found == entries_.end() ? nullptr : found->second.manager.get();
}

void PropertyManagers::create_manager(const std::string& id, const std::string& path) {
    auto document = std::make_shared<KestrelPropertyManager>();
    if (saving_disabled_) document->disable_saving();
    document->open(path);
    Entry& entry = entries_[id];
    entry.holders.clear();
    entry.manager = std::move(document);
}

const std::shared_ptr<KestrelPropertyHolder>& PropertyManagers::holder(const std::string& name, const std::string& id) {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::shared_ptr<KestrelPropertyHolder> none;
    const auto found = entries_.find(id);
    if (found == entries_.end()) return none;
    // Indexing adds an empty slot for a new name, which the next line fills; map references stay
    // valid while other names are added.
    std::shared_ptr<KestrelPropertyHolder>& cached = found->second.holders[name];
    if (!cached) cached = std::make_shared<KestrelPropertyHolder>(name, id);
    return cached;
}

void PropertyManagers::erase(const std::string& id) {
    const auto found = entries_.find(id);
    if (found == entries_.end()) return;
    found->second.holders.clear();
    entries_.erase(found);
}

void PropertyManagers::managers(std::vector<std::shared_ptr<KestrelPropertyManager>>& out) const {
    out.clear();
    for (const auto& entry : entries_) out.push_back(entry.second.manager);
}

void PropertyManagers::disable_saving() {
    saving_disabled_ = true;
    for (auto& entry : entries_) {
        if (entry.second.manager) entry.second.manager->disable_saving();
    }
}

PropertyManagers* property_managers() { return global_registry(); }

void set_property_managers(PropertyManagers* managers) { global_registry() = managers; }

KestrelPropertyManager* manager(const std::string& id) {
    PropertyManagers* registry = property_managers();
    return registry ? registry->find_manager(id) : nullptr;
}

// A std::string must not be built from a null pointer, so a null id is looked up as an empty one.
KestrelPropertyManager* manager(const char* id) { return manager(std::string(id ? id : "")); }

KestrelPropertyManager* manager(bool common) {
    // Asked on every read of a common or language holder: no text is built for it.
    static const std::string common_id = kCommonPropertyManagerId;
    static const std::string lang_id = kLangPropertyManagerId;
    return manager(common ? common_id : lang_id);
}

KestrelPropertyManager* common_manager() { return manager(true); }

KestrelPropertyManager* lang_manager() { return manager(false); }

}  // namespace quill::kestrel

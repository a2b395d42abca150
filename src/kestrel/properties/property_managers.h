// The process-wide registry of property documents by manager id, with cached holders.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quill::kestrel {

class KestrelPropertyManager;
class KestrelPropertyHolder;

// The ids of the two documents that are always there.
constexpr char kCommonPropertyManagerId[] = "common_property_manager_id";
constexpr char kLangPropertyManagerId[] = "lang_property_manager_id";

class PropertyManagers {
public:
    PropertyManagers() = default;
    PropertyManagers(const PropertyManagers&) = delete;
    PropertyManagers& operator=(const PropertyManagers&) = delete;

    KestrelPropertyManager* find_manager(const std::string& id) const;
    // Opens a new document on the path under the id (saving disabled when the registry's is).
    // A document already there is replaced; its cached holders go first.
    void create_manager(const std::string& id, const std::string& path);
    // The cached holder of that name for the id's document, made on first use; an id that is
    // not registered gives a shared empty pointer.
    const std::shared_ptr<KestrelPropertyHolder>& holder(const std::string& name, const std::string& id);
    // Drops the id's cached holders, then its document (which saves when modified).
    void erase(const std::string& id);
    // Every document, in id order.
    void managers(std::vector<std::shared_ptr<KestrelPropertyManager>>& out) const;
    // No document registered before or after is ever saved.
    void disable_saving();
    bool saving_disabled() const { return saving_disabled_; }

private:
    struct Entry {
        std::shared_ptr<KestrelPropertyManager> manager;
        // Declared after the manager, so destroyed before it.
        std::map<std::string, std::shared_ptr<KestrelPropertyHolder>> holders;
    };

    std::map<std::string, Entry> entries_;
    bool saving_disabled_ = false;
};

// The global registry (the application's), or null.
PropertyManagers* property_managers();
void set_property_managers(PropertyManagers* managers);

// The global registry's document of the id; null without a registry or document.
KestrelPropertyManager* manager(const std::string& id);
KestrelPropertyManager* manager(const char* id);
// The common document when true, the language document when false.
KestrelPropertyManager* manager(bool common);
KestrelPropertyManager* common_manager();
KestrelPropertyManager* lang_manager();

}  // namespace quill::kestrel

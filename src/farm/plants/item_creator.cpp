// Item prototypes by name.
#include "farm/plants/item_creator.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <vector>

#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/items_document_values.h"
#include "farm/plants/product.h"
#include "farm/plants/upgrade_farm_item.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/water.h"
#include "farm/plants/weapon.h"
#include "farm/rules/game.h"
#include "farm/shop/product_storage_obj_item.h"
#include "farm/shop/water_storage_obj_item.h"
#include "farm/shop/well_obj_item.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

// Keeps one prototype per item name and makes new items by cloning it. The registry starts empty
// and is filled from semicolon-separated property lists and the items document, from single items
// passed in, or from a saved record. Each list is bound to a handler that registers its names
// again after an edit, and the property holders kept as members carry these bindings. A change of
// location replaces only the binding for pest drops. Registration stores a clone under the item's
// name, so the order of the steps decides which item wins a shared name.
ItemCreator::ItemCreator(Game* game) : game_(game) {}
ItemCreator::~ItemCreator() = default;

// Without a game the location is empty, which on_location takes as having no drop list.
std::string ItemCreator::current_location() const { return game_ ? game_->current_location() : std::string(); }

void ItemCreator::read_list(quill::kestrel::KestrelPropertyHolder& holder, const char* key, const std::string& location,
                            void (ItemCreator::*handler)(const std::string&, const std::string&)) {
    holder.get_string(key, "",
                      quill::properties::make_property_value_updater<const std::string&>(
                          [this, handler, location](const std::string& list) { (this->*handler)(list, location); }));
}

void ItemCreator::register_vegetations(const std::string& list, const std::string& location) {
    std::vector<std::string> names;
    split_semicolon_list(names, list.c_str());
    // Names are only added or replaced: if "a;b" is edited to "a", the prototype of "b" stays.
    for (const std::string& name : names) {
        // A local object is enough, since register_item keeps a clone. A new one per name carries
        // nothing over from the last.
        Vegetation plant;
        plant.init(name, location);
        register_item(plant);
    }
}

void ItemCreator::register_products(const std::string& list, const std::string& location) {
    std::vector<std::string> names;
    split_semicolon_list(names, list.c_str());
    for (const std::string& name : names) {
        Product product;
        // This is the location bound by register_all; on_location doesn't bind the products again.
        product.init(name, location);
        register_item(product);
    }
}

void ItemCreator::register_drops(const std::string& list, const std::string& location) {
    std::vector<std::string> names;
    split_semicolon_list(names, list.c_str());
    for (const std::string& name : names) {
        DroppedBugItem drop;
        drop.init(name, location);
        register_item(drop);
    }
}

void ItemCreator::register_all(const quill::SharedRef<GameHolder>& holder) {
    // Also drops prototypes that came from a saved record or from held inventories, so those must
    // be registered after this call to last.
    prototypes_.clear();
    const std::string location = current_location();
    // Fresh holders each time, so the handlers of an earlier call do not run twice. Plants have no
    // location of their own.
    vegetations_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>("root/vegetations", true);
    read_list(*vegetations_holder_, "vegetations", std::string(), &ItemCreator::register_vegetations);
    products_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>("root/products", true);
    read_list(*products_holder_, "products", location, &ItemCreator::register_products);
    // Comes after the products, so a drop with the same name as a product replaces it.
    on_location(location);
    if (const quill::kestrel::xml::NodePtr weapons = items_element("weapons")) {
        for (const quill::kestrel::xml::NodePtr& child : weapons->children) {
            if (!child) continue;
            Weapon weapon;
            // The element's tag name is the weapon's key. If the read throws, what was registered
            // so far stays and the later steps don't run.
            weapon.read(child->name);
            register_item(weapon);
        }
    }
    register_item(Water());
    register_item(ProductStorageObjItem(holder, "product_storage"));
    register_item(WaterStorageObjItem(holder, "water_storage"));
    register_item(WellObjItem(holder, "well"));
    if (const quill::kestrel::xml::NodePtr upgrades = items_element("items/upgrade_farm_items")) {
        for (const quill::kestrel::xml::NodePtr& child : upgrades->children) {
            if (!child) continue;
            UpgradeFarmItem upgrade;
            upgrade.read(child->name);
            register_item(upgrade);
        }
    }
}

void ItemCreator::on_location(const std::string& location) {
    // Lets go of the old location's list first, even when the new location is empty. The
    // prototypes it registered remain.
    drops_holder_.reset();
    // Without a location there is no list to read (its path would name the locations' own node).
    if (location.empty()) return;
    drops_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(
        "root/locations/" + location + "/dropped_bug_items", true);
    read_list(*drops_holder_, "dropped_bug_items", location, &ItemCreator::register_drops);
}

void ItemCreator::register_item(const InventoryItem& item) {
    Item copy = item.clone();
    // An item that gives no clone leaves an earlier prototype of its name in place. The clone
    // keeps later changes to the passed item out of the registry.
    if (copy) prototypes_[item.name()] = copy;
}

bool ItemCreator::item_registered(const std::string& name) const {
    quill::ProfileScope scope("ItemCreator::item_registered");
    return prototypes_.count(name) != 0;
}

ItemCreator::Item ItemCreator::create_item(const std::string& name) const {
    quill::ProfileScope scope("ItemCreator::create_item");
    const auto found = prototypes_.find(name);
    // The prototype itself is not handed out here, so changing the new item doesn't affect the
    // next one.
    return found != prototypes_.end() && found->second ? found->second->clone() : Item();
}

void ItemCreator::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    quill::io::write_item(out, prototypes_);
}

void ItemCreator::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    // Read into a separate map, so a failing stream leaves the present registry as it was.
    std::map<std::string, Item> read;
    quill::io::read_item(in, read);
    if (!in) return;
    prototypes_.clear();
    for (auto& [name, item] : read) {
        // Names with a null item are left out, so item_registered answers false for them.
        if (item) prototypes_[name] = item;
    }
}

}  // namespace sun_vale

// The game's registry of item prototypes by name: every new item is a clone of one.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>

#include "quill/shared_ref.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class Game;
class GameHolder;
class InventoryItem;

class ItemCreator {
public:
    using Item = boost::shared_ptr<InventoryItem>;

    explicit ItemCreator(Game* game);
    ~ItemCreator();
    // The list handlers point at the creator.
    ItemCreator(const ItemCreator&) = delete;
    ItemCreator& operator=(const ItemCreator&) = delete;

    // Clears the registry, then registers, later names replacing earlier ones: the plants of
    // "root/vegetations" ("vegetations", each with its functions), the products of
    // "root/products" ("products"), the current location's pest drops (the "dropped_bug_items"
    // of "root/locations/<location>/dropped_bug_items"), the weapons of the items document's
    // "weapons", water, the three storage levels ("product_storage", "water_storage", "well")
    // and the farm upgrades of "items/upgrade_farm_items". A later edit of one of the lists
    // registers its items again. A weapon or upgrade that cannot be read throws.
    void register_all(const quill::SharedRef<GameHolder>& holder);
    // Adds the pest drops of the location; those of earlier locations stay.
    void on_location(const std::string& location);
    // A clone of the item becomes the prototype of its name.
    void register_item(const InventoryItem& item);
    bool item_registered(const std::string& name) const;
    // A new clone of the prototype; empty for a name without one.
    Item create_item(const std::string& name) const;
    const std::map<std::string, Item>& prototypes() const { return prototypes_; }

    // Version 0, the count, then per name the name and the prototype as a shared reference.
    void save(quill::io::OStream& out) const;
    // Replaces the registry with the record's (a name read twice keeps the later prototype).
    void load(quill::io::IStream& in);

private:
    void register_vegetations(const std::string& list, const std::string& location);
    void register_products(const std::string& list, const std::string& location);
    void register_drops(const std::string& list, const std::string& location);
    // Binds the holder's list to the handler, which runs now and after every edit, with the
    // location given here.
    void read_list(quill::kestrel::KestrelPropertyHolder& holder, const char* key, const std::string& location,
                   void (ItemCreator::*handler)(const std::string&, const std::string&));
    std::string current_location() const;

    std::map<std::string, Item> prototypes_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> drops_holder_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> products_holder_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> vegetations_holder_;
    Game* game_;
};

}  // namespace sun_vale

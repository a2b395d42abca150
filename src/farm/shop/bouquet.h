// A bouquet record of a farm: the slots a buyer asks to fill. So far it keeps its name and the
// items put in it; requests, layout, prices and drawing join it with the bouquets.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>
#include <vector>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

class Farm;
class InventoryItem;

class Bouquet {
public:
    // The control name ("buqet_<n>"), the layout node and the farm.
    Bouquet(const std::string& name, const std::string& layout_node, Farm* farm)
        : name_(name), layout_node_(layout_node), farm_(farm) {}

    const std::string& name() const { return name_; }
    const std::string& layout_node() const { return layout_node_; }
    Farm* farm() const { return farm_; }

    void add_item(const boost::shared_ptr<InventoryItem>& item) { items_.push_back(item); }
    const std::vector<boost::shared_ptr<InventoryItem>>& items() const { return items_; }
    bool has_items() const { return !items_.empty(); }

    // Version 0, then the items as shared references.
    void save(quill::io::OStream& out) const;
    void load(quill::io::IStream& in);

private:
    std::string name_;
    std::string layout_node_;
    Farm* farm_;
    std::vector<boost::shared_ptr<InventoryItem>> items_;
};

}  // namespace sun_vale

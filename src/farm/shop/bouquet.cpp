// A bouquet order.
#include "farm/shop/bouquet.h"

#include "farm/plants/inventory_item.h"
#include "farm/plants/product.h"
#include "farm/shop/product_bouquet_item.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace sun_vale {

Bouquet::Bouquet(const std::string& name, const std::string& layout_node, Farm* farm)
    : name_(name), layout_node_(layout_node), farm_(farm) {}

Bouquet::~Bouquet() = default;

void Bouquet::add_item(const RequestPtr& request) {
    requests_.push_back(request);
    slots_.emplace_back();
}

void Bouquet::remove_request(std::int32_t index) {
    if (index < 0 || index >= slot_count()) return;
    requests_.erase(requests_.begin() + index);
    slots_.erase(slots_.begin() + index);
}

std::int32_t Bouquet::filled_count() const {
    std::int32_t count = 0;
    for (const ItemPtr& item : slots_)
        if (item) ++count;
    return count;
}

void Bouquet::lay_out() { size_ = Dimensions(kPlaceSize * slot_count(), kPlaceSize); }

void Bouquet::hand_over() {
    for (ItemPtr& item : slots_) {
        if (item) item->set_removed();
        item.reset();
    }
}

std::int32_t Bouquet::price() const {
    std::int32_t total = 0;
    for (const RequestPtr& request : requests_)
        if (request && request->product()) total += request->product()->sell_price();
    return total;
}

std::int32_t Bouquet::experience() const {
    std::int32_t total = 0;
    for (const RequestPtr& request : requests_)
        if (request && request->product()) total += request->product()->exp();
    return total;
}

void Bouquet::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{1});
    quill::io::write_item(out, requests_);
    out.write_int(position_.x);
    out.write_int(position_.y);
}

void Bouquet::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    if (version < 1) {
        std::vector<ItemPtr> items;
        quill::io::read_item(in, items);
        return;
    }
    quill::io::read_item(in, requests_);
    slots_.assign(requests_.size(), ItemPtr());
    in.read_int(position_.x);
    in.read_int(position_.y);
    lay_out();
}

}  // namespace sun_vale

// A dropped pest item of a bouquet.
#include "farm/shop/dropped_bug_bouquet_item.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>

#include "farm/base/sv_resource_manager.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/rules/game.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

QUILL_REGISTER_FACTORY(sun_vale::DroppedBugBouquetItem)

namespace sun_vale {

namespace {

// A count in the data beyond this builds only this many bonuses.
constexpr std::int32_t kMaxBonuses = 100;

}  // namespace

DroppedBugBouquetItem::Bonus::~Bonus() = default;

// Leaves the item empty for load() to fill. Until then the methods answer with neutral values,
// such as price 0, radius 0 and scale 1.
DroppedBugBouquetItem::DroppedBugBouquetItem() = default;

DroppedBugBouquetItem::DroppedBugBouquetItem(const boost::shared_ptr<DroppedBugItem>& item) : item_(item) {
    // Takes up the place that set_box() stored in the item.
    if (item_) set_position(item_->bouquet_position());
    init();
}

DroppedBugBouquetItem::~DroppedBugBouquetItem() {
    // The holder's updater rebuilds the list: it goes before the list does.
    bonus_holder_.reset();
}

// Runs after construction and again after loading, so it first drops what an earlier item left.
// The frame is fetched even without an item; bonuses need an item with a name.
void DroppedBugBouquetItem::init() {
    using quill::properties::make_property_value_updater;
    frame_ =
        SVResourceManager::instance().get_animation("common", "data/bouquets_shop/dropped_bug_bi/dropped_bug_bi.a3d");
    // The old holder goes first, so its updater cannot refill the list once it is cleared.
    bonus_holder_.reset();
    bonuses_.clear();
    if (!item_ || item_->name().empty()) return;
    bonus_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(
        "root/locations/" + item_->location() + "/dropped_bug_items/" + item_->name(), true);
    // The count builds the list now, and the updater rebuilds it when the property changes. The
    // updater captures this object, so the holder must not outlive it.
    rebuild_bonuses(bonus_holder_->get_int(
        "bonus_count", 0, make_property_value_updater<int>([this](int count) { rebuild_bonuses(count); })));
}

// Needs bonus_holder_ to be set, since the bonus nodes are named after it. The whole list is
// replaced, so pointers to earlier bonuses must not be kept without sharing ownership.
void DroppedBugBouquetItem::rebuild_bonuses(std::int32_t count) {
    using quill::properties::make_property_value_updater;
    using quill::properties::make_value_updater;
    bonuses_.clear();
    // A count of -3 builds none and 250 builds 100. The nodes are numbered from 1, so a count of 2
    // reads "bonus.1" and "bonus.2".
    count = std::clamp(count, 0, kMaxBonuses);
    for (std::int32_t n = 1; n <= count; ++n) {
        auto bonus = boost::make_shared<Bonus>();
        bonus->holder = std::make_unique<quill::kestrel::KestrelPropertyHolder>(
            bonus_holder_->name() + "/bonus." + std::to_string(n), true);
        // The updaters take a plain pointer: a shared one would form a cycle through the holder
        // that the bonus owns, and neither would be freed. The address stays valid while the list
        // grows because each bonus is allocated separately.
        Bonus* raw = bonus.get();
        const auto set_type = [raw](const std::string& text) {
            // Any other text leaves the type as it was.
            if (text == "money") raw->type = Bonus::money;
            if (text == "exp") raw->type = Bonus::exp;
        };
        set_type(
            raw->holder->get_string("bonus_type", "money", make_property_value_updater<const std::string&>(set_type)));
        raw->add = raw->holder->get_int("add", 0, make_value_updater(&raw->add));
        raw->multiply = raw->holder->get_float("multiply", 1.0f, make_value_updater(&raw->multiply));
        bonuses_.push_back(bonus);
    }
}

// Taken from the item's render on first use and then kept. While the render is missing, each call
// tries again.
BouquetItem::AnimationPtr DroppedBugBouquetItem::animation() {
    if (!picture_ && item_) {
        const DroppedBugItem::Render& render = item_->animation_render();
        if (render) picture_ = render->animation();
    }
    return picture_;
}

float DroppedBugBouquetItem::scale_k() { return item_ ? item_->shop_zoom() : 1.0f; }

std::int32_t DroppedBugBouquetItem::radius() { return item_ ? item_->radius() : 0; }

// Compares only the kind of item: two different dropped items count as equal, whatever their names
// or prices.
bool DroppedBugBouquetItem::equal(const BouquetItem& other) const {
    return dynamic_cast<const DroppedBugBouquetItem*>(&other) != nullptr;
}

std::int32_t DroppedBugBouquetItem::price() const { return item_ ? item_->sell_price() : 0; }

void DroppedBugBouquetItem::mark_removed() {
    if (item_) item_->set_removed();
}

std::string DroppedBugBouquetItem::inventory_item_name() const { return item_ ? item_->name() : std::string(); }

// The item is not released here, so this object still refers to it afterwards.
void DroppedBugBouquetItem::return_to_inventory(Game& game) {
    if (item_) game.add_to_inventory(item_);
}

// Writes the place and box number into the item itself, so they stay with it when this wrapper is
// gone.
void DroppedBugBouquetItem::set_box(std::int32_t number) {
    if (!item_) return;
    item_->set_bouquet_position(position());
    item_->set_storage_index(number);
}

// The pointer is not owning and is null without an item.
InventoryItem* DroppedBugBouquetItem::inventory_item() const { return item_.get(); }

// load() must read the same parts in the same order: version, base class, item. Bonuses, frame and
// picture are not written.
quill::io::OStream& DroppedBugBouquetItem::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    BouquetItem::save(out);
    quill::io::write_item(out, item_);
    return out;
}

quill::io::IStream& DroppedBugBouquetItem::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    BouquetItem::load(in);
    quill::io::read_item(in, item_);
    // The cached picture belongs to the previous item and would otherwise still be shown. init()
    // then rebuilds the frame and bonuses for the item just read.
    picture_.reset();
    init();
    return in;
}

}  // namespace sun_vale

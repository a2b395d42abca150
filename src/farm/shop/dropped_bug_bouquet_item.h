// A dropped pest item on the bouquets screen, with the price and experience bonuses it gives a
// bouquet; a blank one (no name) is what a bonus place asks for.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

#include "farm/shop/bouquet_item.h"
#include "quill/type_name.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class DroppedBugItem;

class DroppedBugBouquetItem : public BouquetItem {
public:
    // One bonus of "root/locations/<location>/dropped_bug_items/<name>/bonus.<n>".
    struct Bonus {
        enum Type : std::int32_t { money = 0, exp = 1 };
        std::int32_t type = money;
        float multiply = 1.0f;
        std::int32_t add = 0;
        std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder;
        ~Bonus();
    };
    using BonusPtr = boost::shared_ptr<Bonus>;

    // For the object factory: no item.
    DroppedBugBouquetItem();
    // Lies where the item was last put in a box; its bonuses are read at once.
    explicit DroppedBugBouquetItem(const boost::shared_ptr<DroppedBugItem>& item);
    ~DroppedBugBouquetItem() override;
    DroppedBugBouquetItem(const DroppedBugBouquetItem&) = delete;
    DroppedBugBouquetItem& operator=(const DroppedBugBouquetItem&) = delete;

    const boost::shared_ptr<DroppedBugItem>& item() const { return item_; }
    const std::vector<BonusPtr>& bonuses() const { return bonuses_; }

    AnimationPtr animation() override;
    AnimationPtr hint_animation() override { return AnimationPtr(); }
    float scale_k() override;
    std::int32_t radius() override;
    // Every dropped pest item matches every other, blank requests included.
    bool equal(const BouquetItem& other) const override;
    std::int32_t price() const override;
    void mark_removed() override;
    void mark_removed_if_any() override { mark_removed(); }
    bool need_for_bouquet() const override { return false; }
    std::string inventory_item_name() const override;
    void return_to_inventory(Game& game) override;
    void set_box(std::int32_t number) override;
    InventoryItem* inventory_item() const override;
    AnimationPtr frame_animation() override { return frame_; }

    // Version 0, the base part, the item as a shared reference; loading re-reads the bonuses.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    void init();
    void rebuild_bonuses(std::int32_t count);

    boost::shared_ptr<DroppedBugItem> item_;
    AnimationPtr picture_;
    std::vector<BonusPtr> bonuses_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> bonus_holder_;
    AnimationPtr frame_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::DroppedBugBouquetItem, "class quill::sun_vale::DroppedBugBouquetItem")

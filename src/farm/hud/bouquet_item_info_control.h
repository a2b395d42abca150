// The information box of the bouquets screen: the name, description, held count and sell price
// of the item under the cursor (the count kept as it is while the item stays there), a fixed text
// for a pest item, or for one frame only the title and text another control put into the screen's
// item-info slot (the item is described anew after it).
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>

#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class BouquetItem;
class BouquetsView;
class ScreenBackGroundControl;
class StaticTextSpotPropFarm;

class BouquetItemInfoControl : public quill::kestrel::Control {
public:
    // At the parent's path + "/items_info_control" (language document).
    BouquetItemInfoControl(quill::kestrel::Control* parent, BouquetsView& screen);
    ~BouquetItemInfoControl() override;

    bool is_solid() const override { return true; }
    void on_update(float seconds) override;

    StaticTextSpotPropFarm& name_label() const { return *name_label_; }
    StaticTextSpotPropFarm& text_label() const { return *text_label_; }
    StaticTextSpotPropFarm& count_label() const { return *count_label_; }
    StaticTextSpotPropFarm& price_label() const { return *price_label_; }
    StaticTextSpotPropFarm& dropped_item_label() const { return *dropped_item_label_; }
    const boost::shared_ptr<BouquetItem>& shown_item() const { return shown_item_; }

private:
    void describe(const boost::shared_ptr<BouquetItem>& item);
    std::int32_t held_count(const BouquetItem& item) const;
    void show_count(std::int32_t count);

    std::string path_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    BouquetsView* screen_;
    std::unique_ptr<StaticTextSpotPropFarm> name_label_;
    std::unique_ptr<StaticTextSpotPropFarm> text_label_;
    std::unique_ptr<StaticTextSpotPropFarm> count_label_;
    std::unique_ptr<StaticTextSpotPropFarm> price_label_;
    std::unique_ptr<StaticTextSpotPropFarm> dropped_item_label_;
    std::unique_ptr<quill::kestrel::ControlPropertyHolder> holder_;
    boost::shared_ptr<BouquetItem> shown_item_;
    std::int32_t shown_count_ = -1;  // the count label's number; -1 while it shows none
};

}  // namespace sun_vale

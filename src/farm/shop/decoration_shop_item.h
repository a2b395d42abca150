// The farm shop's entry for one decoration: offers its next level, prices and names it, shows
// it in the shop's panels, and buys it with a short cross-fade and zoom of the new level's art.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "farm/shop/shop_item.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class Decoration;

// Settings of "root/common/decorations": "buy_effect_zoom" (2.0) and "buy_effect_time" (0.5 s).
// Texts: "root/decorations/<key>_<n>/@name" (may hold "%<key>_level%") and "@desc" (may hold
// "%<bonus name>%" in percent); the shop picture "data/shop_items/<location>/<key>".
class DecorationShopItem : public ShopItem {
public:
    DecorationShopItem(Decoration* decoration, Game* game, const std::string& key, const std::string& location);
    ~DecorationShopItem() override;

    std::int32_t draw_priority() override;
    // The decoration; while the buy effect runs, the level left and the new level fading in from
    // a larger zoom.
    void draw(Brio::Graphics& g) override;
    // Caches the draw key and runs the buy effect down.
    bool update_item(float seconds) override;
    // Pays, raises the decoration a level and starts the buy effect.
    void buy() override;
    void set_shop_control(quill::kestrel::Control* control) override { shop_control_ = control; }
    const std::u16string& name() const override;
    std::int32_t price() const override;
    // A next level exists and its conditions hold.
    bool can_buy() override;
    Brio::Image* image() override;
    bool has_icon() const override;
    // The art of the level on sale at the point.
    void draw_icon(Brio::Graphics& g, const Point& at) override;
    const std::u16string& description() const override;
    bool is_blocked() override { return false; }
    bool is_owned() const override;
    // "<key>_<level on sale>", or the plain key when nothing is on sale.
    std::string key() override;
    // Made for the first decoration of the key on the farm of the entry's location (empty when
    // that farm has none); without that farm, for the entry's own decoration.
    std::shared_ptr<ShopItem> clone() const override;
    std::int32_t cursor() override { return 1; }

    // A new entry of the same key and location for the decoration.
    std::shared_ptr<DecorationShopItem> clone_for(Decoration* decoration) const;
    Decoration* decoration() const { return decoration_; }
    float effect_time_left() const { return effect_left_; }
    float buy_effect_time() const { return buy_effect_time_; }

private:
    bool for_sale() const;
    // The plain skin texts of level n.
    void set_plain_texts(std::int32_t n);

    Decoration* decoration_;
    Game* game_;
    quill::kestrel::Control* shop_control_ = nullptr;
    mutable std::u16string name_;
    mutable std::u16string description_;
    std::string key_;
    float buy_effect_time_ = 0.5f;
    float effect_left_ = 0.0f;
    float buy_effect_zoom_ = 2.0f;
    std::string location_;
    boost::shared_ptr<Brio::Image> image_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> settings_;
};

}  // namespace sun_vale

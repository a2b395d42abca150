// A bouquet order of a farm and the control that shows it on the bouquets screen: places that
// each ask for one item (products, and dropped pest items in bonus places), the items the player
// put in them, the price with its bonuses, the layout from the bouquet points and the record.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/text/text_spot_prop.h"
#include "quill/math/point2.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace Brio {
class Image;
class MemoryImage;
}  // namespace Brio

namespace quill::kestrel {
class KestrelPropertyHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace sun_vale {

class BouquetItem;
class Farm;

class Bouquet : public quill::kestrel::Control {
public:
    using Point = quill::math::Point2<int>;
    using Dimensions = quill::math::Dimensions2<int>;
    using ItemPtr = boost::shared_ptr<BouquetItem>;

    // One place: what it asks for, what lies in it.
    struct Item {
        Point position{0, 0};
        ItemPtr request;
        bool highlight = false;
        ItemPtr placed;
        // Kept while an item flies to the place.
        bool reserved = false;
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
        float time = 0.0f;
    };
    using ItemHolder = boost::shared_ptr<Item>;

    // The control of "root/bouquets_screen/bouquets_control/<name>" (language document); the
    // layout nodes lie under data_path. No places and no layout until add_place and lay_out.
    Bouquet(const std::string& name, const std::string& data_path, Farm* farm);
    ~Bouquet() override;

    // The bouquet's own name ("buqet_<n>", "timed_bouquet").
    const std::string& bouquet_name() const { return bouquet_name_; }
    const std::string& data_path() const { return data_path_; }
    Farm* farm() const { return farm_; }

    bool hit_test(const Point& point) const override;
    bool is_solid() const override { return true; }
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;
    // The current price; 0 in no-price mode.
    virtual std::int32_t price() const;
    // The drag control offers dropped items only to bouquets that accept them.
    virtual bool accepts_items() const { return true; }
    // The farm's no-price-bouquets flag.
    virtual bool no_price_mode() const;
    // The drag control's level aids may fill its places.
    virtual bool can_auto_fill() const { return true; }

    // Places.
    std::int32_t n_places() const { return static_cast<std::int32_t>(places_.size()); }
    // Relative to the control.
    Point place_position(std::int32_t index) const;
    // Plus the control's position in its parent.
    Point global_place_position(std::int32_t index) const;
    // Empty when out of range or empty.
    ItemPtr placed_item(std::int32_t index) const;
    // Throws std::out_of_range for an index out of range.
    BouquetItem& request(std::int32_t index) const;
    ItemPtr request_ptr(std::int32_t index) const;
    void add_place(const ItemPtr& request);
    // Out of range: nothing.
    void remove_place(std::int32_t index);
    // Plays the item's placing sound, marks its inventory item removed, replaces what lay there.
    void place_item(const ItemPtr& item, std::int32_t index);
    void clear_place(std::int32_t index);
    void set_highlight(std::int32_t index) { places_.at(std::size_t(index))->highlight = true; }
    void reset_highlight(std::int32_t index) { places_.at(std::size_t(index))->highlight = false; }
    bool highlight(std::int32_t index) const { return places_.at(std::size_t(index))->highlight; }
    // Out of range: nothing, false.
    void reserve_place(std::int32_t index);
    void release_place(std::int32_t index);
    bool is_place_reserved(std::int32_t index) const;
    const std::vector<ItemHolder>& places() const { return places_; }
    // Every place holds an item (true without places).
    bool is_full() const;
    // Every product place holds an item; never without places.
    bool can_be_salled() const;
    std::int32_t needed_places_count() const;
    std::int32_t filled_count() const;
    // It asks for something.
    bool has_places() const { return !places_.empty(); }
    // A place holds an item the player put there.
    bool holds_items() const { return filled_count() > 0; }
    // The placed items' inventory items are marked removed and the places empty.
    void hand_over();

    // Price.
    void update_price();
    std::int32_t exp_bonus() const { return exp_bonus_; }
    float price_k() const { return price_k_; }
    void set_price_k(float k);
    // Rebuilds the bonus places (only with the game's mark "shop_dropped_bug_items").
    void set_bug_places_count(std::int32_t count);

    // Layout: binds the product places to "<data_path>/c<k>/p<n>" and the bouquet to
    // "<data_path>/c<k>", then recomputes the price.
    void lay_out();
    bool laid_out() const { return laid_out_; }
    float zoom() const { return zoom_; }
    const Dimensions& price_dim() const { return price_dim_; }
    const std::string& price_texture_name() const { return price_texture_name_; }
    const boost::shared_ptr<quill::kestrel::a3d::AnimationRender>& art() const { return art_; }
    void set_art(const boost::shared_ptr<quill::kestrel::a3d::AnimationRender>& art) { art_ = art; }
    // The price drawn for the art's price texture; rebuilt when the price changes.
    const boost::shared_ptr<Brio::MemoryImage>& price_image() const { return price_image_; }
    // The layout node L of the current places.
    std::string layout_node() const;

    // Version 1: the places (request, placed item, position), price, laid-out flag, data path.
    // Loading lays the bouquet out again.
    void save(quill::io::OStream& out) const;
    void load(quill::io::IStream& in);

protected:
    std::int32_t stored_price() const { return price_; }

private:
    void bind_place(Item& place, const std::string& node);
    void rebuild_price_image(std::int32_t price);
    void load_art(const std::string& name);

    std::string bouquet_name_;
    Farm* farm_;
    std::vector<ItemHolder> places_;
    std::int32_t price_ = 0;
    std::int32_t exp_bonus_ = 0;
    std::int32_t shown_price_ = -1;
    float price_k_ = 1.0f;
    bool laid_out_ = false;
    std::string data_path_;
    float zoom_ = 1.0f;
    Dimensions price_dim_{104, 36};
    std::string price_texture_name_ = "PRICE_TEXT.PNG";
    boost::shared_ptr<quill::kestrel::a3d::AnimationRender> art_;
    std::optional<quill::kestrel::TextSpotProp> price_text_;
    boost::shared_ptr<Brio::MemoryImage> price_image_;
    boost::shared_ptr<Brio::Image> money_icon_;
    // Last, so it goes first and takes its updaters with it.
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> layout_holder_;
};

}  // namespace sun_vale

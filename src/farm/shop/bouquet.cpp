// A bouquet order and its control.
#include "farm/shop/bouquet.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <stdexcept>

#include "farm/base/common_param.h"
#include "farm/base/difficulty_table.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/delimiter_int.h"
#include "farm/base/visuals/farm_font_loaders.h"
#include "farm/field/farm.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/inventory_item.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/user.h"
#include "farm/shop/dropped_bug_bouquet_item.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/config/config_value.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/text_spot.h"
#include "kestrel/gui/text/text_spot_prop.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/sound_functions.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Keeps the places of one order, works out its price and draws it. A place holds the requested
// item and the one placed in it; add_place or load fills the list, and lay_out then binds
// positions, price factor, art and bonus places to the property node chosen by the number of
// needed places. Later property edits come back through updaters into the same members. on_update
// recalculates the price and, with art loaded, rebuilds the price picture when the amount changes;
// on_draw puts that picture on the art and draws the places over it.
const quill::kestrel::ConfigValueReadOnly<bool> debug_draw_bouquet("debug/@debug_draw_bouquet", false);

// The cast cuts the fraction off, so adding a half rounds values from zero up: 2.5 gives 3 and
// 2.49 gives 2.
std::int32_t price_half_up(double x) { return static_cast<std::int32_t>(x + 0.5); }

bool is_bonus_request(const Bouquet::Item& place) {
    return place.request && place.request->inventory_name() == "bug_item";
}

// A render of the picture at the place, scaled and tinted.
void draw_place_picture(Brio::Graphics& g, const BouquetItem::AnimationPtr& picture, const Bouquet::Point& at,
                        float scale, float time, const Brio::Color& color) {
    quill::kestrel::a3d::AnimationRender render;
    render.set_animation(picture);
    render.set_position(static_cast<float>(at.x), static_cast<float>(at.y));
    render.scale = scale;
    render.set_time(time);
    render.set_color(color.mRed, color.mGreen, color.mBlue, color.mAlpha);
    render.render(g);
}

}  // namespace

Bouquet::Bouquet(const std::string& name, const std::string& data_path, Farm* farm)
    : Control("root/bouquets_screen/bouquets_control/" + name, quill::kestrel::kLangPropertyManagerId),
      bouquet_name_(name),
      farm_(farm),
      data_path_(data_path) {
    init_farm_text_spot(price_text_, this, "root/bouquets_screen/bouquets_control/text_spot", "",
                        quill::kestrel::kLangPropertyManagerId);
}

Bouquet::~Bouquet() {
    // The layout's updaters write into the bouquet.
    layout_holder_.reset();
    destroy_farm_text_spot(price_text_);
}

bool Bouquet::hit_test(const Point& point) const {
    if (!Control::hit_test(point)) return false;
    // Without art only the control's rectangle can answer.
    if (!art_) return true;
    // The art is drawn at the control's origin, so the point is made local first: (130, 90) on a
    // bouquet at (100, 50) is tested as (30, 40).
    const Point at = position();
    return art_->hit_test(quill::math::Point2<float>(static_cast<float>(point.x - at.x),
                                                     static_cast<float>(point.y - at.y))) != nullptr;
}

bool Bouquet::no_price_mode() const { return farm_ && farm_->no_price_bouquets_mode(); }

std::int32_t Bouquet::price() const { return no_price_mode() ? 0 : price_; }

// at() throws std::out_of_range for a bad index, negative ones included, as they turn into huge
// unsigned numbers; placed_item answers an empty pointer instead.
Bouquet::Point Bouquet::place_position(std::int32_t index) const { return places_.at(std::size_t(index))->position; }

Bouquet::Point Bouquet::global_place_position(std::int32_t index) const {
    const Point p = place_position(index);
    const Point at = position();
    return Point(p.x + at.x, p.y + at.y);
}

Bouquet::ItemPtr Bouquet::placed_item(std::int32_t index) const {
    if (index < 0 || index >= n_places()) return ItemPtr();
    return places_[std::size_t(index)]->placed;
}

BouquetItem& Bouquet::request(std::int32_t index) const {
    const ItemHolder& place = places_.at(std::size_t(index));
    // A place can exist without a request; a reference cannot express that, so this throws where
    // request_ptr gives null.
    if (!place->request) throw std::out_of_range("bouquet place without a request");
    return *place->request;
}

Bouquet::ItemPtr Bouquet::request_ptr(std::int32_t index) const { return places_.at(std::size_t(index))->request; }

void Bouquet::add_place(const ItemPtr& request) {
    auto place = boost::make_shared<Item>();
    place->request = request;
    places_.push_back(place);
}

void Bouquet::remove_place(std::int32_t index) {
    if (index < 0 || index >= n_places()) return;
    // Later places move down by one, so an index kept by a caller then names the next place. The
    // others keep their bound nodes until lay_out runs again.
    places_.erase(places_.begin() + index);
}

void Bouquet::place_item(const ItemPtr& item, std::int32_t index) {
    if (index < 0 || index >= n_places() || !item) return;
    quill::kestrel::play_sound_by_name("data/sounds/bouquet_shop/place_in_bouquet_" + item->inventory_name(), false,
                                       false);
    item->mark_removed_if_any();
    places_[std::size_t(index)]->placed = item;
}

void Bouquet::clear_place(std::int32_t index) {
    if (index < 0 || index >= n_places()) return;
    // Only the pointer is dropped here; hand_over also calls mark_removed_if_any on the item.
    places_[std::size_t(index)]->placed.reset();
}

void Bouquet::reserve_place(std::int32_t index) {
    // A reservation is separate from a placed item: is_full and can_be_salled do not look at it,
    // and save does not write it.
    if (index >= 0 && index < n_places()) places_[std::size_t(index)]->reserved = true;
}

void Bouquet::release_place(std::int32_t index) {
    if (index >= 0 && index < n_places()) places_[std::size_t(index)]->reserved = false;
}

bool Bouquet::is_place_reserved(std::int32_t index) const {
    return index >= 0 && index < n_places() && places_[std::size_t(index)]->reserved;
}

bool Bouquet::is_full() const {
    // Bonus places count too, and an empty list counts as full, while can_be_salled refuses an
    // empty list.
    return std::all_of(places_.begin(), places_.end(),
                       [](const ItemHolder& place) { return place->placed != nullptr; });
}

bool Bouquet::can_be_salled() const {
    if (places_.empty()) return false;
    // Only needed places decide: with three needed ones filled and one bonus place empty the
    // bouquet can be sold, though is_full is false.
    for (const ItemHolder& place : places_)
        if (place->request && place->request->need_for_bouquet() && !place->placed) return false;
    return true;
}

// The number also picks the property node in layout_node, so changing the requests calls for a new
// lay_out.
std::int32_t Bouquet::needed_places_count() const {
    return static_cast<std::int32_t>(std::count_if(places_.begin(), places_.end(), [](const ItemHolder& place) {
        return place->request && place->request->need_for_bouquet();
    }));
}

std::int32_t Bouquet::filled_count() const {
    return static_cast<std::int32_t>(std::count_if(places_.begin(), places_.end(),
                                                   [](const ItemHolder& place) { return place->placed != nullptr; }));
}

void Bouquet::hand_over() {
    for (const ItemHolder& place : places_) {
        // The mark has to come before the reset, which may drop the last pointer. The places and
        // their requests stay.
        if (place->placed) place->placed->mark_removed_if_any();
        place->placed.reset();
    }
}

void Bouquet::update_price() {
    if (no_price_mode()) {
        price_ = 0;
        return;
    }
    // Starts again from the requests each time. It runs on every update, so building on the old
    // price_ would let the factors and bonuses pile up.
    price_ = 0;
    exp_bonus_ = 0;
    std::int64_t sum = 0;
    // The requested items set the sum, not what has been placed.
    for (const ItemHolder& place : places_)
        if (place->request && place->request->need_for_bouquet()) sum += place->request->price();
    // The factors are single-precision values; the products are worked out in double, so 1.3
    // (stored as 1.29999995) makes 25 worth 32, not 33.
    price_ = price_half_up(static_cast<double>(common_param().bouquet_price_k()) * static_cast<double>(sum) *
                           static_cast<double>(price_k_));
    Game* game = farm_ ? farm_->game() : nullptr;
    const DifficultyTable* table = difficulty_table();
    // A missing table, game or user leaves its factor at 1, so the price is still worked out.
    const float sell_k = table ? table->sell_price_factor() : 1.0f;
    float skill = 1.0f;
    if (game && game->user()) skill = game->user()->skills().skill_k("sell_goods");
    price_ = price_half_up(static_cast<double>(sell_k) * static_cast<double>(skill * static_cast<float>(price_)));
    if (game && game->bonuses()) {
        const GameBonuses& bonuses = *game->bonuses();
        // The second bonus is taken from the price that already holds the first, each rounded by
        // itself: 100 with 0.25 and 0.25 becomes 125, then 125 + 31 = 156.
        price_ += price_half_up(static_cast<double>(price_) * static_cast<double>(bonuses.add_trade_bonus_per));
        price_ +=
            price_half_up(static_cast<double>(bonuses.percent_add_price_to_sell_bouquet) * static_cast<double>(price_));
    }
    // Placed bonus items come last, because their parts are taken from the price with the factors
    // above already in it.
    for (const ItemHolder& place : places_) {
        if (!place->placed || place->placed->need_for_bouquet() || place->placed->inventory_name() != "bug_item")
            continue;
        const auto* dropped = dynamic_cast<const DroppedBugBouquetItem*>(place->placed.get());
        if (!dropped) continue;
        for (const DroppedBugBouquetItem::BonusPtr& bonus : dropped->bonuses()) {
            const std::int32_t part =
                price_half_up(static_cast<double>(bonus->multiply) * static_cast<double>(price_)) + bonus->add;
            // A money part becomes the whole new price, and later bonuses build on it. At price
            // 100, a money bonus of multiply 1.5 and add 5 gives 155; a following one of another
            // type with multiply 0.5 and add 0 puts 78 into exp_bonus_.
            if (bonus->type == DroppedBugBouquetItem::Bonus::money) price_ = part;
            else exp_bonus_ += part;
        }
    }
}

void Bouquet::set_price_k(float k) {
    price_k_ = k;
    update_price();
}

std::string Bouquet::layout_node() const { return data_path_ + "/c" + std::to_string(needed_places_count()); }

void Bouquet::bind_place(Item& place, const std::string& node) {
    using quill::properties::make_property_value_updater;
    place.holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(node, true);
    // The updater belongs to the holder, which the item itself owns; a shared pointer caught in it
    // would keep the item alive through its own holder.
    Item* raw = &place;
    place.position = place.holder->get_point(
        "position", Point(0, 0), make_property_value_updater<const std::string&>([raw](const std::string& text) {
            raw->position = quill::kestrel::KestrelPropertyHolder::parse_point(text, raw->position);
        }));
    place.highlight = false;
    place.time = 0.0f;
}

void Bouquet::set_bug_places_count(std::int32_t count) {
    Game* game = farm_ ? farm_->game() : nullptr;
    // Without the game's mark the bonus places stay as they are, so a bouquet loaded with them
    // keeps them.
    if (!game || !game->has_mark("shop_dropped_bug_items")) return;
    count = std::max(count, 0);
    const std::int32_t needed = needed_places_count();
    const std::int32_t bonus = n_places() - needed;
    if (bonus == count) return;
    // A smaller count is reached by removing the bonus places and building the wanted ones anew,
    // so the numbering of their nodes has no gaps.
    if (count < bonus)
        places_.erase(std::remove_if(places_.begin(), places_.end(),
                                     [](const ItemHolder& place) { return is_bonus_request(*place); }),
                      places_.end());
    const std::int32_t remaining = n_places() - needed;
    const std::string node = layout_node();
    // Starts at remaining + 1. Going from one to three adds bi2 and bi3; going from three to one
    // has cleared all three, so only bi1 is added.
    for (std::int32_t j = count - (count - remaining) + 1; j <= count; ++j) {
        auto place = boost::make_shared<Item>();
        place->request = boost::make_shared<DroppedBugBouquetItem>(boost::make_shared<DroppedBugItem>());
        bind_place(*place, node + "/bi" + std::to_string(j));
        places_.push_back(place);
    }
}

void Bouquet::load_art(const std::string& name) {
    // The old art goes first, so an empty name or a picture that cannot be loaded leaves none:
    // hit_test then answers by the rectangle and on_update builds no price image.
    art_.reset();
    if (name.empty()) return;
    const AnimationHandle animation =
        SVResourceManager::instance().get_animation("common", "data/bouquets_shop/bouquets_a3d/" + name + ".a3d");
    if (!animation) return;
    art_ = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
    art_->set_animation(animation);
}

void Bouquet::lay_out() {
    using quill::properties::make_property_value_updater;
    using quill::properties::make_value_updater;
    if (places_.empty()) return;
    laid_out_ = true;
    price_ = 0;
    const std::string node = layout_node();
    std::int32_t n = 0;
    for (const ItemHolder& place : places_) {
        if (!place->request || !place->request->need_for_bouquet()) continue;
        // Numbers run over needed places only: needed, bonus, needed gives p1 and p2, with the
        // bonus place skipped.
        bind_place(*place, node + "/p" + std::to_string(++n));
        price_ += place->request->price();
    }
    layout_holder_.reset();
    layout_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(node, true);
    quill::kestrel::KestrelPropertyHolder& holder = *layout_holder_;
    // set_price_k also replaces the plain sum above with the full price.
    set_price_k(
        holder.get_float("price_k", 1.0f, make_property_value_updater<float>([this](float k) { set_price_k(k); })));
    zoom_ = holder.get_float("zoom", 1.0f, make_value_updater(&zoom_));
    holder.get_string("edit", "");
    set_bug_places_count(holder.get_int(
        "bug_items_count", 0, make_property_value_updater<int>([this](int count) { set_bug_places_count(count); })));
    load_art(holder.get_string(
        "animation_name", "",
        make_property_value_updater<const std::string&>([this](const std::string& name) { load_art(name); })));
    price_dim_ = holder.get_dimensions("price_dim", Dimensions(104, 36),
                                       make_property_value_updater<const std::string&>([this](const std::string& text) {
                                           price_dim_ = quill::kestrel::KestrelPropertyHolder::parse_dimensions(
                                               text, price_dim_);
                                       }));
    price_texture_name_ =
        holder.get_string("price_texture_name", "PRICE_TEXT.PNG", make_value_updater(&price_texture_name_));
}

void Bouquet::on_update(float seconds) {
    update_price();
    if (art_) {
        art_->update(seconds);
        const std::int32_t p = price();
        // The picture is rebuilt only for a new amount. Without art shown_price_ stays as it was,
        // so a change is picked up once art is there.
        if (p != shown_price_) {
            shown_price_ = p;
            rebuild_price_image(p);
        }
    }
    for (const ItemHolder& place : places_)
        if (place->placed) place->time += seconds;
}

void Bouquet::rebuild_price_image(std::int32_t price) {
    const bool no_price = no_price_mode();
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    const std::shared_ptr<quill::kestrel::TextSpot>& spot = price_text_ ? price_text_->text_spot() : nullptr;
    if (spot) {
        spot->set_text(no_price ? (skin ? skin->string_value("root/hint/bouquet_price/@text") : std::u16string())
                                : delimiter_int(price));
    }
    // A texture needs pixels.
    if (price_dim_.width <= 0 || price_dim_.height <= 0) return;
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(price_dim_.width, price_dim_.height);
    Brio::Graphics g(image.get());
    if (spot) {
        spot->set_position(Point(0, 0));
        spot->set_dimensions(price_dim_);
        spot->on_draw(g);
    }
    if (farm_)
        money_icon_ =
            SVResourceManager::instance().get_image(farm_->location(), "data/interface/money/" + farm_->location());
    const std::int32_t icon_w = money_icon_ ? money_icon_->GetWidth() : 0;
    const std::int32_t icon_h = money_icon_ ? money_icon_->GetHeight() : 0;
    // A picture without pixels would scale by a division by zero.
    if (!no_price && icon_w > 0 && icon_h > 0) {
        // The icon is only ever scaled down, by the smaller of the two factors, and set against
        // the right edge. In a 104 by 36 area a 60 by 48 icon gets f = 0.75, is drawn 45 by 36 and
        // starts at x = 59.
        float f = 1.0f;
        if (price_dim_.height < icon_h) f = static_cast<float>(price_dim_.height) / static_cast<float>(icon_h);
        const float fw = static_cast<float>(price_dim_.width) / static_cast<float>(icon_w);
        if (price_dim_.width < icon_w && fw < f) f = fw;
        const std::int32_t h = price_half_up(static_cast<double>(static_cast<float>(icon_h) * f));
        const std::int32_t w = price_half_up(static_cast<double>(static_cast<float>(icon_w) * f));
        g.DrawImage(money_icon_.get(), Brio::Rect(price_dim_.width - w, 0, w, h), Brio::Rect(0, 0, icon_w, icon_h));
    }
    price_image_ = image;
    if (art_) art_->set_texture(price_texture_name_, price_image_);
}

void Bouquet::on_draw(Brio::Graphics& g) {
    quill::ProfileScope scope("BouquetsScreen::on_screen_control_draw");
    if (debug_draw_bouquet.value() && !art_) {
        const Brio::Color previous = g.GetColor();
        g.SetColor(Brio::Color(100, 100, 100, 255));
        const Dimensions size = dimensions();
        g.FillRect(0, 0, size.width, size.height);
        g.SetColor(previous);
    }
    if (art_) {
        art_->set_position(0.0f, 0.0f);
        // load_art may have put in new art since the picture was built, so the texture is set
        // again before each draw.
        if (price_image_) art_->set_texture(price_texture_name_, price_image_);
        art_->render(g);
    }
    for (const ItemHolder& place : places_) {
        if (!place->request) continue;
        if (const BouquetItem::AnimationPtr frame = place->request->frame_animation())
            draw_place_picture(g, frame, place->position, zoom_, 0.0f, Brio::Color(255, 255, 255, 255));
        // An empty place shows the request's hint, still and at alpha 150; a filled one shows the
        // item's own animation at the place's time.
        if (!place->placed) {
            if (const BouquetItem::AnimationPtr hint = place->request->hint_animation()) {
                const float scale = place->request->scale_k() * zoom_;
                draw_place_picture(g, hint, place->position, scale, 0.0f, Brio::Color(255, 255, 255, 150));
            }
        } else if (const BouquetItem::AnimationPtr picture = place->placed->animation()) {
            draw_place_picture(g, picture, place->position, place->placed->scale_k() * zoom_, place->time,
                               Brio::Color(255, 255, 255, 255));
        }
    }
    // The crosses mark the places' anchor points and are drawn last so that the pictures do not
    // cover them.
    if (debug_draw_bouquet.value()) {
        const Brio::Color previous = g.GetColor();
        g.SetColor(Brio::Color(0, 255, 0, 255));
        for (const ItemHolder& place : places_) {
            const Point& p = place->position;
            g.DrawLine(p.x - 5, p.y - 5, p.x + 5, p.y + 5);
            g.DrawLine(p.x + 5, p.y - 5, p.x - 5, p.y + 5);
        }
        g.SetColor(previous);
    }
}

void Bouquet::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{1});
    out.write_int(n_places());
    // load reads these fields in the same order, so a change here needs the same change there.
    // Highlight, time and reservation are not written.
    for (const ItemHolder& place : places_) {
        out.write_int(std::int32_t{1});
        quill::io::write_item(out, place->request);
        quill::io::write_item(out, place->placed);
        out.write_int(place->position.x);
        out.write_int(place->position.y);
    }
    out.write_int(price_);
    out.write_bool(laid_out_);
    out.write_std_string(data_path_);
}

void Bouquet::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    std::int32_t count = 0;
    in.read_int(count);
    places_.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        auto place = boost::make_shared<Item>();
        std::int32_t place_version = 0;
        in.read_int(place_version);
        quill::io::read_item(in, place->request);
        quill::io::read_item(in, place->placed);
        in.read_int(place->position.x);
        in.read_int(place->position.y);
        places_.push_back(place);
    }
    in.read_int(price_);
    in.read_bool(laid_out_);
    in.read_string(data_path_);
    // Runs whatever laid_out_ says, since holders and updaters are not in the record. With at
    // least one place, the price is worked out anew and needed places take their positions from
    // the properties; bonus places keep the saved ones when their number already matches the
    // layout's.
    lay_out();
}

}  // namespace sun_vale

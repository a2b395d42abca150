// Products: settings, pictures, hanging data, delays and their record.
#include "farm/plants/product.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>

#include "farm/base/sv_resource_manager.h"
#include "farm/field/farm.h"
#include "farm/field/whether_koefs.h"
#include "farm/pests/bonus.h"
#include "farm/pests/skills.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/config/config_value.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/random.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/log/log_channel.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

// Describes one kind of product, whose name selects its settings, pictures and animation. Both
// init and load end in read_settings, which binds the fields to a property holder or gives them
// defaults. Pictures, animations and per-node data are fetched on first request and cached by
// name, and the animation's measured height turns the configured heights into zooms. The delay
// methods give the plant functions random waits from the configured range, scaled by skills and
// weather.
QUILL_REGISTER_FACTORY(sun_vale::Product)

namespace sun_vale {

namespace {

const quill::kestrel::ConfigValueReadOnly<bool> export_product_zoom("product/@export_product_zoom", false);

// The channel "Product" writes "product.log", emptied when it first opens.
quill::LogChannel& product_log() {
    // The objects are made on the first call and never deleted, so the channel can still be used
    // while other statics are being destroyed.
    static quill::LogFileBuf* buffer = new quill::LogFileBuf();
    static quill::LogStream* stream = new quill::LogStream(buffer, "product.log", quill::kModeTrunc);
    static quill::LogChannel* channel = new quill::LogChannel(stream, "Product", quill::kLogInfo, 4);
    return *channel;
}

// The result reaches 1 when rand returns 32767, so the upper end of a delay range can occur.
float product_random_fraction() { return static_cast<float>(platform::rand()) / 32767.0f; }

}  // namespace

Product::Product() = default;
Product::~Product() = default;

void Product::init(const std::string& name, const std::string& location) {
    // reset must come first, since it clears the name, and read_settings last, since it builds its
    // path from the name.
    reset();
    name_ = name;
    location_ = location;
    read_settings();
}

void Product::reset() {
    name_.clear();
    price_ = 0;
    exp_ = 1;
    bonuses_.clear();
    height_ = height_for_shop_ = 100.0f;
    // Forgetting the measured size matters when the object is reused: otherwise the zooms of the
    // new product would be worked out from the old one's animation.
    shooting_ = taken_ = on_field_ = dimensions_known_ = false;
    node_datas_.clear();
    images_.clear();
}

void Product::read_settings() {
    using quill::properties::make_value_updater;
    // The object's hold on the earlier settings is given up before new ones are bound. With an
    // empty name it stays null and the defaults below apply.
    holder_.reset();
    if (!name_.empty())
        holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>("root/products/" + name_, true);
    quill::kestrel::KestrelPropertyHolder* const h = holder_.get();
    // Without a holder every setting takes its default.
    const auto read_int = [h](const char* key, std::int32_t fallback, std::int32_t* field) {
        *field = h ? h->get_int(key, fallback, make_value_updater(field)) : fallback;
    };
    const auto read_float = [h](const char* key, float fallback, float* field) {
        *field = h ? h->get_float(key, fallback, make_value_updater(field)) : fallback;
    };
    read_int("price", 1, &price_);
    read_int("exp", 1, &exp_);
    bonuses_.clear();
    if (h) {
        h->get_string(
            "bonuses", "",
            quill::properties::make_property_value_updater<const std::string&>([this](const std::string& text) {
                // Cleared inside the updater as well, so a changed text replaces the list instead
                // of adding to it.
                bonuses_.clear();
                split_semicolon_list(bonuses_, text.c_str());
            }));
    }
    shooting_ = h ? h->get_bool("shooting", false, make_value_updater(&shooting_)) : false;
    read_float("orientation_to_zero", 0.0f, &orientation_to_zero_);
    read_float("orientation_min", 0.0f, &orientation_min_);
    read_float("orientation_max", 0.0f, &orientation_max_);
    read_int("sort_index", 0, &sort_index_);
    grab_set_mark_ = h ? h->get_string("grab_set_mark", "", make_value_updater(&grab_set_mark_)) : std::string();
    if (h) register_height_selecters(h->name());
    read_float("height", 100.0f, &height_);
    read_float("height_for_shop", 100.0f, &height_for_shop_);
    read_int("min_product_delay", 5, &min_product_delay_);
    read_int("max_product_delay", 25, &max_product_delay_);
}

boost::shared_ptr<Brio::Image> Product::image(const std::string& name) {
    const auto found = images_.find(name);
    if (found != images_.end()) return found->second;
    // Called for its side effect: it creates the node's entry and binds its offset and radius.
    node_data(name);
    const ImageHandle picture = SVResourceManager::instance().get_image("common", "root/products/" + name);
    // Only a found picture is cached, so a missing one is asked for again on the next call.
    if (picture) images_[name] = picture;
    return picture;
}

const Product::Render& Product::a3d_image(const std::string& name) {
    quill::ProfileScope scope("Product::a3d_image");
    const auto found = a3d_images_.find(name);
    if (found != a3d_images_.end()) return found->second;
    node_data(name);
    const AnimationHandle animation =
        SVResourceManager::instance().get_animation(location_, "data/products_a3d/" + name + "/" + name + ".a3d");
    // The entry is made even when the animation is missing, so a failed load is remembered as a
    // null render and callers must test for it. It must also exist before field_zoom below, which
    // comes back here through a3d_dimensions for name_ and has to find it instead of loading
    // again.
    Render& slot = a3d_images_[name];
    if (animation) {
        slot = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
        slot->set_animation(animation);
        if (export_product_zoom.value()) {
            product_log().open() << "name:" << name_ << "\theight:" << height_ << "\tzoom:" << field_zoom() << "\n"
                                 << std::flush;
        }
    }
    return slot;
}

Product::NodeData& Product::node_data(const std::string& name) {
    // Entries are held by pointer, so the offset and radius that the updaters point to keep their
    // addresses while the container grows.
    std::shared_ptr<NodeData>& slot = node_datas_[name];
    if (!slot) {
        slot = std::make_shared<NodeData>();
        // Without a product name there is no settings path, and the entry keeps the defaults of
        // NodeData.
        if (!name_.empty()) {
            using quill::properties::make_value_updater;
            slot->holder =
                std::make_shared<quill::kestrel::KestrelPropertyHolder>("root/products/" + name_ + "/" + name, true);
            slot->offset = slot->holder->get_point("offset", Point(0, 0), make_value_updater(&slot->offset));
            slot->radius = slot->holder->get_int("radius", 25, make_value_updater(&slot->radius));
        }
    }
    return *slot;
}

quill::math::Dimensions2<float> Product::a3d_dimensions() {
    if (dimensions_known_) return dimensions_;
    const Render& render = a3d_image(name_);
    // The zero size is not cached, so a later call tries again; until then the zooms use 1.
    if (!render || !render->has_animation()) return quill::math::Dimensions2<float>(0.0f, 0.0f);
    const quill::kestrel::a3d::FrameBox box = render->animation()->dimensions(0.0f);
    dimensions_ = quill::math::Dimensions2<float>(box.right - box.left, box.bottom - box.top);
    dimensions_known_ = true;
    return dimensions_;
}

float Product::field_zoom() {
    const float h = a3d_dimensions().height;
    // With a height of 100 and an animation 250 tall the zoom is 0.4. The test keeps an unmeasured
    // animation from causing a division by zero.
    return h > 0.0f ? height_ / h : 1.0f;
}

float Product::shop_zoom() {
    const float h = a3d_dimensions().height;
    return h > 0.0f ? height_for_shop_ / h : 1.0f;
}

Product::Point Product::a3d_position() {
    if (name_.empty()) return Point(0, 0);
    const Render& render = a3d_image(name_);
    if (!render) return Point(0, 0);
    const quill::math::Point2<float>& p = render->position();
    // Adding a half before cutting the fraction rounds a positive coordinate to the nearest pixel:
    // 10.4 gives 10 and 10.5 gives 11.
    return Point(static_cast<int>(std::trunc(p.x + 0.5f)), static_cast<int>(std::trunc(p.y + 0.5f)));
}

std::string Product::a3d_path() const { return "data/products_a3d/" + name_ + "/" + name_ + ".a3d"; }

std::int32_t Product::scaled_delay(std::int32_t seconds, const Vegetation& plant) const {
    float k = 1.0f;
    float w = 1.0f;
    const Farm* farm = plant.farm();
    // Without a farm or a game both factors stay 1 and the configured seconds come back unchanged;
    // without a user only the skill factor does.
    if (const Game* game = farm ? farm->game() : nullptr) {
        if (const boost::shared_ptr<User> player = game->user())
            k = player->skills().skill_k("new_product") *
                player->skills().skill_k("new_product_specific_" + plant.name());
        w = game->weather_settings().product_k(farm->whether());
    }
    // The added half rounds to whole seconds: 5 seconds with k 0.5 and w 1 give 2.5 + 0.5, so 3.
    const double scaled = static_cast<double>(seconds) * static_cast<double>(k) * static_cast<double>(w) + 0.5;
    return static_cast<std::int32_t>(std::trunc(scaled));
}

float Product::next_delay(const Vegetation& plant) const {
    const std::int32_t lo = scaled_delay(min_product_delay_, plant);
    const std::int32_t hi = scaled_delay(max_product_delay_, plant);
    // Both ends are scaled before the draw. With the default 5 and 25, factors of 1 and a fraction
    // of 0.5, the wait is 5 + 0.5 * 20 = 15 seconds.
    return static_cast<float>(lo) + product_random_fraction() * static_cast<float>(hi - lo);
}

float Product::first_delay(const Vegetation& plant) const {
    const std::int32_t hi = scaled_delay(max_product_delay_, plant);
    // The range starts at 0 instead of the minimum, so a fresh slot may bear sooner than later
    // ones: a fraction of 0.1 with a maximum of 25 gives 2.5 seconds.
    return product_random_fraction() * static_cast<float>(hi);
}

void Product::place_on_field(const Point& point) {
    on_field_ = true;
    field_position_ = point;
}

const std::string& Product::type_name() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string product = "product";
    return product;
}

InventoryItem::ShopImage Product::make_shop_image() const { return shop_image_from_skin("root/shop_items/" + name_); }

InventoryItem::Ptr Product::clone() const {
    auto copy = boost::make_shared<Product>();
    // The copy is built anew from name and location, so the taken mark and the place on the field
    // are not carried over.
    copy->init(name_, location_);
    return copy;
}

bool Product::storage_full(Game& game) const { return product_storage_full(game, *this); }

// The version comes before the base record here, and load reads in the same order. Price,
// experience, heights and delays are left out because load takes them from the settings.
quill::io::OStream& Product::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    InventoryItem::save(out);
    out.write_std_string(name_);
    out.write_bool(taken_);
    out.write_bool(on_field_);
    out.write_pod8(field_position_);
    out.write_pod8(bouquet_position_);
    out.write_int(sort_index_);
    out.write_std_string(grab_set_mark_);
    out.write_std_string(location_);
    out.write_int(storage_index_);
    return out;
}

quill::io::IStream& Product::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    InventoryItem::load(in);
    in.read_string(name_);
    in.read_bool(taken_);
    in.read_bool(on_field_);
    in.read_pod8(field_position_);
    in.read_pod8(bouquet_position_);
    in.read_int(sort_index_);
    in.read_string(grab_set_mark_);
    in.read_string(location_);
    in.read_int(storage_index_);
    // Needs the name read above. It also sets sort_index_ and grab_set_mark_ again, so the
    // settings replace the values from the record.
    if (in) read_settings();
    return in;
}

void apply_bonuses(Game& game, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // A name for which no bonus is created is passed over and the rest still apply; a name
        // listed twice is created and applied twice.
        if (const boost::shared_ptr<Bonus> bonus = game.bonus_creator().create_bonus(name)) bonus->apply(game);
    }
}

}  // namespace sun_vale

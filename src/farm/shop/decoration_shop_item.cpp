// The decorations' shop entries.
#include "farm/shop/decoration_shop_item.h"

#include <map>

#include "farm/base/difficulty_table.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/sv_resources_loader.h"
#include "farm/base/visuals/delimiter_int.h"
#include "farm/field/farm.h"
#include "farm/pests/skills.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/user.h"
#include "farm/shop/decoration.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/text/placeholders.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// The skin's string is copied before the placeholders are replaced, so the skin's own text keeps
// its placeholders for the next call. Without a skin the result is empty.
std::u16string decoration_text(const std::string& key, const quill::kestrel::PlaceholderMap& params) {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    if (!skin) return std::u16string();
    std::u16string text = skin->string_value(key);
    quill::kestrel::replace_placeholders(text, params);
    return text;
}

// Widens byte by byte with no decoding, so the text must be ASCII: a multi-byte character would
// come out as several wrong ones.
std::u16string wide_ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

DecorationShopItem::DecorationShopItem(Decoration* decoration, Game* game, const std::string& key,
                                       const std::string& location)
    : decoration_(decoration), game_(game), key_(key), location_(location) {
    using quill::properties::make_value_updater;
    // The updaters below keep the addresses of this entry's fields, so the holder must not outlive
    // them. clone_for therefore builds a new entry, which gets a holder of its own.
    settings_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>("root/common/decorations", true);
    buy_effect_zoom_ = settings_->get_float("buy_effect_zoom", 2.0f, make_value_updater(&buy_effect_zoom_));
    buy_effect_time_ = settings_->get_float("buy_effect_time", 0.5f, make_value_updater(&buy_effect_time_));
    // The conditions are left to `can_buy`: the decoration may still be binding its node.
    if (decoration_ && decoration_->can_raise()) set_plain_texts(decoration_->level() + 1);
}

DecorationShopItem::~DecorationShopItem() {
    image_.reset();
    settings_.reset();
}

// Fills no placeholders, so a "%...%" in the skin text stays as it is until name() or
// description() composes the text again.
void DecorationShopItem::set_plain_texts(std::int32_t n) {
    const std::string node = "root/decorations/" + key_ + "_" + std::to_string(n);
    name_ = decoration_text(node + "/@name", {});
    description_ = decoration_text(node + "/@desc", {});
}

// The single test behind price, key, texts, icon and purchase. It asks about the level after the
// current one: at level 2 of 3 the conditions of level 3 decide, and at level 3 can_raise()
// already ends the test.
bool DecorationShopItem::for_sale() const {
    return decoration_ && decoration_->can_raise() && decoration_->level_conditions_met(decoration_->level() + 1);
}

bool DecorationShopItem::can_buy() { return for_sale(); }

bool DecorationShopItem::has_icon() const { return for_sale(); }

bool DecorationShopItem::is_owned() const { return decoration_ && decoration_->level() > 0; }

std::int32_t DecorationShopItem::draw_priority() { return decoration_ ? decoration_->draw_priority() : 0; }

// The result changes with each purchase and with the conditions: a "ridge" at level 2 gives
// "ridge_3" while level 3 is on sale and "ridge" otherwise. Use key_ where a stable name is
// needed, as clone() does.
std::string DecorationShopItem::key() {
    if (!for_sale()) return key_;
    return key_ + "_" + std::to_string(decoration_->level() + 1);
}

// Level price times skill factor times difficulty factor, less the decoration discount, rounded to
// the nearest whole number. With price 50, skill 1.0, difficulty 1.5 and discount 0.25 it is 75,
// then 56.25, so 56. The result is 0 when nothing is on sale or the level has no record.
std::int32_t DecorationShopItem::price() const {
    if (!for_sale()) return 0;
    const std::shared_ptr<Decoration::LevelData> data = decoration_->level_data(decoration_->level() + 1);
    if (!data) return 0;
    static const Skills no_skills;
    // A missing game or user falls back to default skills, a missing table to factor 1, and
    // missing bonuses to no discount.
    const boost::shared_ptr<User> player = game_ ? game_->user() : boost::shared_ptr<User>();
    const Skills& skills = player ? player->skills() : no_skills;
    const DifficultyTable* table = difficulty_table();
    float p = static_cast<float>(data->price);
    const double skilled = static_cast<double>(p) * static_cast<double>(skills.skill_k("buy_goods"));
    p = static_cast<float>(skilled * static_cast<double>(table ? table->buy_price_factor() : 1.0f));
    const float discount = game_ && game_->bonuses() ? game_->bonuses()->percent_decrease_price_decoration : 0.0f;
    p = p - p * discount;
    return static_cast<std::int32_t>(p + 0.5f);
}

// The steps depend on their order, because raising the level changes what price(), level() and
// for_sale() answer.
void DecorationShopItem::buy() {
    // Nothing is on sale at the highest level: a stray call must not raise the decoration past it.
    if (!for_sale()) return;
    // Read before the level rises: afterwards price() would give the cost of the following level,
    // or 0 at the top.
    float cost = static_cast<float>(price());
    decoration_->buy_level();
    Point at = decoration_->position();
    // level() is now the level just bought, so the money effect appears at the centre of its
    // rectangle: position (100, 50) with size 40 by 30 gives (120, 65). Without a record the
    // decoration's position is used.
    if (const std::shared_ptr<Decoration::LevelData> data = decoration_->level_data(decoration_->level()))
        at = Point(data->position.x + data->dimensions.width / 2, data->position.y + data->dimensions.height / 2);
    // The chance is a fraction: 0.25 succeeds when the random number falls below 0.25. The cost is
    // halved before rounding, so 75 becomes 37.5 and 38 is paid.
    if (game_->bonuses() &&
        game_->bonuses()->percent_chance_buy_items_cheap > quill::kestrel::random_float(0.0f, 1.0f)) {
        cost /= 2.0f;
        game_->events().perk_cheap_purchase(at);
    }
    // The old amount must be stored before change_money, or the effect would have no difference to
    // show.
    game_->money_change_effect().set_previous(game_->money());
    game_->change_money(-static_cast<std::int32_t>(cost + 0.5f));
    game_->money_change_effect().show_change(game_->money(), true, at);
    // Asked again because the new level may be the last, or the next one's conditions may not
    // hold. The old texts then stay.
    if (for_sale()) set_plain_texts(decoration_->level() + 1);
    effect_left_ = buy_effect_time_;
}

// With 0.5 seconds left and frames of 0.125, the remainder goes to 0.25 and then to 0.
bool DecorationShopItem::update_item(float seconds) {
    cache_draw_key();
    if (effect_left_ != 0.0f) {
        // Two steps a frame: the effect lasts about half its time, as it always has.
        if (effect_left_ > 0.0f) {
            effect_left_ -= seconds;
            if (effect_left_ > 0.0f) effect_left_ -= seconds;
        }
        // An overshoot is set to exactly 0, the value draw() compares with to end the effect.
        if (effect_left_ < 0.0f) effect_left_ = 0.0f;
    }
    return false;
}

void DecorationShopItem::draw(Brio::Graphics& g) {
    if (!decoration_) return;
    // The test of the total time also guards the division below, since the setting may be zero or
    // negative.
    if (effect_left_ == 0.0f || buy_effect_time_ <= 0.0f) {
        decoration_->draw1(g);
        return;
    }
    // Runs from 1 at the purchase down to 0. At 0.5, with a zoom setting of 2.0, the old level is
    // drawn in full and the new one over it at half opacity and zoom 2.0; it started at zoom 3.0
    // and ends at 1.0.
    const float d = effect_left_ / buy_effect_time_;
    const std::int32_t level = decoration_->level();
    decoration_->draw(g, 1.0f, level - 1, 1.0f);
    decoration_->draw(g, 1.0f - d, level, buy_effect_zoom_ * d + 1.0f);
}

// Composed anew on each call while a level is on sale, otherwise the last text is returned. The
// reference is to a field that a later call overwrites, so copy the text to keep it.
const std::u16string& DecorationShopItem::name() const {
    if (!for_sale()) return name_;
    const std::int32_t on_sale = decoration_->level() + 1;
    quill::kestrel::PlaceholderMap params;
    params[wide_ascii("%" + key_ + "_level%")] = delimiter_int(on_sale);
    // Without own names the levels share the text of level 1, and the placeholder tells them
    // apart: "ridge" going to level 3 reads "ridge_1" with "%ridge_level%" replaced by 3.
    const std::int32_t n = decoration_->own_name() ? on_sale : 1;
    name_ = decoration_text("root/decorations/" + key_ + "_" + std::to_string(n) + "/@name", params);
    return name_;
}

// Works like name(), but the placeholders carry the bonuses of the level on sale, even when the
// text itself is the shared one of level 1.
const std::u16string& DecorationShopItem::description() const {
    if (!for_sale()) return description_;
    const std::int32_t on_sale = decoration_->level() + 1;
    std::map<std::u16string, std::int32_t> bonuses;
    decoration_->fill_bonus_texts(bonuses, on_sale);
    quill::kestrel::PlaceholderMap params;
    for (const auto& [key, value] : bonuses) add_number_substitution(params, key, value);
    const std::int32_t n = decoration_->own_desc() ? on_sale : 1;
    description_ = decoration_text("root/decorations/" + key_ + "_" + std::to_string(n) + "/@desc", params);
    return description_;
}

// Fetched again on each call because key() follows the level on sale. Without thread resources the
// picture fetched earlier is returned, or null if there was none. The entry holds the image, and a
// later call may replace it.
Brio::Image* DecorationShopItem::image() {
    if (thread_resources::instance())
        image_ = SVResourceManager::instance().get_image(location_, "data/shop_items/" + location_ + "/" + key());
    return image_.get();
}

void DecorationShopItem::draw_icon(Brio::Graphics& g, const Point& at) {
    if (!for_sale()) return;
    const std::int32_t on_sale = decoration_->level() + 1;
    const Decoration::Render art = decoration_->art(on_sale);
    // A local render shares the animation but has its own place and scale, so drawing the icon
    // does not move the decoration's own render.
    quill::kestrel::a3d::AnimationRender icon;
    if (art) icon.set_animation(art->animation());
    if (!icon.has_animation()) return;
    icon.scale = decoration_->art_scale(on_sale);
    icon.set_position(static_cast<float>(at.x), static_cast<float>(at.y));
    icon.render(g);
}

std::shared_ptr<DecorationShopItem> DecorationShopItem::clone_for(Decoration* decoration) const {
    return std::make_shared<DecorationShopItem>(decoration, game_, key_, location_);
}

// The decoration is looked up by key_, so the copy may point to a different object from
// decoration_. Callers must expect an empty result.
std::shared_ptr<ShopItem> DecorationShopItem::clone() const {
    if (game_ && game_->have_farm(location_)) {
        const boost::shared_ptr<Farm> farm = game_->find_farm(location_);
        for (const auto& decoration : farm->decorations()) {
            if (decoration && decoration->key() == key_) return clone_for(decoration.get());
        }
        return std::shared_ptr<ShopItem>();
    }
    return clone_for(decoration_);
}

}  // namespace sun_vale

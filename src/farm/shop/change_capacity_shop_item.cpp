// The storage buildings' shop entries.
#include "farm/shop/change_capacity_shop_item.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/delimiter_int.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_events.h"
#include "farm/shop/change_capacity_item.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Presents a storage building as a shop entry, reading nearly everything from the building that
// capacity_object() returns, so the methods here handle a null building first. prepare() fills the
// texts and picture, buy() takes the money, hands over the level item and starts the blink, and
// update_item() advances that blink, runs a pending prepare() and rebuilds the draw list. draw()
// then only reads the blink state and that list, so it shows what the last update left. A building
// is drawn either as one art for its current level or as a stack of parts, one per owned level,
// and drawing, updating and hit-testing branch on all_in_one().
bool shop_point_in(const ShopItem::Point& p, const ShopItem::Point& at, const quill::math::Dimensions2<int>& size) {
    return p.x >= at.x && p.y >= at.y && p.x < at.x + size.width && p.y < at.y + size.height;
}

// Gives the filled part of a level as a fraction: 50 of 200 gives 0.25. A capacity of 0 or less
// gives 0 instead of a division by zero. The result is not clamped, so a fill above the capacity
// gives more than 1.
float shop_fill_share(const ChangeCapacityObj::LevelData& data) {
    return data.max_capacity > 0 ? static_cast<float>(data.fill) / static_cast<float>(data.max_capacity) : 0.0f;
}

void replace_all(std::u16string& text, const std::u16string& key, const std::u16string& value) {
    if (key.empty()) return;
    // The search resumes behind the inserted value, so a value that contains the key is not
    // replaced again and the loop ends.
    for (std::size_t at = text.find(key); at != std::u16string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

}  // namespace

ChangeCapacityShopItem::ChangeCapacityShopItem(Game& game, const std::string& building_name)
    : game_(&game), building_name_(building_name), location_(game.current_location()) {
    using quill::properties::make_value_updater;
    settings_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>("root/common/decorations", true);
    // The updaters keep the addresses of these two fields, so a changed setting writes straight
    // into this object. The holder must therefore not outlive it, which is why the destructor
    // drops settings_ first.
    buy_blink_time_ = settings_->get_float("buy_blink_time", 2.0f, make_value_updater(&buy_blink_time_));
    blink_delay_ = settings_->get_float("blink_delay", 0.15f, make_value_updater(&blink_delay_));
}

ChangeCapacityShopItem::~ChangeCapacityShopItem() { settings_.reset(); }

// Uses the y of the current level's position. Without a building or level map it gives 0.
std::int32_t ChangeCapacityShopItem::draw_priority() {
    const ChangeCapacityObj* building = capacity_object();
    if (!building || building->level_map_empty()) return 0;
    return building->level_position(building->level()).y;
}

// An owned building stays available even when no further level can be bought; an unowned one
// appears once its first level is for sale.
bool ChangeCapacityShopItem::is_available(Game& /*game*/) {
    const ChangeCapacityObj* building = capacity_object();
    return building && (building->level() > 0 || can_buy());
}

std::int32_t ChangeCapacityShopItem::price() const {
    const ChangeCapacityObj* building = capacity_object();
    return building ? building->next_level_price() : 0;
}

bool ChangeCapacityShopItem::can_buy() {
    ChangeCapacityObj* building = capacity_object();
    if (!building) return false;
    // The levels must be loaded before the building is asked for its next one. A building "barn"
    // at level 2 then needs the mark "barn_3".
    if (!building->levels_loaded()) building->load_levels();
    if (!building->has_next_level()) return false;
    return game_->has_mark(building->name() + "_" + std::to_string(building->level() + 1));
}

void ChangeCapacityShopItem::prepare() {
    if (!is_available(*game_)) return;
    ChangeCapacityObj* building = capacity_object();
    building->level_art(building->level());
    // The texts describe the level for sale, or the owned one when none is. A building without its
    // own texts per level uses the entry numbered 1 throughout, so at level 2 with level 3 for
    // sale the key ends in "_3" or in "_1".
    const std::int32_t n = can_buy() ? building->level() + 1 : building->level();
    const std::string& name = building->name();
    const std::string desc_level = std::to_string(building->own_desc() ? n : 1);
    const std::string name_level = std::to_string(building->own_name() ? n : 1);
    description_ = quill::kestrel::skin_text("root/" + location_ + "/desc/@" + name + "_" + desc_level);
    name_ = quill::kestrel::skin_text("root/" + location_ + "/item_names/@" + name + "_" + name_level);
    const std::string placeholder = "%" + name + "_level%";
    replace_all(name_, std::u16string(placeholder.begin(), placeholder.end()), delimiter_int(building->level() + 1));
    make_shop_image();
}

// Tries the ready picture first and otherwise draws the level's art, at its last frame, into a
// memory image. Without art, an animation or a positive size, image_ stays null.
void ChangeCapacityShopItem::make_shop_image() {
    ChangeCapacityObj* building = capacity_object();
    if (!building) return;
    const std::int32_t n = building->level() + 1;
    image_ = SVResourceManager::instance().get_image(
        location_, "data/shop_items/" + location_ + "/" + building->name() + "_" + std::to_string(n));
    if (image_) return;
    const ChangeCapacityObj::Render render = building->level_art(n).main;
    if (!render || !render->animation()) return;
    const float end = render->play_time();
    const quill::kestrel::a3d::FrameBox box = render->animation()->dimensions(end);
    // Adding 0.5 before the cast rounds to the nearest pixel: a width of 63.6 becomes 64.
    const int width = static_cast<int>(box.right - box.left + 0.5f);
    const int height = static_cast<int>(box.bottom - box.top + 0.5f);
    if (width <= 0 || height <= 0) return;
    auto picture = boost::shared_ptr<Brio::MemoryImage>(new Brio::MemoryImage());
    picture->Create(width, height);
    picture->Clear();
    // The render belongs to the building's level art, so its time and position are saved here and
    // put back after the picture is drawn. Without that, the building's own drawing would inherit
    // the last frame and the origin.
    const float time = render->time();
    const quill::math::Point2<float> position = render->position();
    render->set_time(end);
    render->set_position(0.0f, 0.0f);
    {
        Brio::Graphics g(picture.get());
        render->render(g);
    }
    render->set_position(position);
    render->set_time(time);
    image_ = picture;
}

void ChangeCapacityShopItem::buy() {
    ChangeCapacityObj* building = capacity_object();
    if (!building) return;
    // The centre and the price are read before the item is handed over, because that raises the
    // building's level and the price would then be that of the following level.
    const Point at = building->center();
    float cost = static_cast<float>(price());
    const auto& bonuses = game_->bonuses();
    // The chance is a fraction: 0.25 halves the price in about one purchase of four, and 0 never
    // does.
    if (bonuses && bonuses->percent_chance_buy_items_cheap > quill::kestrel::random_float(0.0f, 1.0f)) {
        cost /= 2.0f;
        game_->events().perk_cheap_purchase(last_mouse_point());
    }
    game_->money_change_effect().set_previous(game_->money());
    // Rounded to whole money: a price of 75 halved is 37.5, and 38 is taken. The effect gets the
    // old amount before this call and the new one after it.
    game_->change_money(-static_cast<std::int32_t>(cost + 0.5f));
    game_->money_change_effect().show_change(game_->money(), true, at);
    if (const boost::shared_ptr<ChangeCapacityItem> item = make_item()) game_->add_to_inventory(item->clone());
    // Asked after the purchase, so it concerns the level after the one just bought. The new texts
    // and picture are left to the next update_item().
    if (can_buy()) needs_prepare_ = true;
    else sold_out_ = true;
    blink_left_ = buy_blink_time_;
    blink_phase_ = false;
    blink_countdown_ = blink_delay_;
}

// Counts down the whole blink and, within it, the time to the next phase change. The phase flips
// on the step after the countdown has run out: with a delay of 0.15 and steps of 0.1 the countdown
// goes 0.05, -0.05, and the third step flips it.
void ChangeCapacityShopItem::step_blink(float seconds) {
    if (blink_left_ == 0.0f || blink_left_ < 0.0f) return;
    blink_left_ -= seconds;
    if (blink_countdown_ > 0.0f) {
        blink_countdown_ -= seconds;
    } else {
        blink_countdown_ = blink_delay_;
        blink_phase_ = !blink_phase_;
    }
    // Ends at exactly 0, because draw() treats any other value as still blinking.
    if (blink_left_ < 0.0f) blink_left_ = 0.0f;
}

void ChangeCapacityShopItem::rebuild_draw_list(ChangeCapacityObj& building, float seconds) {
    draw_list_.clear();
    for (std::int32_t i = 1; i <= building.level(); ++i) {
        ChangeCapacityObj::LevelArt& art = building.level_art(i);
        const boost::shared_ptr<ChangeCapacityObj::LevelData> data = building.level_settings(i);
        // The list ends at the first level without settings; entries already gathered for lower
        // levels stay.
        if (building.level_map_empty() || !data) return;
        ChangeCapacityObj::DrawEntry entry{ChangeCapacityObj::Render(), data->sort_index, i};
        if (art.main) {
            // The main art's time stands for the fill, not for elapsed time: a 4 second animation
            // at 50 of 200 is set to second 1. That is why only the other layers are advanced by
            // the elapsed seconds below.
            art.main->set_time(art.main->play_time() * shop_fill_share(*data));
            art.main->set_position(static_cast<float>(data->position.x), static_cast<float>(data->position.y));
            entry.render = art.main;
        }
        draw_list_.push_back(entry);
        if (art.bg) {
            art.bg->update(seconds);
            if (art.pa) art.pa->update(seconds);
            if (art.fg) art.fg->update(seconds);
        }
    }
    ChangeCapacityObj::sort_draw_list(draw_list_);
}

bool ChangeCapacityShopItem::update_item(float seconds) {
    quill::ProfileScope profile("ChangeCapacityShopItem::update(float dt)");
    cache_draw_key();
    step_blink(seconds);
    // The flag is cleared before the call, so one purchase leads to one prepare().
    if (needs_prepare_) {
        needs_prepare_ = false;
        prepare();
    }
    ChangeCapacityObj* building = capacity_object();
    if (building && !building->all_in_one()) rebuild_draw_list(*building, seconds);
    return true;
}

void ChangeCapacityShopItem::draw(Brio::Graphics& g) {
    quill::ProfileScope profile("ChangeCapacityShopItem::draw");
    ChangeCapacityObj* building = capacity_object();
    if (!building) return;
    const bool blinking = blink_left_ != 0.0f;
    if (building->all_in_one()) {
        // The new and the previous level take turns while blinking.
        const std::int32_t n = building->level() - (blinking && blink_phase_ ? 1 : 0);
        const boost::shared_ptr<ChangeCapacityObj::LevelData> data = building->level_settings(n);
        // After the first purchase the previous level is 0, which has no art, so the building
        // blinks between level 1 and nothing.
        const ChangeCapacityObj::Render render = n >= 1 ? building->level_art(n).main : ChangeCapacityObj::Render();
        if (!data || !render) return;
        render->set_time(render->play_time() * shop_fill_share(*data));
        render->set_position(static_cast<float>(data->position.x), static_cast<float>(data->position.y));
        const Brio::Color color = render->color();
        render->set_color(color.GetRed(), color.GetGreen(), color.GetBlue(), 255);
        render->scale = building->scale(n);
        render->render(g);
        return;
    }
    for (const ChangeCapacityObj::DrawEntry& entry : draw_list_) {
        if (!entry.render) continue;
        // A level's scale is applied at draw time, since the list holds only the render, its sort
        // index and its level.
        entry.render->scale = building->scale(entry.level);
        // The newest part is hidden in every other blink phase.
        if (blinking && !blink_phase_ && entry.level == building->level()) continue;
        ChangeCapacityObj::LevelArt& art = building->level_art(entry.level);
        const boost::shared_ptr<ChangeCapacityObj::LevelData> data = building->level_settings(entry.level);
        if (art.has_composite() && art.main && data) {
            // The layers are painted in call order, background first and foreground last, with the
            // fill between them. The position and time set here replace those that
            // rebuild_draw_list() gave the main art.
            art.bg->set_position(static_cast<float>(data->position.x), static_cast<float>(data->position.y));
            art.bg->scale = building->scale(entry.level);
            art.bg->render(g);
            art.main->set_position(0.0f, 0.0f);
            art.main->set_time(art.main->play_time() * building->fill_fraction(entry.level));
            art.main->render(g);
            art.pa->render(g);
            art.fg->render(g);
        } else {
            entry.render->render(g);
        }
    }
}

// Finds the owned level under the point, and the lowest level wins where rectangles overlap. A hit
// also selects that level on the building and sets hit_, which a miss does not clear. The right
// and bottom edges are outside: at x 10 with width 20, the points 10 to 29 hit.
bool ChangeCapacityShopItem::contains(const Point& point) {
    ChangeCapacityObj* building = capacity_object();
    if (!building) return false;
    if (!building->levels_loaded()) building->load_levels();
    std::int32_t hit_level = -1;
    if (building->all_in_one()) {
        const std::int32_t n = building->level();
        const boost::shared_ptr<ChangeCapacityObj::LevelData> data = building->level_settings(n);
        const ChangeCapacityObj::Render& main = building->level_art(n).main;
        if (data && main && main->animation() && shop_point_in(point, data->position, data->art_size)) hit_level = n;
    } else {
        if (building->level_map_empty()) return false;
        for (std::int32_t n = 1; n <= building->level() && hit_level < 0; ++n) {
            const boost::shared_ptr<ChangeCapacityObj::LevelData> data = building->level_settings(n);
            if (data && building->level_art(n).main && shop_point_in(point, data->position, data->art_size))
                hit_level = n;
        }
    }
    if (hit_level < 0) return false;
    building->set_selected_level(hit_level);
    hit_ = true;
    return true;
}

boost::shared_ptr<InventoryItem> ChangeCapacityShopItem::granted_item() { return make_item(); }

}  // namespace sun_vale

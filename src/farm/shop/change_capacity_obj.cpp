// The storage buildings' levels, art, drawing, hit test, price and record.
#include "farm/shop/change_capacity_obj.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cctype>

#include "farm/base/sv_resource_manager.h"
#include "farm/base/sv_resources_loader.h"
#include "farm/base/visuals/delimiter_int.h"
#include "farm/field/farm.h"
#include "farm/field/obstacle.h"
#include "farm/pests/skills.h"
#include "farm/plants/inventory_item.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/sound_functions.h"
#include "quill/io/stream.h"
#include "quill/log/log_channel.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// A level count beyond this in the data reads only this many records.
constexpr std::int32_t kMaxCapacityLevels = 1000;
// The height of a level drawn without any art.
constexpr float kArtlessLevelHeight = 250.0f;

// State behind the three static setters of the rectangle holder. It starts with an empty location
// and both flags off, so no rectangle is editable until a screen flag is set.
struct CapacityHolderEditing {
    std::string current_location;
    bool shop_screen = false;
    bool game_screen = false;
};

CapacityHolderEditing& capacity_holder_editing() {
    // Built on first use, so a setter or is_editable() may run at any time without depending on
    // the order in which statics are initialised.
    static CapacityHolderEditing editing;
    return editing;
}

// The box of the animation at time 0, joined into `box` (started says whether it holds one).
void join_box(const ChangeCapacityObj::Render& render, quill::kestrel::a3d::FrameBox& box, bool& started) {
    // A missing render or one without an animation adds nothing, so `started` stays false when no
    // part has art, and measure_level reads that as unmeasured.
    if (!render || !render->animation()) return;
    const quill::kestrel::a3d::FrameBox part = render->animation()->dimensions(0.0f);
    // The first box is copied rather than joined; the caller's initial box therefore never widens
    // the result.
    if (!started) {
        box = part;
        started = true;
        return;
    }
    box.left = std::min(box.left, part.left);
    box.top = std::min(box.top, part.top);
    box.right = std::max(box.right, part.right);
    box.bottom = std::max(box.bottom, part.bottom);
}

bool point_in(const ChangeCapacityObj::Point& p, const ChangeCapacityObj::Point& at,
              const ChangeCapacityObj::Dimensions& size) {
    // Left and top edges are inside, right and bottom edges outside: at x 10 with width 5 the
    // points 10 to 14 hit and 15 misses. A zero width or height never hits.
    return p.x >= at.x && p.y >= at.y && p.x < at.x + size.width && p.y < at.y + size.height;
}

}  // namespace

ChangeCapacityRectanglePropertyHolder::ChangeCapacityRectanglePropertyHolder(const std::string& node,
                                                                             const std::string& manager_id,
                                                                             const std::string& location)
    : RectanglePropertyHolder(node, manager_id), location_(location) {}

bool ChangeCapacityRectanglePropertyHolder::is_editable() {
    const CapacityHolderEditing& editing = capacity_holder_editing();
    return location_ == editing.current_location && (editing.shop_screen || editing.game_screen);
}

void ChangeCapacityRectanglePropertyHolder::set_current_location(const std::string& location) {
    capacity_holder_editing().current_location = location;
}

void ChangeCapacityRectanglePropertyHolder::set_shop_screen_flag(bool on) {
    capacity_holder_editing().shop_screen = on;
}

void ChangeCapacityRectanglePropertyHolder::set_game_screen_flag(bool on) {
    capacity_holder_editing().game_screen = on;
}

bool is_plain_data_name(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // std::isalnum is undefined for negative values, so the char is made unsigned first. The
        // 0x80 limit then refuses non-ASCII letters that a locale might accept. Dots and slashes
        // fail too, so no name can climb out of its folder.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 && (std::isalnum(byte) || c == '_' || c == '-');
    });
}

void ChangeCapacityObj::sort_draw_list(std::vector<DrawEntry>& list) {
    // Stability matters because draw() adds the levels in ascending order: levels 1, 2, 3 with
    // indices 2, 1, 1 come out as 2, 3, 1.
    std::stable_sort(list.begin(), list.end(),
                     [](const DrawEntry& a, const DrawEntry& b) { return a.sort_index < b.sort_index; });
}

ChangeCapacityObj::ChangeCapacityObj(Farm& farm, const std::string& name) : farm_(farm), name_(name) {}

// Holders first: their updaters point into the records.
ChangeCapacityObj::~ChangeCapacityObj() {
    next_level_holder_.reset();
    levels_holder_.reset();
    for (auto& [n, data] : levels_) data->holder.reset();
}

std::string ChangeCapacityObj::levels_path() const {
    return "root/locations/" + farm_.location() + "/farm/change_capacity/" + name_ + "/levels";
}

std::string ChangeCapacityObj::art_folder() const {
    if (!is_plain_data_name(name_) || !is_plain_data_name(farm_.location())) return std::string();
    return "data/game/farms/changecapacity/" + farm_.location() + "/" + name_ + "/";
}

void ChangeCapacityObj::spread_fill(std::int32_t count, float bonus) {
    // Level 0 gets no fill. With two bought levels of capacity 50 and a bonus of 0.25, each holds
    // 50 + trunc(12.5 + 0.5) = 63, so a count of 100 gives fills of 63 and 37. Whatever exceeds
    // the last bought level is not stored anywhere.
    for (std::int32_t n = 1; n <= level_; ++n) {
        LevelData* data = level_settings(n).get();
        if (!data) break;
        const std::int32_t cap =
            data->max_capacity + static_cast<std::int32_t>(bonus * static_cast<float>(data->max_capacity) + 0.5f);
        // The outer max turns a negative count into an empty level instead of a negative fill.
        data->fill = std::max(0, std::min(cap, count));
        count -= data->fill;
    }
}

std::u16string ChangeCapacityObj::count_text(const std::string& path, std::int32_t max, std::int32_t count) {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    if (!skin) return std::u16string();
    quill::kestrel::Skin::WideReplacements replacements;
    replacements.emplace(u"%max%", delimiter_int(max));
    replacements.emplace(u"%count%", delimiter_int(count));
    return skin->string_value_or(path, replacements);
}

void ChangeCapacityObj::play_sound(const std::string& name) const {
    if (sound_player_) sound_player_(name);
    else quill::kestrel::play_sound_by_name(name, false, false);
}

bool ChangeCapacityObj::level_map_empty() const {
    quill::ProfileScope profile("ChangeCapacityObj::level_map_empty()");
    return levels_.empty();
}

boost::shared_ptr<ChangeCapacityObj::LevelData> ChangeCapacityObj::level_settings(std::int32_t n) const {
    const auto found = levels_.find(n);
    return found != levels_.end() ? found->second : boost::shared_ptr<LevelData>();
}

ChangeCapacityObj::LevelData& ChangeCapacityObj::level_slot(std::int32_t n) {
    // The index operator adds an empty slot for an unknown n and the next line fills it, so the
    // reference is valid for any n. Such a call also makes level_map_empty() false.
    boost::shared_ptr<LevelData>& slot = levels_[n];
    if (!slot) slot = boost::make_shared<LevelData>();
    return *slot;
}

// The plain pointer stays valid after the temporary shared pointer is gone because levels_ still
// owns the record. load_levels() replaces the records, so do not keep the pointer across that
// call.
ChangeCapacityObj::LevelData* ChangeCapacityObj::current_level() const { return level_settings(level_).get(); }

float ChangeCapacityObj::scale(std::int32_t n) const {
    const LevelData* data = level_settings(n).get();
    // The height test also guards the division below. A height of 250 over art 125 high gives 2; a
    // zero or negative height falls back to 1.
    if (!data || data->art_size.height == 0) return 1.0f;
    const float quotient = data->height / static_cast<float>(data->art_size.height);
    return quotient > 0.0f ? quotient : 1.0f;
}

ChangeCapacityObj::Point ChangeCapacityObj::level_position(std::int32_t n) const {
    const LevelData* data = level_settings(n).get();
    return data ? data->position : Point(0, 0);
}

ChangeCapacityObj::Dimensions ChangeCapacityObj::level_dimensions(std::int32_t n) const {
    const LevelData* data = level_settings(n).get();
    return data ? data->dimensions : Dimensions(0, 0);
}

std::int32_t ChangeCapacityObj::level_capacity(std::int32_t n) const {
    const LevelData* data = level_settings(n).get();
    return data ? data->max_capacity : 0;
}

ChangeCapacityObj::Point ChangeCapacityObj::center() const {
    const LevelData* data = current_level();
    if (!data) return Point(0, 0);
    // Halves are cut to whole numbers: x 10 with width 25 gives 22.
    return Point(data->position.x + data->dimensions.width / 2, data->position.y + data->dimensions.height / 2);
}

std::int32_t ChangeCapacityObj::next_level_price() const {
    if (level_ + 1 > level_count_ || levels_.empty()) return 0;
    const LevelData* next = level_settings(level_ + 1).get();
    if (!next) return 0;
    // Used when the farm has no game or the game has no user, so the price still passes through
    // skill_buy_price, with default-built skills.
    static const Skills no_skills;
    const Game* game = farm_.game();
    const Skills& skills = game && game->user() ? game->user()->skills() : no_skills;
    return skill_buy_price(next->price, skills);
}

void ChangeCapacityObj::load_art(std::int32_t n, LevelArt& art) {
    const std::string folder = art_folder();
    if (folder.empty()) return;
    SVResourceManager& resources = SVResourceManager::instance();
    const std::string base = folder + name_ + "_" + std::to_string(n);
    const std::string& group = farm_.location();
    // The main animation is independent of the other three: it is kept even when the composite
    // below is incomplete.
    if (AnimationHandle main = resources.get_animation(group, base + ".a3d")) {
        art.main = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
        art.main->set_animation(main);
    }
    AnimationHandle bg = resources.get_animation(group, base + "_bg.a3d");
    AnimationHandle fg = resources.get_animation(group, base + "_fg.a3d");
    AnimationHandle pa = resources.get_animation(group, base + "_pa.a3d");
    // The composite is all or nothing. One missing part leaves bg, fg and pa all empty, which is
    // why other code can test bg alone.
    if (!bg || !fg || !pa) return;
    art.bg = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
    art.bg->set_animation(bg);
    art.fg = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
    art.fg->set_animation(fg);
    art.pa = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
    art.pa->set_animation(pa);
    // One random start time is shared by the three parts: they stay in step with each other while
    // different levels and buildings do not all move in unison.
    const float start = quill::kestrel::effects_random_float(0.0f, art.bg->play_time());
    art.bg->set_time(start);
    art.fg->set_time(start);
    art.pa->set_time(start);
    art.fg->attach(art.bg.get(), "fn");
    // The overlay hangs on the main animation, so without a main one only the foreground is
    // linked.
    if (art.main) {
        art.main->attach(art.bg.get(), "pn");
        art.pa->attach(art.main.get(), "pan");
    }
}

ChangeCapacityObj::LevelArt& ChangeCapacityObj::level_art(std::int32_t n) {
    LevelArt& art = art_[n];
    // An empty main render is the only sign that art is not loaded, so a level without a main
    // animation is tried again on each call. A building without a name never loads art.
    if (!art.main && !name_.empty()) load_art(n, art);
    return art;
}

const ChangeCapacityObj::LevelArt* ChangeCapacityObj::loaded_art(std::int32_t n) const {
    const auto found = art_.find(n);
    return found != art_.end() ? &found->second : nullptr;
}

void ChangeCapacityObj::release_level_art(std::int32_t n) {
    const auto found = art_.find(n);
    // The map entry stays and only its renders go, so loaded_art() still returns a non-null
    // pointer and the next level_art() loads again. The renders are dropped before the request
    // below so this building no longer holds them.
    if (found != art_.end()) found->second = LevelArt();
    const std::string folder = art_folder();
    if (folder.empty()) return;
    const std::string base = folder + name_ + "_" + std::to_string(n);
    const std::shared_ptr<ThreadResources> resources = thread_resources::instance();
    if (!resources) return;
    for (const char* suffix : {".a3d", "_bg.a3d", "_fg.a3d", "_pa.a3d"})
        resources->load_resource(SVResourceManager::resource_key(base + suffix), thread_resources::animation, 4);
}

void ChangeCapacityObj::measure_level(std::int32_t n, LevelData& data) {
    using quill::properties::make_value_updater;
    LevelArt& art = level_art(n);
    quill::kestrel::a3d::FrameBox box;
    bool measured = false;
    // A composite is measured as the union of all its parts, since any of them may reach beyond
    // the main animation.
    if (art.bg) {
        join_box(art.bg, box, measured);
        join_box(art.fg, box, measured);
        join_box(art.main, box, measured);
        join_box(art.pa, box, measured);
    } else if (art.main) {
        join_box(art.main, box, measured);
    }
    // Adding 0.5 before the cut rounds to the nearest whole size: a width of 99.6 becomes 100.
    data.art_size = measured ? Dimensions(static_cast<int>(box.right - box.left + 0.5f),
                                          static_cast<int>(box.bottom - box.top + 0.5f))
                             : Dimensions(0, 0);
    const float art_height = measured ? static_cast<float>(data.art_size.height) : kArtlessLevelHeight;
    // The art's own height is the default, so a level whose data gives no height is drawn at scale
    // 1. art_size therefore has to be set first.
    data.height = data.holder->get_float("height", art_height, make_value_updater(&data.height));
    if (measured) {
        // scale() finds the record through levels_ and reads both the height and art_size, so it
        // can only be asked now. Art of 200 by 100 with a height of 150 gives 1.5 and a rectangle
        // of 300 by 150. Without art the rectangle from the data stays.
        const float k = scale(n);
        data.holder->set_dimensions(Dimensions(static_cast<int>(k * static_cast<float>(data.art_size.width) + 0.5f),
                                               static_cast<int>(k * static_cast<float>(data.art_size.height) + 0.5f)));
    }
    // Each reading empties the level; it shows no stock until spread_fill() runs again.
    data.fill = 0;
}

// Rebuilds the level records from the data, measures their art, places the obstacle of the current
// level and ends with the load_settings() hook. It has to run again after level_ changes, because
// the obstacle and the set of released art depend on it. buy_level(), reload_for_new_day(), load()
// and the first draw() all come through here.
void ChangeCapacityObj::load_levels() {
    using quill::properties::make_property_value_updater;
    using quill::properties::make_value_updater;
    if (level_ > 0) level_art(level_);
    const std::string path = levels_path();
    const std::string manager = quill::kestrel::kCommonPropertyManagerId;
    levels_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(path, true);
    // A negative count reads as no levels.
    level_count_ = std::clamp(levels_holder_->get_int("count", 0), 0, kMaxCapacityLevels);
    all_in_one_ = levels_holder_->get_bool("all_in_one", false);
    own_desc_ = levels_holder_->get_bool("own_desc", false);
    own_name_ = levels_holder_->get_bool("own_name", false);
    if (level_count_ > 0) {
        next_level_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(
            path + "/level_" + std::to_string(level_ + 1), true);
        anchor_ = levels_holder_->get_point("position", Point(0, 0), make_value_updater(&anchor_));
        levels_holder_->get_dimensions("dimensions", Dimensions(0, 0));
        // Both ends count: three levels make four records, 0 to 3.
        for (std::int32_t n = 0; n <= level_count_; ++n) {
            if (const boost::shared_ptr<LevelData>& old = level_settings(n)) {
                // The old holder's updaters point into the old record, so they must go before the
                // record is replaced. Its obstacle leaves the grid too, or every reading would
                // leave another one behind.
                old->holder.reset();
                if (old->obstacle) farm_.grid_map().remove_obstacle(*old->obstacle);
            }
            auto data = boost::make_shared<LevelData>();
            // The record enters the map before its properties are read because the position and
            // size callbacks look it up by number. Otherwise level_slot() would hand them a
            // different record.
            levels_[n] = data;
            data->sort_index = n;
            data->holder = std::make_shared<ChangeCapacityRectanglePropertyHolder>(path + "/level_" + std::to_string(n),
                                                                                   manager, farm_.location());
            data->holder->get_point(
                "position", Point(0, 0),
                make_property_value_updater<const Point&>([this, n](const Point& point) { on_level_moved(point, n); }));
            data->holder->get_dimensions("dimensions", Dimensions(0, 0),
                                         make_property_value_updater<const Dimensions&>(
                                             [this, n](const Dimensions& size) { on_level_resized(size, n); }));
            data->max_capacity = data->holder->get_int("max_capacity", 1, make_value_updater(&data->max_capacity));
            data->sort_index = data->holder->get_int("sort_index", n, make_value_updater(&data->sort_index));
            data->quality = data->holder->get_int("quality", 0, make_value_updater(&data->quality));
            data->price = data->holder->get_int("price", 0, make_value_updater(&data->price));
            measure_level(n, *data);
        }
    }
    if (level_ > 0 && !levels_.empty()) {
        if (LevelData* current = current_level()) {
            // Only the current level blocks the field, and level 0 blocks nothing. The obstacle is
            // made after the loop, once the rectangle has been read and measured. Level 2 of the
            // well is named "well_2".
            current->obstacle = boost::make_shared<Obstacle>(current->position, current->dimensions,
                                                             name_ + "_" + std::to_string(level_), std::string());
            farm_.grid_map().add_obstacle(current->obstacle);
        }
    }
    // Measuring loaded the art of every level, but an all-in-one building draws and hit-tests only
    // its current one, so the art of the levels already passed is released.
    if (all_in_one_)
        for (std::int32_t n = 1; n < level_; ++n) release_level_art(n);
    // Set even when the data defines no levels, so draw() does not read them again each frame, and
    // set before the hook so that levels_loaded() is already true there.
    loaded_ = true;
    load_settings();
}

void ChangeCapacityObj::on_level_moved(const Point& point, std::int32_t n) {
    // The flag stops the recursion: a nested call caused by set_position() skips this block and
    // only stores the point in its own record. Node n is left out of the writing because the
    // change came from it.
    if (all_in_one_ && !moving_levels_) {
        // Every record shares the point; the nodes written here call back with the same point.
        moving_levels_ = true;
        for (auto& [m, data] : levels_) {
            data->position = point;
            if (data->holder && m != n && data->holder->position() != point) data->holder->set_position(point);
            if (data->obstacle) data->obstacle->set_position(point);
        }
        moving_levels_ = false;
    }
    LevelData& data = level_slot(n);
    data.position = point;
    if (data.obstacle) data.obstacle->set_position(point);
}

void ChangeCapacityObj::on_level_resized(const Dimensions& size, std::int32_t n) {
    LevelData& data = level_slot(n);
    // Unlike the position, the size belongs to one level even in an all-in-one building.
    data.dimensions = size;
    if (data.obstacle) data.obstacle->set_dimensions(size);
}

void ChangeCapacityObj::buy_level() {
    // No payment is taken here. Read next_level_price() before this call, since afterwards it
    // speaks of the following level.
    if (level_ < level_count_) ++level_;
    play_sound("data/sounds/change_capacity/" + farm_.location() + "/buy_" + name_);
    load_levels();
}

void ChangeCapacityObj::reload_for_new_day() {
    // The reading comes first so that on_new_day() works on the fresh records, whose fills have
    // just been cleared.
    load_levels();
    on_new_day();
}

void ChangeCapacityObj::update_building(float seconds) {
    if (!all_in_one_) {
        for (std::int32_t n = 1; n <= level_; ++n) {
            // Looks into art_ directly instead of calling level_art(), so the frame step never
            // loads files. The main animation is not advanced, because its time shows the fill and
            // draw() sets it.
            const auto found = art_.find(n);
            if (found == art_.end() || !found->second.bg) continue;
            found->second.bg->update(seconds);
            if (found->second.pa) found->second.pa->update(seconds);
            if (found->second.fg) found->second.fg->update(seconds);
        }
    }
    on_update(seconds);
}

bool ChangeCapacityObj::hit_test(const Point& point) {
    std::int32_t hit = -1;
    if (all_in_one_) {
        const LevelData* data = current_level();
        const auto art = art_.find(level_);
        // The test takes the art size as measured, without scale(), and needs art that is already
        // loaded.
        if (data && art != art_.end() && art->second.main && point_in(point, data->position, data->art_size))
            hit = level_;
    } else {
        // The loop ends at the first hit, so where levels overlap the lowest number wins, whatever
        // their drawing order.
        for (std::int32_t n = 1; n <= level_ && hit < 0; ++n) {
            const LevelData* data = level_settings(n).get();
            const auto art = art_.find(n);
            if (data && art != art_.end() && art->second.main && point_in(point, data->position, data->art_size))
                hit = n;
        }
    }
    if (hit >= 0) {
        // Set before the hook so that on_hover_begin() can read it. Moving from one level to
        // another of the same building changes the selection without running a hook, and leaving
        // the building keeps the last selection.
        selected_level_ = hit;
        if (!hovered_) {
            hovered_ = true;
            on_hover_begin();
        }
        return true;
    }
    if (hovered_) {
        hovered_ = false;
        on_hover_end();
    }
    return false;
}

std::int32_t ChangeCapacityObj::draw_priority() {
    const LevelData* data = current_level();
    return data ? data->position.y : 0;
}

float ChangeCapacityObj::fill_fraction(std::int32_t n) {
    const LevelData* data = level_settings(n).get();
    if (!data || data->max_capacity <= 0) return 0.0f;
    // The result can exceed 1, because spread_fill() may enlarge a level by the bonus: a fill of
    // 63 over a capacity of 50 gives 1.26.
    return static_cast<float>(data->fill) / static_cast<float>(data->max_capacity);
}

std::int32_t ChangeCapacityObj::quality() const {
    if (level_count_ == 0) return 0;
    // In an all-in-one building the current level replaces the earlier ones, otherwise they add
    // up. Qualities 2 and 3 at level 2 give 3 in the first case and 5 in the second. Level 0
    // counts only in the first.
    if (all_in_one_) {
        const LevelData* data = current_level();
        return data ? data->quality : 0;
    }
    std::int32_t total = 0;
    for (std::int32_t n = 1; n <= level_; ++n)
        if (const LevelData* data = level_settings(n).get()) total += data->quality;
    return total;
}

void ChangeCapacityObj::draw(Brio::Graphics& g) {
    // The first frame reads the levels if nothing has done so before.
    if (!loaded_) load_levels();
    if (all_in_one_) {
        if (level_ <= 0) return;
        const LevelData* data = current_level();
        const Render main = level_art(level_).main;
        // A current level without its main art is not drawn.
        if (!data || !main) return;
        // The animation is not played but set to the moment that matches the stock: half full with
        // a play time of 4 shows time 2.
        main->set_time(main->play_time() * fill_fraction(level_));
        main->set_position(static_cast<float>(data->position.x), static_cast<float>(data->position.y));
        main->scale = scale(level_);
        main->render(g);
        return;
    }
    // Levels are collected first and drawn in a second pass, since their drawing order may differ
    // from their numbers.
    std::vector<DrawEntry> list;
    for (std::int32_t n = 1; n <= level_; ++n) {
        const LevelData* data = level_settings(n).get();
        const Render main = level_art(n).main;
        if (!data || !main) continue;
        main->set_time(main->play_time() * fill_fraction(n));
        main->set_position(static_cast<float>(data->position.x), static_cast<float>(data->position.y));
        list.push_back(DrawEntry{main, data->sort_index, n});
    }
    sort_draw_list(list);
    // Only levels with a record and a main render reached the list, so neither is checked again
    // here.
    for (const DrawEntry& entry : list) {
        LevelArt& art = level_art(entry.level);
        const LevelData* data = level_settings(entry.level).get();
        if (art.has_composite()) {
            art.fg->attach(art.bg.get(), "fn");
            art.main->attach(art.bg.get(), "pn");
            art.pa->attach(art.main.get(), "pan");
            // The background alone carries the level's position and scale; the other parts are
            // attached to it, directly or through the main animation.
            art.bg->set_position(static_cast<float>(data->position.x), static_cast<float>(data->position.y));
            art.bg->scale = scale(entry.level);
            art.bg->render(g);
            for (const Render& part : {art.main, art.pa, art.fg}) {
                // The main render still has the field position from the first pass. As an attached
                // part it must sit at zero, or the offset would be applied on top of the
                // background's.
                part->set_position(0.0f, 0.0f);
                part->render(g);
            }
        } else {
            entry.render->scale = scale(entry.level);
            entry.render->render(g);
        }
    }
}

void ChangeCapacityObj::save(quill::io::OStream& out) const {
    // Only the purchase state is written; capacities, prices and art come from the data at each
    // reading. load() takes the fields in this same order.
    out.write_int(std::int32_t{1});
    out.write_int(level_);
    out.write_std_string(name_);
    out.write_int(selected_level_);
}

void ChangeCapacityObj::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_int(level_);
    std::string saved_name;
    in.read_string(saved_name);
    in.read_int(selected_level_);
    // The farm makes its buildings by name; a saved name never steers art or sound paths.
    if (in && saved_name != name_)
        quill::log_warning().open() << "Storage record of \"" << saved_name << "\" read into \"" << name_ << "\"\n";
    // After a failed read the levels are not read and on_loaded() does not run.
    if (!in) return;
    load_levels();
    // A saved level the data does not define reads as the last one it does (a location whose data
    // defines no levels keeps the count as it is).
    if (level_count_ > 0 && (level_ < 0 || level_ > level_count_)) {
        // The limit is known only after the first reading, so the correction comes late and needs
        // a second one to move the obstacle and art to the right level. A saved 7 with five levels
        // becomes 5, and -2 becomes 0. load_settings() then runs twice, on_loaded() once.
        level_ = std::clamp(level_, 0, level_count_);
        load_levels();
    }
    on_loaded();
}

}  // namespace sun_vale

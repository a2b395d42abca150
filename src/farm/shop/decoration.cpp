// Decorations: their node, levels, bonuses, conditions, art, drawing, shop entry and record.
#include "farm/shop/decoration.h"

#include <algorithm>
#include <cctype>

#include "farm/base/sv_resource_manager.h"
#include "farm/base/sv_resources_loader.h"
#include "farm/field/farm.h"
#include "farm/rules/condition.h"
#include "farm/rules/game.h"
#include "farm/shop/decoration_shop_item.h"
#include "farm/shop/shop_item_registry.h"
#include "framework/graphics/color.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/os/folder_scan.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_updater.h"

// Builds a decoration from its property node: the path constructor and set_game() call bind(),
// whose updaters pass the node's values to the setters, and set_max_level() makes one record per
// level with a holder of its own. Naming the decoration also publishes its shop entry in the
// game's registry. Levels gained through set_level() or buy_level() add their bonuses to the farm,
// while one cached render serves the drawing. Only the level, location and node path are saved, so
// after load() the other values come from the node once set_game() binds again.
QUILL_REGISTER_FACTORY(sun_vale::Decoration)

namespace sun_vale {

namespace {

// A highest level or a bonus or condition count beyond this in the data reads only this many
// records.
constexpr std::int32_t kMaxDecorationRecords = 1000;

// These strings are compared character for character with the names in the data, so their spelling
// is part of the format. The list feeds the designer's chooser and decides which bonuses appear in
// texts; add_level_bonuses() does not consult it.
const char* const kDecorationBonusNames[] = {"hungry_multipler",          "life_veg_per_add",   "veg_produce_per_add",
                                             "veg_upgrade_speed_per_add", "bug_speed_per_take", "helper_speed_per_add",
                                             "helper_sp_attack_per_add"};

bool is_decoration_bonus(const std::string& name) {
    return std::find_if(std::begin(kDecorationBonusNames), std::end(kDecorationBonusNames),
                        [&name](const char* known) { return name == known; }) != std::end(kDecorationBonusNames);
}

// A location id as the data names them: letters, digits and "_".
bool is_plain_location(const std::string& location) {
    // The empty check is needed because all_of is true for an empty range. The cast to unsigned
    // char keeps isalnum defined for bytes above 127.
    return !location.empty() && std::all_of(location.begin(), location.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
    });
}

// The node the farm gives a decoration of the location: ".../decorations/decoration.<n>".
bool is_decoration_node(const std::string& path, const std::string& location) {
    // For the location "meadow", "root/locations/meadow/decorations/decoration.12" passes. The
    // same path ending at "decoration." fails on its length, and "decoration.12/x" fails because
    // only digits may follow the prefix.
    const std::string prefix = "root/locations/" + location + "/decorations/decoration.";
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(path.begin() + static_cast<std::ptrdiff_t>(prefix.size()), path.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// The art of the data path; none while no resource manager runs (some tools and tests).
AnimationHandle decoration_animation(const std::string& group, const std::string& path) {
    if (!thread_resources::instance()) return AnimationHandle();
    return SVResourceManager::instance().get_animation(group, path);
}

}  // namespace

// Scans the art folder on the first call and keeps the directory names. An empty result is not
// remembered as final, so the next call scans again.
int DecorationsStringListPropertyValueSelecter::count() const {
    if (names_.empty()) {
        std::vector<platform::os::FolderEntry> entries;
        if (platform::os::scan_folder("data/game/farms/a3d/" + location_ + "/decoration/*.*", entries)) {
            for (const platform::os::FolderEntry& entry : entries)
                if (entry.info.directory) names_.push_back(entry.name);
        }
    }
    return static_cast<int>(names_.size());
}

// Does not scan by itself, so names are found only after count() has run. Other indexes give an
// empty string, whereas the bonus chooser gives null.
const char* DecorationsStringListPropertyValueSelecter::item(int index) const {
    if (index < 0 || index >= static_cast<int>(names_.size())) return "";
    return names_[static_cast<std::size_t>(index)].c_str();
}

int DecorationsBonusesStringListPropertyValueSelecter::count() const {
    return static_cast<int>(std::size(kDecorationBonusNames));
}

const char* DecorationsBonusesStringListPropertyValueSelecter::item(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return kDecorationBonusNames[index];
}

Decoration::Decoration() = default;

Decoration::Decoration(const std::string& path, const std::string& location, Game* game)
    : location_(location), path_(path), game_(game) {
    bind();
}

Decoration::~Decoration() {
    // Comes first because it needs both the game and the key under which the entry was registered.
    unregister_shop_entry();
    // The updaters write into the decoration.
    levels_.clear();
    holder_.reset();
}

// Clears the pointer here and in the conditions, which hold their own. The levels and their values
// stay, and unregister_shop_entry() no longer touches the registry afterwards.
void Decoration::detach_game() {
    game_ = nullptr;
    for (const auto& [index, data] : levels_) {
        if (!data) continue;
        for (const std::shared_ptr<Condition>& condition : data->conditions) condition->set_game(nullptr);
    }
}

void Decoration::set_game(Game* game) {
    // Set before bind(), which builds the conditions with this pointer and registers the shop
    // entry only when there is a game.
    game_ = game;
    bind();
}

Farm* Decoration::own_farm() const { return game_ ? game_->find_farm(location_).get() : nullptr; }

// Opens the node and attaches an updater to each value, so later changes to the node arrive the
// same way. max_level is read first because it creates the level records that the final loop
// walks.
void Decoration::bind() {
    using quill::properties::make_property_value_updater;
    using quill::properties::make_value_updater;
    holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(path_, true);
    const bool designer = quill::properties::property_selecters() != nullptr;
    if (designer) {
        if (!name_chooser_) name_chooser_ = std::make_shared<DecorationsStringListPropertyValueSelecter>(location_);
        quill::properties::set_selecter(path_, "name", name_chooser_);
    }
    holder_->get_int("max_level", 0,
                     make_property_value_updater<int>([this](int max_level) { set_max_level(max_level); }));
    holder_->get_string("name", "",
                        make_property_value_updater<std::string>([this](std::string name) { set_name(name); }));
    holder_->get_point("position", Point(0, 0),
                       make_property_value_updater<Point>([this](Point position) { set_position(position); }));
    holder_->get_dimensions("dimensions", Dimensions(0, 0), make_value_updater(&dimensions_));
    holder_->get_bool("can_draw", true, make_value_updater(&can_draw_));
    holder_->get_bool("own_name", false, make_value_updater(&own_name_));
    holder_->get_bool("own_desc", false, make_value_updater(&own_desc_));
    holder_->get_bool("system", false, make_value_updater(&system_));
    // Levels asking for the art's own height can measure it only once the name is known.
    for (const auto& [index, data] : levels_) {
        if (data && data->height <= 0.0f) set_level_height(0, index);
    }
}

void Decoration::set_max_level(std::int32_t max_level) {
    using quill::properties::make_property_value_updater;
    using quill::properties::make_value_updater;
    // Stored before the loop, since level_data() refuses levels above it and the updaters below
    // look up their record through it.
    max_level_ = max_level;
    // Level 0 has a record too, so a highest level of 3 makes four records. A negative one makes
    // none, and the erase below then empties the map.
    for (std::int32_t i = 0; i <= std::min(max_level, kMaxDecorationRecords); ++i) {
        auto data = std::make_shared<LevelData>();
        // The record enters the map before its values are read, because the updaters for the
        // counts and the height find it there by index.
        levels_[i] = data;
        const std::string level_path = path_ + "/levels/level_" + std::to_string(i);
        data->holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(level_path, true);
        quill::kestrel::KestrelPropertyHolder& h = *data->holder;
        // A plain pointer is enough for the updaters: their holder lives inside the record.
        // Capturing the shared pointer instead would make the record keep itself alive.
        LevelData* record = data.get();
        h.get_point("position", position_, make_value_updater(&record->position));
        h.get_dimensions("dimensions", Dimensions(0, 0), make_value_updater(&record->dimensions));
        h.get_int("bonus_count", 0, make_property_value_updater<int>([this, i](int n) { set_bonus_count(n, i); }));
        h.get_int("condition_count", 0,
                  make_property_value_updater<int>([this, i](int n) { set_condition_count(n, i); }));
        h.get_int("price", 1, make_value_updater(&record->price));
        h.get_int("draw_priority_add", 0, make_value_updater(&record->draw_priority_add));
        h.get_int("quality", 0, make_value_updater(&record->quality));
        h.get_bool("need_update", true, make_value_updater(&record->need_update));
        if (quill::properties::property_selecters()) {
            quill::properties::set_selecter(
                level_path, "height",
                std::make_shared<quill::properties::ValueRangePropertyValueSelecter>(1.0f, 0.0f, 768.0f));
        }
        h.get_int("height", 100, make_property_value_updater<int>([this, i](int n) { set_level_height(n, i); }));
    }
    // Records above a lowered highest level go.
    levels_.erase(levels_.upper_bound(std::max(max_level, -1)), levels_.end());
    art_boxes_.clear();
}

// Changes the name and everything derived from it. The old entry is unregistered while key_ still
// holds the old key, and the entry and art caches are dropped because they were made for the old
// name. An empty name leaves the decoration without shop entry or art.
void Decoration::set_name(const std::string& name) {
    name_ = name;
    unregister_shop_entry();
    key_ = name;
    shop_entry_.reset();
    art_.reset();
    art_path_.clear();
    art_boxes_.clear();
    if (!key_.empty()) register_shop_entry();
}

void Decoration::register_shop_entry() {
    if (key_.empty() || !game_) return;
    if (!shop_entry_) shop_entry_ = std::make_shared<DecorationShopItem>(this, game_, key_, location_);
    unregister_shop_entry();
    // The registry gets a clone, while shop_entry_ stays here as the pattern for further ones. The
    // previous clone is unregistered first, so a repeated call replaces the entry.
    registered_entry_ = shop_entry_->clone_for(this);
    game_->shop_items().register_shop_item(key_, registered_entry_);
}

void Decoration::unregister_shop_entry() {
    if (!registered_entry_) return;
    // Without a game or a registry there is nothing to take the entry out of, and only the
    // reference held here is dropped.
    if (game_) {
        if (ShopItemRegistry* registry = game_->find_shop_items())
            registry->unregister_shop_item(key_, registered_entry_.get());
    }
    registered_entry_.reset();
}

void Decoration::set_bonus_count(std::int32_t count, std::int32_t level) {
    const std::shared_ptr<LevelData> data = level_data(level);
    if (!data) return;
    // The list is rebuilt from scratch, so a changed count does not append to the old bonuses.
    data->bonuses.clear();
    const bool designer = quill::properties::property_selecters() != nullptr;
    const std::string level_path = path_ + "/levels/level_" + std::to_string(level);
    // Bonuses are numbered from 1, unlike the levels, which start at 0. A count of -2 reads none
    // and 5000 reads 1000.
    for (std::int32_t j = 1; j <= std::clamp(count, 0, kMaxDecorationRecords); ++j) {
        LevelBonus bonus;
        const std::string bonus_path = level_path + "/bonus." + std::to_string(j);
        bonus.holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(bonus_path, true);
        if (designer) {
            if (!bonus_chooser_) bonus_chooser_ = std::make_shared<DecorationsBonusesStringListPropertyValueSelecter>();
            quill::properties::set_selecter(bonus_path, "name", bonus_chooser_);
        }
        // Read once without an updater, so a later edit of the name or value takes effect only
        // when the list is rebuilt.
        bonus.name = bonus.holder->get_string("name", "");
        bonus.value = bonus.holder->get_float("bonus_value", 0.0f);
        data->bonuses.push_back(bonus);
    }
}

// Rebuilds the level's conditions from the nodes "conditions.1" onwards. The game may still be
// null here; level_conditions_met() passes it in again before asking.
void Decoration::set_condition_count(std::int32_t count, std::int32_t level) {
    const std::shared_ptr<LevelData> data = level_data(level);
    if (!data) return;
    data->conditions.clear();
    const std::string level_path = path_ + "/levels/level_" + std::to_string(level);
    for (std::int32_t j = 1; j <= std::clamp(count, 0, kMaxDecorationRecords); ++j) {
        data->conditions.push_back(std::make_shared<Condition>(level_path + "/conditions." + std::to_string(j), game_,
                                                               quill::kestrel::kCommonPropertyManagerId));
    }
}

// A positive height is taken as it is; 0 or less asks for the height of the art, which is measured
// and rounded: a box from 12 to 140 gives 128.
void Decoration::set_level_height(std::int32_t height, std::int32_t level) {
    const std::shared_ptr<LevelData> data = level_data(level);
    if (!data) return;
    if (height > 0) {
        data->height = static_cast<float>(height);
        return;
    }
    // Kept before measuring, so that when there is no art yet the height stays at 0 or below and
    // the loop at the end of bind() tries again.
    data->height = static_cast<float>(height);
    // Measured on the art of the current level, as the designer shows it.
    const Render render = current_art();
    if (!render || !render->animation()) return;
    const quill::kestrel::a3d::FrameBox box = render->animation()->dimensions(0.0f);
    const std::int32_t measured = static_cast<std::int32_t>(box.bottom - box.top + 0.5f);
    data->height = static_cast<float>(measured);
    if (measured <= 0 || !data->holder || !data->holder->node()) return;
    // Written back as the designer would; the updater then sees a height above 0.
    if (quill::properties::Property* property = data->holder->node()->own_property("height"))
        property->set_value(std::to_string(measured));
}

// Null for a level above the highest, a negative one or one beyond the record limit, so callers
// must check. The comparison with max_level_ also hides records that a lowered highest level has
// not yet erased.
std::shared_ptr<Decoration::LevelData> Decoration::level_data(std::int32_t level) const {
    if (levels_.empty() || level > max_level_) return std::shared_ptr<LevelData>();
    const auto found = levels_.find(level);
    return found != levels_.end() ? found->second : std::shared_ptr<LevelData>();
}

// Each condition must be active. A level without a record or without conditions counts as met.
bool Decoration::level_conditions_met(std::int32_t level) const {
    const std::shared_ptr<LevelData> data = level_data(level);
    if (!data) return true;
    for (const std::shared_ptr<Condition>& condition : data->conditions) {
        condition->set_game(game_);
        if (!condition->is_active()) return false;
    }
    return true;
}

// Adds the bonuses of this one level, not those of the levels below it. They go on top of the
// farm's record and nothing is taken back, so setting the same level twice counts them twice.
void Decoration::set_level(std::int32_t level) {
    level_ = level;
    art_.reset();
    art_path_.clear();
    if (Farm* farm = own_farm()) add_level_bonuses(level, *farm);
}

void Decoration::buy_level() {
    preload_art(level_);
    // Raised before the bonuses are added, so going from 1 to 2 adds those of level 2 to what
    // level 1 already gave. The render is dropped because its art belongs to the old level.
    ++level_;
    art_.reset();
    art_path_.clear();
    quill::kestrel::play_sound_by_name("data/sounds/decorations/" + location_ + "/on_buy_" + key_, false, false);
    if (Farm* farm = own_farm()) add_level_bonuses(level_, *farm);
}

void Decoration::add_level_bonuses(std::int32_t level, Farm& farm) const {
    const std::shared_ptr<LevelData> data = level_data(level);
    if (!data) return;
    Farm::Bonuses& record = *farm.bonuses();
    for (const LevelBonus& bonus : data->bonuses) {
        // A name that the farm's record has no field for is skipped.
        if (float* field = record.field(bonus.name)) *field += bonus.value;
    }
}

void Decoration::fill_bonus_texts(std::map<std::u16string, std::int32_t>& params, std::int32_t level) const {
    const std::shared_ptr<LevelData> data = level_data(level);
    if (!data) return;
    for (const LevelBonus& bonus : data->bonuses) {
        if (!is_decoration_bonus(bonus.name)) continue;
        const std::string key = "%" + bonus.name + "%";
        // Texts show percentages: a value of 0.25 adds 25 under "%<name>%". Two bonuses of the
        // same name are rounded separately and then summed, as are those of several levels when
        // the caller passes the same map.
        params[std::u16string(key.begin(), key.end())] += static_cast<std::int32_t>(bonus.value * 100.0f + 0.5f);
    }
}

// For the location "meadow", the name "fountain" and level 2 this ends in
// "meadow/decoration/fountain/fountain_2.a3d".
std::string Decoration::art_path(std::int32_t level) const {
    return "data/game/farms/a3d/" + location_ + "/decoration/" + name_ + "/" + name_ + "_" + std::to_string(level) +
           ".a3d";
}

// Keeps a single render, remade when the path differs from the cached one. Asking for another
// level therefore replaces the render that draw1() uses. A render is returned even when no
// animation was found, so callers that need one must check animation().
Decoration::Render Decoration::art(std::int32_t level) {
    if (name_.empty()) {
        art_.reset();
        return art_;
    }
    const std::string path = art_path(level);
    if (path != art_path_ || !art_) {
        art_ = Render(new quill::kestrel::a3d::AnimationRender());
        art_->set_animation(decoration_animation(location_, path));
        art_path_ = path;
    }
    return art_;
}

// Boxes are cached per level. A failed lookup is not cached and leaves the caller's box untouched,
// so art that arrives later is still measured.
bool Decoration::art_box(std::int32_t level, quill::kestrel::a3d::FrameBox& box) {
    const auto found = art_boxes_.find(level);
    if (found != art_boxes_.end()) {
        box = found->second;
        return true;
    }
    if (name_.empty()) return false;
    // Measured on the level's animation itself, so the one render keeps its level.
    const AnimationHandle animation = decoration_animation(location_, art_path(level));
    if (!animation) return false;
    box = animation->dimensions(0.0f);
    art_boxes_[level] = box;
    return true;
}

// Scales the art to the level's height: a height of 150 on art 100 high gives 1.5. Without a
// record or a box the art keeps its own size.
float Decoration::art_scale(std::int32_t level) {
    const std::shared_ptr<LevelData> data = level_data(level);
    quill::kestrel::a3d::FrameBox box;
    if (!data || !art_box(level, box)) return 1.0f;
    const float art_height = box.bottom - box.top;
    // An art without height cannot be scaled to one.
    if (art_height <= 0.0f) return 1.0f;
    return data->height / art_height;
}

void Decoration::preload_art(std::int32_t level) {
    if (name_.empty()) return;
    if (const std::shared_ptr<ThreadResources> resources = thread_resources::instance())
        resources->load_resource(SVResourceManager::resource_key(art_path(level)), thread_resources::animation, 4);
}

// Decorations are ordered by their lower edge: y 300 with height 80 and an addition of 5 gives
// 385. A level without a record adds 0.
std::int32_t Decoration::draw_priority() {
    const std::shared_ptr<LevelData> data = level_data(level_);
    return (data ? data->draw_priority_add : 0) + position_.y + dimensions_.height;
}

void Decoration::update(float seconds) {
    if (!can_draw_) return;
    // Fetched even when the level needs no updates, because draw1() does not create the render and
    // draws nothing while there is none.
    const Render render = current_art();
    const std::shared_ptr<LevelData> data = level_data(level_);
    if (render && data && data->need_update) render->update(seconds);
    cache_draw_key();
}

void Decoration::draw1(Brio::Graphics& g) {
    quill::ProfileScope profile("Decoration::draw1();");
    if (!can_draw_ || !art_) return;
    const std::shared_ptr<LevelData> data = level_data(level_);
    if (data) art_->set_position(static_cast<float>(data->position.x), static_cast<float>(data->position.y));
    art_->scale = art_scale(level_);
    art_->render(g);
}

// Draws any level with its own transparency and zoom, using the shared render. Whatever is changed
// for this one drawing has to be put back at the end.
void Decoration::draw(Brio::Graphics& g, float alpha, std::int32_t level, float zoom) {
    quill::ProfileScope profile("Decoration::draw();");
    if (!can_draw_) return;
    const Render render = art(level);
    if (!render) return;
    const float s = art_scale(level);
    const std::shared_ptr<LevelData> data = level_data(level);
    const Point at = data ? data->position : position_;
    const Brio::Color saved = render->color();
    render->scale = s;
    if (render->animation()) {
        render->set_position(static_cast<float>(at.x), static_cast<float>(at.y));
        // Both boxes are taken at the same position, so they differ only through the zoom, and the
        // size difference becomes the shift. A box of 100 by 80 at zoom 0.5 gives 50 and 40, which
        // moves a decoration at 200, 300 to 250, 340; a zoom of 1 moves nothing.
        const quill::kestrel::a3d::FrameBox b1 = render->out_box();
        render->scale = s * zoom;
        const quill::kestrel::a3d::FrameBox b2 = render->out_box();
        // An alpha of 0.5 becomes 128. The other channels keep their values.
        render->set_color(saved.GetRed(), saved.GetGreen(), saved.GetBlue(), static_cast<int>(alpha * 255.0f + 0.5f));
        const float dx = (b1.right - b1.left) - (b2.right - b2.left);
        const float dy = (b1.bottom - b1.top) - (b2.bottom - b2.top);
        render->set_position(static_cast<float>(at.x + static_cast<std::int32_t>(dx + 0.5f)),
                             static_cast<float>(at.y + static_cast<std::int32_t>(dy + 0.5f)));
        render->render(g);
    }
    // Puts back the unzoomed scale, the plain position and the saved colour, since the same render
    // may be drawn next by draw1().
    render->set_position(static_cast<float>(at.x), static_cast<float>(at.y));
    render->scale = s;
    render->set_color(saved.GetRed(), saved.GetGreen(), saved.GetBlue(), saved.GetAlpha());
}

// Writes a leading 0, which load() reads as the version, then the level, location and path. load()
// must read them in this same order.
quill::io::OStream& Decoration::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(level_);
    out.write_std_string(location_);
    out.write_std_string(path_);
    return out;
}

quill::io::IStream& Decoration::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_int(level_);
    std::string location;
    std::string path;
    in.read_string(location);
    in.read_string(path);
    // A stream that failed during the reads ends here, before the strings are examined.
    if (!in) return in;
    // The two name art and sound files and a node: a record that names anything else is not one
    // the game wrote.
    if (!is_plain_location(location) || !is_decoration_node(path, location)) {
        in.fail_logged("A saved decoration names a location or node that is not a decoration's.");
        return in;
    }
    // Both strings are adopted only after the checks, so a refused record leaves the previous
    // location and path in place.
    location_ = location;
    path_ = path;
    // The cached render was made for the old location and level, so the next art() call has to
    // build a new one.
    art_.reset();
    art_path_.clear();
    return in;
}

}  // namespace sun_vale

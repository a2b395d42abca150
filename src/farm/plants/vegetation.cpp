// The plant's construction, type, item operations and function list.
#include "farm/plants/vegetation.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>

#include "farm/base/cursor_manager.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/pests/skills.h"
#include "farm/plants/cover_vegetation_function.h"
#include "farm/plants/enticing_vegetation_function.h"
#include "farm/plants/fly_catcher_vegetation_function.h"
#include "farm/plants/hydro_vegetation_function.h"
#include "farm/plants/normal_vegetation_function.h"
#include "farm/plants/producing_near_bug_vegetation_function.h"
#include "farm/plants/producing_vegetation_function.h"
#include "farm/plants/scripted_vegetation_functions.h"
#include "farm/plants/shield_vegetation_function.h"
#include "farm/plants/vegetation_function.h"
#include "farm/plants/vegetation_progress_bar.h"
#include "farm/plants/vegetation_state_renderable.h"
#include "farm/plants/vegetation_upgrade_progress.h"
#include "farm/plants/vegetation_want_control.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/user.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/sound/sound_functions.h"
#include "quill/abstract_factory.h"
#include "quill/profile/profiler.h"

// Builds a plant from its type name and passes the farm's events on to its functions. init wipes
// the state, loads the type's settings and fills up life and products; create_functions is a
// separate step after it, as clone shows. Water, effects, clicks and cursors then go through
// function_list_ in order. The game is reached through ridge and farm, so a plant without a ridge
// falls back on neutral values for prices and sets no marks.
QUILL_REGISTER_FACTORY(sun_vale::Vegetation)

namespace sun_vale {

namespace {

// Built-in names are tried first, so a scripted function cannot replace one of them. An unknown
// name gives an empty pointer, which create_functions skips.
Vegetation::FunctionPtr make_vegetation_function(const std::string& name, Vegetation* plant) {
    if (name == "normal") return boost::make_shared<NormalVegetationFunction>(plant);
    if (name == "flycatcher") return boost::make_shared<FlyCatcherVegetationFunction>(plant);
    if (name == "enticing") return boost::make_shared<EnticingVegetationFunction>(plant);
    if (name == "producing") return boost::make_shared<ProducingVegetationFunction>(plant);
    if (name == "producing_near_bug") return boost::make_shared<ProducingNearBugVegetationFucntion>(plant);
    if (name == "cover") return boost::make_shared<CoverVegetationFunction>(plant);
    if (name == "shield") return boost::make_shared<ShieldVegetationFunction>(plant);
    if (name == "hydro") return boost::make_shared<HydroVegetationFunction>(plant);
    for (const std::string& scripted : scripted_vegetation_function_names()) {
        if (scripted == name) return make_scripted_vegetation_function(name, plant);
    }
    return Vegetation::FunctionPtr();
}

// Rounds halves up for values from 0 upwards: 2.5 becomes 3 and 2.4 becomes 2.
std::int32_t vegetation_round(double value) { return static_cast<std::int32_t>(std::trunc(value + 0.5)); }

}  // namespace

std::int32_t Vegetation::Drawable::draw_priority() { return plant_.draw_priority(); }

void Vegetation::Drawable::draw(Brio::Graphics& g) { plant_.draw(g); }

Vegetation::Vegetation() : effects_(std::make_shared<EnvironmentEffect>()), drawer_(this), products_(this) {
    products_.clear();
}

// Delegating first means init runs on a plant whose members all exist. The functions are not made
// here; that takes a call of create_functions.
Vegetation::Vegetation(const std::string& name, const std::string& location) : Vegetation() { init(name, location); }

// The sound's handle goes away with the plant, so this is the last chance to stop it.
Vegetation::~Vegetation() { stop_die_sound(); }

// The steps depend on each other: reset clears the name and sets the maximum life to 0, so the
// name is set after it, and life is filled only once load_settings has run. location_ is still
// empty while the settings and products load. Neither argument may refer to this plant's own
// strings, since reset empties them first.
void Vegetation::init(const std::string& name, const std::string& location) {
    reset();
    name_ = name;
    upgrade_time_left_ = upgrade_time_total_ = -1.0f;
    load_settings();
    life_ = max_life_;
    products_.reload();
    location_ = location;
}

// Clears the type's values and the running state together, so that nothing from an earlier type
// survives a new init. The ridge and the pending upgrade and degrade names are left as they are.
void Vegetation::reset() {
    name_.clear();
    upgrade_to_vegetation_.clear();
    product_after_upgrate_.clear();
    mark_if_attack_.clear();
    mark_if_product_attack_.clear();
    location_.clear();
    folder_.clear();
    cached_state_.clear();
    cached_renderable_.reset();
    state_cached_ = false;
    image_offset_ = Vector();
    mask_offset_ = Vector();
    upgrade_time_left_ = upgrade_time_total_ = -1.0f;
    upgrade_time_min_ = upgrade_time_max_ = upgrade_progress_alpha_ = 0.0f;
    max_life_ = life_ = thirst_left_ = thirst_total_ = base_life_ = custom_progress_ = 0.0f;
    height_ = 300.0f;
    exp_for_pour_ = 1;
    price_sell_ = price_buy_ = upgrade_price_ = quality_ = 0;
    can_attack_ = cant_grab_helper_ = can_sell_ = can_buy_upgrade_ = own_folder_ = true;
    wants_water_ = dead_ = dead_pending_ = upgrade_has_choice_ = upgrade_ready_ = save_products_ = false;
    last_pour_by_player_ = update_progress_bar_ = hovered_ = always_update_show_ = false;
    custom_progress_bar_ = custom_progress_shown_ = anim_dimensions_cached_ = false;
    state_ = "normal";
    renderables_.clear();
    function_list_.clear();
    products_.clear();
    upgrade_progress_.reset();
    want_control_.reset();
    upgrade_icon_.reset();
    pour_mask_.reset();
    colour_ = Brio::Color(255, 255, 255, 255);
    stop_die_sound();
}

// Forgetting the handle makes a second call harmless, which matters because both reset and the
// destructor come through here.
void Vegetation::stop_die_sound() {
    if (die_sound_ != kNoSound && quill::kestrel::is_sound_playing(die_sound_)) quill::kestrel::stop_sound(die_sound_);
    die_sound_ = kNoSound;
}

// Adds to the function list without emptying it; reset does that, so this belongs once after each
// init.
void Vegetation::create_functions() {
    std::vector<std::string> names;
    split_semicolon_list(names, functions_.c_str());
    for (const std::string& name : names) {
        if (FunctionPtr function = make_vegetation_function(name, this)) add_function(function);
    }
}

const std::string& Vegetation::type_name() const {
    static const std::string vegetation = "vegetation";
    return vegetation;
}

// The skill factor is applied first and rounded, then the trade bonus on that result is cut down
// to a whole number. Price 50 with skill 1.1 gives 55; a bonus of 0.25 adds 13.75, cut to 13, for
// 68 in all. Without a game the factor is 1 and the bonus 0, so the plain price stands.
std::int32_t Vegetation::sell_price() const {
    float skill = 1.0f;
    float bonus = 0.0f;
    if (const Game* g = game()) {
        if (const boost::shared_ptr<User> player = g->user()) skill = player->skills().skill_k("sell_goods");
        if (g->bonuses()) bonus = g->bonuses()->add_trade_bonus_per;
    }
    const std::int32_t a = vegetation_round(static_cast<double>(skill) * price_sell_);
    return a + static_cast<std::int32_t>(std::trunc(static_cast<double>(a) * bonus));
}

InventoryItem::ShopImage Vegetation::make_shop_image() const {
    return shop_image_from_skin("root/shop_items/" + name_);
}

// The copy is a new plant of the same type, with full life and its own functions; damage, upgrade
// time and other running state are not carried over.
InventoryItem::Ptr Vegetation::clone() const {
    quill::ProfileScope scope("Vegetation::clone()");
    auto copy = boost::make_shared<Vegetation>();
    copy->init(name_, location_);
    copy->create_functions();
    return copy;
}

bool Vegetation::farm_inventory() const {
    quill::ProfileScope scope("Vegetation::farm_inventory()");
    return true;
}

// Having no current farm counts as full, since there is then no ridge to put the plant on.
bool Vegetation::storage_full(Game& game) const {
    const boost::shared_ptr<Farm> farm = game.current_farm();
    return !farm || !farm->has_empty_ridge();
}

Farm* Vegetation::farm() const { return ridge_ ? ridge_->farm() : nullptr; }

// The plant's own location wins over the farm's; with neither, the group is empty.
std::string Vegetation::resource_group() const {
    if (!location_.empty()) return location_;
    const Farm* f = farm();
    return f ? f->location() : std::string();
}

Game* Vegetation::game() const {
    Farm* f = farm();
    return f ? f->game() : nullptr;
}

// The product is removed whether or not a mark is named, and the mark is set only when the plant
// can reach a game.
void Vegetation::on_product_attacked() {
    products_.remove_first_product();
    if (mark_if_product_attack_.empty()) return;
    if (Game* g = game()) g->set_mark(mark_if_product_attack_);
}

// Overwrites the shared object instead of replacing it, so whoever holds the pointer sees the
// cleared values.
void Vegetation::reset_effects() { *effects_ = EnvironmentEffect(); }

void Vegetation::add_state_renderable(const std::string& state, const RenderablePtr& renderable) {
    renderables_[state] = renderable;
    // The cached lookup may name the renderable this one replaces.
    state_cached_ = false;
}

std::int32_t Vegetation::upgrade_price_now() const {
    float discount = 0.0f;
    if (const Game* g = game()) {
        if (g->bonuses()) discount = g->bonuses()->percent_decrease_price_update_veg;
    }
    const std::int32_t p = upgrade_price_;
    const std::int32_t q = p - vegetation_round(static_cast<double>(p) * discount);
    // A total of 0 tells nothing of the time gone: the whole price stands.
    const float gone = upgrade_time_total_ != 0.0f ? 1.0f - upgrade_time_left_ / upgrade_time_total_ : 0.0f;
    const std::int32_t now = q - vegetation_round(static_cast<double>(gone) * q);
    return now < 1 ? 1 : now;
}

// Hands a waiting name over once and forgets it, so the same upgrade is not carried out twice.
// When none waits, the caller's string is untouched.
bool Vegetation::take_pending_upgrade(std::string& name) {
    if (pending_upgrade_name_.empty()) return false;
    name = pending_upgrade_name_;
    pending_upgrade_name_.clear();
    return true;
}

bool Vegetation::take_pending_degrade(std::string& name) {
    if (pending_degrade_name_.empty()) return false;
    name = pending_degrade_name_;
    pending_degrade_name_.clear();
    return true;
}

// Each function is offered what the earlier ones left: of 10, if the first takes 4, the second is
// offered 6. The loop ends when nothing is left, and an amount below 1 reaches no function and
// returns false.
bool Vegetation::offer_water(std::int32_t amount) {
    std::int32_t left = amount;
    for (const FunctionPtr& function : function_list_) {
        if (left < 1) break;
        left -= function->taked_water(left);
    }
    return left != amount;
}

// Null is ignored, so the functions hear of a farm being set but not of one being taken away.
void Vegetation::set_farm(Farm* farm) {
    if (!farm) return;
    for (const FunctionPtr& function : function_list_) function->on_set_farm(*farm);
}

void Vegetation::apply_effects(Farm& farm) {
    // A plant that stands on no ridge takes no part in the effect pass.
    if (!ridge_) return;
    for (const FunctionPtr& function : function_list_) function->apply_effects(farm);
}

// The first function that takes the click ends the search, so list order decides between functions
// that share a spot.
bool Vegetation::functions_click(const Point& p) {
    for (const FunctionPtr& function : function_list_) {
        if (function->on_click(p)) return true;
    }
    return false;
}

// Kind 0 means no cursor, so a function that yields it lets the next one answer.
std::int32_t Vegetation::functions_cursor_kind(const Point& p) {
    for (const FunctionPtr& function : function_list_) {
        if (const std::int32_t kind = cursor_kind_of_name(function->cursor(p))) return kind;
    }
    return 0;
}

}  // namespace sun_vale

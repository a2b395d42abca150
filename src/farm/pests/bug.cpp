// A pest's settings, aura and record.
#include "farm/pests/bug.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cctype>
#include <exception>

#include "farm/base/difficulty_table.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/animation3d_spot.h"
#include "farm/base/visuals/aura.h"
#include "farm/base/visuals/effects_object.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/pests/bug_behaviour.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/particles/particle_system.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/random.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Sets a pest up from its kind's settings, adjusts it by difficulty, farm bonuses and aura, and
// writes and reads its record. set_type clears what the former kind left, has read_settings fill
// the fields and bind updaters for later changes, and only then takes the full life. An aura is
// applied on top and multiplies the numbers in place. load goes through set_type as well and then
// lays the recorded values over the result, so save and load have to keep the same field order.
QUILL_REGISTER_FACTORY(sun_vale::Bug)

namespace sun_vale {

namespace {

constexpr char kBugsManager[] = "bugs";
constexpr char kDefaultAttackSides[] = "down; left; right; down_left; down_right; up_left; up_right";
constexpr std::int32_t kBugRecordVersion = 0;

// Adds a half and cuts off the fraction, so 12.5 gives 13 and 12.4 gives 12.
std::int32_t bug_round(float v) { return static_cast<std::int32_t>(v + 0.5f); }

std::vector<std::string> bug_split(const std::string& text) {
    std::vector<std::string> pieces;
    split_semicolon_list(pieces, text.c_str());
    return pieces;
}

void write_bug_point(quill::io::OStream& out, const quill::math::Point2<int>& p) {
    out.write_int(static_cast<std::int32_t>(p.x));
    out.write_int(static_cast<std::int32_t>(p.y));
}

void read_bug_point(quill::io::IStream& in, quill::math::Point2<int>& p) {
    std::int32_t x = 0;
    std::int32_t y = 0;
    in.read_int(x);
    in.read_int(y);
    p = quill::math::Point2<int>(x, y);
}

}  // namespace

Bug::Bug() : mover_(*this), slow_factor_(std::make_shared<float>(0.0f)) {}

Bug::Bug(Farm* farm) : farm_(farm), mover_(*this), slow_factor_(std::make_shared<float>(0.0f)) {}

// Cleans the name and places the pest, but reads no settings; set_type does that.
Bug::Bug(const std::string& type, const PointF& position, Farm* farm)
    : name_(clean_name(type)), farm_(farm), mover_(*this, position), slow_factor_(std::make_shared<float>(0.0f)) {}

Bug::~Bug() = default;

// Drops everything up to the first dash, then cuts at the first character that is not a letter,
// digit or underscore. "pack-red_bug.2" becomes "red_bug.2" and then "red_bug". A name already
// clean comes back unchanged, so cleaning twice does no harm.
std::string Bug::clean_name(const std::string& name) {
    std::string clean = name;
    const std::string::size_type dash = clean.find('-');
    if (dash != std::string::npos) clean.erase(0, dash + 1);
    for (std::string::size_type i = 0; i < clean.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(clean[i]);
        if (!std::isalnum(c) && c != '_') {
            clean.erase(i);
            break;
        }
    }
    return clean;
}

// The product list is derived from the text, so only the text is saved and load comes through here
// to rebuild the list.
void Bug::set_preferred_function(const std::string& name) {
    preferred_function_ = name;
    wanted_products_ = bug_split(name);
}

void Bug::set_type(const std::string& name) {
    // A fresh Aura stands for having none. Each place here that assigns aura_ keeps it non-null,
    // so save can write it without a separate case.
    aura_ = boost::make_shared<Aura>();
    aura_spot_.reset();
    items_.clear();
    // read_settings uses the present value as the default for "prize_k", so without this reset the
    // former kind's factor would carry over.
    prize_k_ = 1.0f;
    reincorn_.clear();
    set_preferred_function(std::string());
    name_ = clean_name(name);
    walk_key_ = "move";
    cant_walk_ = false;
    cant_attack_ = false;
    read_settings();
    // The full life is known only after read_settings has run on_life. The mover is likewise told
    // about walking and attacking after those flags have been read.
    life_ = max_life_;
    mover_.set_can_wander(!cant_walk_);
    mover_.set_cant_attack(cant_attack_);
}

void Bug::on_life(std::int32_t life) {
    const DifficultyTable* table = difficulty_table();
    const float factor = table ? table->bug_life_factor() : 1.0f;
    max_life_ = static_cast<float>(life) * factor;
    if (!(max_life_ > 0.0f)) max_life_ = 1.0f;
    settings_life_ = max_life_;
}

// Rebuilds the whole list, so a changed setting replaces the former behaviours and does not add to
// them. Unknown names are skipped.
void Bug::on_behaviours(const std::string& text) {
    behaviours_.clear();
    for (const std::string& piece : bug_split(text)) {
        if (piece == "pour_on_die") behaviours_.push_back(boost::make_shared<PourOnDieBehaviour>(this));
        else if (piece == "change_animation_by_life")
            behaviours_.push_back(boost::make_shared<ChangeAnimationByLifeBehaviour>(this));
    }
}

void Bug::read_settings() {
    using quill::properties::make_property_value_updater;
    using quill::properties::make_value_updater;
    settings_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>("root/bugs/" + name_, kBugsManager);
    quill::kestrel::KestrelPropertyHolder& h = *settings_holder_;

    const std::int32_t speed = h.get_int("speed", 50, make_value_updater(&speed_));
    base_speed_ = speed;
    speed_ = speed;
    // Both reductions are taken from the set speed and rounded separately, not one after the
    // other. Speed 50 with 0.1 from the farm and 0.25 from the game gives 50 - 5 - 13 = 32.
    // Without a farm the set speed stands.
    if (farm_) {
        const float b1 = farm_->bonuses() ? farm_->bonuses()->bug_speed_per_take : 0.0f;
        const Game* game = farm_->game();
        const float b2 = game && game->bonuses() ? game->bonuses()->percent_bug_speed_decress : 0.0f;
        const float s = static_cast<float>(speed);
        speed_ = speed - bug_round(s * b1) - bug_round(s * b2);
    }
    normal_speed_ = speed_;
    attack_ = h.get_float("attack", 1.0f, make_value_updater(&attack_));
    on_life(
        h.get_int("life", 5, make_property_value_updater<std::int32_t>([this](std::int32_t life) { on_life(life); })));
    exp_ = h.get_int("exp", 5, make_value_updater(&exp_));
    obst_radius_ = h.get_int("obst_radius", 25, make_value_updater(&obst_radius_));
    click_radius_ = h.get_int("click_radius", 25, make_value_updater(&click_radius_));
    offset_ =
        h.get_point("offset", PointI(0, 0), make_property_value_updater<std::string>([this](const std::string& text) {
                        offset_ = quill::kestrel::KestrelPropertyHolder::parse_point(text, offset_);
                    }));
    reincorn_ = h.get_string("reincorn", "", make_value_updater(&reincorn_));
    items_ = bug_split(h.get_string("items", "", make_property_value_updater<std::string>([this](const std::string& t) {
                                        items_ = bug_split(t);
                                    })));
    prize_k_ = h.get_float("prize_k", prize_k_, make_value_updater(&prize_k_));
    attack_speed_ = h.get_float("attack_speed", attack_speed_, make_value_updater(&attack_speed_));
    // Keeps the interval as set beside the working one; apply_aura later scales the working one
    // and copies it here again.
    settings_attack_speed_ = attack_speed_;
    can_destroy_product_ = h.get_bool("can_destroy_product", false, make_value_updater(&can_destroy_product_));
    born_bugs_after_die_ = h.get_string("born_bugs_after_die", "", make_value_updater(&born_bugs_after_die_));
    start_effect_ = h.get_bool("start_effect", false, make_value_updater(&start_effect_));
    cant_walk_ = h.get_bool("cant_walk", false, make_value_updater(&cant_walk_));
    cant_attack_ = h.get_bool("cant_attack", false, make_value_updater(&cant_attack_));
    can_upgrade_ = h.get_bool("can_upgrade", false, make_value_updater(&can_upgrade_));
    random_arrive_ = h.get_bool("random_arrive", false, make_value_updater(&random_arrive_));
    produce_bugs_ = h.get_bool("produce_bugs", false, make_value_updater(&produce_bugs_));
    have_reflect_ = h.get_bool("have_reflect", false, make_value_updater(&have_reflect_));
    reflect_offset_ = h.get_point("reflect_offset", PointI(0, 0));
    stun_position_ = h.get_point("stun_position", PointI(0, 0));
    zoom_ = h.get_float("zoom", 1.0f, make_value_updater(&zoom_));
    attack_directions_text_ = h.get_string("bug_attacks_directions", kDefaultAttackSides,
                                           make_property_value_updater<std::string>([this](const std::string& t) {
                                               attack_directions_text_ = t;
                                               // The text and the list split from it are renewed
                                               // together, so a changed setting leaves no old sides
                                               // behind.
                                               attack_directions_ = bug_split(t);
                                           }));
    attack_directions_ = bug_split(attack_directions_text_);
    on_behaviours(h.get_string("behaviours", "", make_property_value_updater<std::string>([this](const std::string& t) {
                                   on_behaviours(t);
                               })));
    produce_bugs_names_ = h.get_string("produce_bugs_names", "", make_value_updater(&produce_bugs_names_));
    time_to_produce_bug_ =
        h.get_float("time_to_produce_bug", time_to_produce_bug_, make_value_updater(&time_to_produce_bug_));
    produce_every_ = h.get_float("produce_every", produce_every_, make_value_updater(&produce_every_));
    // The first wait comes from time_to_produce_bug_, not from produce_every_.
    produce_timer_ = time_to_produce_bug_;
    time_to_upgrade_ = h.get_float("time_to_upgrade", time_to_upgrade_, make_value_updater(&time_to_upgrade_));
    upgrade_to_ = h.get_string("upgrade_to", "", make_value_updater(&upgrade_to_));
    effect_radius_ = h.get_int("effect_radius", effect_radius_, make_value_updater(&effect_radius_));

    read_item_sets();
    // A pest without a farm, such as one made by the default constructor, keeps its birth and
    // death flags as they are and gets no stun picture.
    if (farm_) {
        bind_life_cycle_keys();
        load_stun_render();
    }
    load_particles();
}

void Bug::load_particles() {
    // The particle system is given a bare pointer to the image, so it is let go before the image,
    // and the image is held in a member for as long as the system uses it.
    particles_.reset();
    particle_image_.reset();
    const std::string name = settings_holder_->get_string("particiles", "");
    if (name.empty() || !SVResourceManager::has_instance()) return;
    particle_image_ = SVResourceManager::instance().get_image("common", "data/particles/" + name);
    try {
        particles_ = std::make_shared<quill::kestrel::hgeParticleSystem>("data/particles/" + name + ".psi",
                                                                         particle_image_.get(), 0.0f);
    } catch (const std::exception&) {
        // A damaged or missing description leaves the pest without sparks.
        particles_.reset();
    }
}

// The same handlers take the first value and every later change. The defaults are the present
// flags, so a kind without these keys keeps what the pest already has.
void Bug::bind_life_cycle_keys() {
    using quill::properties::make_property_value_updater;
    quill::kestrel::KestrelPropertyHolder& h = *settings_holder_;
    on_death_anims(h.get_bool("have_death_anims", have_death_anims_,
                              make_property_value_updater<bool>([this](bool on) { on_death_anims(on); })));
    on_born_anims(h.get_bool("have_born_anims", born_,
                             make_property_value_updater<bool>([this](bool on) { on_born_anims(on); })));
}

void Bug::load_stun_render() {
    // Cleared first, so a missing manager or animation leaves no stun picture and not the one of
    // the former kind.
    stun_render_.reset();
    if (!SVResourceManager::has_instance()) return;
    const AnimationHandle stun = SVResourceManager::instance().get_animation(farm_ ? farm_->location() : std::string(),
                                                                             "data/game/stun/stun.a3d");
    if (!stun) return;
    stun_render_ = std::make_shared<quill::kestrel::a3d::AnimationRender>();
    stun_render_->set_animation(stun);
}

// The count has its own updater, so a changed "set_count" rebuilds all sets through
// on_item_set_count.
void Bug::read_item_sets() {
    using quill::properties::make_property_value_updater;
    items_set_holder_ =
        std::make_shared<quill::kestrel::KestrelPropertyHolder>("root/bugs/" + name_ + "/items_set", kBugsManager);
    on_item_set_count(items_set_holder_->get_int(
        "set_count", 0, make_property_value_updater<std::int32_t>([this](std::int32_t n) { on_item_set_count(n); })));
}

void Bug::on_item_set_count(std::int32_t count) {
    using quill::properties::make_value_updater;
    item_sets_.clear();
    // Counts from data are kept to a sane range before anything is built.
    if (count > 1000) count = 1000;
    item_sets_.reserve(count > 0 ? std::size_t(count) : 0u);
    // The nodes are numbered from 1, so a count of 3 reads item.1 to item.3. Zero or a negative
    // count leaves no sets.
    for (std::int32_t n = 1; n <= count; ++n) {
        item_sets_.emplace_back();
        BugItemSet& set = item_sets_.back();
        set.holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
            "root/bugs/" + name_ + "/items_set/item." + std::to_string(n), kBugsManager);
    }
    // The updaters point into the vector, so they are bound once it no longer moves.
    for (BugItemSet& set : item_sets_) {
        set.item_k = set.holder->get_float("item_k", 1.0f, make_value_updater(&set.item_k));
        set.items = set.holder->get_string("items", "", make_value_updater(&set.items));
    }
}

// Multiplies the present values, so applying an aura twice compounds it. Life and full life grow
// by the same factor, which keeps the share left: 5 of 10 at 1.5 becomes 7.5 of 15. settings_life_
// stays as set.
void Bug::apply_aura(const boost::shared_ptr<Aura>& aura) {
    if (!aura) return;
    aura_ = aura;
    const float life_k = aura->health_k();
    const float speed_k = aura->speed_k();
    life_ *= life_k;
    max_life_ *= life_k;
    // A health factor of 3 and a speed factor of 1.5 give 1 + 1 + 0.5 = 2.5, so 10 experience
    // become 25. The fraction is cut off. Factors of 1 still raise it by two thirds.
    exp_ = static_cast<std::int32_t>((life_k / 3.0f + 1.0f + speed_k / 3.0f) * static_cast<float>(exp_));
    speed_ = bug_round(speed_k * static_cast<float>(speed_));
    // The aura's speed and attack interval become the pest's normal ones, so a return to normal
    // does not lose the aura.
    normal_speed_ = speed_;
    attack_speed_ *= speed_k;
    settings_attack_speed_ = attack_speed_;
    attack_ *= aura->attack_k();
    aura_spot_ = aura->make_animation();
    aura_speed_k_ = speed_k;
    add_animation("move", walk_key_);
    add_animation("eat", "eat");
}

// Sets the time and does not add to it, so a new stun replaces the rest of the former one. Without
// a farm it clears the stun.
void Bug::set_stun(bool by_helper) { stun_time_ = farm_ ? farm_->bug_stun_time(by_helper) : 0.0f; }

// An object needs a higher priority than the present target; on a tie the earlier one stays.
// Starting from -1, priority 0 is taken, a second 0 is refused and 1 replaces it. A null object
// passes whatever its priority.
void Bug::set_target(Ridge* object, const PointI& point, std::int32_t priority) {
    if (object && priority <= target_priority_) return;
    target_object_ = object;
    target_point_ = point;
    target_priority_ = priority;
}

void Bug::forget_target() {
    // Minus one lies below priority 0, so the next target of priority 0 or more is accepted.
    target_priority_ = -1;
    target_object_ = nullptr;
    target_point_ = PointI(0, 0);
}

// Goes further than forget_target: the ridge and the mover's own target are dropped too, so the
// pest does not keep heading for the old place.
void Bug::clear_target() {
    forget_target();
    target_ridge_ = nullptr;
    mover_.clear_target();
}

// The numbers are written as they stand, with aura and bonuses already worked in. The fields have
// no tags, so a field moved here has to move in load as well.
quill::io::OStream& Bug::save(quill::io::OStream& out) const {
    out.write_int(kBugRecordVersion);
    out.write_std_string(name_);
    out.write_int(life_);
    mover_.save(out);
    out.write_std_string(preferred_function_);
    out.write_bool(removed_);
    quill::io::write_item(out, aura_);
    out.write_bool(unstoppable_);
    out.write_int(aura_speed_k_);
    out.write_int(speed_);
    out.write_int(base_speed_);
    out.write_int(attack_);
    out.write_int(max_life_);
    out.write_int(exp_);
    out.write_int(obst_radius_);
    out.write_int(click_radius_);
    out.write_std_string(reincorn_);
    quill::io::write_item(out, items_);
    out.write_int(prize_k_);
    write_bug_point(out, marker_offset_);
    out.write_bool(marker_shown_);
    out.write_bool(can_destroy_product_);
    out.write_int(attack_speed_);
    out.write_int(attack_timer_);
    out.write_bool(killed_);
    out.write_int(normal_speed_);
    out.write_int(settings_attack_speed_);
    out.write_bool(have_death_anims_);
    out.write_std_string(born_bugs_after_die_);
    out.write_bool(born_);
    out.write_bool(targetable_);
    out.write_bool(start_effect_);
    out.write_int(effect_radius_);
    out.write_bool(cant_walk_);
    out.write_bool(cant_attack_);
    out.write_bool(can_upgrade_);
    out.write_int(time_to_upgrade_);
    out.write_std_string(upgrade_to_);
    out.write_bool(caught_);
    out.write_int(target_priority_);
    write_bug_point(out, target_point_);
    out.write_int(produce_timer_);
    out.write_int(pending_timer_);
    quill::io::write_item(out, pending_bugs_);
    out.write_int(settings_life_);
    quill::io::write_item(out, behaviours_);
    out.write_bool(death_handled_);
    out.write_bool(standing_);
    out.write_int(stun_time_);
    return out;
}

quill::io::IStream& Bug::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    std::string name;
    // Without a name there is no kind to set up, so the pest is left as it was.
    if (!in.read_string(name)) return in;
    // A saved name reaches settings paths and file names: only the kind's clean form is used.
    set_type(name);
    in.read_amount(life_, "pest's life");
    mover_.load(in);
    std::string preferred;
    in.read_string(preferred);
    set_preferred_function(preferred);
    in.read_bool(removed_);
    boost::shared_ptr<Aura> aura;
    quill::io::read_item(in, aura);
    // The aura is put back directly and not through apply_aura, since the recorded numbers already
    // contain its factors and would be multiplied a second time.
    aura_ = aura ? aura : boost::make_shared<Aura>();
    in.read_bool(unstoppable_);
    in.read_amount(aura_speed_k_, "pest's aura speed factor");
    in.read_int(speed_);
    in.read_int(base_speed_);
    in.read_amount(attack_, "pest's attack");
    in.read_amount(max_life_, "pest's full life");
    in.read_int(exp_);
    in.read_int(obst_radius_);
    in.read_int(click_radius_);
    in.read_string(reincorn_);
    // This name too can lead to another kind's settings, so it gets the same cleaning as the
    // pest's own; upgrade_to_ is treated alike below.
    reincorn_ = clean_name(reincorn_);
    quill::io::read_item(in, items_);
    in.read_amount(prize_k_, "pest's prize factor");
    read_bug_point(in, marker_offset_);
    in.read_bool(marker_shown_);
    in.read_bool(can_destroy_product_);
    in.read_seconds(attack_speed_, "pest's attack interval");
    in.read_seconds(attack_timer_, "pest's attack timer");
    in.read_bool(killed_);
    in.read_int(normal_speed_);
    in.read_seconds(settings_attack_speed_, "pest's set attack interval");
    in.read_bool(have_death_anims_);
    in.read_string(born_bugs_after_die_);
    in.read_bool(born_);
    in.read_bool(targetable_);
    in.read_bool(start_effect_);
    in.read_int(effect_radius_);
    in.read_bool(cant_walk_);
    in.read_bool(cant_attack_);
    in.read_bool(can_upgrade_);
    in.read_seconds(time_to_upgrade_, "pest's time to upgrade");
    in.read_string(upgrade_to_);
    upgrade_to_ = clean_name(upgrade_to_);
    in.read_bool(caught_);
    in.read_int(target_priority_);
    read_bug_point(in, target_point_);
    in.read_seconds(produce_timer_, "pest's produce timer");
    in.read_seconds(pending_timer_, "pest's pending timer");
    quill::io::read_item(in, pending_bugs_);
    in.read_amount(settings_life_, "pest's set life");
    BehaviourList behaviours;
    quill::io::read_item(in, behaviours);
    // The recorded behaviours replace those made from the settings only if the stream is still
    // good; otherwise the settings' ones stay. Each is bound to this pest before it reads its
    // settings, and empty entries are dropped.
    if (in) {
        behaviours_.clear();
        for (const auto& behaviour : behaviours) {
            if (!behaviour) continue;
            behaviour->set_bug(this);
            behaviour->read_settings();
            behaviours_.push_back(behaviour);
        }
    }
    in.read_bool(death_handled_);
    in.read_bool(standing_);
    in.read_seconds(stun_time_, "pest's stun time");
    return in;
}

}  // namespace sun_vale

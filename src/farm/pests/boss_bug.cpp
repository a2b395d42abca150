// The boss pest.
#include "farm/pests/boss_bug.h"

#include "farm/base/creature_animation_set.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/animation3d_spot.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/config/config_value.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/random.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Runs the boss pest from its settings to its end and its saved record. Each frame, update walks
// it right, picks a planted ridge within reach, bites once per pass of the eating animation and
// then lets it walk on. Clicks go through hit_test and take_hit, which can slow or kill it. Both
// ends leave the life at 0, with killed_ telling them apart, and is_finished then waits for the
// death animation and sets the matching mark once. Animations and mask are loaded on the first
// request for a state's spots.
QUILL_REGISTER_FACTORY(sun_vale::BossBug)

namespace sun_vale {

namespace {

constexpr char kBossBugsManager[] = "bugs";
constexpr std::int32_t kBossRecordVersion = 1;

// Off by default; when on, draw lays the half-transparent click mask over the boss so that its
// alignment can be checked.
const quill::kestrel::ConfigValueReadOnly<bool> debug_draw_boss_mask_value("bugs/@debug_draw_mask", false);

std::string boss_node(const std::string& name) { return "root/boss_bugs/" + name; }

// A pass is over when the spot stopped; a spot without an animation never plays, so it counts
// as over at once rather than holding the boss forever.
bool boss_pass_over(const Animation3dSpot* spot) { return !spot || !spot->has_animation() || !spot->is_playing(); }

}  // namespace

BossBug::BossBug() = default;

BossBug::BossBug(const std::string& name, const PointF& position, Farm* farm)
    : name_(name), position_(position), farm_(farm) {
    read_settings();
}

BossBug::~BossBug() {
    // The pests' group goes back to the loader at the level of a place left behind.
    if (SVResourceManager::has_instance() && animations_loaded_) SVResourceManager::instance().load_group("bugs", 4);
}

// Needs name_ first, since both the node path and the default marks come from it: a boss named
// "crab" gets "crab_killed". It also resets the life to full and the flinch timer, so load has to
// call it before reading the saved life.
void BossBug::read_settings() {
    using quill::properties::make_property_value_updater;
    using quill::properties::make_value_updater;
    settings_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(boss_node(name_), kBossBugsManager);
    quill::kestrel::KestrelPropertyHolder& h = *settings_;
    speed_ = h.get_float("speed", 50.0f, make_value_updater(&speed_));
    total_life_ = h.get_float("total_life", 100.0f, make_value_updater(&total_life_));
    exp_ = h.get_int("exp", 100, make_value_updater(&exp_));
    attack_offset_x_ = h.get_float("bug_attack_offset_x", 0.0f, make_value_updater(&attack_offset_x_));
    kill_mark_ = h.get_string("kill_bug_mark", name_ + "_killed", make_value_updater(&kill_mark_));
    run_away_mark_ = h.get_string("bug_run_away_mark", name_ + "_run_away", make_value_updater(&run_away_mark_));
    hit_mark_ = h.get_string("if_mark_hit", name_ + "_can_hit", make_value_updater(&hit_mark_));
    click_radius_ = h.get_int("click_radius", 100, make_value_updater(&click_radius_));
    zoom_ = h.get_float("zoom", 1.0f, make_value_updater(&zoom_));
    // The logical width before the application has set its screen size.
    const std::int32_t screen_width = quill::kestrel::screen_size().width;
    off_screen_x_ = h.get_float("off_screen_x_pos", static_cast<float>(screen_width > 0 ? screen_width : 1024),
                                make_value_updater(&off_screen_x_));
    mask_offset_ = h.get_point(
        "bug_mask_offset", PointI(0, 0), make_property_value_updater<std::string>([this](const std::string& text) {
            mask_offset_ = quill::kestrel::KestrelPropertyHolder::parse_point(text, mask_offset_);
        }));
    times_to_kill_ = h.get_int("times_to_kill_veg", 3, make_value_updater(&times_to_kill_));
    hit_speed_decrease_ = h.get_float("bug_hit_speed_decrase", 0.5f, make_value_updater(&hit_speed_decrease_));
    prize_k_ = h.get_float("prize_k", 1.0f, make_value_updater(&prize_k_));
    prize_count_ = h.get_int("prize_count", 1, make_value_updater(&prize_count_));
    hit_time_ = h.get_float("hit_time", 0.05f, make_value_updater(&hit_time_));
    life_ = total_life_;
    flinch_timer_ = hit_time_;
}

BossBug::PointI BossBug::rounded_position() const {
    return PointI(static_cast<std::int32_t>(position_.x + 0.5f), static_cast<std::int32_t>(position_.y + 0.5f));
}

// The flag is set before the work, so without a resource manager the spots are built once with no
// pictures and are not tried again. Until this has run mask_ is null, and hit_test and
// choose_target work from the click radius instead.
void BossBug::load_animations() {
    if (animations_loaded_) return;
    animations_loaded_ = true;
    add_animation("move", "move");
    add_animation("stand", "stand");
    add_animation("eat", "eat");
    add_animation("dead", "dead");
    if (!SVResourceManager::has_instance()) return;
    SVResourceManager& resources = SVResourceManager::instance();
    target_image_ = resources.get_image("common", "data/bugs/target");
    mask_ = resources.get_image("bugs", "data/bugs/" + name_ + "/bug_mask");
    // A new mask makes the pixels gathered from the former one useless, so the next opaque_pixels
    // call scans again.
    opaque_collected_ = false;
}

// The first key of a state is used as it is. Each further key draws the index anew among all names
// so far, so a state with two keys shows either. load_animations gives each state one key, which
// keeps the index at 0.
void BossBug::add_animation(const std::string& state, const std::string& key) {
    const auto found = animations_.find(state);
    if (found == animations_.end()) {
        AnimationSet& set = animations_[state];
        set.names.push_back(key);
        set.index = 0;
        build_spots(key, set.spots[key]);
        return;
    }
    AnimationSet& set = found->second;
    set.names.push_back(key);
    set.index = static_cast<std::size_t>(quill::kestrel::random_int(0, static_cast<int>(set.names.size()) - 1));
    build_spots(key, set.spots[key]);
}

// All eight directions get a spot, even when the loader has no animation for them. Callers can
// then rely on a built state having spots, and boss_pass_over treats one without an animation as
// finished.
void BossBug::build_spots(const std::string& key, Spots& out) {
    quill::kestrel::KestrelPropertyHolder node(boss_node(name_), kBossBugsManager);
    const std::string folder = node.get_string("folder", name_);
    const CreatureAnimationSet::Animations* set = nullptr;
    if (SVResourceManager::has_instance())
        set = &SVResourceManager::instance().animation_set(key).directions(name_, folder, false, "boss_bugs");
    quill::kestrel::KestrelPropertyHolder anim(boss_node(name_) + "/anims/" + key, kBossBugsManager);
    const PointI at = rounded_position();
    for (std::size_t d = 0; d < 8; ++d) {
        auto spot = std::make_shared<Animation3dSpot>();
        if (set && d < set->size()) spot->set_animation((*set)[d]);
        spot->set_position(quill::kestrel::BasicSpot::Point(at.x, at.y));
        const float own = spot->has_animation() ? spot->render().play_time() : 1.0f;
        // The node's "play_time" replaces the animation's own length, or 1 when there is none. At
        // speed 50, a play time of 2 hands 100 to the spot as its duration.
        const float play_time = anim.get_float("play_time", own);
        const bool loop = anim.get_bool("loop", true);
        anim.get_bool("additive", false);
        out[d].change_draw_priority = anim.get_int("change_draw_priority", 0);
        // The walking speed times the pass length, as the data is tuned for.
        spot->set_play_duration(speed_ * play_time);
        spot->set_looped(loop);
        spot->stop();
        spot->restart();
        out[d].spot = std::move(spot);
    }
}

// Returns a reference to stored spots, or to one shared empty set whose spot pointers are null.
// Callers therefore test the pointer before using it.
const BossBug::Spots& BossBug::animations(const std::string& state) {
    static const Spots no_spots{};
    load_animations();
    const auto found = animations_.find(state);
    if (found == animations_.end() || found->second.names.empty()) return no_spots;
    const AnimationSet& set = found->second;
    const auto spots = set.spots.find(set.names[set.index]);
    return spots != set.spots.end() ? spots->second : no_spots;
}

// A flinching boss keeps its walking picture, since it still moves. "stand" is loaded but is not
// chosen here.
const char* BossBug::shown_state() const {
    if (state_ == dead) return "dead";
    if (state_ == eating) return "eat";
    return "move";
}

const BossBug::Spots& BossBug::current_animations() { return animations(shown_state()); }

Animation3dSpot* BossBug::shown_spot() { return current_animations()[1].spot.get(); }

// The order within a frame matters: move, look for a plant, finish a bite, advance the picture,
// then count down the flinch. An eating boss does not move.
void BossBug::update(float seconds) {
    if (state_ == walking || state_ == flinching) {
        // With speed 50 and a decrease of 0.5, a flinching boss covers 25 units a second.
        const float speed = state_ == flinching ? speed_ - speed_ * hit_speed_decrease_ : speed_;
        position_.x += seconds * speed;
        // With the edge at 1024 and an attack offset of 30, the walk ends once x passes 994. The
        // life is zeroed here and not through take_hit, so no prize drops, killed_ stays false and
        // is_finished sets the run-away mark.
        if (off_screen_x_ < position_.x + attack_offset_x_) {
            life_ = 0.0f;
            state_ = dead;
            if (Animation3dSpot* spot = animations("dead")[1].spot.get()) spot->stop();
            return;
        }
    }
    if (farm_ && !target_ridge_) {
        for (const Farm::RidgePtr& ridge : farm_->ridges()) {
            if (!ridge->vegetation()) continue;
            // Only x is compared. At x 200 with an offset of 30, a ridge centred at 230 is in
            // reach and one at 231 is not yet.
            if (static_cast<float>(ridge->center_position().x) > position_.x + attack_offset_x_) continue;
            // The last qualifying ridge in list order wins.
            target_ridge_ = ridge.get();
        }
        if (target_ridge_) {
            state_ = eating;
            // The spot still stands at the end of the previous bite. Without the restart the pass
            // would count as over at once and the plant would be bitten again without a chew.
            if (Animation3dSpot* spot = animations("eat")[1].spot.get()) {
                spot->stop();
                spot->restart();
            }
        }
    }
    if (target_ridge_ && state_ == eating) {
        if (boss_pass_over(shown_spot())) {
            // The plant is looked up again when the pass ends because it may have gone meanwhile.
            // With three bites, a plant with a full life of 90 loses 30 each time; a setting of 0
            // or less counts as one bite, which also avoids dividing by zero.
            if (const boost::shared_ptr<Vegetation>& plant = target_ridge_->vegetation()) {
                const std::int32_t bites = times_to_kill_ > 0 ? times_to_kill_ : 1;
                plant->take_damage(plant->max_life() / static_cast<float>(bites));
            }
            target_ridge_ = nullptr;
        }
    }
    // The ridge is released after each bite, so the boss walks for one frame step before the
    // search can pick the same plant again.
    if (!target_ridge_ && state_ == eating) state_ = walking;
    if (Animation3dSpot* spot = shown_spot()) {
        spot->update(seconds);
        const PointI at = rounded_position();
        spot->set_position(quill::kestrel::BasicSpot::Point(at.x, at.y));
    }
    if (state_ == flinching) {
        if (flinch_timer_ > 0.0f) flinch_timer_ -= seconds;
        // With a hit time of 0.05 and frames of 0.02 seconds, the flinch ends in the third frame.
        if (flinch_timer_ <= 0.0f) state_ = target_ridge_ ? eating : walking;
    }
}

void BossBug::take_hit(float damage, float factor) {
    // Both ends assign exactly 0, so this comparison holds, and further clicks on a dying boss
    // cannot drop the prizes again.
    if (life_ == 0.0f) return;
    Game* game = farm_ ? farm_->game() : nullptr;
    // The boss flinches only while the game holds the hit mark; an empty mark turns flinching off.
    // A boss that is eating keeps its state, so clicks do not interrupt a bite.
    if (!hit_mark_.empty() && game && game->has_mark(hit_mark_)) {
        flinch_timer_ = hit_time_;
        if (state_ != eating) state_ = flinching;
    }
    life_ -= damage * factor;
    if (life_ <= 0.0f) {
        life_ = 0.0f;
        alive_ = false;
        killed_ = true;
        state_ = dead;
        if (farm_) {
            for (std::int32_t i = 0; i < prize_count_; ++i) farm_->drop_prize(prize_k_, rounded_position(), true);
        }
    }
    // Sent last, so listeners find the life, state and prizes already settled. They receive the
    // damage before the factor is applied.
    if (game) game->events().boss_bug_hit(*this, damage);
}

const std::vector<BossBug::PointI>& BossBug::opaque_pixels() {
    if (opaque_collected_) return opaque_pixels_;
    opaque_collected_ = true;
    opaque_pixels_.clear();
    if (!mask_) return opaque_pixels_;
    for (std::int32_t y = 0; y < mask_->GetHeight(); ++y) {
        // Only fully opaque pixels are gathered, while hit_test accepts any alpha above 0, so the
        // marker is placed on the solid part of the body.
        for (std::int32_t x = 0; x < mask_->GetWidth(); ++x)
            if (mask_->GetPixel(x, y).GetAlpha() == 255) opaque_pixels_.emplace_back(x, y);
    }
    return opaque_pixels_;
}

bool BossBug::hit_test(const PointI& point) const {
    if (!alive_) return false;
    const PointI at = rounded_position();
    if (mask_) {
        // Turns a field point into a mask pixel. With the boss at 300 and a mask offset of 10, a
        // point at 330 reads pixel 40.
        const std::int32_t x = mask_offset_.x + point.x - at.x;
        const std::int32_t y = mask_offset_.y + point.y - at.y;
        if (x < 0 || y < 0 || x >= mask_->GetWidth() || y >= mask_->GetHeight()) return false;
        return mask_->GetPixel(x, y).GetAlpha() > 0;
    }
    const float dx = static_cast<float>(point.x) - position_.x;
    const float dy = static_cast<float>(point.y) - position_.y;
    const float r = static_cast<float>(click_radius_);
    // The edge itself is outside: with a radius of 100, a click 99 away hits and one exactly 100
    // away misses.
    return dx * dx + dy * dy < r * r;
}

void BossBug::choose_target() {
    const std::vector<PointI>& opaque = mask_ ? opaque_pixels() : opaque_pixels_;
    if (mask_ && !opaque.empty()) {
        const PointI& pixel = opaque[static_cast<std::size_t>(platform::rand()) % opaque.size()];
        // The radius is added here and taken off again in draw. Pixel 40 with a mask offset of 10
        // and a radius of 100 gives 130, and the picture's corner lands 30 right of the boss, the
        // very place hit_test maps back to pixel 40.
        target_offset_ = PointI(pixel.x + click_radius_ - mask_offset_.x, pixel.y + click_radius_ - mask_offset_.y);
    } else {
        // Without a mask (or one without an opaque pixel) the marker lies in the click square;
        // a radius of 12 or less leaves no room and keeps it at the corner.
        const std::int32_t span = 2 * click_radius_ - 25;
        // The default radius of 100 gives a span of 175, so offsets run from 0 to 174 and the
        // marker is drawn from -100 to 74 around the boss.
        target_offset_.y = span > 0 ? platform::rand() % span : 0;
        target_offset_.x = span > 0 ? platform::rand() % span : 0;
    }
    has_target_ = true;
}

bool BossBug::is_finished() {
    if (marks_applied_) return true;
    if (life_ > 0.0f) return false;
    // A boss whose animations were not loaded has no "dead" entry and finishes without waiting.
    // marks_applied_ is part of the record, so a finished boss that is loaded again does not set
    // its mark twice.
    if (has_animation("dead") && !boss_pass_over(animations("dead")[1].spot.get())) return false;
    marks_applied_ = true;
    Game* game = farm_ ? farm_->game() : nullptr;
    if (game) {
        if (killed_ && !kill_mark_.empty()) game->set_mark(kill_mark_);
        if (!killed_ && !run_away_mark_.empty()) game->set_mark(run_away_mark_);
    }
    return true;
}

std::int32_t BossBug::draw_priority() {
    const Spots& spots = current_animations();
    if (!spots[1].spot) return 0;
    return static_cast<std::int32_t>(position_.y) + spots[1].change_draw_priority;
}

void BossBug::draw(Brio::Graphics& g) {
    const PointI at = rounded_position();
    if (Animation3dSpot* spot = shown_spot()) {
        spot->set_position(quill::kestrel::BasicSpot::Point(at.x, at.y));
        spot->render().scale = zoom_;
        spot->render().set_mirrored(false);
        spot->draw(g);
    }
    if (debug_draw_boss_mask_value.value() && mask_) {
        // The graphics object is shared with whatever is drawn next, so the colour and the
        // colorize switch are put back.
        const Brio::Color former = g.GetColor();
        g.SetColor(Brio::Color(255, 255, 255, 128));
        g.SetColorizeImages(true);
        g.DrawImage(mask_.get(), at.x - mask_offset_.x, at.y - mask_offset_.y);
        g.SetColorizeImages(false);
        g.SetColor(former);
    }
    if (alive_ && has_target_ && target_image_)
        g.DrawImage(target_image_.get(), at.x + target_offset_.x - click_radius_,
                    at.y + target_offset_.y - click_radius_);
}

// Neither the state nor the target ridge is written; load starts the boss walking and the next
// search finds its plant. The constant false fills a slot that load reads and drops, so the two
// must change together.
quill::io::OStream& BossBug::save(quill::io::OStream& out) const {
    out.write_int(kBossRecordVersion);
    out.write_std_string(name_);
    out.write_int(life_);
    out.write_int(position_.x);
    out.write_int(position_.y);
    out.write_int(target_offset_.x);
    out.write_int(target_offset_.y);
    out.write_bool(has_target_);
    out.write_bool(false);
    out.write_bool(alive_);
    out.write_bool(marks_applied_);
    out.write_bool(killed_);
    return out;
}

quill::io::IStream& BossBug::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(name_);
    // Fills in everything the record does not hold, now that the name is known. The farm is not
    // recorded either, and until set_farm is called the boss finds no plants and sets no marks.
    read_settings();
    in.read_amount(life_, "boss pest's life");
    in.read_coordinate(position_.x, "boss pest's position");
    in.read_coordinate(position_.y, "boss pest's position");
    in.read_int(target_offset_.x);
    in.read_int(target_offset_.y);
    in.read_bool(has_target_);
    bool reserved = false;
    in.read_bool(reserved);
    in.read_bool(alive_);
    in.read_bool(marks_applied_);
    killed_ = false;
    // Records of version 0 end before this flag, so reading it there would take bytes that belong
    // to the next object.
    if (version >= 1) in.read_bool(killed_);
    state_ = walking;
    return in;
}

bool boss_bug_animations_loaded(const std::string& name) {
    if (!SVResourceManager::has_instance()) return false;
    return SVResourceManager::instance().animation_set("move").has_animations(name);
}

}  // namespace sun_vale

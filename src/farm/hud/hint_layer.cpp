// The field's hints, indicators and gathering and watering rewards.
#include "farm/hud/hint_layer.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <set>
#include <sstream>

#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/heart_progress.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/pests/boss_bug.h"
#include "farm/pests/bug.h"
#include "farm/pests/helper.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/product.h"
#include "farm/plants/quest_item.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/water.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_views.h"
#include "farm/rules/user.h"
#include "farm/shop/water_storage_obj.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/string_spot.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/sound_functions.h"
#include "kestrel/text/placeholders.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

// Shows what happens on the field as flying texts, life and hunger bars, water gauges and signs
// over lost plants, and pays the experience and prizes that go with gathering and watering. Event
// methods open or refresh records keyed by an object and its serial; on_update first drops the
// records of objects that have gone, then moves, fades and expires the rest, and draw paints them.
// Short windows opened when a product appears or a plant wants water decide whether the player
// acted fast. The chain counters multiply such rewards until a window runs out. Texts go through
// hint_spot and show_hint, and experience from gathering and watering through grant_exp.
const Brio::Color HintLayer::best_colour(232, 102, 102);
const Brio::Color HintLayer::good_colour(210, 165, 55);
const Brio::Color HintLayer::plain_colour(121, 215, 129);
const Brio::Color HintLayer::warning_colour(255, 55, 59);
const Brio::Color HintLayer::thirst_colour(155, 55, 255);
const Brio::Color HintLayer::quest_last_colour(55, 255, 59);
const Brio::Color HintLayer::quest_more_colour(255, 55, 59);

namespace {

using Point = HintLayer::Point;
using PointF = quill::math::Point2<float>;

constexpr char kFlyingTextNode[] = "root/common/flying_text/";
constexpr char kDefaultFont[] = "bonus_events_white";
// A bar stays fully visible for two seconds after the last hit, then loses two units of alpha a
// second, so it is gone about half a second later.
constexpr float kBarDelay = 2.0f;
constexpr float kFadeSpeed = 2.0f;
// How long a product or a thirsty plant counts as fresh; fast_grade compares the time left with
// parts of this one second.
constexpr float kWindowSeconds = 1.0f;
// The most water a gauge may still show for a watering to count as economical; exactly 3 still
// counts.
constexpr float kEconomicalWater = 3.0f;
constexpr std::int64_t kHintThrottleMs = 3000;
// The sign of a lost plant: long enough to be seen between two looks at the field, over the bed
// where the plant stood, fading out over its last second.
constexpr float kLostSignSeconds = 5.0f;
// A sign is drawn opaque until this much of its time is left, so it stays solid for four of its
// five seconds.
constexpr float kLostSignFade = 1.0f;
constexpr std::int32_t kLostSignRise = 40;

// Adds a half and lets the cast drop the fraction: 2.5 becomes 3 and 2.4 becomes 2.
std::int32_t round_half(float value) { return static_cast<std::int32_t>(value + 0.5f); }
Point hint_rounded(const PointF& p) { return Point(round_half(p.x), round_half(p.y)); }

std::u16string number_text(long long value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Default stream formatting drops trailing zeros, so a factor of 1.5 reads "1.5" and 2.0 reads
// "2".
std::u16string float_text(float value) {
    std::ostringstream out;
    out << value;
    const std::string text = out.str();
    return std::u16string(text.begin(), text.end());
}

// The anchor point of a plant's ridge; the origin for a plant off the field.
Point anchor_of(const Vegetation& plant) { return plant.ridge() ? plant.ridge()->center_position() : Point(0, 0); }

// "fast_gather_best" with 4 and the best colour above half a second, "_good" with 3 above a
// quarter, the plain key with 2 otherwise.
struct FastGrade {
    std::string key;
    std::int32_t multiplier;
    Brio::Color colour;
};
FastGrade fast_grade(const std::string& key, float left) {
    if (left > 0.5f) return {key + "_best", 4, HintLayer::best_colour};
    if (left > 0.25f) return {key + "_good", 3, HintLayer::good_colour};
    return {key, 2, HintLayer::plain_colour};
}

// A chain of 1 shows the bare text; a chain of 3 adds " x3".
std::u16string chained(const std::string& key, std::int32_t chain) {
    std::u16string text = quill::kestrel::skin_text("root/bonus_events/@" + key);
    if (chain > 1) text += u" x" + number_text(chain);
    return text;
}

// Reads the bonus total named by the member pointer. A game without bonuses gives 0, so the
// callers' formulas need no case of their own.
float bonus(const Game& game, float GameBonuses::*total) { return game.bonuses() ? (*game.bonuses()).*total : 0.0f; }

// The two overloads hide that bugs and bosses name their full life differently, which lets
// refresh_bug_bar serve both.
float full_life(const Bug& bug) { return bug.max_life(); }
float full_life(const BossBug& boss) { return boss.total_life(); }

// Creates the bar on the first hit and refreshes it on later ones. Each hit restarts the delay and
// the full alpha, so a bar under steady attack does not fade.
template <class Object>
void refresh_bug_bar(std::map<HintLayer::Key<Object>, HintLayer::BugBar>& bars, const Object& object, float damage) {
    const HintLayer::Key<Object> key(object);
    // Must be asked before the operator[] below, which inserts the record and would make every key
    // look known.
    const bool made = bars.find(key) == bars.end();
    HintLayer::BugBar& record = bars[key];
    record.position = hint_rounded(object.position());
    record.life = object.life();
    // The life read above is what remained after the hit, so adding the damage gives the life
    // before it: 6 left after a hit of 2 gives 8.
    record.life_before = record.life + damage;
    record.max_life = full_life(object);
    record.removed = false;
    record.delay = kBarDelay;
    record.alpha = 1.0f;
    if (made) {
        quill::kestrel::KestrelPropertyHolder progresses("root/progresses", quill::kestrel::kLangPropertyManagerId);
        const std::int32_t strong = progresses.get_int("strong_heart", 10);
        // The normal skin is for a full life below strong_heart. With the default of 10, a life of
        // 8 takes the normal skin and a life of exactly 10 the strong one.
        record.bar = boost::make_shared<HeartProgress>(static_cast<float>(strong) > record.max_life
                                                           ? "root/progresses/attack_bug"
                                                           : "root/progresses/attack_bug_strong");
        // The total is set once, when the bar is made; later hits change just the value.
        record.bar->set_total(record.max_life);
        record.bar->set_position(record.position.x, record.position.y);
    }
    record.bar->set_value(record.life);
    record.bar->set_alpha(1.0f);
}

// Delay, then fade; true when the record has faded out.
template <class Record>
bool faded(Record& record, float seconds) {
    // The update that uses up the delay still returns false, so fading begins with the next one
    // and time left over from the delay is not carried into the fade.
    if (record.delay > 0.0f) {
        record.delay -= seconds;
        return false;
    }
    record.alpha -= kFadeSpeed * seconds;
    record.bar->set_alpha(record.alpha);
    return record.alpha <= 0.0f;
}

template <class Object>
void step_bug_bars(std::map<HintLayer::Key<Object>, HintLayer::BugBar>& bars, float seconds) {
    // Reads the object through the key's pointer, so on_update must have run drop_gone_objects
    // first.
    for (auto it = bars.begin(); it != bars.end();) {
        HintLayer::BugBar& record = it->second;
        // A bar follows its object while the last recorded life is above zero; after that it stays
        // where the object last was.
        if (!record.removed && record.life > 0.0f) {
            record.position = hint_rounded(it->first.object->position());
            record.bar->set_position(record.position.x, record.position.y);
        }
        // Erasing returns the next iterator, so the loop steps forward itself only when the record
        // stays.
        if (faded(record, seconds)) it = bars.erase(it);
        else ++it;
    }
}

// A removed bar goes without being drawn.
template <class Object>
void draw_bug_bars(std::map<HintLayer::Key<Object>, HintLayer::BugBar>& bars, Brio::Graphics& g) {
    // The kill handlers only mark a record, and the marked one is erased here, on the next draw.
    for (auto it = bars.begin(); it != bars.end();) {
        if (it->second.removed) {
            it = bars.erase(it);
            continue;
        }
        if (it->second.bar) it->second.bar->draw(g);
        ++it;
    }
}

// Keeps the records whose objects are among the live serials.
template <class Map>
void erase_gone(Map& records, const std::set<ObjectSerial::Value>& live) {
    // Compares the serial held in the key and leaves the key's object pointer alone, since that
    // object may no longer exist.
    for (auto it = records.begin(); it != records.end();) {
        if (live.count(it->first.serial)) ++it;
        else it = records.erase(it);
    }
}

}  // namespace

// Keeps the three property holders as members and reads each value with a default. Every read also
// passes an updater made from the address of the field it fills. In values_ the order is water,
// experience, gold.
HintLayer::Impl::Impl(Game& game, const StopwatchClock& clock)
    : game_(&game), water_hint_watch_(clock), room_hint_watch_(clock) {
    using quill::kestrel::KestrelPropertyHolder;
    water_holder_ = std::make_unique<KestrelPropertyHolder>("root/dropped_items/water", true);
    exp_holder_ = std::make_unique<KestrelPropertyHolder>("root/dropped_items/exp", true);
    gold_holder_ = std::make_unique<KestrelPropertyHolder>("root/dropped_items/gold", true);
    water_color = water_holder_->get_color("float_string_color", Brio::Color(100, 100, 255),
                                           quill::properties::make_value_updater(&water_color));
    exp_color_ = exp_holder_->get_color("float_string_color", Brio::Color(190, 190, 190),
                                        quill::properties::make_value_updater(&exp_color_));
    gold_color_ = gold_holder_->get_color("float_string_color", Brio::Color(200, 200, 0),
                                          quill::properties::make_value_updater(&gold_color_));
    values_[0] = water_holder_->get_int("value", 10, quill::properties::make_value_updater(&values_[0]));
    values_[1] = exp_holder_->get_int("value", 5, quill::properties::make_value_updater(&values_[1]));
    values_[2] = gold_holder_->get_int("value", 1, quill::properties::make_value_updater(&values_[2]));
}

HintLayer::Impl::~Impl() = default;

// Builds a text without placing it. The font comes from the style's node, then from the default
// node, then from kDefaultFont. The node colours are looked up in the same order, but only when
// style_colour is set; otherwise, or when neither node has a colour, the caller's colour stands.
boost::shared_ptr<quill::kestrel::StringSpot> HintLayer::Impl::hint_spot(const std::string& style,
                                                                         const Brio::Color& colour, bool style_colour,
                                                                         const std::u16string& text,
                                                                         boost::shared_ptr<Brio::Font>& font) {
    quill::kestrel::KestrelPropertyHolder own(kFlyingTextNode + style, quill::kestrel::kLangPropertyManagerId);
    quill::kestrel::KestrelPropertyHolder fallback(std::string(kFlyingTextNode) + "default",
                                                   quill::kestrel::kLangPropertyManagerId);
    std::string font_name = own.get_string("font", "");
    if (font_name.empty()) font_name = fallback.get_string("font", "");
    if (font_name.empty()) font_name = kDefaultFont;
    Brio::Color shown = colour;
    if (style_colour) {
        std::string value = own.get_string("color", "");
        if (value.empty()) value = fallback.get_string("color", "");
        if (!value.empty()) shown = quill::kestrel::KestrelPropertyHolder::parse_color(value);
    }

    auto spot = boost::make_shared<quill::kestrel::StringSpot>();
    // The spot takes a raw font pointer, so the shared handle goes back to the caller through the
    // font parameter; a lost plant's sign stores it beside the text. Without a resource manager
    // the caller's handle stays as it was.
    if (SVResourceManager::has_instance()) font = SVResourceManager::instance().get_font(font_name);
    spot->set_font(font.get());
    spot->set_color(shown);
    spot->set_text(text);
    // Comes after the font and text, which the measured size depends on; the callers centre the
    // text by these dimensions.
    spot->set_dimensions(spot->cached_size());
    return spot;
}

// Places a text and hands it to the game's flying texts; without such a control nothing is shown.
// A null game stands for the layer's own.
void HintLayer::Impl::show_hint(Game* game, const std::string& style, const Brio::Color& colour, bool style_colour,
                                const std::u16string& text, const Point& at, Place place) {
    if (!game) game = game_;
    FontHandle font;
    const boost::shared_ptr<quill::kestrel::StringSpot> spot = hint_spot(style, colour, style_colour, text, font);
    const auto size = spot->dimensions();
    // Centred is the starting case: a 100 x 20 text at (400, 300) gets the corner (350, 290).
    // Above moves that to (350, 210), and corner uses (400, 300) itself. Over puts the bottom of
    // the text at the point, so a string 90 wide in a font 18 high starts at (355, 282); without a
    // font it stays centred.
    Point corner(at.x - size.width / 2, at.y - size.height / 2);
    if (place == Place::above) corner.y -= 80;
    else if (place == Place::corner) corner = at;
    else if (place == Place::over && font) corner = Point(at.x - font->StringWidth(text) / 2, at.y - font->GetHeight());
    spot->set_position(corner);
    if (const boost::shared_ptr<FlyingTextSink> texts = game->flying_text_control()) texts->add_text(spot);
}

// A helper's experience is added without a visible effect. For the player the old total must be
// stored before add_exp and the new one shown after it, or the effect would have no difference to
// show.
void HintLayer::Impl::grant_exp(Game& game, std::int32_t exp, bool for_helper, const Point& at) {
    if (for_helper) {
        game.add_exp_helper(exp);
        return;
    }
    game.exp_change_effect().set_previous(game.user_exp());
    game.add_exp(exp);
    game.exp_change_effect().show_change(game.user_exp(), true, at);
}

// Raises a named counter in the player's statistics by one; with no user nothing is counted.
void HintLayer::Impl::count(const std::string& name) {
    const boost::shared_ptr<User> user = game_->user();
    if (!user) return;
    std::int32_t value = 0;
    user->statistics().get_int(name, value);
    user->statistics().set_int(name, value + 1);
}

// --- Indicators ---

void HintLayer::Impl::bug_hit(Bug& bug, float damage) { refresh_bug_bar(bug_bars, bug, damage); }

void HintLayer::Impl::boss_bug_hit(BossBug& boss, float damage) { refresh_bug_bar(boss_bars, boss, damage); }

// Marks the bar and leaves the erasing to the next draw. A bug that was not hit lately has no bar,
// so a failed search is normal.
void HintLayer::Impl::bug_killed(Bug& bug) {
    bug.stop_sound();
    auto found = bug_bars.find(Key<Bug>(bug));
    if (found != bug_bars.end()) found->second.removed = true;
}

void HintLayer::Impl::boss_bug_killed(BossBug& boss) {
    auto found = boss_bars.find(Key<BossBug>(boss));
    if (found != boss_bars.end()) found->second.removed = true;
}

// Works like the bug bars, except that the position is taken once, from the ridge, when the bar is
// made.
void HintLayer::Impl::plant_attacked(Vegetation& plant, float damage) {
    const Key<Vegetation> key(plant);
    const bool made = !vegetation_bars.count(key);
    PlantBar& record = vegetation_bars[key];
    record.life = plant.life();
    record.life_before = record.life + damage;
    record.max_life = plant.max_life();
    record.delay = kBarDelay;
    record.alpha = 1.0f;
    if (made) {
        record.position = anchor_of(plant);
        record.bar = boost::make_shared<HeartProgress>("root/progresses/attack_vegetation");
        record.bar->set_position(record.position.x, record.position.y);
        record.bar->set_total(record.max_life);
    }
    record.bar->set_value(record.life);
    record.bar->set_alpha(1.0f);
}

// A plant killed by a hit is dead already; one whose life ran out but that turns into its
// degrade type lives on.
void HintLayer::Impl::plant_killed(Vegetation& plant) {
    if (plant.is_dead()) note_loss(plant, true);
}

void HintLayer::Impl::plant_dried(Vegetation& plant) { note_loss(plant, false); }

// Remembers where a plant was lost; the sign itself waits until settle_losses sees the plant leave
// its ridge. The search turns the plant's plain ridge pointer into the farm's shared one, which
// the record can later lock. A plant on none of the farm's ridges is not recorded, and a second
// loss of the same plant replaces the first cause.
void HintLayer::Impl::note_loss(Vegetation& plant, bool eaten) {
    const boost::shared_ptr<Farm> farm = game_->current_farm();
    if (!farm) return;
    for (const Farm::RidgePtr& ridge : farm->ridges()) {
        if (ridge.get() != plant.ridge()) continue;
        pending_losses[Key<Vegetation>(plant)] = PendingLoss{ridge, eaten};
        return;
    }
}

// A pending loss whose plant has left its ridge leaves its sign there; one whose plant stands
// alive again (watered in time) is forgotten.
void HintLayer::Impl::settle_losses(const Farm& farm) {
    for (auto it = pending_losses.begin(); it != pending_losses.end();) {
        const boost::shared_ptr<Ridge> ridge = it->second.ridge.lock();
        // A locked ridge may still have been taken off the farm, so it must also be among the
        // farm's ridges. A loss whose ridge is gone is dropped without a sign.
        const bool on_field =
            ridge && std::any_of(farm.ridges().begin(), farm.ridges().end(),
                                 [&ridge](const Farm::RidgePtr& installed) { return installed == ridge; });
        // The serial tells the lost plant from a new one on the same bed; a bed that has been
        // replanted already still gets its sign.
        if (on_field && ridge->vegetation() && ridge->vegetation()->serial() == it->first.serial) {
            const Vegetation& plant = *ridge->vegetation();
            // Dead or about to die means the outcome is still open, so the loss waits for a later
            // update.
            if (plant.is_dead() || plant.dead_pending()) ++it;
            else it = pending_losses.erase(it);
            continue;
        }
        if (on_field) {
            const bool eaten = it->second.eaten;
            LostPlantSign sign;
            sign.text = hint_spot(
                eaten ? "on_vegetation_died" : "on_vegetation_died_of_thirst", eaten ? warning_colour : thirst_colour,
                false,
                quill::kestrel::skin_text(eaten ? "root/events/@vegetation_eaten" : "root/events/@vegetation_dried"),
                sign.font);
            const auto size = sign.text->dimensions();
            const Point centre = ridge->center_position();
            // The sign is centred over the bed and its middle raised by kLostSignRise. With a bed
            // centre of (200, 300) and an 80 x 20 text the corner is (160, 250).
            sign.position = Point(centre.x - size.width / 2, centre.y - kLostSignRise - size.height / 2);
            // Beds stand closer than a sign is wide: a sign that would cover an older one goes
            // above it, so both stay readable.
            for (bool moved = true; moved;) {
                // Each move can bring the sign over another one already checked, so the list is
                // walked again until a pass changes nothing. It ends because every move goes
                // strictly upward. A sign 20 high at y 100 over an older one at y 110 goes to 90;
                // touching edges do not count as covering.
                moved = false;
                for (const LostPlantSign& other : lost_plant_signs) {
                    const auto taken = other.text->dimensions();
                    if (sign.position.x < other.position.x + taken.width &&
                        other.position.x < sign.position.x + size.width &&
                        sign.position.y < other.position.y + taken.height &&
                        other.position.y < sign.position.y + size.height) {
                        sign.position.y = other.position.y - size.height;
                        moved = true;
                    }
                }
            }
            // Set only now, when the loop has settled the final place.
            sign.text->set_position(sign.position);
            sign.left = kLostSignSeconds;
            lost_plant_signs.push_back(sign);
        }
        it = pending_losses.erase(it);
    }
}

// Ages all signs first, then removes those with no time left.
void HintLayer::Impl::step_lost_plant_signs(float seconds) {
    for (LostPlantSign& sign : lost_plant_signs) sign.left -= seconds;
    lost_plant_signs.erase(std::remove_if(lost_plant_signs.begin(), lost_plant_signs.end(),
                                          [](const LostPlantSign& sign) { return sign.left <= 0.0f; }),
                           lost_plant_signs.end());
}

// Starts the gauge over each time, even when the plant already has one: the present thirst becomes
// the new full mark and a fade in progress is cancelled.
void HintLayer::Impl::show_water_progress(Vegetation& plant) {
    WaterGauge& record = water_gauges[Key<Vegetation>(plant)];
    record.position = anchor_of(plant);
    record.water = record.start_water = plant.thirst_left();
    record.alpha = 1.0f;
    record.fading = false;
    record.render = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
    if (SVResourceManager::has_instance())
        record.render->set_animation(
            SVResourceManager::instance().get_animation("common", "data/game/a3d_progress/water.a3d"));
    record.render->set_position(static_cast<float>(record.position.x), static_cast<float>(record.position.y));
}

// Shows or revives the helper's hunger bar; asking again while it fades brings it back to full
// alpha. Only a new bar gets its total, while position and value are set on each call.
void HintLayer::Impl::helper_wants_water(Helper& helper) {
    const Key<Helper> key(helper);
    const bool made = !hunger_bars.count(key);
    HungerBar& record = hunger_bars[key];
    record.position = hint_rounded(helper.position());
    record.hunger = helper.hunger();
    record.hunger_max = helper.hunger_full();
    record.alpha = 1.0f;
    record.fading = false;
    if (made) {
        record.bar = boost::make_shared<HeartProgress>("root/progresses/helper_hunger");
        record.bar->set_total(record.hunger_max);
    }
    record.bar->set_position(record.position.x, record.position.y);
    record.bar->set_value(record.hunger);
    record.bar->set_alpha(1.0f);
}

// Takes the last hunger figures and starts the fade. From here on_update no longer reads the
// helper for this bar, so it fades where it stands.
void HintLayer::Impl::helper_without_water(Helper& helper) {
    auto found = hunger_bars.find(Key<Helper>(helper));
    if (found == hunger_bars.end()) return;
    found->second.hunger = helper.hunger();
    found->second.hunger_max = helper.hunger_full();
    found->second.fading = true;
}

// Clears what belongs to the day's field. Hunger bars stay, and open gather and pour windows are
// left to run out or be dropped in on_update. Both chains go to 2 here, while a window running out
// sets its chain to 1.
void HintLayer::Impl::day_ended() {
    bug_bars.clear();
    boss_bars.clear();
    vegetation_bars.clear();
    water_gauges.clear();
    pending_losses.clear();
    lost_plant_signs.clear();
    gather_chain = 2;
    pour_chain = 2;
}

// Collects the serials of everything still in play and drops records outside those sets. This must
// come before any step that follows a key's object pointer. Without a farm the sets for bugs,
// bosses and plants stay empty, so all their records go.
void HintLayer::Impl::drop_gone_objects() {
    std::set<ObjectSerial::Value> bugs;
    std::set<ObjectSerial::Value> bosses;
    std::set<ObjectSerial::Value> plants;
    std::set<ObjectSerial::Value> helpers;
    if (const boost::shared_ptr<Farm> farm = game_->current_farm()) {
        for (const auto& bug : farm->bugs()) bugs.insert(bug->serial());
        if (farm->boss_bug()) bosses.insert(farm->boss_bug()->serial());
        for (const Farm::RidgePtr& ridge : farm->ridges())
            if (ridge->vegetation()) plants.insert(ridge->vegetation()->serial());
        // Pending losses are settled by their own rule and not by erase_gone, because a plant
        // leaving the field is just what turns a loss into a sign.
        settle_losses(*farm);
    }
    if (game_->helper()) helpers.insert(game_->helper()->serial());
    erase_gone(bug_bars, bugs);
    erase_gone(boss_bars, bosses);
    erase_gone(vegetation_bars, plants);
    erase_gone(water_gauges, plants);
    erase_gone(hunger_bars, helpers);
    // Gather windows are not filtered: their product pointers are not followed here, and time
    // alone removes them if no harvest does.
    erase_gone(pour_windows, plants);
}

// Signs are aged before drop_gone_objects can add new ones, so a fresh sign keeps its whole time
// in its first update. The object check then comes ahead of every loop that reads live objects.
void HintLayer::Impl::on_update(float seconds) {
    step_lost_plant_signs(seconds);
    drop_gone_objects();
    step_bug_bars(bug_bars, seconds);
    step_bug_bars(boss_bars, seconds);
    for (auto it = vegetation_bars.begin(); it != vegetation_bars.end();) {
        // A dead plant's bar goes at once; the short circuit skips the fade for it.
        if (it->first.object->is_dead() || faded(it->second, seconds)) it = vegetation_bars.erase(it);
        else ++it;
    }
    for (auto it = water_gauges.begin(); it != water_gauges.end();) {
        WaterGauge& record = it->second;
        const Vegetation& plant = *it->first.object;
        if (plant.is_dead()) {
            it = water_gauges.erase(it);
            continue;
        }
        // Once fading, the gauge stops following the plant's thirst and only loses alpha, at the
        // same speed as the bars.
        if (record.fading) {
            record.alpha -= kFadeSpeed * seconds;
            record.render->set_color(255, 255, 255, round_half(record.alpha * 255.0f));
            if (record.alpha <= 0.0f) {
                it = water_gauges.erase(it);
                continue;
            }
        } else {
            record.water = plant.thirst_left();
            // A gauge made with no water stands at its start rather than dividing by zero.
            const float used = record.start_water > 0.0f ? 1.0f - record.water / record.start_water : 0.0f;
            // The animation time shows the share of water used: from a start of 8 with 6 left,
            // 0.25 of the play time has passed.
            record.render->set_time(record.render->play_time() * used);
        }
        ++it;
    }
    for (auto it = hunger_bars.begin(); it != hunger_bars.end();) {
        HungerBar& record = it->second;
        if (record.fading) {
            record.alpha -= kFadeSpeed * seconds;
            record.bar->set_alpha(record.alpha);
            if (record.alpha <= 0.0f) {
                it = hunger_bars.erase(it);
                continue;
            }
        } else {
            // Until the fade begins the bar follows the helper as it walks and grows hungry.
            record.hunger = it->first.object->hunger();
            record.position = hint_rounded(it->first.object->position());
            record.bar->set_position(record.position.x, record.position.y);
            record.bar->set_value(record.hunger);
        }
        ++it;
    }
    // Each product has its own window, but they share one chain: a single product left too long
    // puts gather_chain back to 1 for all.
    for (auto it = gather_windows.begin(); it != gather_windows.end();) {
        it->second -= seconds;
        if (it->second > 0.0f) {
            ++it;
            continue;
        }
        it = gather_windows.erase(it);
        gather_chain = 1;
    }
    // The same rule for thirsty plants, with a chain of its own, so slow watering does not break a
    // gathering chain.
    for (auto it = pour_windows.begin(); it != pour_windows.end();) {
        it->second -= seconds;
        if (it->second > 0.0f) {
            ++it;
            continue;
        }
        it = pour_windows.erase(it);
        pour_chain = 1;
    }
}

// Paints bars first and lost plant signs last, so the signs lie on top. The colour found at entry
// is put back after the gauges and again at the end, so the drawing here does not tint what
// follows.
void HintLayer::Impl::draw(Brio::Graphics& g) {
    const Brio::Color saved = g.GetColor();
    draw_bug_bars(bug_bars, g);
    draw_bug_bars(boss_bars, g);
    for (auto& [plant, record] : vegetation_bars)
        if (record.bar) record.bar->draw(g);
    for (auto& [plant, record] : water_gauges) {
        record.render->set_position(static_cast<float>(record.position.x), static_cast<float>(record.position.y));
        record.render->render(g);
        const float play = record.render->play_time();
        // Records the state as drawn: the share of the animation still to come, so time 1 of 4
        // gives 0.75. An animation with no length counts as full, which avoids a division by zero.
        record.drawn_left = play > 0.0f ? 1.0f - record.render->time() / play : 1.0f;
        record.drawn_alpha = static_cast<float>(record.render->color().mAlpha) / 255.0f;
    }
    g.SetColor(saved);
    for (auto& [helper, record] : hunger_bars)
        if (record.bar) record.bar->draw(g);
    for (const LostPlantSign& sign : lost_plant_signs) {
        if (sign.left >= kLostSignFade) {
            sign.text->draw(g);
            continue;
        }
        // The alpha is worked out afresh from the time left, and the spot's own colour is restored
        // after drawing. With 0.25 seconds left the alpha is 64.
        const Brio::Color colour = sign.text->color();
        sign.text->set_color(
            Brio::Color(colour.mRed, colour.mGreen, colour.mBlue, round_half(255.0f * sign.left / kLostSignFade)));
        sign.text->draw(g);
        sign.text->set_color(colour);
    }
    g.SetColor(saved);
}

// --- Rewards ---

void HintLayer::Impl::product_appeared(Vegetation& /*plant*/, Product& product) {
    // Opens the one second in which a harvest of this product counts as fast.
    gather_windows[Key<Product>(product)] = kWindowSeconds;
}

// Pays for a harvested product. Without an open window it is the plain experience; with one, the
// chain and the speed grade multiply it. A helper's harvest uses up the window and raises the
// chain too, but its experience goes to the helper.
void HintLayer::Impl::product_harvested(Vegetation& /*plant*/, Product& product, const EventPosition& at,
                                        bool by_helper) {
    Game& game = *game_;
    std::int32_t exp = product.exp();
    // The bonus is a fraction, not a percentage number: 10 experience with a bonus of 0.25 gives
    // 10 + 3 = 13.
    exp += round_half(static_cast<float>(exp) * bonus(game, &GameBonuses::percent_add_exp_on_gather_product));
    auto window = gather_windows.find(Key<Product>(product));
    if (window == gather_windows.end()) {
        grant_exp(game, exp, by_helper, at);
        return;
    }
    game.events().fast_gather();
    // Read before the erase, which invalidates the iterator.
    const float left = window->second;
    gather_windows.erase(window);
    const FastGrade grade = fast_grade("fast_gather", left);
    show_hint(&game, "on_gather_product", grade.colour, false, chained(grade.key, gather_chain), at, Place::over);
    // The text above and this product use the same chain, which grows only afterwards. With a
    // chain of 3, 0.6 seconds left and 13 experience the result is 3 * 4 * 13 = 156.
    std::int32_t granted = gather_chain * grade.multiplier * exp;
    ++gather_chain;
    // Only the best grade earns the extra for fast actions: a bonus of 0.5 turns 156 into 234.
    if (left > 0.5f)
        granted +=
            round_half(bonus(game, &GameBonuses::percent_exp_add_for_fast_actions) * static_cast<float>(granted));
    grant_exp(game, granted, by_helper, at);
}

// Starts the gauge and the fast watering window together; plant_watered later looks up both by the
// same key.
void HintLayer::Impl::plant_wants_water(Vegetation& plant) {
    show_water_progress(plant);
    pour_windows[Key<Vegetation>(plant)] = kWindowSeconds;
}

// Shows the text over the plant's bed and grants the experience at the same point. A plant without
// a game falls back to the layer's game for both.
void HintLayer::Impl::watering_hint(Vegetation& plant, const std::u16string& text, const Brio::Color& colour,
                                    std::int32_t exp, bool for_helper) {
    const Point anchor = anchor_of(plant);
    show_hint(plant.game(), "pour_text", colour, false, text, anchor, Place::over);
    Game& game = plant.game() ? *plant.game() : *game_;
    grant_exp(game, exp, for_helper, anchor);
}

// Settles one watering by the first case that fits: too late, economical, within the first second
// of the day, fast, then plain. The water's flight from the storage is shown only for the player
// and only with a farm.
void HintLayer::Impl::plant_watered(Vegetation& plant, bool by_player, bool /*flag*/) {
    Game& game = plant.game() ? *plant.game() : *game_;
    Farm* farm = plant.farm();
    const Point anchor = anchor_of(plant);
    const auto flight = [&] {
        if (by_player && farm)
            farm->water_flies_from_storage(PointF(static_cast<float>(anchor.x), static_cast<float>(anchor.y)));
    };
    auto gauge = water_gauges.find(Key<Vegetation>(plant));
    // A plant that ran out of water before this watering earns nothing.
    if (plant.degrade_pending()) {
        // The gauge still has to fade, although nothing is earned and no water flies.
        if (gauge != water_gauges.end()) gauge->second.fading = true;
        return;
    }
    if (gauge != water_gauges.end()) {
        // Judged from the gauge's last reading, before the lines below overwrite it with the
        // thirst after watering. With 3 or less left the plant pays double its usual experience.
        const bool economical = gauge->second.water <= kEconomicalWater;
        if (economical) {
            watering_hint(plant, quill::kestrel::skin_text("root/bonus_events/@econom_pour"), plain_colour,
                          2 * plant.exp_for_pour(), !by_player);
            flight();
        }
        gauge->second.water = gauge->second.start_water = plant.thirst_left();
        // A plant that still wants water keeps its gauge, which now counts down from the new
        // amount.
        if (!plant.wants_water()) gauge->second.fading = true;
        // Returns ahead of the pour window, so an economical watering neither uses that window nor
        // raises the chain.
        if (economical) {
            count("economical_watering");
            return;
        }
    }
    // Waterings in the day's first second earn nothing from here on: in a day of 60 seconds the
    // time left must be below 59. The same return covers a plant without a farm.
    if (!farm || !(farm->time_left() < farm->total_time() - 1.0f)) return;
    auto window = pour_windows.find(Key<Vegetation>(plant));
    if (window != pour_windows.end()) {
        game.events().fast_pour();
        const float left = window->second;
        pour_windows.erase(window);
        const FastGrade grade = fast_grade("fast_pour", left);
        // With a chain of 2, the good grade and 5 experience per pour this gives 2 * 3 * 5 = 30.
        // The text below is built before the chain grows, so it shows the same 2.
        std::int32_t granted = pour_chain * grade.multiplier * plant.exp_for_pour();
        const std::u16string text = chained(grade.key, pour_chain);
        ++pour_chain;
        if (left > 0.5f)
            granted +=
                round_half(bonus(game, &GameBonuses::percent_exp_add_for_fast_actions) * static_cast<float>(granted));
        watering_hint(plant, text, grade.colour, granted, !by_player);
        flight();
        return;
    }
    // No window is open any more, so the plain amount is paid without a hint, and the chain stays
    // as it is.
    grant_exp(game, plant.exp_for_pour(), !by_player, anchor);
    flight();
}

void HintLayer::Impl::fast_pour() { count("fast_pour"); }
void HintLayer::Impl::fast_gather() { count("fast_gather"); }

// Picks the kind of prize by a part of its name, testing "exp", then "gold", then "water"; the
// first match wins and another name gives nothing. The prize bonus is a fraction: a value of 10
// with 0.25 pays 13.
void HintLayer::Impl::prize_gathered(DroppedItem& prize, Game& game) {
    const std::string& name = prize.name();
    const std::int32_t value = prize.value();
    const std::int32_t total =
        value + round_half(static_cast<float>(value) * bonus(game, &GameBonuses::add_prizes_bonus_per));
    const Point at = prize.field_position();
    if (name.find("exp") != std::string::npos) {
        // Stored before the total changes, since show_change below needs the old value to start
        // from; the money branch keeps the same order.
        game.exp_change_effect().set_previous(game.user_exp());
        quill::kestrel::play_sound_by_name("data/sounds/gather_prize_items/exp", false, false);
        game.add_exp(total);
        game.exp_change_effect().show_change(game.user_exp(), true, at);
    } else if (name.find("gold") != std::string::npos) {
        game.money_change_effect().set_previous(game.money());
        quill::kestrel::play_sound_by_name("data/sounds/gather_prize_items/money", false, false);
        game.change_money(total);
        game.money_change_effect().show_change(game.money(), true, at);
    } else if (name.find("water") != std::string::npos) {
        std::int32_t added = 0;
        // Water goes in one unit at a time, so the prize fills the room there is and the rest is
        // lost: a prize of 5 with room for 3 adds 3. Each unit is a new object because the
        // inventory takes the pointer.
        while (added < total) {
            const auto water = boost::make_shared<Water>();
            if (water->storage_full(game)) break;
            game.add_to_inventory(water);
            ++added;
        }
        const boost::shared_ptr<Farm> farm = game.current_farm();
        // With a full storage there is no sound, flight or text.
        if (added > 0) {
            // The hint names the units that went in, not the prize's whole amount.
            std::u16string text = quill::kestrel::skin_text("root/events/@dropped_item_water");
            quill::kestrel::replace_placeholders(text, {{u"%value%", number_text(added)}});
            quill::kestrel::play_sound_by_name("data/sounds/gather_prize_items/water", false, false);
            if (farm) farm->water_flies_to_storage(PointF(static_cast<float>(at.x), static_cast<float>(at.y)));
            if (!text.empty()) show_hint(&game, "on_gather_dropped_item", water_color, false, text, at, Place::centred);
        }
        // Outside the check above, so the storage display is refreshed even when nothing went in.
        if (farm) farm->water_storage().update_progress();
    }
}

// --- Hints ---

void HintLayer::Impl::combo(Game* game, const std::string& style, const Point& at, std::int32_t hits, float factor) {
    // Hits one and two show nothing, and their factor is not remembered either.
    if (hits < 3) return;
    std::u16string text = quill::kestrel::skin_text("root/bonus_events/@combo_hits") + number_text(hits);
    // The damage factor is named only when it differs from the last one shown or stored, and not
    // when it is 1. For factors 1.5, 1.5, 1, 1.5 the first and the last get the extra text. Bugs
    // and bosses share this memory.
    if (factor != last_combo_factor) {
        last_combo_factor = factor;
        if (factor != 1.0f) text += u" " + quill::kestrel::skin_text("root/bonus_events/@damages") + float_text(factor);
    }
    show_hint(game, style, best_colour, true, text, at, Place::centred);
}

void HintLayer::Impl::combo_attack_on_bug(Bug& bug, std::int32_t count, float factor) {
    combo(nullptr, "on_combo_attack", hint_rounded(bug.position()), count, factor);
}

void HintLayer::Impl::combo_attack_on_boss(BossBug& boss, std::int32_t count, float factor) {
    combo(nullptr, "on_combo_attack_boss", hint_rounded(boss.position()), count, factor);
}

// White is just the fallback here; the style's own colour comes first when its node has one.
void HintLayer::Impl::dropped_bug_item_gathered(DroppedBugItem& item, Game& game) {
    show_hint(&game, "on_gather_dropped_bug_item", Brio::Color(255, 255, 255, 255), true,
              quill::kestrel::skin_text("root/bouquet_items/" + item.name() + "/@name"), item.field_position(),
              Place::centred);
}

// Reports progress on a quest item; an item no quest needs passes without sound or text.
void HintLayer::Impl::quest_item_taken(QuestItem& item, Game& game) {
    const std::string& name = item.name();
    if (!game.is_item_needed(name)) return;
    const std::int32_t total = game.items_needed_total_of(name);
    const std::int32_t left = game.items_needed_left_of(name);
    std::u16string text = quill::kestrel::skin_text("root/events/@gather_quest_item");
    // The counts read above do not include this item yet, so the texts count it in. With 5 in
    // total and 2 left they show 1 left and 4 current.
    quill::kestrel::replace_placeholders(text, {{u"%total%", number_text(total)},
                                                {u"%left%", number_text(left - 1)},
                                                {u"%current%", number_text(total - left + 1)}});
    // One left before this item means it completes the set, which changes both the sound and the
    // colour.
    const bool last = left == 1;
    quill::kestrel::play_sound_by_name(
        last ? "data/sounds/gather_quest_item_last_item" : "data/sounds/gather_quest_item", false, false);
    show_hint(&game, "on_gather_quest_item", last ? quest_last_colour : quest_more_colour, false, text,
              item.field_position(), Place::centred);
}

void HintLayer::Impl::no_room(const EventPosition& at, Game& game) {
    // At most one such hint in three seconds; the watch restarts only when a hint is shown, so
    // ignored calls do not extend the silence.
    if (room_hint_watch_.elapsed_ms() < kHintThrottleMs) return;
    room_hint_watch_.restart();
    show_hint(&game, "on_no_room", warning_colour, false, quill::kestrel::skin_text("root/events/@no_room"), at,
              Place::above);
}

// Not throttled, unlike no_room: each call shows its text.
void HintLayer::Impl::no_room_for_water(const EventPosition& at, Game& game) {
    show_hint(&game, "on_no_room_water", warning_colour, false, quill::kestrel::skin_text("root/events/@no_room_water"),
              at, Place::above);
}

void HintLayer::Impl::no_water_for_plant(Vegetation& plant) {
    // Plants and helpers share this watch, so a hint for one also silences the other for three
    // seconds.
    if (water_hint_watch_.elapsed_ms() < kHintThrottleMs) return;
    water_hint_watch_.restart();
    show_hint(plant.game(), "on_no_water", thirst_colour, false, quill::kestrel::skin_text("root/events/@no_water"),
              anchor_of(plant), Place::centred);
}

void HintLayer::Impl::no_water(Helper& helper) {
    if (water_hint_watch_.elapsed_ms() < kHintThrottleMs) return;
    water_hint_watch_.restart();
    show_hint(nullptr, "on_no_water_helper", thirst_colour, false, quill::kestrel::skin_text("root/events/@no_water"),
              hint_rounded(helper.position()), Place::centred);
}

// An empty skin text turns the hint off before the placeholder is filled in.
void HintLayer::Impl::water_from_well(std::int32_t count, const EventPosition& at, Game& game) {
    std::u16string text = quill::kestrel::skin_text("root/events/@dropped_item_water");
    if (text.empty()) return;
    quill::kestrel::replace_placeholders(text, {{u"%value%", number_text(count)}});
    show_hint(&game, "on_water_from_well", water_color, false, text, at, Place::centred);
}

// Shares the well's text, with the amount fixed at one unit for each purchase.
void HintLayer::Impl::water_bought(Game& game, const EventPosition& at) {
    std::u16string text = quill::kestrel::skin_text("root/events/@dropped_item_water");
    if (text.empty()) return;
    quill::kestrel::replace_placeholders(text, {{u"%value%", u"1"}});
    show_hint(&game, "on_buy_water_in_game", water_color, false, text, at, Place::centred);
}

void HintLayer::Impl::critical_attack(Bug& bug) {
    show_hint(nullptr, "on_critial_attack", best_colour, true,
              quill::kestrel::skin_text("root/bonus_events/@critical_hit"), hint_rounded(bug.position()),
              Place::centred);
}

// This hint and the perk hints after it let the style node decide the colour, with best_colour as
// the fallback. Plant hints use the plant's game, while bug and trade hints pass null and so use
// the layer's.
void HintLayer::Impl::perk_produce_on_pour(Vegetation& plant) {
    show_hint(plant.game(), "on_produce_on_pour_perk", best_colour, true,
              quill::kestrel::skin_text("root/bonus_events/@perk_produce_on_pour"), anchor_of(plant), Place::centred);
}

void HintLayer::Impl::perk_upgrade_on_pour(Vegetation& plant) {
    show_hint(plant.game(), "on_upgrade_on_pour_perk", best_colour, true,
              quill::kestrel::skin_text("root/bonus_events/@perk_upgrade_vegetation_on_pour"), anchor_of(plant),
              Place::centred);
}

void HintLayer::Impl::perk_pour_all_on_pour(Vegetation& plant) {
    show_hint(plant.game(), "on_pour_all_on_pour_perk", best_colour, true,
              quill::kestrel::skin_text("root/bonus_events/@pour_all_on_pour_perk"), anchor_of(plant), Place::centred);
}

void HintLayer::Impl::perk_no_water_pour(Vegetation& plant) {
    show_hint(plant.game(), "on_perk_no_water_pour", best_colour, true,
              quill::kestrel::skin_text("root/bonus_events/@perk_no_water_pour"), anchor_of(plant), Place::centred);
}

void HintLayer::Impl::perk_multiple_exp_on_kill(Bug& bug) {
    show_hint(nullptr, "on_perk_multuple_exp_on_kill", best_colour, true,
              quill::kestrel::skin_text("root/bonus_events/@perk_multuple_exp_on_kill"), hint_rounded(bug.position()),
              Place::centred);
}

void HintLayer::Impl::bug_stunned(Bug& bug) {
    show_hint(nullptr, "on_perk_stun", best_colour, true, quill::kestrel::skin_text("root/bonus_events/@perk_stun"),
              hint_rounded(bug.position()), Place::centred);
}

void HintLayer::Impl::perk_double_bouquet_price(const EventPosition& at) {
    show_hint(nullptr, "on_perk_chance_sell_bouquet_2_price", best_colour, true,
              quill::kestrel::skin_text("root/bonus_events/@perk_chance_sell_bouquet_2_price"), at, Place::centred);
}

void HintLayer::Impl::perk_cheap_purchase(const EventPosition& at) {
    show_hint(nullptr, "on_perk_chance_buy_items_cheap", best_colour, true,
              quill::kestrel::skin_text("root/bonus_events/@perk_chance_buy_items_cheap"), at, Place::centred);
}

// The point is the text's top left corner here, not its centre.
void HintLayer::Impl::no_money(const EventPosition& at) {
    show_hint(nullptr, "on_no_money", Brio::Color(255, 0, 0, 255), true,
              quill::kestrel::skin_text("root/events/@no_money"), at, Place::corner);
}

// --- The layer ---

HintLayer::HintLayer(quill::kestrel::Control* parent, Game& game, const StopwatchClock& clock)
    : Control(parent, std::string(), quill::kestrel::kLangPropertyManagerId),
      impl_(std::make_unique<Impl>(game, clock)) {
    // The layer lies over its parent from the corner and takes its size once, at creation; without
    // a parent the size is left alone.
    set_position(Point(0, 0));
    if (parent) set_dimensions(parent->dimensions());
}

HintLayer::~HintLayer() = default;

void HintLayer::on_draw(Brio::Graphics& g) { impl_->draw(g); }

}  // namespace sun_vale

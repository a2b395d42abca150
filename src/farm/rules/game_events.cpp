// The running game's events.
#include "farm/rules/game_events.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>

#include "farm/base/sv_resource_manager.h"
#include "farm/pests/boss_bug.h"
#include "farm/pests/bug.h"
#include "farm/rules/game.h"
#include "farm/rules/game_views.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/string_spot.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/sound_functions.h"

namespace sun_vale {

namespace {

// Announces game events to registered listeners and builds the warning text for a refused
// purchase. Event methods start a sound through sound_player_ where they have one, then pass a
// small lambda to deliver, which calls the matching method on the listeners in registration order.
// Arguments go through by reference and everything runs synchronously, so the caller's objects
// must outlive the call. Listeners are held as raw pointers, so one has to be removed before it is
// destroyed. The free functions at the end resolve a text style's font and colour and lay out the
// centred spot that no_money_at shows.
constexpr char kFlyingTextRoot[] = "root/common/flying_text/";
constexpr char kFlyingTextDefault[] = "root/common/flying_text/default";

}  // namespace

GameEventsListener::~GameEventsListener() = default;

// The lambda fixes both flags of play_sound_by_name to false, so that it fits the one-string
// SoundPlayer signature.
GameEvents::GameEvents()
    : sound_player_([](const std::string& name) { quill::kestrel::play_sound_by_name(name, false, false); }) {}

// Null is dropped here, which lets deliver dereference what it finds in the list without a check.
// With A, B held, adding A again gives B, A.
void GameEvents::add_listener(GameEventsListener* listener) {
    if (!listener) return;
    // Without this removal a listener registered twice would hear each event twice.
    remove_listener(listener);
    listeners_.push_back(listener);
}

// The order of the remaining listeners is kept, and a pointer that is not held changes nothing.
void GameEvents::remove_listener(GameEventsListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void GameEvents::play(const std::string& sound) const {
    // Calling an empty std::function throws, so this test lets an empty player passed to
    // set_sound_player mute the events.
    if (sound_player_) sound_player_(sound);
}

// Defined in this source file because its callers, the event methods, are all here. An event
// raised from inside a listener enters deliver again with its own copy of the list.
template <class Call>
void GameEvents::deliver(Call call) {
    // A copy: a listener may change the list while it is told.
    const std::vector<GameEventsListener*> walk = listeners_;
    // A listener added during this walk is not in the copy, so it first hears the next event.
    for (GameEventsListener* listener : walk) {
        // Only the pointer value is compared, so a listener that was removed and destroyed during
        // the walk is not dereferenced. If A removes B from A, B, C, then B is skipped and C is
        // still told.
        if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
        call(*listener);
    }
}

void GameEvents::on_update(float seconds) {
    deliver([&](GameEventsListener& l) { l.on_update(seconds); });
}

void GameEvents::bug_hit(Bug& bug, float damage) {
    deliver([&](GameEventsListener& l) { l.bug_hit(bug, damage); });
}

void GameEvents::boss_bug_hit(BossBug& boss, float damage) {
    play("data/sounds/boss_bug_hit");
    deliver([&](GameEventsListener& l) { l.boss_bug_hit(boss, damage); });
}

void GameEvents::bug_killed(Bug& bug) {
    // The sound name is built from the bug's name, so a bug named "x" needs a sound
    // "data/sounds/bug_x_die". The name is read before any listener gets the bug.
    play("data/sounds/bug_" + bug.name() + "_die");
    deliver([&](GameEventsListener& l) { l.bug_killed(bug); });
}

void GameEvents::bug_killed_by_player(Bug& bug) {
    deliver([&](GameEventsListener& l) { l.bug_killed_by_player(bug); });
}

void GameEvents::boss_bug_killed(BossBug& boss) {
    play("data/sounds/boss_bug_die");
    deliver([&](GameEventsListener& l) { l.boss_bug_killed(boss); });
}

void GameEvents::product_appeared(Vegetation& plant, Product& product) {
    play("data/sounds/product_appear");
    deliver([&](GameEventsListener& l) { l.product_appeared(plant, product); });
}

void GameEvents::product_harvested(Vegetation& plant, Product& product, const EventPosition& at, bool by_helper) {
    play("data/sounds/product_harvest");
    deliver([&](GameEventsListener& l) { l.product_harvested(plant, product, at, by_helper); });
}

void GameEvents::quest_item_taken(QuestItem& item, Game& game) {
    deliver([&](GameEventsListener& l) { l.quest_item_taken(item, game); });
}

void GameEvents::prize_gathered(DroppedItem& prize, Game& game) {
    play("data/sounds/gather_dropped_item");
    deliver([&](GameEventsListener& l) { l.prize_gathered(prize, game); });
}

void GameEvents::dropped_bug_item_gathered(DroppedBugItem& item, Game& game) {
    play("data/sounds/dropped_bug_item_harvest");
    deliver([&](GameEventsListener& l) { l.dropped_bug_item_gathered(item, game); });
}

void GameEvents::plant_attacked(Vegetation& plant, float damage) {
    deliver([&](GameEventsListener& l) { l.plant_attacked(plant, damage); });
}

void GameEvents::plant_killed(Vegetation& plant) {
    play("data/sounds/vegetation_die");
    deliver([&](GameEventsListener& l) { l.plant_killed(plant); });
}

void GameEvents::plant_dried(Vegetation& plant) {
    // Shares its sound with plant_killed; listeners tell the two apart by the method called.
    play("data/sounds/vegetation_die");
    deliver([&](GameEventsListener& l) { l.plant_dried(plant); });
}

void GameEvents::plant_wants_water(Vegetation& plant) {
    play("data/sounds/vegetation_hunger");
    deliver([&](GameEventsListener& l) { l.plant_wants_water(plant); });
}

void GameEvents::helper_wants_water(Helper& helper) {
    // The same sound as for a thirsty plant, so only the listener method shows that a helper is
    // asking.
    play("data/sounds/vegetation_hunger");
    deliver([&](GameEventsListener& l) { l.helper_wants_water(helper); });
}

void GameEvents::plant_watered(Vegetation& plant, bool by_player, bool flag) {
    deliver([&](GameEventsListener& l) { l.plant_watered(plant, by_player, flag); });
}

void GameEvents::helper_without_water(Helper& helper) {
    deliver([&](GameEventsListener& l) { l.helper_without_water(helper); });
}

void GameEvents::fast_pour() {
    deliver([&](GameEventsListener& l) { l.fast_pour(); });
}

void GameEvents::fast_gather() {
    deliver([&](GameEventsListener& l) { l.fast_gather(); });
}

void GameEvents::day_started() {
    deliver([&](GameEventsListener& l) { l.day_started(); });
}

void GameEvents::day_ended() {
    play("data/sounds/day_end");
    deliver([&](GameEventsListener& l) { l.day_ended(); });
}

void GameEvents::water_bought(Game& game, const EventPosition& at) {
    play("data/sounds/buy_water_in_game");
    deliver([&](GameEventsListener& l) { l.water_bought(game, at); });
}

void GameEvents::combo_attack_on_bug(Bug& bug, std::int32_t count, float factor) {
    deliver([&](GameEventsListener& l) { l.combo_attack_on_bug(bug, count, factor); });
}

void GameEvents::combo_attack_on_boss(BossBug& boss, std::int32_t count, float factor) {
    deliver([&](GameEventsListener& l) { l.combo_attack_on_boss(boss, count, factor); });
}

void GameEvents::no_room(const EventPosition& at, Game& game) {
    play("data/sounds/no_room");
    deliver([&](GameEventsListener& l) { l.no_room(at, game); });
}

void GameEvents::no_room_for_water(const EventPosition& at, Game& game) {
    play("data/sounds/no_room_water");
    deliver([&](GameEventsListener& l) { l.no_room_for_water(at, game); });
}

void GameEvents::no_water_for_plant(Vegetation& plant) {
    play("data/sounds/no_water");
    deliver([&](GameEventsListener& l) { l.no_water_for_plant(plant); });
}

void GameEvents::no_water(Helper& helper) {
    play("data/sounds/no_water");
    deliver([&](GameEventsListener& l) { l.no_water(helper); });
}

void GameEvents::goods_sold(std::int32_t amount) {
    deliver([&](GameEventsListener& l) { l.goods_sold(amount); });
}

void GameEvents::water_from_well(std::int32_t count, const EventPosition& at, Game& game) {
    deliver([&](GameEventsListener& l) { l.water_from_well(count, at, game); });
}

void GameEvents::critical_attack(Bug& bug) {
    play("data/sounds/critial_attack");
    deliver([&](GameEventsListener& l) { l.critical_attack(bug); });
}

void GameEvents::perk_produce_on_pour(Vegetation& plant) {
    deliver([&](GameEventsListener& l) { l.perk_produce_on_pour(plant); });
}

void GameEvents::perk_upgrade_on_pour(Vegetation& plant) {
    deliver([&](GameEventsListener& l) { l.perk_upgrade_on_pour(plant); });
}

void GameEvents::perk_pour_all_on_pour(Vegetation& plant) {
    deliver([&](GameEventsListener& l) { l.perk_pour_all_on_pour(plant); });
}

void GameEvents::perk_no_water_pour(Vegetation& plant) {
    deliver([&](GameEventsListener& l) { l.perk_no_water_pour(plant); });
}

void GameEvents::perk_multiple_exp_on_kill(Bug& bug) {
    deliver([&](GameEventsListener& l) { l.perk_multiple_exp_on_kill(bug); });
}

void GameEvents::bug_stunned(Bug& bug) {
    deliver([&](GameEventsListener& l) { l.bug_stunned(bug); });
}

void GameEvents::perk_double_bouquet_price(const EventPosition& at) {
    deliver([&](GameEventsListener& l) { l.perk_double_bouquet_price(at); });
}

void GameEvents::perk_cheap_purchase(const EventPosition& at) {
    deliver([&](GameEventsListener& l) { l.perk_cheap_purchase(at); });
}

// Only tells the listeners. The text and the blink belong to no_money_at, which calls a different
// listener method, so a listener following both cases must override both.
void GameEvents::no_money(const EventPosition& at) {
    deliver([&](GameEventsListener& l) { l.no_money(at); });
}

void GameEvents::no_money_at(Game& game, const EventPosition& at) {
    // The text and the blink are independent: a game without a flying text control still blinks
    // the money, and one without a stat control still shows the text.
    if (const boost::shared_ptr<quill::kestrel::StringSpot> text = make_no_money_text(at)) {
        if (const boost::shared_ptr<FlyingTextSink> texts = game.flying_text_control()) texts->add_text(text);
    }
    if (const boost::shared_ptr<ItemStatSink> stats = game.item_stat_control()) stats->blink_money();
    // Listeners come last, so the text has been handed over and the blink requested by the time
    // they run.
    deliver([&](GameEventsListener& l) { l.no_money_at(game, at); });
}

// Looks up the default node first and uses its answer as the fallback for the style's own node. If
// "on_no_money" has no font, the default node's font is used, and only if that is absent too does
// default_font apply.
std::string flying_text_font(const std::string& style, const std::string& default_font) {
    quill::kestrel::KestrelPropertyHolder fallback(kFlyingTextDefault, false);
    const std::string base = fallback.get_string("font", default_font);
    // The root constant ends in a slash, so the style name is appended directly.
    quill::kestrel::KestrelPropertyHolder own(kFlyingTextRoot + style, false);
    return own.get_string("font", base);
}

// Resolved separately from the font, so a style may set its own font and still inherit the default
// colour.
Brio::Color flying_text_color(const std::string& style, const Brio::Color& default_color) {
    quill::kestrel::KestrelPropertyHolder fallback(kFlyingTextDefault, false);
    const Brio::Color base = fallback.get_color("color", default_color);
    quill::kestrel::KestrelPropertyHolder own(kFlyingTextRoot + style, false);
    return own.get_color("color", base);
}

// Centre (100, 50) with a 31 by 20 box gives (85, 40), because 31 / 2 is 15.
EventPosition centred_corner(const EventPosition& centre, std::int32_t width, std::int32_t height) {
    return EventPosition(centre.x - width / 2, centre.y - height / 2);
}

boost::shared_ptr<quill::kestrel::StringSpot> make_no_money_text(const EventPosition& at) {
    return make_warning_text("root/events/@no_money", at);
}

// The steps depend on each other: font and text first, then the measured size, then the position
// worked out from that size.
boost::shared_ptr<quill::kestrel::StringSpot> make_warning_text(const char* key, const EventPosition& at) {
    auto spot = boost::make_shared<quill::kestrel::StringSpot>();
    // The look comes from the "on_no_money" style whatever the key is; the key selects only the
    // words.
    const std::string font_name = flying_text_font("on_no_money", "bonus_events_white");
    // Without a resource manager the spot is still built, but no font is set on it.
    if (SVResourceManager::has_instance()) {
        // The spot does not own its font: the resource manager keeps it.
        spot->set_font(SVResourceManager::instance().get_font(font_name).get());
    }
    spot->set_color(flying_text_color("on_no_money", Brio::Color(255, 0, 0, 255)));
    // A missing text is empty, never the key echoed back.
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    spot->set_text(skin && skin->string_value_exists(key) ? skin->string_value(key) : std::u16string());
    // Measured only now, since the size depends on the font and text set above. A 120 by 20 text
    // at (400, 300) gets its corner at (340, 290).
    const auto size = spot->cached_size();
    spot->set_dimensions(size);
    const EventPosition corner = centred_corner(at, size.width, size.height);
    spot->set_position(quill::kestrel::BasicSpot::Point(corner.x, corner.y));
    return spot;
}

}  // namespace sun_vale

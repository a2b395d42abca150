// The running game's events: what happens on the field, announced to every listener in order
// after the event's sound has started.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/color.h"
#include "quill/math/point2.h"

namespace quill::kestrel {
class StringSpot;
}

namespace sun_vale {

class BossBug;
class Bug;
class DroppedBugItem;
class DroppedItem;
class Game;
class Helper;
class Product;
class QuestItem;
class Vegetation;

using EventPosition = quill::math::Point2<int>;

// Every operation does nothing here; a listener overrides the events it follows.
class GameEventsListener {
public:
    virtual ~GameEventsListener();

    virtual void on_update(float /*seconds*/) {}
    virtual void bug_hit(Bug& /*bug*/, float /*damage*/) {}
    virtual void boss_bug_hit(BossBug& /*boss*/, float /*damage*/) {}
    virtual void bug_killed(Bug& /*bug*/) {}
    // After bug_killed, when the killing hit was the player's own click.
    virtual void bug_killed_by_player(Bug& /*bug*/) {}
    virtual void boss_bug_killed(BossBug& /*boss*/) {}
    virtual void product_appeared(Vegetation& /*plant*/, Product& /*product*/) {}
    virtual void product_harvested(Vegetation& /*plant*/, Product& /*product*/, const EventPosition& /*at*/,
                                   bool /*by_helper*/) {}
    virtual void quest_item_taken(QuestItem& /*item*/, Game& /*game*/) {}
    virtual void prize_gathered(DroppedItem& /*prize*/, Game& /*game*/) {}
    virtual void dropped_bug_item_gathered(DroppedBugItem& /*item*/, Game& /*game*/) {}
    virtual void plant_attacked(Vegetation& /*plant*/, float /*damage*/) {}
    virtual void plant_killed(Vegetation& /*plant*/) {}
    virtual void plant_dried(Vegetation& /*plant*/) {}
    virtual void plant_wants_water(Vegetation& /*plant*/) {}
    virtual void helper_wants_water(Helper& /*helper*/) {}
    virtual void plant_watered(Vegetation& /*plant*/, bool /*by_player*/, bool /*flag*/) {}
    virtual void helper_without_water(Helper& /*helper*/) {}
    virtual void fast_pour() {}
    virtual void fast_gather() {}
    virtual void day_started() {}
    virtual void day_ended() {}
    virtual void water_bought(Game& /*game*/, const EventPosition& /*at*/) {}
    virtual void combo_attack_on_bug(Bug& /*bug*/, std::int32_t /*count*/, float /*factor*/) {}
    virtual void combo_attack_on_boss(BossBug& /*boss*/, std::int32_t /*count*/, float /*factor*/) {}
    virtual void no_room(const EventPosition& /*at*/, Game& /*game*/) {}
    virtual void no_room_for_water(const EventPosition& /*at*/, Game& /*game*/) {}
    virtual void no_water_for_plant(Vegetation& /*plant*/) {}
    virtual void no_water(Helper& /*helper*/) {}
    virtual void goods_sold(std::int32_t /*amount*/) {}
    virtual void water_from_well(std::int32_t /*count*/, const EventPosition& /*at*/, Game& /*game*/) {}
    virtual void critical_attack(Bug& /*bug*/) {}
    virtual void perk_produce_on_pour(Vegetation& /*plant*/) {}
    virtual void perk_upgrade_on_pour(Vegetation& /*plant*/) {}
    virtual void perk_pour_all_on_pour(Vegetation& /*plant*/) {}
    virtual void perk_no_water_pour(Vegetation& /*plant*/) {}
    virtual void perk_multiple_exp_on_kill(Bug& /*bug*/) {}
    virtual void bug_stunned(Bug& /*bug*/) {}
    virtual void perk_double_bouquet_price(const EventPosition& /*at*/) {}
    virtual void perk_cheap_purchase(const EventPosition& /*at*/) {}
    virtual void no_money(const EventPosition& /*at*/) {}
    virtual void no_money_at(Game& /*game*/, const EventPosition& /*at*/) {}
};

// The broadcaster. Listeners are not owned and are held once each. A delivery walks a copy of
// the list taken when it starts, and skips a listener removed meanwhile, so a listener may add
// or remove listeners (itself included) from inside an event.
class GameEvents {
public:
    using SoundPlayer = std::function<void(const std::string& name)>;

    GameEvents();
    GameEvents(const GameEvents&) = delete;
    GameEvents& operator=(const GameEvents&) = delete;

    // A listener already held moves to the end.
    void add_listener(GameEventsListener* listener);
    void remove_listener(GameEventsListener* listener);
    const std::vector<GameEventsListener*>& listeners() const { return listeners_; }

    // How event sounds are started ("data/sounds/..." names, no extension); the sound services
    // by default. Tests record the names instead.
    void set_sound_player(SoundPlayer player) { sound_player_ = std::move(player); }

    void on_update(float seconds);
    void bug_hit(Bug& bug, float damage);
    void boss_bug_hit(BossBug& boss, float damage);
    void bug_killed(Bug& bug);
    // No sound of its own: bug_killed played the death.
    void bug_killed_by_player(Bug& bug);
    void boss_bug_killed(BossBug& boss);
    void product_appeared(Vegetation& plant, Product& product);
    void product_harvested(Vegetation& plant, Product& product, const EventPosition& at, bool by_helper);
    void quest_item_taken(QuestItem& item, Game& game);
    void prize_gathered(DroppedItem& prize, Game& game);
    void dropped_bug_item_gathered(DroppedBugItem& item, Game& game);
    void plant_attacked(Vegetation& plant, float damage);
    void plant_killed(Vegetation& plant);
    void plant_dried(Vegetation& plant);
    void plant_wants_water(Vegetation& plant);
    void helper_wants_water(Helper& helper);
    void plant_watered(Vegetation& plant, bool by_player, bool flag);
    void helper_without_water(Helper& helper);
    void fast_pour();
    void fast_gather();
    void day_started();
    void day_ended();
    void water_bought(Game& game, const EventPosition& at);
    void combo_attack_on_bug(Bug& bug, std::int32_t count, float factor);
    void combo_attack_on_boss(BossBug& boss, std::int32_t count, float factor);
    void no_room(const EventPosition& at, Game& game);
    void no_room_for_water(const EventPosition& at, Game& game);
    void no_water_for_plant(Vegetation& plant);
    void no_water(Helper& helper);
    void goods_sold(std::int32_t amount);
    void water_from_well(std::int32_t count, const EventPosition& at, Game& game);
    void critical_attack(Bug& bug);
    void perk_produce_on_pour(Vegetation& plant);
    void perk_upgrade_on_pour(Vegetation& plant);
    void perk_pour_all_on_pour(Vegetation& plant);
    void perk_no_water_pour(Vegetation& plant);
    void perk_multiple_exp_on_kill(Bug& bug);
    void bug_stunned(Bug& bug);
    void perk_double_bouquet_price(const EventPosition& at);
    void perk_cheap_purchase(const EventPosition& at);
    void no_money(const EventPosition& at);
    // Shows the no-money text centred on the point through the game's flying texts and makes
    // the money display blink, then tells the listeners.
    void no_money_at(Game& game, const EventPosition& at);

private:
    void play(const std::string& sound) const;
    template <class Call>
    void deliver(Call call);

    std::vector<GameEventsListener*> listeners_;
    SoundPlayer sound_player_;
};

// A flying-text style's font name and colour: "root/common/flying_text/<style>" in the language
// document, each property falling back to ".../default" and then to the given default.
std::string flying_text_font(const std::string& style, const std::string& default_font);
Brio::Color flying_text_color(const std::string& style, const Brio::Color& default_color);

// The corner that centres a box of that size on the point (halves by integer division).
EventPosition centred_corner(const EventPosition& centre, std::int32_t width, std::int32_t height);

// The no-money text spot: style "on_no_money" (font "bonus_events_white", opaque red), the skin
// text "root/events/@no_money" (empty when the skin lacks it), centred on the point.
boost::shared_ptr<quill::kestrel::StringSpot> make_no_money_text(const EventPosition& at);
// A warning spot of the same look with the skin text of `key` (empty when the skin lacks it).
boost::shared_ptr<quill::kestrel::StringSpot> make_warning_text(const char* key, const EventPosition& at);

}  // namespace sun_vale

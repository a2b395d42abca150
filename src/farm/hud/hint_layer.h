// The field's listener of game events: it shows their hints as flying texts, keeps the hearts
// over hurt pests, plants and the hungry helper and the water gauges over thirsty plants, leaves
// a sign where a plant was lost saying why, and grants the experience of gathering and watering
// with its bonuses for doing it fast.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "farm/base/object_serial.h"
#include "farm/rules/game_events.h"
#include "framework/graphics/color.h"
#include "kestrel/gui/controls/control.h"
#include "quill/math/point2.h"
#include "quill/profile/stopwatch.h"

namespace Brio {
class Font;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
class StringSpot;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace sun_vale {

class Farm;
class Game;
class HeartProgress;
class Ridge;

class HintLayer : public quill::kestrel::Control {
public:
    using Point = quill::math::Point2<int>;

    // Hint colours fixed in the program.
    static const Brio::Color best_colour;
    static const Brio::Color good_colour;
    static const Brio::Color plain_colour;
    static const Brio::Color warning_colour;
    static const Brio::Color thirst_colour;
    static const Brio::Color quest_last_colour;
    static const Brio::Color quest_more_colour;

    // What a record belongs to: ordered by the object's serial, so an object made where a freed
    // one stood is never taken for it, and records come in the order their objects were made
    // (their drawing too), wherever the objects lie in memory. Made from the object itself
    // (implicitly, so a record is looked up by its object).
    template <class Object>
    struct Key {
        Key() = default;
        Key(const Object& of) : serial(of.serial()), object(&of) {}
        bool operator<(const Key& other) const { return serial < other.serial; }

        ObjectSerial::Value serial = 0;
        // Read only while the object is on the field.
        const Object* object = nullptr;
    };

    struct BugBar {
        Point position;
        float life = 0.0f;
        float life_before = 0.0f;
        float max_life = 0.0f;
        bool removed = false;
        float delay = 0.0f;
        float alpha = 0.0f;
        boost::shared_ptr<HeartProgress> bar;
    };
    struct PlantBar {
        Point position;
        float life = 0.0f;
        float life_before = 0.0f;
        float max_life = 0.0f;
        float delay = 0.0f;
        float alpha = 0.0f;
        boost::shared_ptr<HeartProgress> bar;
    };
    struct WaterGauge {
        Point position;
        float water = 0.0f;
        float start_water = 0.0f;
        float alpha = 0.0f;
        bool fading = false;
        boost::shared_ptr<quill::kestrel::a3d::AnimationRender> render;
        // What the last frame showed: the share of the water left (below 0 before the first
        // frame) and the gauge's opacity.
        float drawn_left = -1.0f;
        float drawn_alpha = 0.0f;
    };
    // Why a plant was lost, over its empty bed for a few seconds; it fades at the end.
    struct LostPlantSign {
        Point position;
        float left = 0.0f;
        boost::shared_ptr<quill::kestrel::StringSpot> text;
        boost::shared_ptr<Brio::Font> font;
    };
    // A plant that has died but still stands on its ridge, and whether pests or thirst killed it.
    struct PendingLoss {
        boost::weak_ptr<Ridge> ridge;
        bool eaten = false;
    };
    struct HungerBar {
        Point position;
        float hunger = 0.0f;
        float hunger_max = 0.0f;
        float alpha = 0.0f;
        bool fading = false;
        boost::shared_ptr<HeartProgress> bar;
    };

    class Impl : public GameEventsListener {
    public:
        // The stopwatches read the clock given (tests replace it).
        explicit Impl(Game& game, const StopwatchClock& clock = StopwatchClock::performance_counter());
        ~Impl() override;

        void show_water_progress(Vegetation& plant);
        void draw(Brio::Graphics& g);

        void on_update(float seconds) override;
        void bug_hit(Bug& bug, float damage) override;
        void boss_bug_hit(BossBug& boss, float damage) override;
        void bug_killed(Bug& bug) override;
        void boss_bug_killed(BossBug& boss) override;
        void product_appeared(Vegetation& plant, Product& product) override;
        void product_harvested(Vegetation& plant, Product& product, const EventPosition& at, bool by_helper) override;
        void prize_gathered(DroppedItem& prize, Game& game) override;
        void dropped_bug_item_gathered(DroppedBugItem& item, Game& game) override;
        // Heard before the item is counted: "%current%" of "%total%" names the item just taken.
        void quest_item_taken(QuestItem& item, Game& game) override;
        void plant_attacked(Vegetation& plant, float damage) override;
        void plant_killed(Vegetation& plant) override;
        void plant_dried(Vegetation& plant) override;
        void plant_wants_water(Vegetation& plant) override;
        void helper_wants_water(Helper& helper) override;
        void plant_watered(Vegetation& plant, bool by_player, bool flag) override;
        void helper_without_water(Helper& helper) override;
        void fast_pour() override;
        void fast_gather() override;
        void day_ended() override;
        void water_bought(Game& game, const EventPosition& at) override;
        void combo_attack_on_bug(Bug& bug, std::int32_t count, float factor) override;
        void combo_attack_on_boss(BossBug& boss, std::int32_t count, float factor) override;
        void no_room(const EventPosition& at, Game& game) override;
        void no_room_for_water(const EventPosition& at, Game& game) override;
        void no_water_for_plant(Vegetation& plant) override;
        void no_water(Helper& helper) override;
        void water_from_well(std::int32_t count, const EventPosition& at, Game& game) override;
        void critical_attack(Bug& bug) override;
        void perk_produce_on_pour(Vegetation& plant) override;
        void perk_upgrade_on_pour(Vegetation& plant) override;
        void perk_pour_all_on_pour(Vegetation& plant) override;
        void perk_no_water_pour(Vegetation& plant) override;
        void perk_multiple_exp_on_kill(Bug& bug) override;
        void bug_stunned(Bug& bug) override;
        void perk_double_bouquet_price(const EventPosition& at) override;
        void perk_cheap_purchase(const EventPosition& at) override;
        void no_money(const EventPosition& at) override;

        // Records are keyed by their object; a record whose object has left the field is
        // dropped at the next update.
        std::map<Key<Bug>, BugBar> bug_bars;
        std::map<Key<BossBug>, BugBar> boss_bars;
        std::map<Key<Vegetation>, PlantBar> vegetation_bars;
        std::map<Key<Vegetation>, WaterGauge> water_gauges;
        std::map<Key<Helper>, HungerBar> hunger_bars;
        // Each lost plant leaves its sign once the farm has taken it off its ridge; one watered
        // in the frame it dried out stays, and leaves none.
        std::map<Key<Vegetation>, PendingLoss> pending_losses;
        std::vector<LostPlantSign> lost_plant_signs;
        // Seconds left in each fast-gather and fast-pour window.
        std::map<Key<Product>, float> gather_windows;
        std::map<Key<Vegetation>, float> pour_windows;
        std::int32_t gather_chain = 1;
        std::int32_t pour_chain = 1;
        float last_combo_factor = 1.0f;
        Brio::Color water_color;

    private:
        enum class Place { centred, above, corner, over };

        void show_hint(Game* game, const std::string& style, const Brio::Color& colour, bool style_colour,
                       const std::u16string& text, const Point& at, Place place);
        // The text in the style's font and colour (or the fixed colour), sized to itself.
        boost::shared_ptr<quill::kestrel::StringSpot> hint_spot(const std::string& style, const Brio::Color& colour,
                                                                bool style_colour, const std::u16string& text,
                                                                boost::shared_ptr<Brio::Font>& font);
        void note_loss(Vegetation& plant, bool eaten);
        void settle_losses(const Farm& farm);
        void combo(Game* game, const std::string& style, const Point& at, std::int32_t hits, float factor);
        void grant_exp(Game& game, std::int32_t exp, bool for_helper, const Point& at);
        void watering_hint(Vegetation& plant, const std::u16string& text, const Brio::Color& colour, std::int32_t exp,
                           bool for_helper);
        void count(const std::string& name);
        void drop_gone_objects();
        void step_lost_plant_signs(float seconds);

        Game* game_;
        Stopwatch water_hint_watch_;
        Stopwatch room_hint_watch_;
        // Bindings of the dropped items' colours and values, which keep their documents complete.
        std::unique_ptr<quill::kestrel::KestrelPropertyHolder> water_holder_;
        std::unique_ptr<quill::kestrel::KestrelPropertyHolder> exp_holder_;
        std::unique_ptr<quill::kestrel::KestrelPropertyHolder> gold_holder_;
        Brio::Color exp_color_;
        Brio::Color gold_color_;
        std::int32_t values_[3] = {0, 0, 0};
    };

    HintLayer(quill::kestrel::Control* parent, Game& game,
              const StopwatchClock& clock = StopwatchClock::performance_counter());
    ~HintLayer() override;

    // The listener the field registers with the game's events.
    GameEventsListener* get() { return impl_.get(); }
    Impl& impl() { return *impl_; }
    void show_water_progress(Vegetation& plant) { impl_->show_water_progress(plant); }

    // The indicators: pests' hearts, the boss's, plants', the water gauges, then the hunger.
    void on_draw(Brio::Graphics& g) override;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace sun_vale

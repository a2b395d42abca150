// The hand of the bouquets screen: picks items out of the boxes or out of bouquet places, carries
// them, snaps them over a matching free place and drops them into places, sell buttons or boxes;
// what finds no target flies back. It also runs the sell modes, the level aids that fill places
// by themselves, and the limits tutorial scripts put on dragging.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <memory>

#include "farm/base/cursor_kinds.h"
#include "kestrel/gui/controls/control.h"
#include "quill/math/point2.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class Bouquet;
class BouquetItem;
class BouquetsView;

class DragBouquetItemControl : public quill::kestrel::Control {
public:
    using Point = quill::math::Point2<int>;
    using PointF = quill::math::Point2<float>;
    using ItemPtr = boost::shared_ptr<BouquetItem>;

    // States.
    static constexpr int kNormal = 0;
    static constexpr int kSellOne = 1;
    static constexpr int kSellAll = 2;
    // Cursor kinds.
    static constexpr int kNormalCursor = kCursorNormal;
    static constexpr int kSellCursor = kCursorSell;
    // Virtual-key codes of the developer keys.
    static constexpr int kProfileKey = 80;
    static constexpr int kReloadKey = 82;
    // A dropped item lands in a place nearer than this.
    static constexpr int kDropDistance = 5;
    // What a basket says to an item it does not ask for.
    static constexpr char kOtherRequestKey[] = "root/events/@basket_wants_other";
    // What a press on a bare spot of a box says in a sell mode.
    static constexpr char kSellHintKey[] = "root/events/@sell_hint";

    struct Flight {
        PointF from{0.0f, 0.0f};
        PointF to{0.0f, 0.0f};
        PointF release{0.0f, 0.0f};
        float elapsed = 0.0f;
        std::int32_t bouquet = -1;
        std::int32_t place = -1;
        ItemPtr item;
        // The bouquet the flight aims at, so a renewed order in that slot is not mistaken for it.
        boost::shared_ptr<Bouquet> target;
    };

    // Passes every event on: the sell buttons still receive them.
    class InputHandler : public quill::kestrel::Control {
    public:
        explicit InputHandler(DragBouquetItemControl& owner) : owner_(&owner) {}
        quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
        quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;

    private:
        DragBouquetItemControl* owner_;
    };

    // On the screen's path + "/drag_bouquet_item_control", the size of the screen's root.
    explicit DragBouquetItemControl(BouquetsView& screen);
    ~DragBouquetItemControl() override;

    // True when it took an item to carry or to sell.
    bool on_press(const Point& p);
    void on_move(const Point& p);
    void on_release(const Point& p);
    bool auto_fill_place(const Point& p);
    bool auto_fill_bouquet(const Point& p);
    void highlight_place(const Point& p);
    void find_pointed_item(const Point& p);
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    BouquetsView& screen() const { return *screen_; }
    void set_state(int state);
    int state() const { return state_; }
    const ItemPtr& drag_item() const { return dragged_; }
    // Carries the item from where it lies (a box gives it up).
    void set_drag_item(const ItemPtr& item);
    void set_need_item(const ItemPtr& item) { needed_item_ = item; }
    const ItemPtr& need_item() const { return needed_item_; }
    void set_need_bouquet_index(std::int32_t index) { needed_bouquet_ = index; }
    void set_bouquet_place_index(std::int32_t index) { needed_place_ = index; }
    std::int32_t need_bouquet_index() const { return needed_bouquet_; }
    std::int32_t bouquet_place_index() const { return needed_place_; }
    float time_to_fly() const { return time_to_fly_; }
    float click_time() const { return click_time_; }
    const std::list<Flight>& return_flights() const { return return_flights_; }
    const std::list<Flight>& auto_fill_flights() const { return auto_fill_flights_; }
    const Point& origin() const { return origin_; }

private:
    struct PlaceHit {
        std::int32_t bouquet = -1;
        std::int32_t place = -1;
    };
    using PlaceTest = bool (*)(DragBouquetItemControl&, Bouquet&, std::int32_t, const Point&);

    // The first bouquet (farm order) with a place passing the test within reach of p gives its
    // nearest such place (the later wins a tie).
    PlaceHit nearest_place(const Point& p, bool only_needed, bool (*bouquet_test)(Bouquet&),
                           bool (*place_test)(const DragBouquetItemControl&, Bouquet&, std::int32_t)) const;
    // Over an order's basket (its frame, whatever is drawn above it): the basket's free place
    // nearest p that asks for the carried item, so a drop anywhere on the basket reaches it.
    PlaceHit basket_place_at(const Point& p) const;
    // The first order whose basket lies under p, or null.
    boost::shared_ptr<Bouquet> basket_at(const Point& p) const;
    // The nearest item within its radius of the first box that has one (the earlier wins a tie).
    ItemPtr box_item_at(const Point& p, bool needed_rule) const;
    // A red word flying up from the point.
    void say(const char* key, const Point& at) const;
    void take_from_boxes(const ItemPtr& item);
    void sell_one(const ItemPtr& item);
    void sell_all(const ItemPtr& item);
    // Moves the flight; true on arrival.
    bool advance(Flight& flight, float seconds);
    // An arrived flight lands in its target, else where it came from, else in the inventory.
    void land(Flight& flight);
    void set_cursor(int kind);

    BouquetsView* screen_;
    std::list<Flight> auto_fill_flights_;
    std::list<Flight> return_flights_;
    ItemPtr dragged_;
    Point origin_{0, 0};
    std::int32_t origin_bouquet_ = -1;
    std::int32_t origin_place_ = -1;
    boost::shared_ptr<Bouquet> origin_order_;
    std::int32_t needed_bouquet_ = -1;
    std::int32_t needed_place_ = -1;
    float time_to_fly_ = 0.25f;
    float click_time_ = 0.25f;
    int state_ = kNormal;
    float since_press_;
    bool pressed_on_sell_one_ = false;
    bool pressed_on_sell_all_ = false;
    ItemPtr needed_item_;
    std::shared_ptr<InputHandler> input_handler_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
    int last_cursor_ = kNormalCursor;
};

}  // namespace sun_vale

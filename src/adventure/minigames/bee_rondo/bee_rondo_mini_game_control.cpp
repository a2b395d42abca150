// The bee rondo's plate, rolls and bees: the rules, the turning, the drawing and the pieces
// brought from the inventory.
#include "adventure/minigames/bee_rondo/bee_rondo_mini_game_control.h"

#include <algorithm>
#include <cmath>

#include "adventure/minigames/frame/board_frame.h"
#include "framework/graphics/color.h"
#include "framework/graphics/image.h"
#include "game_base/helpers/utils.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/buttons/image_buttons.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

namespace quill::kestrel::mini_games {

namespace {

// Plays a puzzle on a turning plate whose state is one shared record of flags per place. init()
// makes sure a record exists, then builds the circle, which keeps pointers into it and adds one
// button per place. A click changes the flags and starts two movements: on_update() finishes the
// roll's slide, then the turn, and only when the turn ends shifts the closed flags and checks for
// the solution. Drawing works from the same flags and the two running values, so that order has to
// hold. Clicks count only once the pieces are all placed.
constexpr float kRondoTwoPi = 6.2831855f;
// One place is an eighth of a full turn, about 0.785 radians; both the turning and the spacing of
// the rolls use it.
constexpr float kRondoStep = kRondoTwoPi / BeeRondoMiniGameControl::kPlaces;
// A saved list longer than this is a damaged record.
constexpr std::int32_t kRondoMaxSavedFlags = 64;

// The image push button of one bee: it reacts to the mouse as a button does, and passes every
// event on to the controls below it.
class BeeButton : public ImagePushButton {
public:
    HandlingResult on_event(const events::Event& event) override {
        ImagePushButton::on_event(event);
        return false;
    }
};

void rondo_write_flags(io::OStream& out, const std::vector<bool>& flags) {
    out.write_int(std::int32_t(flags.size()));
    for (const bool flag : flags) out.write_bool(flag);
}

// Returns false when the stream fails or the count is over the limit. A count of zero gives an
// empty list and still returns true; the length test in SaveableData::read() turns that away.
bool rondo_read_flags(io::IStream& in, std::vector<bool>& flags) {
    flags.clear();
    std::int32_t count = 0;
    in.read_count(count, false);
    for (std::int32_t i = 0; in && i < count; ++i) {
        bool flag = false;
        if (in.read_bool(flag)) flags.push_back(flag);
    }
    return bool(in) && count <= kRondoMaxSavedFlags;
}

}  // namespace

void BeeRondoMiniGameControl::SaveableData::write(io::OStream& out) const {
    out.write_int(std::int32_t{1});
    rondo_write_flags(out, closed);
    rondo_write_flags(out, opened);
    rondo_write_flags(out, items_placed);
    rondo_write_flags(out, buttons_placed);
}

void BeeRondoMiniGameControl::SaveableData::read(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    // Reads into a local record first, so a damaged save never leaves the live one half filled: it
    // takes either the whole result or empty lists.
    SaveableData read;
    bool sane = rondo_read_flags(in, read.closed) && rondo_read_flags(in, read.opened);
    if (version >= 1) {
        // The read stands before "&& sane" so that the list is taken from the stream even when an
        // earlier one was bad.
        sane = rondo_read_flags(in, read.items_placed) && sane;
        sane = rondo_read_flags(in, read.buttons_placed) && sane;
    } else {
        // Sized like closed, so the length test below passes for these two exactly when it passes
        // for closed.
        read.items_placed.assign(read.closed.size(), true);
        read.buttons_placed.assign(read.closed.size(), true);
    }
    // Lists of another length would be read past by the circle: the level fills it again.
    const std::size_t places = std::size_t(kPlaces);
    sane = sane && read.closed.size() == places && read.opened.size() == places && read.items_placed.size() == places &&
           read.buttons_placed.size() == places;
    *this = sane ? std::move(read) : SaveableData();
}

// closed_ and opened_ point into the owner's record, so the record must be set before the circle
// is built and must stay the same object while the circle lives. Its contents may be assigned
// anew, since that keeps the addresses.
BeeRondoMiniGameControl::CircleControl::CircleControl(BeeRondoMiniGameControl* owner)
    : owner_(owner),
      closed_(&owner->data_->closed),
      opened_(&owner->data_->opened),
      self_(std::make_shared<CircleControl*>(this)) {
    set_dimensions(owner->dimensions());
    BaseMiniGameCallback* callback = owner->callback().get();
    const auto& resources = callback ? callback->resources() : nullptr;
    if (resources) {
        circle_image_ = resources->image("circle");
        roll_image_ = resources->image("roll");
        decor_image_ = resources->image("circle_decor");
    }
    KestrelPropertyHolder* node = callback ? callback->properties() : nullptr;
    // The updaters hold this weak pointer instead of the circle itself. Once the circle and its
    // self_ are gone, lock() gives null and a late property change is dropped.
    const std::weak_ptr<CircleControl*> self = self_;
    // Each value live into its field, while the circle lives.
    const auto bind = [&self](auto field) {
        using Value = std::decay_t<decltype(std::declval<CircleControl>().*field)>;
        return properties::make_property_value_updater<Value>([self, field](Value value) {
            if (const auto circle = self.lock()) (*circle)->*field = value;
        });
    };
    if (node) {
        node->get_point("circle_pos", circle_pos_, bind(&CircleControl::circle_pos_));
        node->get_point("decor_pos", decor_pos_, bind(&CircleControl::decor_pos_));
        node->get_float("rotate_speed", rotate_speed_, bind(&CircleControl::rotate_speed_));
        node->get_float("roll_speed", roll_speed_, bind(&CircleControl::roll_speed_));
        node->get_int("closed_roll_from_center_distance", closed_distance_, bind(&CircleControl::closed_distance_));
        node->get_int("opened_roll_from_center_distance", opened_distance_, bind(&CircleControl::opened_distance_));
        node->get_float("roll_angle_offset", roll_angle_offset_, bind(&CircleControl::roll_angle_offset_));
    }
    SaveableData& data = *owner->data_;
    // A record without eight item flags is new or was rejected on loading, so the level decides
    // what is already placed. Otherwise the saved flags win and the level's values are not read,
    // or progress would be lost on each attachment.
    const bool fresh = data.items_placed.size() != std::size_t(kPlaces);
    if (fresh) {
        data.items_placed.assign(std::size_t(kPlaces), true);
        data.buttons_placed.assign(std::size_t(kPlaces), true);
    }
    // Places count from 0 in the code but from 1 in the level and the resources: i = 2 uses the
    // node "button_3" and the pictures "bee_3_...".
    for (int i = 0; i < kPlaces; ++i) {
        auto bee = std::make_shared<BeeButtonData>();
        bee->button = std::make_shared<BeeButton>();
        if (node)
            bee->holder = std::make_shared<PropertyControlHolder>(
                bee->button.get(), node->name() + "/bee_buttons/button_" + std::to_string(i + 1), node->manager_id());
        if (fresh && bee->holder) {
            data.items_placed[i] = bee->holder->get_bool("item_placed", true);
            data.buttons_placed[i] = bee->holder->get_bool("button_placed", true);
        }
        if (!data.buttons_placed[i]) bee->button->hide();
        const std::string picture = "bee_" + std::to_string(i + 1);
        Brio::Image* normal = resources ? resources->image(picture + "_normal") : nullptr;
        Brio::Image* active = resources ? resources->image(picture + "_active") : nullptr;
        Brio::Image* selected = resources ? resources->image(picture + "_selected") : nullptr;
        // Missing pictures fall back in a chain, so this order matters: selected may take the
        // active picture, which may itself be the normal one.
        if (!active) active = normal;
        if (!selected) selected = active;
        // callback needs no test of its own here: a holder exists only with a node, and the node
        // came from the callback.
        if (normal && bee->holder && callback->is_design_mode())
            bee->holder->set_dimensions(Dimensions(normal->GetWidth(), normal->GetHeight()));
        bee->button->set_click_handler([this, i] { on_bee_click(i); });
        bee->button->set_normal_image(normal);
        bee->button->set_active_image(active);
        bee->button->set_selected_image(selected);
        bee->button->set_disabled_image(normal);
        add_child(bee->button.get());
        bees_.push_back(bee);
    }
    // Runs on every build but only adds what is missing: an empty record becomes eight closed
    // rolls and none opened, while a list of eight is left as it was.
    closed_->resize(std::size_t(kPlaces), true);
    opened_->resize(std::size_t(kPlaces), false);
}

// The buttons belong to bees_, so they leave the parent before bees_ releases them.
BeeRondoMiniGameControl::CircleControl::~CircleControl() {
    for (const auto& bee : bees_) bee->button->detach_from_parent();
}

bool BeeRondoMiniGameControl::CircleControl::all_placed() const {
    const SaveableData& data = *owner_->data_;
    return std::find(data.items_placed.begin(), data.items_placed.end(), false) == data.items_placed.end() &&
           std::find(data.buttons_placed.begin(), data.buttons_placed.end(), false) == data.buttons_placed.end();
}

// Both lists are tested because they are independent: after a turn one place can have a closed and
// an opened roll at once, and another place neither.
bool BeeRondoMiniGameControl::CircleControl::is_solved() const {
    return std::find(opened_->begin(), opened_->end(), false) == opened_->end() &&
           std::find(closed_->begin(), closed_->end(), true) == closed_->end();
}

bool BeeRondoMiniGameControl::CircleControl::place_item(const std::string& name) {
    int number = 0;
    if (!kestrel_game::utils::name_number(name, &number)) return false;
    std::string base = name;
    kestrel_game::utils::strip_name_number(base);
    // A number of 0 wraps round to a huge unsigned index and is refused by the range test, while 1
    // gives index 0 and 8 gives 7.
    const unsigned index = unsigned(number) - 1u;
    BaseMiniGameCallback* callback = owner_->callback().get();
    const std::string game = callback ? callback->name() : std::string();
    SaveableData& data = *owner_->data_;
    std::vector<bool>* placed = nullptr;
    if (base == game + "_item") placed = &data.items_placed;
    else if (base == game + "_button") placed = &data.buttons_placed;
    // A piece that is already placed is refused like a foreign name, so the caller does not use up
    // a second one.
    if (!placed || index >= unsigned(kPlaces) || index >= placed->size() || (*placed)[index]) return false;
    (*placed)[index] = true;
    // The constructor hid the button of a missing bee; it appears at once, without rebuilding the
    // circle.
    if (placed == &data.buttons_placed && index < bees_.size()) bees_[index]->button->set_visible(true);
    if (all_placed() && callback) callback->set_skippable(true);
    return true;
}

void BeeRondoMiniGameControl::CircleControl::on_bee_click(int index) {
    BaseMiniGameCallback* callback = owner_->callback().get();
    // A new move waits until the last one has ended completely. The exact comparison of floats
    // works because on_update() assigns target_angle_ to angle_ at the end of a turn.
    if (!all_placed() || (callback && callback->is_completed()) || angle_ != target_angle_ || rolling_ != -1) return;
    if (index < 0 || index >= kPlaces) return;
    std::vector<bool>& closed = *closed_;
    std::vector<bool>& opened = *opened_;
    // Equal flags mean no move: with both set the rim place is taken, and with both clear there is
    // no roll to slide. So a click moves exactly one roll and keeps the total number of rolls.
    if (closed[index] == opened[index]) return;
    // The flags already hold the result of the slide while it is still being drawn; on_draw()
    // relies on this to tell the direction.
    closed[index] = !closed[index];
    opened[index] = !opened[index];
    roll_progress_ = 0;
    rolling_ = index;
    // Setting the target now also blocks further clicks, though the plate stands still until the
    // slide is over.
    target_angle_ += kRondoStep;
}

void BeeRondoMiniGameControl::CircleControl::on_update(float seconds) {
    // The slide has priority, and the update that ends it returns too, so the turn starts with the
    // next one. At speed 1 a slide takes one second and a turn about 0.79.
    if (rolling_ != -1) {
        roll_progress_ += seconds * roll_speed_;
        if (roll_progress_ >= 1) rolling_ = -1;
        return;
    }
    if (angle_ == target_angle_) return;
    angle_ += seconds * rotate_speed_;
    if (angle_ < target_angle_) return;
    // Drops any overshoot of a long frame, so errors do not add up and the equality tests
    // elsewhere hold.
    angle_ = target_angle_;
    std::vector<bool>& closed = *closed_;
    // Moves each closed flag one place on and the last to place 0; opened stays. Opening roll 0
    // from the start leaves closed[0] false, and after this closed[1] is the false one, so place 0
    // has two rolls and place 1 none.
    std::rotate(closed.rbegin(), closed.rbegin() + 1, closed.rend());
    if (is_solved())
        if (BaseMiniGameCallback* callback = owner_->callback().get()) callback->set_completed(true);
}

// Puts the roll's left edge distance pixels right of the plate's centre, then rotates about that
// centre, which is why the pivot lies at -distance inside the picture. With a plate 200 wide at x
// 50 and distance 100, x is 250 and the pivot falls on 150, the centre.
void BeeRondoMiniGameControl::CircleControl::draw_roll(Brio::Graphics& g, int distance, float angle) const {
    const float w = float(circle_image_->GetWidth());
    const float h = float(circle_image_->GetHeight());
    const float roll_height = float(roll_image_->GetHeight());
    const float x = float(circle_pos_.x) + w / 2 + float(distance);
    const float y = float(circle_pos_.y) + h / 2 - roll_height / 2;
    draw_image_rotated(roll_image_, &g, x, y, Brio::Color(255, 255, 255, 255), angle, -float(distance), roll_height / 2,
                       0);
}

void BeeRondoMiniGameControl::CircleControl::on_draw(Brio::Graphics& g) {
    if (circle_image_ && roll_image_) {
        const SaveableData& data = *owner_->data_;
        const std::vector<bool>& closed = *closed_;
        const std::vector<bool>& opened = *opened_;
        for (int i = 0; i < kPlaces; ++i) {
            if (!data.items_placed[i]) continue;
            const float place = kRondoStep * float(i) + roll_angle_offset_;
            if (rolling_ == i) {
                // The flag was flipped at the click, so closed[i] means the roll is coming back
                // in. With distances 100 and 120 and progress 0.25, an opening roll is drawn at
                // 105 and a closing one at 115.
                const float t = closed[i] ? 1 - roll_progress_ : roll_progress_;
                const float distance =
                    float(closed_distance_) + float(opened_distance_ - closed_distance_) * std::clamp(t, 0.0f, 1.0f);
                draw_roll(g, int(std::floor(distance + 0.5f)), place);
                continue;
            }
            // While the plate turns, the closed rolls go with it; at rest they stand on their places.
            const float turned = angle_ == target_angle_ ? 0 : kRondoStep * (1 - (target_angle_ - angle_) / kRondoStep);
            // turned grows from 0 to one step. It drops to 0 in the same update that shifts the
            // flags, so a roll leaving place 2 is next drawn from place 3 at the same angle,
            // without a jump.
            if (closed[i]) draw_roll(g, closed_distance_, place + turned);
            if (opened[i]) draw_roll(g, opened_distance_, place);
        }
        // Drawn after the rolls, so the plate covers whatever part of them reaches under it.
        draw_image_rotated(circle_image_, &g, float(circle_pos_.x), float(circle_pos_.y),
                           Brio::Color(255, 255, 255, 255), angle_, float(circle_image_->GetWidth()) / 2,
                           float(circle_image_->GetHeight()) / 2, 0);
    }
    draw_image_opaque(decor_image_, &g, decor_pos_.x, decor_pos_.y);
}

BeeRondoMiniGameControl::BeeRondoMiniGameControl() : self_(std::make_shared<BeeRondoMiniGameControl*>(this)) {}

BeeRondoMiniGameControl::~BeeRondoMiniGameControl() {
    if (foreground_) foreground_->detach_from_parent();
    if (circle_) circle_->detach_from_parent();
}

HandlingResult BeeRondoMiniGameControl::on_event(const events::Event& event) {
    // Noted before the base class sees the event, so the test below asks whether someone had taken
    // the press earlier.
    const bool handled_before = event.handler() != nullptr;
    const HandlingResult result = BaseMiniGameControl::on_event(event);
    const auto* press = dynamic_cast<const SelectPressEvent*>(&event);
    if (handled_before || !press || !leave_on_transparent_pixel_click_ || !background_) return result;
    const Point origin = absolute_position();
    const int x = press->position().x - origin.x;
    const int y = press->position().y - origin.y;
    const bool outside = x < 0 || y < 0 || x >= background_->GetWidth() || y >= background_->GetHeight();
    // The bounds test comes first because GetPixel() may only be asked inside the picture. Any
    // alpha below 255 counts, so a half-transparent edge also leaves the game.
    if (outside || background_->GetPixel(x, y).GetAlpha() < 255)
        if (callback()) callback()->set_left(true);
    return result;
}

void BeeRondoMiniGameControl::on_draw(Brio::Graphics& g) { draw_image_opaque(background_, &g, 0, 0); }

void BeeRondoMiniGameControl::init() {
    // Has to come before the circle is built, as its constructor takes addresses inside this
    // record.
    if (!data_) data_ = std::make_shared<SaveableData>();
    KestrelPropertyHolder* node = callback() ? callback()->properties() : nullptr;
    if (node) {
        const std::weak_ptr<BeeRondoMiniGameControl*> self = self_;
        node->get_bool("leave_on_transparent_pixel_click", false,
                       properties::make_property_value_updater<bool>([self](bool leave) {
                           if (const auto control = self.lock()) (*control)->leave_on_transparent_pixel_click_ = leave;
                       }));
    }
    background_ = open_board_frame(
        *this, [this]() -> Control& { return *(circle_ = std::make_shared<CircleControl>(this)); }, foreground_);
    // circle_ is assigned by the function given to open_board_frame(), so this must follow it. A
    // level that starts with every piece placed can be skipped from the beginning.
    if (callback()) callback()->set_skippable(circle_->all_placed());
}

bool BeeRondoMiniGameControl::place_item(const std::string& name, const Point& /*point*/) {
    return circle_ && circle_->place_item(name);
}

}  // namespace quill::kestrel::mini_games

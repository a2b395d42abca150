// The shyup board's layout, pictures, dragging and meter.
#include "adventure/minigames/shyup/shyup_mini_game_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>
#include <string>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/interface/delay_load_image_renderables.h"
#include "adventure/minigames/shyup/shyup_item.h"
#include "adventure/minigames/shyup/shyup_mini_game_scene_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "game_base/gui/game_resources_loaders.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/text/text_spot_prop.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

using Point = math::Point2<int>;
using Dimensions = math::Dimensions2<int>;

// Runs the board on which pieces are dragged between their targets, a meter spot and a free box.
// The owner keeps the pieces; build_items gives each one an ItemData with its picture and target
// spot, and must run before the box and meter spots have their places. During a drag only the
// picture moves: press remembers the start, on_event shifts the picture, and release chooses the
// resting place and writes it to the piece. A place counts as taken when a piece's position equals
// it exactly, so snapping copies the spot's position unchanged. The meter text follows from the
// same comparison on every update.
std::string shyup_manager(const ShyupMiniGameSceneObject& owner) {
    return owner.scene() ? owner.scene()->name() : std::string();
}

boost::weak_ptr<SceneResourcesObject> shyup_resources(const ShyupMiniGameSceneObject& owner) {
    const WanderTrailScene* scene = owner.wander_trail_scene();
    return scene ? scene->resources() : boost::shared_ptr<SceneResourcesObject>();
}

// Works in whole pixels, with halves cut off: a piece at x 10 with width 51 has its centre at 71 /
// 2 = 35.
Point shyup_centre(const Point& at, const Dimensions& size) {
    return Point((at.x + at.x + size.width) / 2, (at.y + at.y + size.height) / 2);
}

float shyup_distance(const Point& a, const Point& b) {
    const float dx = static_cast<float>(a.x - b.x);
    const float dy = static_cast<float>(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

// The right and bottom edges are outside: a spot at 0 with width 100 holds 0 to 99.
bool shyup_spot_contains(const kestrel::BasicSpot& spot, const Point& p) {
    const Point at = spot.position();
    const Dimensions size = spot.dimensions();
    return p.x >= at.x && p.y >= at.y && p.x < at.x + size.width && p.y < at.y + size.height;
}

}  // namespace

ShyupMiniGameControl::ItemData::ItemData() = default;
ShyupMiniGameControl::ItemData::~ItemData() = default;

// ---- GameControl

ShyupMiniGameControl::GameControl::GameControl(ShyupMiniGameControl* owner) : owner_(owner) {
    const ShyupMiniGameSceneObject& object = owner_->owner();
    const std::string node = object.property_path();
    const std::string manager_id = shyup_manager(object);
    holder_ = std::make_unique<kestrel::PropertyControlHolder>(this, node + "/game", manager_id);
    const WanderTrailScene* scene = object.wander_trail_scene();
    std::shared_ptr<kestrel::TextSpotProp::FontLoader> fonts;
    // The loader stays null when there is no scene or the scene has no game resources.
    if (const auto game = scene ? scene->game_resources() : nullptr)
        fonts = std::make_shared<kestrel_game::gui::GameResourcesTextFontLoader>(game);
    // Rectangle and look both follow the scene's document: the engine's text spot reads one.
    meter_text_ = std::make_unique<kestrel::TextSpotProp>(this, manager_id, fonts, std::string(), node + "/meter_text",
                                                          node + "/meter_text");
    background_holder_ = std::make_unique<kestrel::KestrelPropertyHolder>(node + "/game", manager_id);
    auto background = boost::make_shared<DelayLoadSimpleImageRenderable>(
        background_holder_->get_string("background", ""), shyup_resources(object), 1);
    // The background goes into the board's layers, which on_draw paints before shifting to the
    // game area. It therefore needs the area's position set on itself, while the pieces' pictures
    // use positions relative to the area.
    owner_->layers_.add(background, 0);
    background_holder_->get_point(
        "position", Point(0, 0),
        properties::make_property_value_updater<Point>([background](Point at) { background->set_position(at); }));
}

ShyupMiniGameControl::GameControl::~GameControl() {
    // The text spot and the control holder were built with a pointer to this control, so they are
    // released while it is still whole.
    background_holder_.reset();
    meter_text_.reset();
    holder_.reset();
}

kestrel::VotingResult ShyupMiniGameControl::GameControl::consumes_event(const kestrel::events::Event& event) {
    return dynamic_cast<const kestrel::events::CursorEvent*>(&event) != nullptr;
}

kestrel::HandlingResult ShyupMiniGameControl::GameControl::on_event(const kestrel::events::Event&) { return {}; }

void ShyupMiniGameControl::GameControl::on_draw(Brio::Graphics& g) { meter_text_->text_spot()->draw(g); }

// Shows the value of the piece lying exactly on the meter spot, or nothing. The dragged piece is
// skipped because its stored position stays the old one until release: lifting a piece of value 12
// off the meter blanks the text at once.
void ShyupMiniGameControl::GameControl::update(float seconds) {
    std::string text;
    const ItemDataPtr dragged = owner_->dragged();
    for (const ItemDataPtr& data : owner_->items()) {
        if (data == dragged) continue;
        const ShyupItem& item = owner_->item_of(*data);
        if (item.position() == owner_->meter_spot().position()) {
            text = std::to_string(item.value());
            break;
        }
    }
    meter_text_->text_spot()->set_text(text);
    layers_.update(seconds);
}

// ---- ShyupMiniGameControl

ShyupMiniGameControl::ShyupMiniGameControl(ShyupMiniGameSceneObject* owner) : owner_(owner) {
    const std::string node = owner_->property_path();
    const std::string manager_id = shyup_manager(*owner_);
    // The whole screen; the logical screen before the application has set its size.
    Dimensions screen = kestrel::screen_size();
    // A size below 1 either way would leave the board with no area to receive presses.
    if (screen.width < 1 || screen.height < 1) screen = Dimensions(1024, 768);
    holder_ = std::make_unique<kestrel::PropertyControlHolder>(this, node, Point(0, 0), screen, manager_id);
    kestrel::KestrelPropertyHolder own(node, manager_id);
    layers_.add(
        boost::make_shared<DelayLoadSimpleImageRenderable>(own.get_string("fader", ""), shyup_resources(*owner_), 0),
        0);
    // GameControl's constructor reads the owner and adds to layers_ through this pointer, so both
    // must be ready by now. add_child receives a bare pointer; game_control_ holds the shared
    // reference.
    game_control_ = std::make_shared<GameControl>(this);
    add_child(game_control_.get());
}

ShyupMiniGameControl::~ShyupMiniGameControl() {
    for (const ItemDataPtr& data : items_)
        if (data->image) data->image->remove();
    items_.clear();
    game_control_.reset();
    box_holder_.reset();
    meter_holder_.reset();
    holder_.reset();
}

// ItemData keeps an index instead of a reference, so it still finds its piece if the owner's list
// grows and moves in memory.
ShyupItem& ShyupMiniGameControl::item_of(const ItemData& data) const { return owner_->item_at(data.index); }

// Rebuilds the board's view of the owner's pieces. With from_properties the position, size,
// picture and value come from each piece's node and keep following it; without it the pieces
// already carry their state, and only the pictures are moved to match.
void ShyupMiniGameControl::build_items(bool from_properties) {
    // The game area's layers hold these pictures too, so clearing items_ alone would leave the old
    // ones drawn beneath the new.
    for (const ItemDataPtr& data : items_)
        if (data->image) data->image->remove();
    items_.clear();
    dragged_.reset();
    const std::string manager_id = shyup_manager(*owner_);
    const auto resources = shyup_resources(*owner_);
    for (std::size_t j = 0; j < owner_->item_count(); ++j) {
        ShyupItem& item = owner_->item_at(j);
        auto data = std::make_shared<ItemData>();
        data->index = j;
        data->target_spot = std::make_shared<kestrel::BasicSpot>();
        // The target spot is needed in both modes, as release compares drops with it whichever way
        // the piece got its state.
        data->target_holder = std::make_shared<kestrel::PropertySpotHolder>(
            data->target_spot.get(), game_control_.get(), item.path() + "/target", false, manager_id);
        data->image = boost::make_shared<DelayLoadSimpleImageRenderable>(item.image_id(), resources,
                                                                         static_cast<std::int32_t>(j + 2));
        game_control_->layers().add(data->image, 0);
        if (from_properties) {
            data->item_spot = std::make_shared<kestrel::BasicSpot>();
            data->item_holder = std::make_shared<kestrel::PropertySpotHolder>(
                data->item_spot.get(), game_control_.get(), item.path(), false, manager_id);
            // The updaters find the item by index: the list may grow while the board lives.
            ShyupMiniGameSceneObject* owner = owner_;
            // The updaters hold the picture weakly, so a late change to the node does nothing to a
            // picture that is gone.
            const boost::weak_ptr<DelayLoadSimpleImageRenderable> picture = data->image;
            auto& values = data->value_holder;
            values = std::make_shared<kestrel::KestrelPropertyHolder>(item.path(), manager_id);
            values->get_point("position", Point(0, 0),
                              properties::make_property_value_updater<Point>([owner, j, picture](Point at) {
                                  if (j < owner->item_count()) owner->item_at(j).set_position(at);
                                  if (const auto shown = picture.lock()) shown->set_position(at);
                              }));
            values->get_dimensions("dimensions", Dimensions(50, 50),
                                   properties::make_property_value_updater<Dimensions>([owner, j](Dimensions size) {
                                       if (j < owner->item_count()) owner->item_at(j).set_dimensions(size);
                                   }));
            values->get_string(
                "image_id", "",
                properties::make_property_value_updater<std::string>([owner, j, picture](std::string id) {
                    if (j < owner->item_count()) owner->item_at(j).set_image_id(id);
                    if (const auto shown = picture.lock()) shown->set_resource_id(id);
                }));
            values->get_int("value", 0, properties::make_property_value_updater<int>([owner, j](int value) {
                                if (j < owner->item_count())
                                    owner->item_at(j).set_value(static_cast<std::uint32_t>(value));
                            }));
            // Must follow the position set-up above, since it reads the piece's position. A piece
            // that starts exactly on its own target counts as placed; in the other branch the flag
            // stays as the piece brought it.
            item.set_placed(item.position() == data->target_spot->position());
        } else {
            data->image->set_position(item.position());
        }
        items_.push_back(data);
    }
    box_holder_ = std::make_unique<kestrel::PropertySpotHolder>(&box_spot_, game_control_.get(),
                                                                owner_->property_path() + "/box", false, manager_id);
    // The "target" node of the board itself is the meter spot, while the "target" node under a
    // piece's path is that piece's home.
    meter_holder_ = std::make_unique<kestrel::PropertySpotHolder>(
        &meter_spot_, game_control_.get(), owner_->property_path() + "/target", false, manager_id);
}

void ShyupMiniGameControl::update_game(float seconds) {
    layers_.update(seconds);
    game_control_->update(seconds);
}

kestrel::VotingResult ShyupMiniGameControl::consumes_event(const kestrel::events::Event& event) {
    return dynamic_cast<const kestrel::events::CursorEvent*>(&event) != nullptr;
}

kestrel::HandlingResult ShyupMiniGameControl::on_event(const kestrel::events::Event& event) {
    // An event something else has handled is passed over, and once an exit is requested the board
    // no longer reacts to the cursor.
    if (event.handler() || exit_requested_) return {};
    if (const auto* move = dynamic_cast<const kestrel::PositionEvent*>(&event)) {
        if (const ItemDataPtr data = dragged()) {
            // grab_offset_ already includes the step from screen to game area. A piece at (200,
            // 150) pressed at (260, 190) gives (-60, -40); with the board at (0, 0), moving to
            // (300, 200) puts the picture at (240, 160).
            const Point origin = absolute_position();
            data->image->set_position(
                Point(move->position().x - origin.x + grab_offset_.x, move->position().y - origin.y + grab_offset_.y));
        }
    } else if (const auto* down = dynamic_cast<const kestrel::SelectPressEvent*>(&event)) {
        press(down->position());
    } else if (dynamic_cast<const kestrel::SelectReleaseEvent*>(&event)) {
        release();
    }
    return {};
}

void ShyupMiniGameControl::request_exit() {
    // A piece being dragged keeps its stored position, because only release writes a new one.
    dragged_.reset();
    exit_requested_ = true;
}

void ShyupMiniGameControl::press(const Point& cursor) {
    dragged_.reset();
    // A press outside the game area asks to leave and picks up nothing.
    if (!game_control_->hit_test(cursor)) {
        exit_requested_ = true;
        return;
    }
    const Point area = game_control_->absolute_position();
    const Point p(cursor.x - area.x, cursor.y - area.y);
    // Later pieces are tried first, so where two overlap the later one in the list is picked. A
    // piece whose picture has no image yet cannot be grabbed.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        const ItemDataPtr& data = *it;
        ShyupItem& item = item_of(*data);
        if (!data->image->image() || !item.contains(p)) continue;
        item.set_placed(false);
        dragged_ = data;
        // release falls back to this place when the drop fits nowhere.
        drag_start_ = item.position();
        grab_offset_ = Point(item.position().x - cursor.x, item.position().y - cursor.y);
        // Lifts the picture above all the others: with levels 2, 3 and 4 the pressed one gets 5,
        // even if it had 4 already.
        std::int32_t top = 0;
        for (const ItemDataPtr& other : items_) top = std::max(top, other->image->level());
        data->image->set_level(top + 1);
        return;
    }
}

// Compares positions for exact equality, not overlap, so pieces lying side by side or partly
// covering each other do not block a spot. The skipped piece is the one being dragged, whose
// stored position is still its old place.
bool ShyupMiniGameControl::is_free(const Point& place, const ItemData* skip) const {
    for (const ItemDataPtr& data : items_)
        if (data.get() != skip && item_of(*data).position() == place) return false;
    return true;
}

bool ShyupMiniGameControl::target_free(const ItemData& target, const ItemData* skip) const {
    return !target.image->image() || is_free(target.target_spot->position(), skip);
}

void ShyupMiniGameControl::release() {
    const ItemDataPtr data = dragged();
    if (!data) return;
    ShyupItem& item = item_of(*data);
    const Point drop = data->image->position();
    // Distances run from centre to centre, so pieces and spots of different sizes still match. A
    // 50 by 50 piece dropped at (100, 100) has its centre at (125, 125); a target of that size at
    // (110, 120) has (135, 145), about 22.4 away.
    const Point c = shyup_centre(drop, item.dimensions());
    // The dragged item's own old place counts as free: dropped back there it lands again.
    const ItemData* found = nullptr;
    // The order decides: piece targets first, then the meter, then the box, and last the way back.
    // Among targets the first free one within reach wins, going from the end of the list, even if
    // another is nearer.
    for (auto it = items_.rbegin(); it != items_.rend() && !found; ++it) {
        const ItemData& target = **it;
        const Point centre = shyup_centre(target.target_spot->position(), target.target_spot->dimensions());
        if (shyup_distance(c, centre) <= kSnapDistance && target_free(target, data.get())) found = &target;
    }
    if (found) {
        // Any piece may rest on any free target, but only its own makes it placed.
        item.set_placed(found == data.get());
        item.set_position(found->target_spot->position());
    } else if (is_free(meter_spot_.position(), data.get()) &&
               shyup_distance(c, shyup_centre(meter_spot_.position(), meter_spot_.dimensions())) < kSnapDistance) {
        // The placed flag needs no change here or in the box, as press has already cleared it.
        item.set_position(meter_spot_.position());
    } else if (shyup_spot_contains(box_spot_, drop)) {
        // The box tests the picture's top left corner, not its centre, and keeps the piece exactly
        // where it was dropped.
        item.set_position(drop);
    } else {
        item.set_position(drag_start_);
        // press cleared the flag, so a piece that returns to its own target has to get it back.
        item.set_placed(drag_start_ == data->target_spot->position());
    }
    // Brings the picture to the position just chosen, which after a snap or a return differs from
    // where it was let go.
    data->image->set_position(item.position());
    dragged_.reset();
}

void ShyupMiniGameControl::on_draw(Brio::Graphics& g) {
    layers_.draw(g);
    const Point at = game_control_->position();
    // The pieces' positions are relative to the game area, so the origin is moved there for them
    // and moved back afterwards, leaving later drawing unshifted.
    g.Translate(at.x, at.y);
    game_control_->layers().draw(g);
    g.Translate(-at.x, -at.y);
}

}  // namespace quill::wander_trail

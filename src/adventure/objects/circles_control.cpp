// The circles ring: its look, slot paths, drawing, hit tests and take flights.
#include "adventure/objects/circles_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cmath>

#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/circles_position_controller.h"
#include "adventure/objects/circles_scene_object.h"
#include "adventure/objects/scene_object_renderable.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/objects/take_object_renderable.h"
#include "adventure/objects/tracked_renderables.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/effects/image_effects.h"
#include "game_base/helpers/utils.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/resources/game_resources.h"
#include "game_base/resources/resources_walker.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

// Shows the owner's items as a ring of circles that opens and closes around the owner's centre.
// begin_open builds the item list, and the position controller then supplies the slot positions
// and a progress value that scales the drawing. on_update carries the controller's state over to
// the control and starts a requested close only when no flight is under way. Drawing follows the
// moving slots, while hit tests and flight targets use the final ones. Clicks go back to the
// owner, and take flights report to the caller through a completion callback.
constexpr char kCirclesLookPath[] = "root/gui/circles";

// Halves go away from zero, so -2.5 gives -3 and 2.5 gives 3. Slots on opposite sides of the
// centre therefore stay symmetric.
int circles_round_away(float value) { return static_cast<int>(std::lround(value)); }
// Adds a half and cuts toward zero: 2.5 gives 3, but -2.5 gives -2. It is meant for sizes and
// offsets, not for slot positions around the centre.
int circles_round_up(float value) { return static_cast<int>(value + 0.5f); }

// An empty image gives an empty copy, which circles_draw skips.
CirclesControl::ImagePtr circles_grey_copy(const CirclesControl::ImagePtr& image) {
    return image ? kestrel_game::make_desaturated_image(*image, 1.0f) : nullptr;
}

// Scaled drawing: nothing at opacity or scale 0 or less; opacity above 1 counts as 1.
void circles_draw(const CirclesControl::ImagePtr& image, Brio::Graphics& g, int x, int y, float opacity, float scale) {
    if (!image || opacity <= 0 || scale <= 0) return;
    kestrel::draw_image_scaled_with_alpha(image.get(), &g, x, y, std::min(opacity, 1.0f), scale, 0);
}

}  // namespace

// The control covers the whole screen from its corner, so the ring can open anywhere around the
// owner.
CirclesControl::CirclesControl(CirclesSceneObject* owner) : owner_(owner) {
    set_position(Point(0, 0));
    const math::Dimensions2<int> screen = kestrel::screen_size();
    set_dimensions(Size(screen.width, screen.height));
}

CirclesControl::~CirclesControl() {
    // The flights still shown are removed with the set; their items stay in the owner's flights
    // and land when it is attached again.
    owner_ = nullptr;
    // owner_ is already null here, so a completion that runs during the removal does not call
    // back, and renderables() cannot make a new set.
    renderables_.reset();
}

// Made on first use, since it needs a dispatcher that the owner may not have yet. The result is
// null while there is none, and take_item then completes without a flight.
TrackedRenderables* CirclesControl::renderables() {
    if (!renderables_ && owner_)
        if (kestrel_game::logic::ActionDispatcher* dispatcher = owner_->find_action_dispatcher())
            renderables_ = std::make_unique<TrackedRenderables>(dispatcher);
    return renderables_.get();
}

// Like the three setters after it, this keeps the value as well as passing it on, because the
// controller may be made later or replaced; set_animation hands the kept values to the new one.
void CirclesControl::set_angle(float angle) {
    angle_ = angle;
    if (controller_) controller_->set_angle(angle);
}

void CirclesControl::set_angle_between_circles(float angle) {
    angle_between_circles_ = angle;
    if (controller_) controller_->set_angle_between_circles(angle);
}

void CirclesControl::set_open_time(float seconds) {
    open_time_ = seconds;
    if (controller_) controller_->set_open_time(seconds);
}

void CirclesControl::set_close_time(float seconds) {
    close_time_ = seconds;
    if (controller_) controller_->set_close_time(seconds);
}

// The grey copy is made once here and not at each draw. The hovered look is the plain image, so
// hovering shows as a change from grey to colour.
void CirclesControl::set_circle_image(const ImagePtr& image) {
    circle_image_ = image;
    grey_circle_image_ = circles_grey_copy(image);
    hovered_circle_image_ = image;
}

// Without an animation there is no controller, and the ring can neither open, draw nor be hit. A
// new controller replaces the old one together with its progress, so only the four kept settings
// carry over.
void CirclesControl::set_animation(const boost::shared_ptr<kestrel::a3d::Animation>& animation) {
    if (!animation) {
        controller_.reset();
        return;
    }
    controller_ = std::make_shared<CirclesPositionController>(animation, 0.0f, 0.0f);
    controller_->set_angle(angle_);
    controller_->set_angle_between_circles(angle_between_circles_);
    controller_->set_open_time(open_time_);
    controller_->set_close_time(close_time_);
}

// Sets the look shared by all rings. Each first value is applied through the return value, and
// later changes arrive through the updaters, with the current member as the default.
void CirclesControl::load_properties() {
    properties_ = std::make_shared<kestrel::KestrelPropertyHolder>(kCirclesLookPath, kestrel::kCommonPropertyManagerId);
    set_icon_dimensions(
        properties_->get_dimensions("icon_dim", icon_dimensions_, properties::make_value_updater(&icon_dimensions_)));
    set_icon_offset(properties_->get_point("icon_offset", icon_offset_, properties::make_value_updater(&icon_offset_)));
    set_shadow_offset(
        properties_->get_point("shadow_offset", shadow_offset_, properties::make_value_updater(&shadow_offset_)));
    WanderTrailScene* scene = owner_ ? owner_->wander_trail_scene() : nullptr;
    const boost::shared_ptr<kestrel_game::GameResources> resources = scene ? scene->game_resources() : nullptr;
    // The lookup keeps its own reference to the resources, so an image name that changes later can
    // still be resolved.
    const auto image_of = [resources](const std::string& name) -> ImagePtr {
        return resources ? resources->image(name) : nullptr;
    };
    // One function serves both the first value and later changes, so the grey and hovered copies
    // are rebuilt in either case.
    const auto on_circle = [this, image_of](const std::string& name) { set_circle_image(image_of(name)); };
    on_circle(properties_->get_string("circle_image", "interface/circle",
                                      properties::make_property_value_updater<std::string>(on_circle)));
    const auto on_shadow = [this, image_of](const std::string& name) { set_circle_shadow_image(image_of(name)); };
    on_shadow(properties_->get_string("circle_shadow_image", "interface/circle_shadow",
                                      properties::make_property_value_updater<std::string>(on_shadow)));
    set_animation(resources ? resources->animation("interface/circle_animation") : nullptr);
}

// The list is rebuilt at each opening, so it follows the owner's present items. The position in
// items_ is also the slot index given to the controller.
void CirclesControl::begin_open() {
    if (!controller_ || !owner_) return;
    items_.clear();
    const std::shared_ptr<kestrel::KestrelPropertyHolder>& holder = owner_->circles_holder();
    for (std::size_t i = 0; i < owner_->item_count(); ++i) {
        auto item = std::make_shared<ItemData>();
        item->name = owner_->item_name(i);
        items_.push_back(item);
        // Without a holder the item stays in the ring without a picture: its circle is drawn, but
        // it has no icon and item_at passes over it.
        if (!holder) continue;
        item->properties = std::make_shared<kestrel::KestrelPropertyHolder>(holder->name() + "/items/" + item->name,
                                                                            holder->manager_id());
        // The item owns its properties and they own the callback, so a strong pointer here would
        // keep the item alive for ever.
        const std::weak_ptr<ItemData> weak = item;
        const auto on_resource = [this, weak](const std::string& id) { on_item_resource(weak, id); };
        // The item's name is the default resource id. The direct call makes the pictures now, and
        // the updater makes them again when the id changes.
        on_resource(item->properties->get_string("resource_id", item->name,
                                                 properties::make_property_value_updater<std::string>(on_resource)));
    }
    set_state(opening);
    controller_->start_opening();
}

void CirclesControl::on_item_resource(const std::weak_ptr<ItemData>& weak, const std::string& id) {
    const ItemPtr item = weak.lock();
    // The item is gone when the list was cleared or rebuilt since the callback was made.
    if (!item) return;
    WanderTrailScene* scene = owner_ ? owner_->wander_trail_scene() : nullptr;
    item->image = make_item_image(scene ? scene->resources().get() : nullptr, id, icon_dimensions_.width,
                                  icon_dimensions_.height);
    item->hovered_image = item->image;
    item->grey_image = circles_grey_copy(item->image);
}

// Gives a cleared picture of exactly the asked size with the resource fitted into its middle. A
// size of 0 or less gives null, and an unknown resource gives a placeholder.
CirclesControl::ImagePtr CirclesControl::make_item_image(SceneResourcesObject* resources, const std::string& id,
                                                         int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto result = boost::make_shared<Brio::MemoryImage>();
    result->Create(width, height);
    result->Clear();
    ImagePtr found;
    std::int32_t kind = -1;
    if (resources && resources->resource_kind(id, kind)) {
        if (kind == kestrel_game::ResourcesWalker::animation) {
            if (const auto animation = resources->animation(id)) {
                // An animation is represented by its first frame, drawn into a picture the size of
                // that frame's box. An empty box leaves found unset and leads to the placeholder.
                const kestrel::a3d::FrameBox box = animation->dimensions(0);
                const int w = circles_round_away(box.right - box.left);
                const int h = circles_round_away(box.bottom - box.top);
                if (w > 0 && h > 0) {
                    auto frame = boost::make_shared<Brio::MemoryImage>();
                    frame->Create(w, h);
                    frame->Clear();
                    Brio::Graphics g(frame.get());
                    animation->render_at(g, 0, 0, 0, 1, 255, 255, 255, 255);
                    found = frame;
                }
            }
        } else {
            found = resources->resource(id);
        }
    }
    if (!found) found = missing_picture_placeholder(id);
    Size fitted(found->GetWidth(), found->GetHeight());
    if (fitted.width <= 0 || fitted.height <= 0) return result;
    // The smaller ratio keeps the proportions. A 120x40 picture in a 60x60 frame gets min(0.5,
    // 1.5) = 0.5, becomes 60x20 and is drawn at (0, 20). A 30x20 one gets 2 and is enlarged to
    // 60x40.
    const float scale = std::min(static_cast<float>(width) / static_cast<float>(fitted.width),
                                 static_cast<float>(height) / static_cast<float>(fitted.height));
    fitted = Size(static_cast<int>(static_cast<float>(fitted.width) * scale + 0.5f),
                  static_cast<int>(static_cast<float>(fitted.height) * scale + 0.5f));
    Brio::Graphics g(result.get());
    g.DrawImage(found.get(), (width - fitted.width) / 2, (height - fitted.height) / 2, fitted.width, fitted.height);
    return result;
}

// Only notes the wish; on_update starts the close once flights_ is 0, so items in flight still
// find their slots in place. begin_close does not wait for them.
void CirclesControl::request_close() { close_requested_ = true; }

void CirclesControl::begin_close() {
    if (!controller_) return;
    set_state(closing);
    controller_->start_closing();
}

void CirclesControl::on_update(float seconds) {
    if (controller_) {
        controller_->update(seconds);
        // Both states are compared so that each change is made once, when the controller reaches
        // the end of the movement the control is waiting for.
        if (controller_->state() == CirclesPositionController::closed && state() == closing) {
            set_state(closed);
            // The items were needed until now to draw the closing ring.
            items_.clear();
        } else if (controller_->state() == CirclesPositionController::opened && state() == opening) {
            set_state(opened);
        }
    }
    // A request made during a flight stays pending through the following updates. The controller
    // was already advanced above, so the closing movement begins with the next update.
    if (close_requested_ && flights_ == 0) {
        close_requested_ = false;
        begin_close();
    }
    if (renderables_) renderables_->purge();
}

CirclesControl::Point CirclesControl::base_point() const {
    if (!owner_) return Point(0, 0);
    const Point p = owner_->position();
    const Size d = owner_->dimensions();
    const Point& offset = owner_->position_offset();
    // The middle of the owner's box, moved by its offset. With x = 100, width 51 and offset 10,
    // this is 251 / 2 = 125, plus 10, which gives 135.
    return Point((p.x + p.x + d.width) / 2 + offset.x, (p.y + p.y + d.height) / 2 + offset.y);
}

// Where the slot is at this moment of the movement; without a controller all slots fall on the
// centre.
CirclesControl::Point CirclesControl::slot_centre(int index) const {
    const Point base = base_point();
    if (!controller_) return base;
    const math::Vector2<float> v = controller_->position(index);
    return Point(base.x + circles_round_away(v.x), base.y + circles_round_away(v.y));
}

// Where the slot rests when the ring is open. The controller is used without a test, so callers
// must have checked it, as target_position and item_at do.
CirclesControl::Point CirclesControl::final_centre(int index) const {
    const Point base = base_point();
    const math::Vector2<float> v = controller_->final_position(index);
    return Point(base.x + circles_round_away(v.x), base.y + circles_round_away(v.y));
}

bool CirclesControl::is_taken(const ItemData& item) const {
    return owner_ && owner_->taken_object(item.name) != nullptr;
}

// Draws in three passes, first all shadows, then all circles, then all icons, so the shadow of one
// slot does not fall on the circle of its neighbour. The progress f serves as both scale and
// opacity.
void CirclesControl::on_draw(Brio::Graphics& g) {
    if (items_.empty() || !controller_ || controller_->state() == CirclesPositionController::closed) return;
    const float f = controller_->progress();
    const int n = static_cast<int>(items_.size());
    if (circle_shadow_image_ && circle_image_) {
        const Point half(circles_round_up(circle_shadow_image_->GetWidth() * f / 2),
                         circles_round_up(circle_shadow_image_->GetHeight() * f / 2));
        const Point shift(circles_round_up(shadow_offset_.x * f), circles_round_up(shadow_offset_.y * f));
        for (int i = 0; i < n; ++i) {
            const Point c = slot_centre(i);
            // The squared opacity makes the shadow lag behind the circle: at half progress it has
            // 0.25 where the circle has 0.5.
            circles_draw(circle_shadow_image_, g, c.x - half.x + shift.x, c.y - half.y + shift.y, f * f, f);
        }
    }
    Point circle_half;
    if (circle_image_) {
        circle_half = Point(circles_round_up(circle_image_->GetWidth() * f / 2),
                            circles_round_up(circle_image_->GetHeight() * f / 2));
        for (int i = 0; i < n; ++i) {
            const ItemData& item = *items_[static_cast<std::size_t>(i)];
            // A taken item keeps its coloured look whether or not it is hovered; only items not
            // yet taken switch between grey and hovered.
            const ImagePtr& look = is_taken(item)               ? circle_image_
                                   : item.name == hovered_name_ ? hovered_circle_image_
                                                                : grey_circle_image_;
            const Point c = slot_centre(i);
            circles_draw(look, g, c.x - circle_half.x, c.y - circle_half.y, f, f);
        }
    }
    for (int i = 0; i < n; ++i) {
        const ItemData& item = *items_[static_cast<std::size_t>(i)];
        if (!item.image) continue;
        const Point c = slot_centre(i);
        Point at(c.x - item.image->GetWidth() / 2, c.y - item.image->GetHeight() / 2);
        // The icon offset counts from the corner of the circle and shrinks with it. For a circle
        // 80 wide with an offset of 10 at half progress, the icon starts at c.x - 20 + 5.
        if (circle_image_)
            at = Point(c.x - circle_half.x + circles_round_up(icon_offset_.x * f),
                       c.y - circle_half.y + circles_round_up(icon_offset_.y * f));
        const ImagePtr& look = is_taken(item)               ? item.image
                               : item.name == hovered_name_ ? item.hovered_image
                                                            : item.grey_image;
        circles_draw(look, g, at.x, at.y, f, f);
    }
}

// A flight aims at the resting slot, so it lands correctly even if it starts while the ring is
// still moving. The result is the icon's top left corner at full size, or (0, 0) for a name not in
// the ring.
CirclesControl::Point CirclesControl::target_position(const std::string& name) const {
    if (!controller_) return Point(0, 0);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->name != name) continue;
        const Point p = final_centre(static_cast<int>(i));
        const ImagePtr& image = items_[i]->image;
        if (!image) return p;
        if (circle_image_)
            return Point(p.x - circle_image_->GetWidth() / 2 + icon_offset_.x,
                         p.y - circle_image_->GetHeight() / 2 + icon_offset_.y);
        return Point(p.x - image->GetWidth() / 2, p.y - image->GetHeight() / 2);
    }
    return Point(0, 0);
}

// Tests at full size and at the resting slots, which fits because consumes_event lets cursor
// events in only while the ring is open. Where slots overlap, the lower index wins.
CirclesControl::ItemPtr CirclesControl::item_at(const Point& point) const {
    if (!controller_) return nullptr;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const ItemPtr& item = items_[i];
        if (!item->image) continue;
        const Point p = final_centre(static_cast<int>(i));
        // The whole circle reacts when there is one; otherwise only the icon does.
        const ImagePtr& test = circle_image_ ? circle_image_ : item->image;
        const Point corner(p.x - test->GetWidth() / 2, p.y - test->GetHeight() / 2);
        if (kestrel_game::utils::is_visible_at(*test, Point(point.x - corner.x, point.y - corner.y))) return item;
    }
    return nullptr;
}

kestrel::VotingResult CirclesControl::consumes_event(const kestrel::events::Event& event) {
    return state() == opened && dynamic_cast<const kestrel::events::CursorEvent*>(&event) != nullptr;
}

kestrel::HandlingResult CirclesControl::on_event(const kestrel::events::Event& event) {
    // An event that already has a handler is left alone, and the hover state does not change.
    if (event.handler()) return false;
    const auto* cursor = dynamic_cast<const kestrel::CursorEvent*>(&event);
    if (!cursor) return false;
    // The cursor position is made relative to the control, since slot positions are computed in
    // its own coordinates.
    const Point origin = absolute_position();
    const ItemPtr hit = item_at(Point(cursor->position().x - origin.x, cursor->position().y - origin.y));
    if (dynamic_cast<const kestrel::PositionEvent*>(&event)) {
        // Off the ring the movement is reported as not handled, so it can still reach others.
        if (!hit) {
            hovered_name_.clear();
            return false;
        }
        hovered_name_ = hit->name;
        if (kestrel_game::logic::ActionDispatcher* dispatcher = owner_ ? owner_->find_action_dispatcher() : nullptr)
            dispatcher->dispatch(
                kestrel_game::logic::SetCursorAction(kestrel_game::logic::shared_names::normal_cursor));
        return true;
    }
    // A press between the circles is not handled here either, so it neither selects nor blocks.
    if (dynamic_cast<const kestrel::SelectPressEvent*>(&event) && hit) {
        if (owner_) owner_->click_circle(hit->name);
        return true;
    }
    return false;
}

// Finds the picture that will fly and hands it to take_item. An object without a renderable has
// nothing to show, so its completion is called at once.
void CirclesControl::take_object(const ObjectPtr& object, const TakeDone& done) {
    const auto& renderable = object ? object->renderable() : nullptr;
    if (!renderable || !done) {
        if (done) done(object);
        return;
    }
    ImagePtr picture;
    // A renderable of the expected class gives its image directly; any other is first rendered
    // into one.
    if (const auto* own = dynamic_cast<const SceneObjectRenderable*>(renderable.get())) picture = own->image();
    else picture = renderable_to_image(*renderable);
    take_item(object, picture, object->position(), done);
}

void CirclesControl::take_item(const ObjectPtr& object, const ImagePtr& image, const Point& start,
                               const TakeDone& done) {
    TrackedRenderables* set = renderables();
    // No flight will report back in this case, so the completion is called here and the caller
    // does not wait in vain.
    if (!set || !object) {
        if (done) done(object);
        return;
    }
    auto flight =
        boost::make_shared<TakeObjectRenderable>(image, start, target_position(object->name()), icon_dimensions_, 0);
    // The flight does not keep the object alive; if the object goes away meanwhile, the completion
    // receives an empty pointer.
    const boost::weak_ptr<MaterialSceneObject> weak = object;
    flight->set_completion([this, weak, done] { on_flight_finished(weak, done); });
    // Counted before the flight is added, so a pending close waits for it. on_flight_finished
    // takes the count back.
    ++flights_;
    set->add(flight, 1, 0, "");
}

void CirclesControl::on_flight_finished(const boost::weak_ptr<MaterialSceneObject>& object, const TakeDone& done) {
    // Lowered before any test, so a flight without a usable completion cannot hold up a requested
    // close.
    --flights_;
    if (owner_ && done) done(object.lock());
}

}  // namespace quill::wander_trail

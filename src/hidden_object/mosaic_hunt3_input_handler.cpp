// The hidden-object input handler: cursors and contours of an item in hand, and miss clicks.
#include "hidden_object/mosaic_hunt3_input_handler.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "adventure/core/debug_values.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/alpha_fader_image_renderable.h"
#include "adventure/objects/container_scene_object.h"
#include "adventure/objects/inventory_item_game_object.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/scene_object_renderable.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "game_base/effects/image_effects.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_selecter.h"

// Hover updates drive most of this code: update_item_in_hand_hover asks item_target for a target,
// sends a cursor action, then leads to show_contour or fade_out_contour. Two fields carry state
// between calls: the weak contoured_object_ names the target last handled, and contour_renderable_
// holds its picture, which may be empty while a target is still recorded. drop_contour cuts a
// picture at once, whereas leaving a target swaps the picture for a separate fading one. Cursors
// and pictures travel as actions through the dispatcher, and without a dispatcher nothing is sent.
QUILL_REGISTER_FACTORY(quill::kestrel_game::mosaic_hunt_3::MosaicHunt3InputHandler)

namespace quill::kestrel_game::mosaic_hunt_3 {

namespace {

const char kItemInHandNode[] = "root/common/item_in_hand";
const char kContourNode[] = "root/gui/contours/item_in_hand_over_object";
const char kNormalCursor[] = "normal";

}  // namespace

// The three strings offered here are the ones show_contour turns into a kind, and the two cursor
// keys with their default are the ones update_item_in_hand_hover reads, so a change in one place
// needs the other.
MosaicHunt3InputHandler::MosaicHunt3InputHandler() {
    if (!wander_trail::is_design_mode()) return;
    // Shown in the designer's property tree, the contour's kind as a choice.
    properties::set_selecter(kContourNode, "contour_type",
                             std::make_shared<properties::StringsContainerPropertyValueSelecter>(
                                 std::vector<std::string>{"inside", "outside", "both"}, false, false, false));
    kestrel::KestrelPropertyHolder common(kItemInHandNode, kestrel::kCommonPropertyManagerId);
    common.get_string("cursor", kNormalCursor);
    common.get_string("over_container_cursor", kNormalCursor);
}

MosaicHunt3InputHandler::~MosaicHunt3InputHandler() {
    contour_renderable_.reset();
    contoured_object_.reset();
}

io::OStream& MosaicHunt3InputHandler::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return WanderTrailSceneInputHandler::save(out);
}

io::IStream& MosaicHunt3InputHandler::load(io::IStream& in) {
    std::int32_t version = 0;
    // Nothing branches on the number, but it has to be consumed: save puts it ahead of the base
    // record, and the base would otherwise start reading four bytes too early.
    in.read_int(version);
    return WanderTrailSceneInputHandler::load(in);
}

void MosaicHunt3InputHandler::on_update(float seconds) {
    WanderTrailSceneInputHandler::on_update(seconds);
    if (!contour_renderable_) return;
    // Holding the target weakly means the contour does not keep a removed object alive; a null
    // lock here is how its removal is noticed.
    const ObjectPtr object = contoured_object_.lock();
    if (!item_in_hand() || !object || !object->is_visible()) drop_contour();
}

void MosaicHunt3InputHandler::on_game_detached() {
    WanderTrailSceneInputHandler::on_game_detached();
    drop_contour();
}

// Without an item in hand the cursor falls back to "normal" and need_contour stays false, so
// putting the item away also ends the contour. Over the interface the target is forced to null,
// which gives the item's plain cursor and no contour.
void MosaicHunt3InputHandler::update_item_in_hand_hover(bool over_interface) {
    const ObjectPtr target = over_interface ? nullptr : item_target();
    std::string cursor = kNormalCursor;
    bool need_contour = false;
    if (const ItemPtr& item = item_in_hand()) {
        kestrel::KestrelPropertyHolder own(item->node_path(), item->scene_name());
        // The item's own node is consulted with the common item-in-hand node as its template, for
        // the two cursor keys read below.
        own.set_template(kItemInHandNode, kestrel::kCommonPropertyManagerId);
        // Containers are tested first, so for them the cursor comes from this key and
        // over_object_cursor is not asked.
        if (target && dynamic_cast<wander_trail::ContainerSceneObject*>(target.get()))
            cursor = own.get_string("over_container_cursor", kNormalCursor);
        else if (target) cursor = item->over_object_cursor(target->name());
        else cursor = own.get_string("cursor", kNormalCursor);
        // A contour is opt-in per pair of item and object: it needs an entry for this target's
        // name in the item, with "need_contour" set there.
        if (target)
            if (const auto entry = item->object_holder(target->name()))
                need_contour = entry->get_bool("need_contour", false);
    }
    send_cursor(cursor);
    if (!need_contour) {
        fade_out_contour();
        return;
    }
    // Hover updates over the same target stop here; otherwise the picture would be rebuilt and its
    // fade-in restarted from zero each time. The target cannot be null at this point, because
    // need_contour is set only with a target.
    if (target == contoured_object_.lock()) return;
    show_contour(target);
}

void MosaicHunt3InputHandler::on_miss_click() {
    // One live task of the three kinds is enough for the sound.
    if (!by_name_task().expired() || !by_type_task().expired() || !by_contour_task().expired())
        wander_trail::load_sound_by_name("miss_click");
}

void MosaicHunt3InputHandler::send_cursor(const std::string& cursor) {
    if (logic::ActionDispatcher* dispatcher = find_action_dispatcher())
        dispatcher->dispatch(logic::SetCursorAction(cursor));
}

void MosaicHunt3InputHandler::add_contour_renderable(
    const boost::shared_ptr<wander_trail::AlphaFaderImageRenderable>& renderable) {
    // The picture is queued with the scene's own order, or with 0 when the scene is not a
    // WanderTrailScene.
    const auto* scene = dynamic_cast<const wander_trail::WanderTrailScene*>(this->scene());
    const auto order = static_cast<std::int32_t>(scene ? scene->order() : 0);
    if (logic::ActionDispatcher* dispatcher = find_action_dispatcher())
        dispatcher->dispatch(logic::AddRenderableAction(renderable, 0, order));
}

// Leaves contoured_object_ untouched on purpose of its callers: show_contour records the new
// target before calling this, and clearing it here would lose that record.
void MosaicHunt3InputHandler::drop_contour() {
    if (contour_renderable_) contour_renderable_->remove();
    contour_renderable_.reset();
}

// Going straight from one target to another cuts the old contour without a fade, while the new one
// fades in from zero. It returns early, with no contour, if the target is not drawn by a
// SceneObjectRenderable, has no image, or make_brush_image yields nothing.
void MosaicHunt3InputHandler::show_contour(const ObjectPtr& target) {
    contoured_object_ = target;
    drop_contour();
    // The target stays recorded without a picture, so the next move does not try again.
    const auto* picture =
        target ? dynamic_cast<wander_trail::SceneObjectRenderable*>(target->renderable().get()) : nullptr;
    if (!picture || !picture->image()) return;
    kestrel::KestrelPropertyHolder settings(kContourNode, kestrel::kCommonPropertyManagerId);
    const Brio::Color color = settings.get_color("color", Brio::Color(255, 200, 100, 255));
    const int min_alpha = settings.get_int("min_alpha", 150);
    const int depth = settings.get_int("depth", 10);
    const bool colorize = settings.get_bool("colorize_min_alpha", true);
    const std::string type = settings.get_string("contour_type", "outside");
    // Whatever is neither "inside" nor "outside" becomes 2, so "both" and an unknown string behave
    // alike.
    const int kind = type == "inside" ? 0 : type == "outside" ? 1 : 2;
    math::Point2<int> offset;
    // The alpha is clamped before the narrowing cast: a property of 300 becomes 255, where the
    // bare cast would wrap it to 44.
    const boost::shared_ptr<Brio::Image> contour =
        make_brush_image(*picture->image(), color, kind, static_cast<std::uint8_t>(std::clamp(min_alpha, 0, 255)),
                         depth, colorize, &offset);
    if (!contour) return;
    contour_renderable_ = boost::make_shared<wander_trail::AlphaFaderImageRenderable>(
        contour, target->deep_level() + 1, 0.0f, 1.0f, kContourFadeTime, false);
    // The offset filled in by make_brush_image shifts the contour relative to the object's
    // position, so that the two pictures line up; one level above the object's own places it apart
    // in depth.
    const math::Point2<int> at = target->position();
    contour_renderable_->set_position(math::Point2<int>(at.x + offset.x, at.y + offset.y));
    add_contour_renderable(contour_renderable_);
}

void MosaicHunt3InputHandler::fade_out_contour() {
    // Forgetting the target first lets a return to the same object start a new contour, even while
    // the old one is still fading.
    contoured_object_.reset();
    if (!contour_renderable_) return;
    // The local pointer keeps the old renderable alive after the field is cleared, since its
    // image, alpha, level and position are still read below.
    const boost::shared_ptr<wander_trail::AlphaFaderImageRenderable> old = contour_renderable_;
    contour_renderable_.reset();
    old->remove();
    if (!old->image()) return;
    const float alpha = old->alpha();
    // The fade starts from the alpha reached so far and its time shrinks in proportion, so the
    // speed matches a full fade: at alpha 0.4 it takes 0.4 * 0.25 = 0.1 seconds. The handler keeps
    // no pointer to this renderable, so drop_contour cannot cut it short.
    auto fade = boost::make_shared<wander_trail::AlphaFaderImageRenderable>(old->image(), old->level(), alpha, 0.0f,
                                                                            alpha * kContourFadeTime, true);
    fade->set_position(old->position_float());
    add_contour_renderable(fade);
}

}  // namespace quill::kestrel_game::mosaic_hunt_3

// The material object: cursor, contour, per-state action lists, input mask, blink and record.
#include "adventure/objects/material_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>

#include "adventure/core/action_reader.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/design_tools.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/alpha_fader_image_renderable.h"
#include "adventure/objects/empty_scene_object_renderable.h"
#include "adventure/objects/material_scene_object_prop_holder.h"
#include "adventure/objects/scene_object_renderable.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/color.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "game_base/effects/image_effects.h"
#include "game_base/helpers/utils.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"

// Ties a picture object to the mouse, its property document and its saved record. Attaching reads
// the cursor and contour names and binds the action lists of the "normal" state; load_properties()
// fetches the mask, starts or resumes the blink and settles a saved hover. Enter and leave
// dispatch the current state's lists and swap one contour renderable for another, while a click
// goes out as a message. Detaching settles the hover and drops the holders. Hit tests and the
// overlap functions at the end prefer the input mask to the picture.
QUILL_REGISTER_FACTORY(quill::wander_trail::MaterialSceneObject)

namespace quill::wander_trail {

namespace {

using kestrel::KestrelPropertyHolder;
using properties::make_property_value_updater;

// Written first by save(). load() compares it to learn which fields a record holds, so a new field
// goes at the end together with a higher number.
constexpr std::int32_t kMaterialRecordVersion = 3;
constexpr float kContourFadeSeconds = 0.25f;

const std::string& contours_path() {
    static const std::string path = "root/gui/contours/";
    return path;
}

// "inside" 0, "outside" 1, any other word both sides (2).
int contour_kind(const std::string& type) {
    if (type == "inside") return 0;
    if (type == "outside") return 1;
    return 2;
}

}  // namespace

MaterialSceneObject::MaterialSceneObject() = default;

MaterialSceneObject::MaterialSceneObject(const std::string& name, std::int32_t deep_level)
    : RenderableSceneObject(name, deep_level) {}

MaterialSceneObject::~MaterialSceneObject() = default;

// The order of the writes is the format, and load() must read in the same order. The cursor name
// is present only when its flag is true, so a record without one is the version, the base record
// and four flags.
io::OStream& MaterialSceneObject::save(io::OStream& out) const {
    out.write_int(kMaterialRecordVersion);
    RenderableSceneObject::save(out);
    out.write_bool(cursor_set_);
    if (cursor_set_) out.write_std_string(cursor_name_);
    out.write_bool(hovered_);
    out.write_bool(blink_stopped_);
    out.write_bool(blink_started_);
    return out;
}

io::IStream& MaterialSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    RenderableSceneObject::load(in);
    in.read_bool(cursor_set_);
    if (cursor_set_) {
        // The old number still has to be read to keep the stream in step. cursor_set_ stays true,
        // so "normal" then wins over the "cursor" property.
        if (version == 0) {
            std::uint32_t old_cursor = 0;
            in.read_int(old_cursor);
            cursor_name_ = "normal";
        } else {
            in.read_string(cursor_name_);
        }
    }
    // A version 1 record ends after the cursor, so loading one leaves hovered_ and both blink
    // flags as they were.
    if (version > 1) in.read_bool(hovered_);
    if (version > 2) {
        in.read_bool(blink_stopped_);
        in.read_bool(blink_started_);
    }
    return in;
}

std::shared_ptr<RenderableSceneObjectPropHolder> MaterialSceneObject::create_property_holder() {
    // The scene's name serves as the manager id, so there is no holder outside a scene, and
    // on_game_attached() then skips the properties.
    if (!scene()) return nullptr;
    return std::make_shared<MaterialSceneObjectPropHolder>(this, property_path(), scene()->name());
}

void MaterialSceneObject::on_game_attached() {
    RenderableSceneObject::on_game_attached();
    const auto& holder = property_holder();
    if (holder) {
        // A name from set_cursor() or from a loaded record wins over the property. The property is
        // read once here, while the contour name below is tied to its field by an updater.
        if (!cursor_set_) cursor_name_ = holder->get_string("cursor", default_cursor());
        holder->get_string("contour", "", properties::make_value_updater(&contour_name_));
        set_design_list(holder->name(), "cursor", "cursors");
    }
    // Records from an earlier attach have lost their holders, so they are thrown away and bound
    // anew. Only "normal" is made up front; state_data() adds the other states when they are first
    // needed.
    states_.clear();
    auto normal = std::make_shared<StateData>();
    states_["normal"] = normal;
    bind_state_data("normal", normal);
}

MaterialSceneObject::HolderPtr MaterialSceneObject::bind_actions(const std::string& path,
                                                                 const std::weak_ptr<StateData>& data,
                                                                 Actions StateData::*list) {
    const std::string manager_id = scene() ? scene()->name() : std::string();
    auto holder = std::make_shared<KestrelPropertyHolder>(path, manager_id);
    // The updater holds the record weakly because the record itself owns this holder; a strong
    // pointer would close a cycle and keep both alive. `list` selects which of the record's three
    // lists each new text is read into.
    holder->get_string(
        "actions", "",
        make_property_value_updater<std::string>([data, list, path, manager_id](const std::string& text) {
            const std::shared_ptr<StateData> record = data.lock();
            if (record) read_scene_actions(text, path, manager_id, (*record).*list);
        }));
    return holder;
}

void MaterialSceneObject::bind_state_data(const std::string& state, const std::shared_ptr<StateData>& data) {
    // Without a scene the record keeps empty lists and null holders.
    if (!scene()) return;
    const std::string path = property_path();
    data->actions_holder = bind_actions(state_actions_path(path, state), data, &StateData::actions);
    data->on_over_holder = bind_actions(state_on_over_actions_path(path, state), data, &StateData::on_over_actions);
    data->on_leave_holder = bind_actions(state_on_leave_actions_path(path, state), data, &StateData::on_leave_actions);
}

std::shared_ptr<MaterialSceneObject::StateData> MaterialSceneObject::state_data() {
    const auto found = states_.find(state());
    if (found != states_.end()) return found->second;
    // Nothing is stored in this case, so a later call inside a scene can still make and bind the
    // record.
    if (!scene()) return nullptr;
    auto data = std::make_shared<StateData>();
    states_[state()] = data;
    bind_state_data(state(), data);
    return data;
}

const MaterialSceneObject::StateData& MaterialSceneObject::current_state_data() {
    static const StateData empty;
    const std::shared_ptr<StateData> data = state_data();
    // The reference points into a record owned by states_, which the next attach clears, so
    // callers should use it at once and not keep it.
    return data ? *data : empty;
}

void MaterialSceneObject::load_properties() {
    RenderableSceneObject::load_properties();
    const WanderTrailScene* owner = wander_trail_scene();
    // load_input_mask() uses the scene and its resources without checking them again, so this test
    // has to come first.
    if (owner && owner->resources()) load_input_mask();
    const auto& holder = property_holder();
    const bool enabled = holder && holder->get_bool("blink_enabled", false);
    // A blink that was already started, for instance in a loaded record, resumes whatever the
    // property says. The property alone starts one only if stop_blink() has not been called, so a
    // stopped blink stays stopped after loading.
    if (blink_started_ || (enabled && !blink_stopped_)) start_blink();
    // A record saved during a hover is brought back to rest by running the leave list; the next
    // mouse enter begins a new hover.
    if (hovered_) {
        hovered_ = false;
        run_on_leave_actions();
    }
}

void MaterialSceneObject::load_input_mask() {
    const WanderTrailScene* owner = wander_trail_scene();
    // An object named "door" looks for "inputs/door_input". When that is absent the mask is null
    // and hit_test() asks the renderable instead.
    input_mask_ = owner->resources()->resource("inputs/" + name() + "_input");
    if (!input_mask_) return;
    if (const auto& holder = property_holder())
        holder->get_point("input_offset", Point(0, 0), properties::make_value_updater(&input_offset_));
}

void MaterialSceneObject::start_blink() {
    // At most one of the two flags is true. Both false means that neither start nor stop was
    // called, which leaves the choice to "blink_enabled".
    blink_started_ = true;
    blink_stopped_ = false;
    blink_ = std::make_shared<BlinkData>();
    blink_->prop = std::make_shared<BlinkDataProp>();
    // The default offset is the middle of the object, (40, 20) for one of 80 by 40. In design mode
    // a mask takes its place: 30 by 10 at offset (5, 6) gives (20, 11).
    Point offset(dimensions().width / 2, dimensions().height / 2);
    if (is_design_mode() && input_mask_)
        offset = Point(input_offset_.x + input_mask_->GetWidth() / 2, input_offset_.y + input_mask_->GetHeight() / 2);
    BlinkDataProp& prop = *blink_->prop;
    prop.blink_type = "small";
    prop.offset = offset;
    const auto& holder = property_holder();
    // Without a holder the blink keeps the defaults set above.
    if (!holder) return;
    const std::string path = property_path() + "/blink";
    blink_->blink_holder = std::make_shared<KestrelPropertyHolder>(path, holder->manager_id());
    // The updaters keep the record they fill, so updates after a stop land in no live blink.
    const std::shared_ptr<BlinkDataProp> keep = blink_->prop;
    blink_->blink_holder->get_string(
        "blink_type", "small",
        make_property_value_updater<std::string>([keep](const std::string& type) { keep->blink_type = type; }));
    blink_->blink_holder->get_point("offset", offset,
                                    make_property_value_updater<Point>([keep](Point p) { keep->offset = p; }));
    blink_->blink_holder->get_dimensions(
        "area_dim", Dimensions(0, 0),
        make_property_value_updater<Dimensions>([keep](Dimensions d) { keep->area_dim = d; }));
    if (properties::property_selecters())
        properties::set_selecter(path, "blink_type",
                                 properties::make_strings_selecter("small; hos", false, false, false));
}

void MaterialSceneObject::stop_blink() {
    // Also releases the blink's holder, and makes blink_data() answer null.
    blink_.reset();
    blink_stopped_ = true;
    blink_started_ = false;
}

void MaterialSceneObject::set_cursor(const std::string& name) {
    cursor_name_ = name;
    cursor_set_ = true;
}

void MaterialSceneObject::remove_contour() {
    if (!contour_renderable_) return;
    contour_renderable_->remove();
    contour_renderable_.reset();
}

void MaterialSceneObject::add_contour(const boost::shared_ptr<AlphaFaderImageRenderable>& contour) {
    // Stored before the dispatcher is looked up, so remove_contour() and on_mouse_leave() can find
    // the contour whether or not it was dispatched.
    contour_renderable_ = contour;
    kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher();
    if (!dispatcher) return;
    const WanderTrailScene* owner = wander_trail_scene();
    const std::int32_t order = owner ? static_cast<std::int32_t>(owner->order()) : 0;
    dispatcher->dispatch(kestrel_game::logic::AddRenderableAction(contour, 0, order));
}

void MaterialSceneObject::on_mouse_enter() {
    hovered_ = true;
    WanderTrailScene* owner = wander_trail_scene();
    // The list runs before the contour checks, so an object without a contour or picture still
    // gets its hover actions. The local pointer keeps the record alive during the dispatch even if
    // states_ is cleared meanwhile.
    if (const std::shared_ptr<StateData> data = state_data())
        if (owner && !data->on_over_actions.empty()) dispatch_custom_actions(data->on_over_actions, *owner);
    // Takes away a contour still fading out from the last leave, so that two never lie over each
    // other.
    remove_contour();
    if (contour_name_.empty()) return;
    const ImagePtr source = object_picture_image(*this);
    if (!source) return;

    // This holder lives only for the call, so the look is read afresh on each enter and an edit
    // shows at the next hover.
    KestrelPropertyHolder look(contours_path() + contour_name_, kestrel::kCommonPropertyManagerId);
    const Brio::Color color = look.get_color("color", Brio::Color(255, 200, 100, 255));
    const int min_alpha = look.get_int("min_alpha", 150);
    const int depth = look.get_int("depth", 10);
    const bool colorize = look.get_bool("colorize_min_alpha", true);
    const std::string type = look.get_string("contour_type", "outside");
    if (properties::property_selecters())
        properties::set_selecter(look.name(), "contour_type",
                                 properties::make_strings_selecter("inside; outside; both", false, false, false));

    Point offset(0, 0);
    // The cast keeps only the low eight bits, so "min_alpha" has to stay within 0 to 255; 300
    // would arrive as 44.
    const boost::shared_ptr<Brio::Image> image = kestrel_game::make_brush_image(
        *source, color, contour_kind(type), static_cast<std::uint8_t>(min_alpha), depth, colorize, &offset);
    auto contour =
        boost::make_shared<AlphaFaderImageRenderable>(image, deep_level() + 1, 0.0f, 1.0f, kContourFadeSeconds, false);
    // The brush image need not share the picture's corner. With the object at (100, 50) and an
    // offset of (-10, -10), the contour goes to (90, 40).
    contour->set_position(Point(position().x + offset.x, position().y + offset.y));
    add_contour(contour);
}

void MaterialSceneObject::on_mouse_leave() {
    hovered_ = false;
    run_on_leave_actions();
    if (!contour_renderable_) return;
    // The copy keeps the old contour alive after the field is reset, since its image, level, alpha
    // and position are still read below.
    const boost::shared_ptr<AlphaFaderImageRenderable> old = contour_renderable_;
    old->remove();
    contour_renderable_.reset();
    if (!old->image()) return;
    // The fade out begins at the alpha reached so far and keeps the same speed: leaving at 0.4
    // takes 0.4 * 0.25 = 0.1 seconds, so a quick pass of the mouse causes no jump.
    const float alpha = old->alpha();
    auto fade = boost::make_shared<AlphaFaderImageRenderable>(old->image(), old->level(), alpha, 0.0f,
                                                              alpha * kContourFadeSeconds, true);
    fade->set_position(old->position_float());
    // The fading copy takes the contour's field, which lets a new enter or a detach remove it
    // early.
    add_contour(fade);
}

void MaterialSceneObject::run_on_leave_actions() {
    WanderTrailScene* owner = wander_trail_scene();
    if (!owner) return;
    if (const std::shared_ptr<StateData> data = state_data())
        if (!data->on_leave_actions.empty()) dispatch_custom_actions(data->on_leave_actions, *owner);
}

void MaterialSceneObject::send_object_message(const kestrel_game::logic::ActionId& id) {
    kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher();
    if (!dispatcher) return;
    const kestrel_game::logic::BaseScene::ObjectPtr self = scene() ? scene()->find_object(this) : nullptr;
    dispatcher->dispatch(kestrel_game::logic::ObjectAction(id, self));
}

void MaterialSceneObject::on_click(const Point& /*point*/) {
    send_object_message(kestrel_game::logic::action_names::click_material_object);
}

bool MaterialSceneObject::hit_test(const Point& point) const {
    if (!input_mask_) return renderable() && renderable()->hit_test(point);
    // With the object at (100, 50) and an offset of (5, 6), the mask's corner is (105, 56), and
    // the point (110, 60) tests mask pixel (5, 4).
    const Point corner(position().x + input_offset_.x, position().y + input_offset_.y);
    const int x = point.x - corner.x, y = point.y - corner.y;
    // Points outside the mask are misses, and they must be turned away before the pixel is read.
    if (x < 0 || y < 0 || x >= input_mask_->GetWidth() || y >= input_mask_->GetHeight()) return false;
    return kestrel_game::utils::is_visible_at(*input_mask_, Point(x, y));
}

void MaterialSceneObject::on_game_detached() {
    // Runs before the base class detaches, because the leave list needs the scene. Clearing the
    // flag keeps the hover from being settled a second time by load_properties().
    if (hovered_) {
        hovered_ = false;
        run_on_leave_actions();
    }
    RenderableSceneObject::on_game_detached();
    // Only the live data goes; blink_started_ stays, so the next load_properties() starts the
    // blink again.
    blink_.reset();
    remove_contour();
    // The records stay in the map with their lists as last read. Without holders they no longer
    // follow edits, until the next attach replaces them.
    for (auto& entry : states_) {
        if (!entry.second) continue;
        entry.second->actions_holder.reset();
        entry.second->on_over_holder.reset();
        entry.second->on_leave_holder.reset();
    }
}

boost::shared_ptr<Brio::Image> object_picture_image(const RenderableSceneObject& object) {
    const RenderableSceneObject::RenderablePtr& renderable = object.renderable();
    // The stand-in for a resource the scene lacks has no picture to show.
    if (!renderable || boost::dynamic_pointer_cast<EmptySceneObjectRenderable>(renderable)) return nullptr;
    if (const auto picture = boost::dynamic_pointer_cast<SceneObjectRenderable>(renderable)) return picture->image();
    // Any other kind of renderable is drawn into an image on each call, so this path costs more
    // than the one above.
    return renderable_to_image(*renderable);
}

namespace {

// The shape the overlap test uses: the mask at the position plus its offset, else the picture.
bool overlap_shape(const RenderableSceneObject& object, boost::shared_ptr<Brio::Image>& image, math::Point2<int>& at) {
    const RenderableSceneObject::RenderablePtr& renderable = object.renderable();
    // A renderable is required even when there is a mask, because the position comes from it.
    if (!renderable) return false;
    at = renderable->position();
    const auto* material = dynamic_cast<const MaterialSceneObject*>(&object);
    if (material && material->input_mask()) {
        image = material->input_mask();
        // A renderable at (100, 50) with a mask offset of (5, 6) puts the shape's corner at (105,
        // 56), the same shift that hit_test() applies.
        at = math::Point2<int>(at.x + material->input_offset().x, at.y + material->input_offset().y);
    } else {
        image = object_picture_image(object);
    }
    return image != nullptr;
}

}  // namespace

bool objects_overlap(const RenderableSceneObject& a, const RenderableSceneObject& b) {
    boost::shared_ptr<Brio::Image> first, second;
    math::Point2<int> first_at, second_at;
    if (!overlap_shape(a, first, first_at) || !overlap_shape(b, second, second_at)) return false;
    // Each image goes with its own corner, so both are compared in the same coordinates. The last
    // argument matches the one in item_overlaps_object(); change them together to keep the two
    // tests alike.
    return kestrel_game::images_overlap(*first, first_at, *second, second_at, 1);
}

bool item_overlaps_object(Brio::Image& image, const math::Point2<int>& position, const RenderableSceneObject& object) {
    boost::shared_ptr<Brio::Image> shape;
    math::Point2<int> at;
    if (!overlap_shape(object, shape, at)) return false;
    return kestrel_game::images_overlap(image, position, *shape, at, 1);
}

}  // namespace quill::wander_trail

// The find-by-name panel: look, layout, glide, input and the take-at-once cheat.
#include "adventure/tasks/necessary_objects_by_name_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>
#include <unordered_map>

#include "adventure/core/debug_values.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_object_finders.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/item_by_type_scene_object.h"
#include "adventure/objects/items_by_name_group_manager_scene_object.h"
#include "adventure/objects/multi_item_by_name_scene_object.h"
#include "adventure/objects/scene_object_renderable_interface.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/logic/action.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/random.h"
#include "platform/window/virtual_keys.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

namespace names = kestrel_game::logic::action_names;

// Glide speed used by move_slots: in 0.032 s a name covers a tenth of the distance it has left. An
// update of 0.016 s gives a share of 0.05.
constexpr float kSlotGlideFrame = 0.032f;
constexpr float kSlotGlideShare = 0.1f;

// Each byte becomes one UTF-16 unit with no decoding, so the text comes out right only for ASCII
// names.
std::u16string by_name_widened(const std::string& name) { return std::u16string(name.begin(), name.end()); }

// The object's display text: its title, else its name.
std::u16string by_name_display_text(ItemByNameSceneObject& object) {
    std::u16string title = object.title();
    return title.empty() ? by_name_widened(object.name()) : title;
}

// Empty while there is no owner or the owner has no scene, so callers test the result before
// asking it for an image or a font.
boost::shared_ptr<kestrel_game::GameResources> by_name_panel_resources(NecessaryObjectsByNameSceneObject* owner) {
    WanderTrailScene* scene = owner ? owner->wander_trail_scene() : nullptr;
    return scene ? scene->game_resources() : nullptr;
}

// A live member of a multi-item entry at random, else the object itself; empty when a multi-item
// has no member left.
NecessaryObjectsByNameControl::ObjectPtr by_name_pick_member(const NecessaryObjectsByNameControl::ObjectPtr& object) {
    const auto multi = boost::dynamic_pointer_cast<MultiItemByNameSceneObject>(object);
    if (!multi) return object;
    std::vector<NecessaryObjectsByNameControl::ObjectPtr> alive;
    // Parts that have left the scene still count in parts_count, so each one is tested before it
    // can be drawn.
    for (std::int32_t i = 0; i < multi->parts_count(); ++i)
        if (auto part = multi->part(i); part && part->scene()) alive.push_back(part);
    // This return also keeps the modulo below from dividing by zero.
    if (alive.empty()) return nullptr;
    return alive[static_cast<std::size_t>(platform::rand()) % alive.size()];
}

}  // namespace

// ---- the slot

NecessaryObjectByNameSlot::NecessaryObjectByNameSlot(const ObjectPtr& object) : object_(object) {
    // Without an object the title stays empty, on_create_image then returns nothing, and draw has
    // nothing to show.
    if (!object) return;
    task_context_ = object->task_context();
    name_ = object->name();
    title_ = by_name_display_text(*object);
}

// A slot with no object behind it: object_ stays empty, so refresh_image keeps the title given
// here instead of reading a new one.
NecessaryObjectByNameSlot::NecessaryObjectByNameSlot(const std::string& task_context, const std::string& name,
                                                     const std::u16string& title)
    : task_context_(task_context), name_(name), title_(title) {}

NecessaryObjectByNameSlot::~NecessaryObjectByNameSlot() = default;

// The picture is made on first use and kept. It is scaled to the width of the slot and centred
// vertically.
void NecessaryObjectByNameSlot::draw(Brio::Graphics& g) {
    if (!name_image_) refresh_image();
    // A name without width has nothing to fit.
    if (!name_image_ || name_image_->GetWidth() <= 0) return;
    const float scale = static_cast<float>(size_.width) / static_cast<float>(name_image_->GetWidth());
    const float scaled_height = static_cast<float>(name_image_->GetHeight()) * scale;
    // Adding 0.5 rounds the free height before the integer halving. A 100 by 20 picture in a 50 by
    // 40 slot gets scale 0.5 and height 10, which leaves 30 free and puts y at 15.
    const int y = static_cast<int>(static_cast<float>(size_.height) - scaled_height + 0.5f) / 2;
    kestrel::draw_image_scaled_with_alpha(name_image_.get(), &g, position_.x, position_.y + y, alpha_, scale, 0);
}

// Renders the title once in the current font and colour. Both end up in the pixels, which is why
// set_font and set_color drop the finished picture.
boost::shared_ptr<Brio::Image> NecessaryObjectByNameSlot::on_create_image() {
    if (!font_ || title_.empty()) return nullptr;
    const int width = font_->StringWidth(title_);
    const int height = font_->GetHeight();
    if (width <= 0 || height <= 0) return nullptr;
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(width, height);
    image->Clear();
    Brio::Graphics g(image.get());
    // The text is placed by its baseline, so starting at the ascent puts the top of the letters at
    // the top of the picture.
    font_->DrawString(&g, 0, font_->GetAscent(), title_, color_, Brio::Rect(0, 0, width, height));
    return image;
}

void NecessaryObjectByNameSlot::refresh_image() {
    name_image_.reset();
    // The title is read again only while the object is in a scene. Once it has left or been
    // destroyed, the last known title goes on being drawn.
    if (const ObjectPtr object = object_.lock(); object && object->scene()) title_ = by_name_display_text(*object);
    name_image_ = on_create_image();
}

// Builds the picture if needed, so rebuild can measure a slot that has not been drawn yet. The
// size is 0 by 0 when there is no font or no text.
NecessaryObjectByNameSlot::Size NecessaryObjectByNameSlot::image_size() {
    if (!name_image_) refresh_image();
    return name_image_ ? Size(name_image_->GetWidth(), name_image_->GetHeight()) : Size(0, 0);
}

void NecessaryObjectByNameSlot::set_font(const boost::shared_ptr<Brio::Font>& font) {
    // The comparison must come before the assignment. An unchanged font keeps the picture, so a
    // rebuild does not render each reused name again.
    if (font != font_) name_image_.reset();
    font_ = font;
}

void NecessaryObjectByNameSlot::set_color(const Brio::Color& color) {
    // on_event sets the active colour on each cursor move over a name; this test keeps those
    // repeats from rendering the text again.
    if (!(color == color_)) name_image_.reset();
    color_ = color;
}

// Clamped to 0..1. Alpha is applied when the picture is drawn, so unlike font and colour it does
// not drop the picture.
void NecessaryObjectByNameSlot::set_alpha(float alpha) { alpha_ = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }

// ---- the panel

NecessaryObjectsByNameControl::NecessaryObjectsByNameControl(NecessaryObjectsByNameSceneObject* owner)
    : NecessaryObjectsByNameControl(owner, screen_node_path("root/gui/necessary_objects_by_name")) {}

NecessaryObjectsByNameControl::NecessaryObjectsByNameControl(NecessaryObjectsByNameSceneObject* owner,
                                                             const std::string& node)
    : Control(node, kestrel::kCommonPropertyManagerId), owner_(owner) {
    // Two property sources for the same node: images and spacing come from the common one, fonts
    // and colours from the language one, so those can differ by language.
    holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(node, kestrel::kCommonPropertyManagerId);
    lang_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(node, kestrel::kLangPropertyManagerId);
    // Resources are looked up through the owner at each call, not stored, because the owner may
    // have no scene yet. A missing scene or an empty name yields no image.
    const auto image_of = [this](const std::string& name) -> boost::shared_ptr<Brio::Image> {
        const auto resources = by_name_panel_resources(owner_);
        return resources && !name.empty() ? resources->image(name) : nullptr;
    };
    const auto font_of = [this](const std::string& name) -> boost::shared_ptr<Brio::Font> {
        const auto resources = by_name_panel_resources(owner_);
        return resources && !name.empty() ? resources->font(name) : nullptr;
    };
    // The pattern for the properties below: one function handles both the starting value, through
    // the direct call, and later changes, through the updater. It captures this, so it must not
    // run after the panel is gone.
    const auto on_background = [this, image_of](const std::string& name) { background_ = image_of(name); };
    on_background(holder_->get_string("background", "interface/by_name_bg",
                                      properties::make_property_value_updater<std::string>(on_background)));
    const auto on_distance = [this](int distance) {
        slot_distance_ = distance;
        mark_dirty();
    };
    on_distance(holder_->get_int("slot_distance", 0, properties::make_property_value_updater<int>(on_distance)));
    const auto on_delimiter = [this, image_of](const std::string& name) { set_delimiter(image_of(name)); };
    on_delimiter(
        holder_->get_string("delimeter_image", "", properties::make_property_value_updater<std::string>(on_delimiter)));
    holder_->get_string("delimeter_offset", "0; 0");
    const auto on_font = [this, font_of](const std::string& name) { set_font(font_of(name)); };
    on_font(lang_holder_->get_string("font", "", properties::make_property_value_updater<std::string>(on_font)));
    const auto on_small_font = [this, font_of](const std::string& name) { set_small_font(font_of(name)); };
    on_small_font(lang_holder_->get_string("small_font", "",
                                           properties::make_property_value_updater<std::string>(on_small_font)));
    const auto on_color = [this](const Brio::Color& color) { set_color(color); };
    // The present color_ is passed as the default, so a node without this property keeps the
    // colour the panel already has.
    set_color(lang_holder_->get_color("color", color_, properties::make_property_value_updater<Brio::Color>(on_color)));
    // Only stored: a name already highlighted takes the new colour at the next cursor move over
    // it.
    const auto on_active = [this](const Brio::Color& color) { active_color_ = color; };
    active_color_ = lang_holder_->get_color("active_color", active_color_,
                                            properties::make_property_value_updater<Brio::Color>(on_active));
}

NecessaryObjectsByNameControl::~NecessaryObjectsByNameControl() = default;

// Recolours the hovered name too; its highlight returns with the next cursor move over it.
void NecessaryObjectsByNameControl::set_color(const Brio::Color& color) {
    color_ = color;
    for (const SlotPtr& slot : slots_) slot->set_color(color);
    mark_dirty();
}

// The slots are not touched here, because rebuild must first compare the total width of the names
// with the panel to choose between the two fonts.
void NecessaryObjectsByNameControl::set_font(const boost::shared_ptr<Brio::Font>& font) {
    font_ = font;
    mark_dirty();
}

void NecessaryObjectsByNameControl::set_small_font(const boost::shared_ptr<Brio::Font>& font) {
    small_font_ = font;
    mark_dirty();
}

void NecessaryObjectsByNameControl::update(float seconds) {
    for (const SlotPtr& slot : slots_) slot->update(seconds);
    move_slots(seconds);
}

// Returns -1 for a null object as well. Without that test, null would match a slot whose object
// has been destroyed.
int NecessaryObjectsByNameControl::index_of(const ItemByNameSceneObject* object) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (object && slots_[i]->weak_object().lock().get() == object) return static_cast<int>(i);
    return -1;
}

// Only the first slot with this name is refreshed. The panel is marked dirty because a new title
// may change the width, and with it the centring and the choice of font.
void NecessaryObjectsByNameControl::on_title_changed(const std::string& name) {
    for (const SlotPtr& slot : slots_) {
        const ObjectPtr object = slot->weak_object().lock();
        if (object && object->name() == name) {
            slot->invalidate_image();
            break;
        }
    }
    mark_dirty();
}

// Takes a point in panel coordinates. The right and bottom edges are excluded, so a slot at x 10
// with width 5 covers 10 to 14. It tests current positions, so a gliding name is hit where it is
// drawn.
NecessaryObjectsByNameControl::SlotPtr NecessaryObjectsByNameControl::slot_at(const Point& point) const {
    for (const SlotPtr& slot : slots_) {
        const Point& p = slot->position();
        const Size& s = slot->size();
        if (point.x >= p.x && point.y >= p.y && point.x < p.x + s.width && point.y < p.y + s.height) return slot;
    }
    return nullptr;
}

NecessaryObjectsByNameControl::SlotPtr NecessaryObjectsByNameControl::create_slot(const ObjectPtr& object) {
    return std::make_shared<NecessaryObjectByNameSlot>(object);
}

// The object must not be null; on_event checks that first. The press counts as handled even when
// the object has no scene and nothing is sent.
bool NecessaryObjectsByNameControl::on_name_clicked(const ObjectPtr& object) {
    if (kestrel_game::logic::BaseScene* scene = object->scene())
        scene->action_dispatcher().dispatch(make_want_hint_message(object));
    return true;
}

void NecessaryObjectsByNameControl::on_resized() {
    Control::on_resized();
    mark_dirty();
}

// Matches the task list against the present slots. Names still listed keep their slot, and so
// their position and colour, and glide to their new place; new names come in from the right edge.
void NecessaryObjectsByNameControl::rebuild() {
    std::unordered_map<const ItemByNameSceneObject*, SlotPtr> old;
    // Keyed by address, which is sound because only objects still alive are entered. Slots whose
    // object is gone are left out and dropped.
    for (const SlotPtr& slot : slots_)
        if (const ObjectPtr object = slot->weak_object().lock()) old.emplace(object.get(), slot);
    slots_.clear();
    motions_.clear();
    // The slots are already cleared here, so without a font or an owner the panel shows no names.
    if (!font_ || !owner_) return;

    std::vector<ObjectPtr> listed;
    for (std::size_t i = 0; i < owner_->task_count(); ++i)
        if (ObjectPtr object = owner_->task_entry(i)) listed.push_back(std::move(object));
    const int width = dimensions().width;
    // The row width is measured in the normal font, gaps included. Names of 100 and 80 with a
    // distance of 20 need 200, so a panel 190 wide switches to the small font if there is one.
    std::int32_t wanted = 0;
    for (std::size_t i = 0; i < listed.size(); ++i)
        wanted += font_->StringWidth(by_name_display_text(*listed[i])) + (i > 0 ? slot_distance_ : 0);
    const boost::shared_ptr<Brio::Font>& chosen = width < wanted && small_font_ ? small_font_ : font_;

    std::size_t fresh = 0;
    std::int32_t row = 0;
    for (const ObjectPtr& object : listed) {
        SlotPtr slot;
        const auto found = old.find(object.get());
        if (found != old.end()) {
            slot = found->second;
            // What remains in the map after this loop are the slots no longer listed; the hover
            // check at the end depends on that.
            old.erase(found);
            slot->set_font(chosen);
        } else {
            slot = create_slot(object);
            slot->set_font(chosen);
            slot->set_color(color_);
            ++fresh;
        }
        // The width comes from the rendered name, so the font must be set before this line. The
        // height is that of the whole panel, and draw centres the name in it.
        Size size(slot->image_size().width, dimensions().height);
        adjust_slot_size(*slot, size);
        slot->set_size(size);
        row += size.width + (slots_.empty() ? 0 : slot_distance_);
        slots_.push_back(slot);
    }

    // Negative when the row is wider than the panel, which lets it stick out equally on both
    // sides.
    const int start = (width - row) / 2;
    // Two cursors advance together: p gives the starting place of new slots, t the final place of
    // each slot.
    Point p(start, 0);
    Point t(start, 0);
    const std::size_t n = slots_.size();
    motions_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        NecessaryObjectByNameSlot& slot = *slots_[k];
        // Counts on new entries standing at the end of the list. With four slots and one fresh,
        // the slot at index 3 starts at the right edge of the panel; with none fresh the condition
        // is not met.
        if (k == n - fresh) p.x = width;
        if (k >= n - fresh) {
            place_new_slot(slot, p);
            slot.set_position(p);
        }
        motions_[k].target = t;
        motions_[k].remainder = math::Point2<float>(0, 0);
        place_slot_target(slot, motions_[k]);
        p.x += slot.size().width + slot_distance_;
        t.x += slot.size().width + slot_distance_;
    }
    // A hovered slot that has left the list must be forgotten, or a press would still act on a
    // name no longer shown.
    if (hovered_)
        for (const auto& entry : old)
            if (entry.second == hovered_) hovered_.reset();
}

// Eases each slot toward its target by a share of the distance left, so it starts fast and slows
// down. Positions are whole pixels; the fraction is carried in the remainder.
void NecessaryObjectsByNameControl::move_slots(float seconds) {
    for (std::size_t i = 0; i < slots_.size() && i < motions_.size(); ++i) {
        NecessaryObjectByNameSlot& slot = *slots_[i];
        SlotMotion& motion = motions_[i];
        // Without the remainder, a slot 5 pixels left of its target would step by 0.5 in a 0.032 s
        // update, be floored back and stay put.
        const float cx = static_cast<float>(slot.position().x) + motion.remainder.x;
        const float cy = static_cast<float>(slot.position().y) + motion.remainder.y;
        const float tx = static_cast<float>(motion.target.x);
        const float ty = static_cast<float>(motion.target.y);
        // Exact comparison works here because arrival below stores the target itself and clears
        // the remainder.
        if (cx == tx && cy == ty) continue;
        const float share = (seconds / kSlotGlideFrame) * kSlotGlideShare;
        const float nx = cx + (tx - cx) * share;
        const float ny = cy + (ty - cy) * share;
        // A constant share of a shrinking distance would only creep closer, so within one pixel
        // the slot is put on the target.
        if (std::hypot(tx - nx, ty - ny) < 1.0f) {
            slot.set_position(motion.target);
            motion.remainder = math::Point2<float>(0, 0);
            continue;
        }
        // Floor, not a plain cast, keeps the remainder between 0 and 1 for negative positions too,
        // as when a row is wider than the panel.
        const Point at(static_cast<int>(std::floor(nx)), static_cast<int>(std::floor(ny)));
        slot.set_position(at);
        motion.remainder = math::Point2<float>(nx - static_cast<float>(at.x), ny - static_cast<float>(at.y));
    }
}

void NecessaryObjectsByNameControl::on_draw(Brio::Graphics& g) {
    if (background_) kestrel::draw_image_with_alpha(background_.get(), &g, 0, 0, 1.0f, 0);
    if (dirty_) {
        // Cleared before the rebuild, so that a change marked during it is kept for the next draw.
        // Waiting until the draw also merges several changes into one rebuild.
        dirty_ = false;
        rebuild();
    }
    for (const SlotPtr& slot : slots_) {
        // Each slot draws through its own copy, so graphics state it changes does not carry over
        // to the next slot or the delimiters.
        Brio::Graphics copy(g);
        slot->draw(copy);
    }
    if (!delimiter_ || slots_.empty()) return;
    const int dw = delimiter_->GetWidth();
    const int dh = delimiter_->GetHeight();
    const int y = dimensions().height / 2;
    // One delimiter fewer than there are names. Writing i + 1 avoids subtracting from an unsigned
    // size.
    for (std::size_t i = 0; i + 1 < slots_.size(); ++i) {
        // The middle of the gap after the slot: at x 100 with width 50 and distance 20 this is
        // 160. It follows current positions, so delimiters glide with the names.
        const int x = slots_[i]->position().x + slots_[i]->size().width + slot_distance_ / 2;
        kestrel::draw_image_with_alpha(delimiter_.get(), &g, x - dw / 2, y - dh / 2, 1.0f, 0);
    }
}

// Claims cursor events wherever they fall; on_event then decides by position or hover whether one
// is really handled.
kestrel::VotingResult NecessaryObjectsByNameControl::consumes_event(const kestrel::events::Event& event) {
    return dynamic_cast<const kestrel::events::CursorEvent*>(&event) != nullptr;
}

kestrel::HandlingResult NecessaryObjectsByNameControl::on_event(const kestrel::events::Event& event) {
    if (event.handler()) return false;
    // Events carry absolute positions while slots are placed relative to the panel, so the origin
    // is subtracted before slot_at is asked.
    const Point origin = absolute_position();
    if (const auto* moved = dynamic_cast<const kestrel::PositionEvent*>(&event)) {
        const Point p(moved->position().x - origin.x, moved->position().y - origin.y);
        const SlotPtr slot = slot_at(p);
        bool handled = false;
        if (slot) {
            slot->set_color(active_color_);
            handled = true;
        }
        // The previous name gets its normal colour back before hovered_ is replaced, since
        // afterwards nothing would point to it.
        if (hovered_ && hovered_ != slot) hovered_->set_color(color_);
        hovered_ = slot;
        return handled;
    }
    if (dynamic_cast<const kestrel::SelectPressEvent*>(&event)) {
        // A press uses the slot found by the last cursor move and not its own position, so without
        // an earlier move over a name it is not handled.
        if (!hovered_) return false;
        const ObjectPtr object = by_name_pick_member(hovered_->weak_object().lock());
        return object && on_name_clicked(object);
    }
    if (const auto* press = dynamic_cast<const kestrel::ContextPressEvent*>(&event)) {
        // hit_test gets the absolute position, unlike take_at_once, which needs the panel's own
        // coordinates. Inside the panel the press is handled even with the cheat off.
        if (!hit_test(press->position())) return false;
        if (is_cheat_enabled())
            take_at_once(Point(press->position().x - origin.x, press->position().y - origin.y),
                         press->is_key_down(platform::window::key::Control));
        return true;
    }
    return false;
}

// Takes the object named at the point, or with all set its whole type or group. Names that stand
// for a typed item are taken by simulated clicks, the others by take actions.
void NecessaryObjectsByNameControl::take_at_once(const Point& point, bool all) {
    const SlotPtr slot = slot_at(point);
    const ObjectPtr object = slot ? slot->weak_object().lock() : nullptr;
    auto* scene = object ? dynamic_cast<WanderTrailScene*>(object->scene()) : nullptr;
    if (!scene || !owner_) return;
    const auto by_type = find_item_by_type(*scene, object->name());
    if (by_type) {
        std::vector<boost::shared_ptr<ItemByTypeSceneObject>> list;
        // The items are gathered before the first message goes out, so a take that changes the
        // scene cannot disturb the walk over its objects.
        if (all) {
            for (std::int32_t i = 0; i < scene->object_count(); ++i)
                if (auto item = boost::dynamic_pointer_cast<ItemByTypeSceneObject>(scene->BaseScene::object_at(i)))
                    if (item->type_name() == by_type->type_name()) list.push_back(item);
        } else {
            list.push_back(by_type);
        }
        for (const auto& item : list)
            if (item->is_visible() && item->is_takeable())
                scene->action_dispatcher().dispatch(
                    kestrel_game::logic::ObjectAction(names::click_takeable_object, item));
        return;
    }
    std::vector<ObjectPtr> list;
    const auto multi = boost::dynamic_pointer_cast<MultiItemByNameSceneObject>(object);
    if (!all) {
        if (ObjectPtr member = by_name_pick_member(object)) list.push_back(member);
    } else {
        const std::string& group = object->group();
        for (std::int32_t i = 0; i < scene->object_count(); ++i) {
            auto item = boost::dynamic_pointer_cast<ItemByNameSceneObject>(scene->BaseScene::object_at(i));
            // Only members not on the task list are added here; the listed ones are put in front
            // of them below. Multi-item entries are skipped, as their parts are separate objects.
            if (item && item->group() == group && !owner_->task_items().contains(item.get()) &&
                !boost::dynamic_pointer_cast<MultiItemByNameSceneObject>(item))
                list.push_back(item);
        }
        // Walking backwards while inserting at the front keeps the order of the task list: listed
        // A and B with unlisted X and Y give A, B, X, Y.
        for (std::size_t i = owner_->task_count(); i-- > 0;) {
            const ObjectPtr entry = owner_->task_entry(i);
            if (entry && entry->group() == group && !boost::dynamic_pointer_cast<MultiItemByNameSceneObject>(entry))
                list.insert(list.begin(), entry);
        }
        if (!list.empty())
            if (const auto& groups = scene->group_manager()) {
                // No more are taken than the group still needs. Trimming from the back gives up
                // unlisted objects first: with 5 needed and 3 collected, A, B, X, Y becomes A, B.
                const std::int32_t left = groups->need_count(group) - groups->collected_count(group);
                while (!list.empty() && static_cast<std::int32_t>(list.size()) > left) list.pop_back();
            }
        // When nothing is left to take and the clicked entry is a multi-item, its parts still in
        // the scene are used instead.
        if (list.empty() && multi)
            for (std::int32_t i = 0; i < multi->parts_count(); ++i)
                if (auto part = multi->part(i); part && part->scene()) list.push_back(part);
    }
    std::vector<kestrel_game::logic::Action> takes;
    for (const ObjectPtr& item : list) {
        const auto& renderable = item->renderable();
        // Objects that are hidden, not takeable or still without an image are passed over, so one
        // request may take fewer than were listed.
        if (!item->is_visible() || !item->is_takeable() || !renderable || !renderable->has_image()) continue;
        const auto size = renderable->dimensions();
        if (size.width < 2 || size.height < 2) continue;
        kestrel_game::logic::Action take("take_object");
        take.set_param("name", item->name());
        take.set_param("instantly", "true");
        takes.push_back(take);
    }
    // Sent together after the loop, so no take runs while the remaining objects are still being
    // checked.
    dispatch_custom_actions(takes, *scene);
}

}  // namespace quill::wander_trail

// Picking scene objects with the mouse.
#include "adventure/tools/select_material_object_selecter.h"

#include <algorithm>
#include <limits>

#include "adventure/core/scene_menu_commands.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/scene_object_renderable_interface.h"
#include "framework/fonts/sys_font.h"
#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"
#include "framework/services/text_utils.h"
#include "framework/widgets/widget_manager.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/designer/kestrel_visual_holders_manager.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/visual_holders.h"
#include "platform/window/main_window.h"

namespace quill::wander_trail {

namespace {

// Lets a designer choose scene objects by pointing at them in the running scene. The selecter lays
// a control over the whole window and gives it the focus. The control turns mouse moves into a
// hovered object, clicks into changes of the chosen set, and Enter or Escape into the flags behind
// has_result and cancelled. Hovering alters the object's own picture, so whatever ends a hover has
// to go through restore_hovered. The result must be read before end_select, which drops the
// control and the choice with it.
constexpr std::int32_t kChooserAnsiCharset = 0;
// The hovered object grows by this many pixels on each side.
constexpr int kChooserGrowth = 3;

// The scene drawn in front first; within a scene the higher level first.
bool chooser_drawn_before(const boost::shared_ptr<MaterialSceneObject>& a,
                          const boost::shared_ptr<MaterialSceneObject>& b) {
    const WanderTrailScene* scene_a = a->wander_trail_scene();
    const WanderTrailScene* scene_b = b->wander_trail_scene();
    // An object without a scene counts as order 0. Scene order outweighs level: level 5 in scene 2
    // sorts before level 900 in scene 1.
    const std::uint32_t order_a = scene_a ? scene_a->order() : 0;
    const std::uint32_t order_b = scene_b ? scene_b->order() : 0;
    if (order_a != order_b) return order_a > order_b;
    return a->deep_level() > b->deep_level();
}

void chooser_frame(Brio::Graphics& g, const RenderableSceneObject& object, const Brio::Color& color) {
    const RenderableSceneObject::Point at = object.position();
    const RenderableSceneObject::Dimensions size = object.dimensions();
    g.SetColor(color);
    g.DrawRect(at.x, at.y, size.width, size.height);
}

}  // namespace

SelectMaterialObjectPropertyValueSelecter::ObjectSelecterControl::ObjectSelecterControl(const WanderTrailScene& scene,
                                                                                        const std::string& value,
                                                                                        bool multiple)
    : multiple_(multiple) {
    // Expired objects are skipped. The list holds strong references, so a candidate stays alive
    // until hover drops it or the control goes.
    for (std::int32_t i = 0; i < scene.objects_count(); ++i)
        if (auto object = scene.object_at(i).lock()) candidates_.push_back(object);
    candidates_.sort(chooser_drawn_before);
    std::vector<std::string> names;
    sun_vale::split_semicolon_list(names, value.c_str());
    // A name the scene does not know is dropped here and so is absent from value().
    for (const std::string& name : names)
        if (auto object = scene.find_object(name)) chosen_.insert(object);
}

SelectMaterialObjectPropertyValueSelecter::ObjectSelecterControl::~ObjectSelecterControl() { restore_hovered(); }

void SelectMaterialObjectPropertyValueSelecter::ObjectSelecterControl::restore_hovered() {
    // The weak pointer is cleared before anything else, so a second call finds nothing to restore.
    // Position and level are read from the object, not from a saved copy, so a move made during
    // the hover is kept.
    const ObjectPtr object = hovered_.lock();
    hovered_.reset();
    if (!object) return;
    if (const auto& picture = object->renderable()) {
        picture->set_scale(1);
        picture->set_position(object->position());
        picture->set_level(object->deep_level());
    }
}

void SelectMaterialObjectPropertyValueSelecter::ObjectSelecterControl::hover(const kestrel::Control::Point& at) {
    ObjectPtr hit;
    // The list is sorted front to back, so the first hit wins. The loop still runs to the end
    // after a hit, because it also removes candidates that have left their scene.
    for (auto it = candidates_.begin(); it != candidates_.end();) {
        if (!(*it)->wander_trail_scene()) {
            it = candidates_.erase(it);
            continue;
        }
        if (!hit && (*it)->is_visible() && (*it)->hit_test(at)) hit = *it;
        ++it;
    }
    const ObjectPtr before = hovered_.lock();
    // Without a change of object the picture keeps its enlarged state and nothing is applied
    // twice.
    if (hit == before) return;
    // This must come before hovered_ is replaced, since restore_hovered finds the old object
    // through it.
    restore_hovered();
    if (!hit) return;
    hovered_ = hit;
    if (const auto& picture = hit->renderable()) {
        const int width = picture->dimensions().width;
        // One factor, taken from the width, scales the whole picture: 60 pixels wide gives 66 / 60
        // = 1.1. A zero width would divide by zero, so the scale is then left as it is.
        if (width > 0) picture->set_scale(static_cast<float>(width + 2 * kChooserGrowth) / static_cast<float>(width));
        const RenderableSceneObject::Point place = hit->position();
        // The corner moves by half of the added width: an object at (100, 50) gets its picture at
        // (97, 47).
        picture->set_position(RenderableSceneObject::Point(place.x - kChooserGrowth, place.y - kChooserGrowth));
        // Only the picture is raised. The candidates are not sorted again, so their order of
        // testing stays the same.
        picture->set_level(std::numeric_limits<std::int32_t>::max());
    }
}

kestrel::VotingResult SelectMaterialObjectPropertyValueSelecter::ObjectSelecterControl::consumes_event(
    const kestrel::events::Event&) {
    // Claims every event, even the kinds on_event does nothing with.
    return kestrel::VotingResult(true);
}

kestrel::HandlingResult SelectMaterialObjectPropertyValueSelecter::ObjectSelecterControl::on_event(
    const kestrel::events::Event& event) {
    using namespace kestrel;
    if (const auto* move = dynamic_cast<const PositionEvent*>(&event)) {
        // Moves after a decision are ignored, so no picture is enlarged again while the control
        // waits for end_select.
        if (!finished_ && !accepted_) hover(move->position());
    } else if (dynamic_cast<const SelectPressEvent*>(&event)) {
        if (const ObjectPtr object = hovered_.lock()) {
            if (multiple_) {
                // A click toggles: erase returning zero means the object was not chosen yet. An
                // object taken out and put back goes to the end, so "A; B" with two clicks on A
                // becomes "B; A".
                if (!chosen_.erase(object)) chosen_.insert(object);
            } else {
                chosen_.insert(object);
                // A single choice is complete with the first click on an object, and the picture
                // gets its own look back at once.
                accepted_ = true;
                restore_hovered();
            }
        }
    } else if (const auto* key = dynamic_cast<const KeyPressEvent*>(&event)) {
        // Enter counts only for a multiple choice, since a click already accepts a single one.
        if (key->key_code() == KeyEvent::kEscape) finished_ = true;
        else if (key->key_code() == KeyEvent::kEnter && multiple_) accepted_ = true;
    }
    return HandlingResult(true);
}

std::string SelectMaterialObjectPropertyValueSelecter::ObjectSelecterControl::value() const {
    std::string text;
    for (const ObjectPtr& object : chosen_) {
        if (!text.empty()) text += "; ";
        text += object->name();
    }
    return text;
}

void SelectMaterialObjectPropertyValueSelecter::ObjectSelecterControl::on_draw(Brio::Graphics& g) {
    // Colour and font belong to the caller's graphics object and are put back at the end.
    const Brio::Color saved = g.GetColor();
    Brio::Font* saved_font = g.GetFont();
    // Kept with the control, not for the whole run: its glyph images belong to the application
    // of this choice, which a process-wide font could outlive.
    if (!font_)
        font_ = std::make_unique<Brio::SysFont>(Brio::ImageHost::GetProcessHost(), "Courier New", 12,
                                                kChooserAnsiCharset, false, false, false);
    Brio::Font& font = *font_;
    g.SetFont(&font);
    const ObjectPtr hovered_object = hovered_.lock();
    // The hovered object is left out because it gets the green frame below, even when it is
    // chosen.
    for (const ObjectPtr& object : chosen_)
        if (object != hovered_object) chooser_frame(g, *object, Brio::Color(255, 255, 255));
    if (!hovered_object) {
        const Dimensions size = dimensions();
        g.SetColor(Brio::Color(255, 255, 255, 100));
        g.FillRect(0, 0, size.width, size.height);
        const std::u16string caption = u"Select Object Mode";
        g.SetColor(Brio::Color(0, 0, 0));
        // DrawString is given the baseline, hence the added ascent: with height 600, font height
        // 16 and ascent 12, the text's top is 292 and its baseline 304.
        g.DrawString(caption, (size.width - font.StringWidth(caption)) / 2,
                     (size.height - font.GetHeight()) / 2 + font.GetAscent());
    } else {
        chooser_frame(g, *hovered_object, Brio::Color(0, 255, 0));
        const std::u16string name = Brio::NarrowToWide(hovered_object->name());
        const RenderableSceneObject::Point at = hovered_object->position();
        const int top = at.y - font.GetHeight();
        g.SetColor(Brio::Color(255, 255, 255));
        g.FillRect(at.x, top, font.StringWidth(name), font.GetHeight());
        g.SetColor(Brio::Color(0, 0, 0));
        g.DrawString(name, at.x, top + font.GetAscent());
    }
    g.SetFont(saved_font);
    g.SetColor(saved);
}

SelectMaterialObjectPropertyValueSelecter::SelectMaterialObjectPropertyValueSelecter(bool multiple,
                                                                                     CurrentSceneSource scene)
    : multiple_(multiple), source_(std::move(scene)) {}

SelectMaterialObjectPropertyValueSelecter::~SelectMaterialObjectPropertyValueSelecter() { end_select(); }

void SelectMaterialObjectPropertyValueSelecter::begin_select(const std::string& current) {
    // A source given to the constructor takes precedence over the current adventure scene.
    const boost::shared_ptr<WanderTrailScene> scene = source_ ? source_() : current_adventure_scene();
    if (!scene) return;
    // An earlier choice ends first, so that its cursor setting is restored before it is saved
    // again below; otherwise the disabled state would be saved as the original one.
    end_select();
    if (auto* editor = dynamic_cast<kestrel::KestrelVisualHoldersManager*>(kestrel::visual_holders_manager()))
        if (editor->editing()) editor->end_editing();
    control_ = std::make_shared<ObjectSelecterControl>(*scene, current, multiple_);
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    control_->impl()->Resize(0, 0, host ? host->GetAppWidth() : 0, host ? host->GetAppHeight() : 0);
    if (Brio::WidgetManager* widgets = host ? host->GetWidgetManager() : nullptr) {
        widgets->AddWidget(control_->impl());
        widgets->SetFocus(control_->impl());
    }
    if (host) {
        saved_custom_cursors_ = host->GetCustomCursorsEnabled();
        host->SetCursorId(0);
        host->SetCustomCursorsEnabled(false);
    }
}

void SelectMaterialObjectPropertyValueSelecter::end_select() {
    // Repeated calls stop here, so the destructor may follow a normal end without touching the
    // cursor setting again.
    if (!control_) return;
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    // The widget leaves the manager before the control's reference is dropped.
    if (Brio::WidgetManager* widgets = host ? host->GetWidgetManager() : nullptr)
        widgets->RemoveWidget(control_->impl());
    control_.reset();
    if (host) host->SetCustomCursorsEnabled(saved_custom_cursors_);
}

bool SelectMaterialObjectPropertyValueSelecter::has_result() { return control_ && control_->accepted(); }

std::string SelectMaterialObjectPropertyValueSelecter::result() { return control_ ? control_->value() : std::string(); }

bool SelectMaterialObjectPropertyValueSelecter::cancelled() {
    platform::window::focus_main_window();
    // Having no control counts as cancelled, which also covers a begin_select that found no scene.
    return !control_ || control_->finished();
}

std::shared_ptr<SelectMaterialObjectPropertyValueSelecter> make_select_material_object_selecter(bool multiple) {
    // No source is passed, so begin_select falls back to the current adventure scene.
    return std::make_shared<SelectMaterialObjectPropertyValueSelecter>(multiple);
}

}  // namespace quill::wander_trail

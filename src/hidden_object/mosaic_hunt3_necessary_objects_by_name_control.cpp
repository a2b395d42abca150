// The hidden-object find-by-name panel and its name slots.
#include "hidden_object/mosaic_hunt3_necessary_objects_by_name_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cmath>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/gui/game_resources_loaders.h"
#include "game_base/gui/spots_panel.h"
#include "game_base/gui/spots_panel_text_spot.h"
#include "game_base/resources/game_resources.h"
#include "hidden_object/mosaic_hunt3_necessary_objects_by_name_scene_object.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/gui/text/text_markup.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

namespace {

// Lays out and draws the names to find, each as an image cached by its slot and placed in a cell
// owned by the task object. The panel copies its fonts, colours and limits into a Look for each
// slot it creates, and asks the task which cell the slot belongs to. When an object is taken,
// play_taken stores a completion, update advances the strike-out and then runs it. Names whose
// cells have been freed no longer have a listed object, so on_draw keeps separate slots for them,
// built from the cell's stored title.
boost::shared_ptr<GameResources> by_name_game_resources(const wander_trail::ItemByNameSceneObject* object) {
    const auto* scene = object ? dynamic_cast<const wander_trail::WanderTrailScene*>(object->scene()) : nullptr;
    return scene ? scene->game_resources() : nullptr;
}

// The scene's find-by-name task; null when it has none.
const wander_trail::NecessaryObjectsByNameSceneObject* by_name_task_of(const logic::BaseScene& scene) {
    // The first task found in scene order is used, should the scene hold several.
    for (std::int32_t i = 0; i < scene.object_count(); ++i)
        if (const auto* task =
                dynamic_cast<const wander_trail::NecessaryObjectsByNameSceneObject*>(scene.object_at(i).get()))
            return task;
    return nullptr;
}

}  // namespace

// ---- the slot

MosaicHunt3NecessaryObjectByNameSlot::MosaicHunt3NecessaryObjectByNameSlot(const ObjectPtr& object, const Look& look)
    : NecessaryObjectByNameSlot(object), look_(look) {
    set_font(look.font);
    const auto resources = by_name_game_resources(object.get());
    // The animation is optional: when the scene, its resources or the animation is missing,
    // strike_render_ stays null, and update and draw fall back to a plain red line.
    if (const auto animation = resources ? resources->animation("game/name_strike_out") : nullptr) {
        strike_render_ = boost::make_shared<kestrel::a3d::AnimationRender>();
        strike_render_->set_animation(animation);
    }
}

// Built from stored strings alone, so it outlives the scene object. With no object behind it,
// on_create_image cannot choose the hidden look for it.
MosaicHunt3NecessaryObjectByNameSlot::MosaicHunt3NecessaryObjectByNameSlot(const NameCell& cell, const Look& look)
    : NecessaryObjectByNameSlot(cell.task_context, cell.object_name, cell.title), look_(look) {
    set_font(look.font);
}

MosaicHunt3NecessaryObjectByNameSlot::~MosaicHunt3NecessaryObjectByNameSlot() = default;

// The stored completion doubles as the running flag: update does nothing until one is set, so an
// empty completion starts no strike-out.
void MosaicHunt3NecessaryObjectByNameSlot::play_taken(const Completion& completion) {
    on_taken_ = completion;
    if (!strike_render_) return;
    strike_render_->set_time(0);
    const Size image = image_size();
    // The animation is centred on the name image once, at the start, and is not moved again while
    // it plays.
    strike_render_->set_position(static_cast<float>(position().x + image.width / 2),
                                 static_cast<float>(position().y + image.height / 2));
}

// Progress runs from 0 to 1, either as the animation's share of its play time or, without one, at
// a fixed rate.
void MosaicHunt3NecessaryObjectByNameSlot::update(float seconds) {
    if (!on_taken_) return;
    if (strike_render_) {
        strike_render_->update(seconds);
        const float play_time = strike_render_->play_time();
        // A play time of zero or less counts as finished, which avoids the division and still lets
        // the completion run.
        strike_progress_ =
            play_time <= 0 || strike_render_->time() >= play_time ? 1.0f : strike_render_->time() / play_time;
    } else {
        // The fallback takes half a second while the name shrinks to half size: after 0.25 s
        // progress is 0.5 and the scale 0.75, and at the end they are 1 and 0.5.
        strike_progress_ = std::min(strike_progress_ + 2 * seconds, 1.0f);
        scale_ = (1 - strike_progress_) * 0.5f + 0.5f;
    }
    if (strike_progress_ < 1.0f) return;
    mark_found();
    Completion completion;
    // The completion is moved out of the member before it is called. That stops later updates from
    // running it again, and the local copy stays valid even if the call releases this slot or
    // stores a new completion.
    completion.swap(on_taken_);
    completion();
}

void MosaicHunt3NecessaryObjectByNameSlot::draw(Brio::Graphics& g) {
    if (!name_image()) refresh_image();
    const auto& image = name_image();
    if (image && image->GetWidth() > 0) {
        const float width = static_cast<float>(image->GetWidth());
        // Only shrinks, never enlarges, to fit the width. An image 250 wide in a slot of 200 gets
        // 0.8, multiplied by the strike-out's current scale.
        const float fit = std::min(1.0f, static_cast<float>(size().width) / width) * scale_;
        const float drawn_width = width * fit;
        const float drawn_height = static_cast<float>(image->GetHeight()) * fit;
        // The centre comes from the width the name takes at rest, not from the animated width, so
        // the name shrinks in place. For that 250-wide image the centre lies 100 right of the
        // slot's left edge.
        const float cx = static_cast<float>(position().x) + std::min(width, static_cast<float>(size().width)) / 2;
        const float cy = static_cast<float>(position().y) + static_cast<float>(image->GetHeight()) / 2;
        kestrel::draw_image_scaled_with_alpha(image.get(), &g, static_cast<int>(std::lround(cx - drawn_width / 2)),
                                              static_cast<int>(std::lround(cy - drawn_height / 2)), alpha(), fit, 0);
    }
    // Progress is kept after the strike-out ends, so the finished strike goes on being drawn for
    // as long as the slot is.
    if (strike_progress_ <= 0) return;
    if (strike_render_) {
        strike_render_->render(g);
        return;
    }
    const Size image_box = image_size();
    const int x = position().x;
    const int y = position().y + image_box.height / 2;
    // The caller's colour is put back after the line, so what is drawn next with this graphics
    // object is unaffected.
    const Brio::Color kept = g.GetColor();
    g.SetColor(Brio::Color(255, 0, 0, 255));
    // The line grows from the left with progress: at 0.5 it covers half of the image's width.
    g.DrawLine(x, y, x + static_cast<int>(std::lround(static_cast<float>(image_box.width) * strike_progress_)), y);
    g.SetColor(kept);
}

// Renders the title off screen, so that draw merely scales a finished image. Font and colour
// depend on the object's visibility at this moment, so a change of visibility shows when the image
// is built again.
boost::shared_ptr<Brio::Image> MosaicHunt3NecessaryObjectByNameSlot::on_create_image() {
    ProfileScope profile("MosaicHunt3NecessaryObjectByNameSlot::on_create_image");
    if (!look_.font || title().empty()) return nullptr;
    Brio::Color color = this->color();
    Brio::Font* font = look_.font.get();
    const ObjectPtr object = weak_object().lock();
    // A slot whose object is gone keeps the normal look; only a living, invisible object can count
    // as hidden.
    if (object && !object->is_visible()) {
        ProfileScope hidden("MosaicHunt3NecessaryObjectByNameSlot::on_create_image::hidden_object");
        const auto* task = object->scene() ? by_name_task_of(*object->scene()) : nullptr;
        // An object hidden by its own take keeps its normal look.
        if (!task || (!task->is_take_in_flight(object.get()) && !task->is_pending_removal(object.get()))) {
            if (look_.hidden_font) font = look_.hidden_font.get();
            color = look_.hidden_color;
        }
    }
    kestrel::TextMarkup markup;
    markup.set_text(title());
    markup.set_font(font);
    markup.set_color(color);
    markup.set_h_align(1);
    math::Dimensions2<int> measured = markup.dimensions();
    // Width is reduced in steps, measuring again after each: first the small font, then wrapping.
    // With a limit of 200, a name 250 wide that is 220 in the small font is wrapped if multiline
    // is set; otherwise it stays at 220 and draw scales it down.
    if (measured.width > look_.max_width) {
        // The small font also replaces the hidden font when a hidden name is too wide, while the
        // hidden colour stays.
        if (look_.small_font && look_.small_font.get() != font) {
            markup.set_font(look_.small_font.get());
            measured = markup.dimensions();
        }
        if (look_.multiline && measured.width > look_.max_width) {
            markup.set_max_width(look_.max_width);
            markup.set_line_offset(look_.line_offset);
            measured = markup.dimensions();
        }
    }
    // An empty measurement gives no image, and draw then skips the name.
    if (measured.width <= 0 || measured.height <= 0) return nullptr;
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(measured.width, measured.height);
    image->Clear();
    Brio::Graphics g(image.get());
    markup.draw(g);
    return image;
}

// ---- the panel

MosaicHunt3NecessaryObjectsByNameControl::MosaicHunt3NecessaryObjectsByNameControl(
    MosaicHunt3NecessaryObjectsByNameSceneObject* task)
    : NecessaryObjectsByNameControl(task), task_object_(task) {
    // The base class must already have set up the property holder, as it is dereferenced without a
    // check.
    kestrel::KestrelPropertyHolder& own = *property_holder();
    // Opens the node of the same name in the language properties, so colours and the hidden font
    // can differ by language while the grid does not.
    language_holder_ = std::make_unique<kestrel::KestrelPropertyHolder>(own.name(), kestrel::kLangPropertyManagerId);
    first_pos_offset_ = own.get_point("first_pos_offset", Point(0, 0));
    slot_offset_ = own.get_point("slot_offset", Point(0, 0));
    // A row of no cells would divide by zero: fewer than one reads as one.
    max_in_row_ = static_cast<unsigned>(std::max(1, own.get_int("max_in_row", 4)));
    col_width_ = own.get_int("col_width", 200);
    row_height_ = own.get_int("row_height", 25);
    name_multiline_ = own.get_bool("name_multiline", false);
    name_lines_y_offset_ = own.get_int("name_lines_y_offset", 0);
    // A colour edit changes the panel's field; a slot keeps the copy of the Look it was created
    // with.
    taked_color_ = language_holder_->get_color("taked_color", taked_color_,
                                               properties::make_property_value_updater<Brio::Color>(
                                                   [this](const Brio::Color& color) { taked_color_ = color; }));
    hidden_color_ = language_holder_->get_color("hidden_color", hidden_color_,
                                                properties::make_property_value_updater<Brio::Color>(
                                                    [this](const Brio::Color& color) { hidden_color_ = color; }));
    // Serves both for the first value and for later edits. An empty name, or a scene without
    // resources, clears the font, and slot_look then uses the normal one.
    const auto on_hidden_font = [this](const std::string& name) {
        const auto* scene = task_object_ ? task_object_->wander_trail_scene() : nullptr;
        const auto resources = scene ? scene->game_resources() : nullptr;
        hidden_font_ = resources && !name.empty() ? resources->font(name) : nullptr;
    };
    on_hidden_font(language_holder_->get_string("hidden_font", "",
                                                properties::make_property_value_updater<std::string>(on_hidden_font)));

    const std::string manager = own.manager_id();
    const std::string title_node = own.name() + "/title";
    title_panel_ = std::make_shared<gui::StaticSpotsPanel>();
    add_child(title_panel_.get());
    title_panel_->set_property_holder(
        boost::make_shared<kestrel::PropertyControlHolder>(title_panel_.get(), title_node, manager));
    const auto* scene = task_object_ ? task_object_->wander_trail_scene() : nullptr;
    const auto fonts = boost::make_shared<gui::GameResourcesFontLoader>(scene ? scene->game_resources() : nullptr);
    title_panel_->spots_panel().add_spot(gui::SpotsPanelTextSpot::create(title_node + "/text", manager, fonts));
}

MosaicHunt3NecessaryObjectsByNameControl::~MosaicHunt3NecessaryObjectsByNameControl() {
    // Members are destroyed before the base class, so without this the control's list of children
    // would still point at the title after its release.
    if (title_panel_) title_panel_->detach_from_parent();
}

MosaicHunt3NecessaryObjectByNameSlot::Look MosaicHunt3NecessaryObjectsByNameControl::slot_look() const {
    MosaicHunt3NecessaryObjectByNameSlot::Look look;
    look.font = font();
    look.small_font = small_font();
    look.hidden_font = hidden_font_ ? hidden_font_ : font();
    look.hidden_color = hidden_color_;
    look.taken_color = taked_color_;
    look.max_width = col_width_;
    look.multiline = name_multiline_;
    look.line_offset = name_lines_y_offset_;
    return look;
}

MosaicHunt3NecessaryObjectsByNameControl::SlotPtr MosaicHunt3NecessaryObjectsByNameControl::create_slot(
    const ObjectPtr& object) {
    return std::make_shared<MosaicHunt3NecessaryObjectByNameSlot>(object, slot_look());
}

// Every slot gets the full row height, but its width is changed only when the image is wider than
// a column; a narrower name keeps the width it came with, which cell_position uses to centre it.
void MosaicHunt3NecessaryObjectsByNameControl::adjust_slot_size(wander_trail::NecessaryObjectByNameSlot& slot,
                                                                Size& size) {
    size.height = row_height_;
    if (slot.image_size().width > col_width_) size.width = col_width_;
}

// Index 5 with four columns is column 1, row 1. With cells of 200 by 25, a slot offset of 10 and
// 5, no first offset and a name 120 wide, x is 210 + 40 = 250 and y is 30.
MosaicHunt3NecessaryObjectsByNameControl::Point MosaicHunt3NecessaryObjectsByNameControl::cell_position(
    unsigned index, int width) const {
    const unsigned column = index % max_in_row_;
    const unsigned row = index / max_in_row_;
    return Point(
        static_cast<int>(column) * (col_width_ + slot_offset_.x) + (col_width_ - width) / 2 + first_pos_offset_.x,
        static_cast<int>(row) * (row_height_ + slot_offset_.y) + first_pos_offset_.y);
}

MosaicHunt3NecessaryObjectsByNameControl::Point MosaicHunt3NecessaryObjectsByNameControl::slot_cell_position(
    wander_trail::NecessaryObjectByNameSlot& slot) {
    // This is more than a lookup: the task assigns a cell to a name that has none yet, so asking
    // for a position can change the task's cells.
    const unsigned index = task_object_ ? task_object_->slot_index(slot) : 0;
    return cell_position(index, slot.size().width);
}

void MosaicHunt3NecessaryObjectsByNameControl::place_new_slot(wander_trail::NecessaryObjectByNameSlot& slot,
                                                              Point& position) {
    position = slot_cell_position(slot);
}

void MosaicHunt3NecessaryObjectsByNameControl::place_slot_target(wander_trail::NecessaryObjectByNameSlot& slot,
                                                                 SlotMotion& motion) {
    // The target is the name's own cell, so names stay put when others leave the list instead of
    // closing up.
    motion.target = slot_cell_position(slot);
}

bool MosaicHunt3NecessaryObjectsByNameControl::on_name_clicked(const ObjectPtr& /*object*/) { return false; }

// Adds the found names of the current task context on top of the base drawing.
void MosaicHunt3NecessaryObjectsByNameControl::on_draw(Brio::Graphics& g) {
    NecessaryObjectsByNameControl::on_draw(g);
    if (!font() || !task_object_) return;
    const int count = task_object_->cells_count();
    for (int i = 0; i < count; ++i) {
        const NameCell& cell = task_object_->cell_at(i);
        // An occupied cell belongs to a name still listed, which has a slot of its own.
        if (cell.occupied) continue;
        // Slots are cached by object name, so a found name's image is built once and not on each
        // frame. A first lookup inserts a null entry, which the next lines fill.
        CellSlotPtr& slot = found_slots_[cell.object_name];
        if (!slot) {
            slot = std::make_shared<MosaicHunt3NecessaryObjectByNameSlot>(cell, slot_look());
            // The width is capped at the column before the position is computed, because centring
            // depends on it.
            const Size size(std::min(slot->image_size().width, col_width_), row_height_);
            slot->set_size(size);
            slot->set_position(cell_position(static_cast<unsigned>(i), size.width));
            slot->mark_found();
        }
        // Each name draws through its own copy, so state changed while drawing one does not carry
        // over to the next.
        Brio::Graphics copy(g);
        slot->draw(copy);
    }
}

}  // namespace quill::kestrel_game::mosaic_hunt_3

// The find-by-contour panel, and its registration as the task's panel.
#include "adventure/interface/necessary_objects_by_contour_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>
#include <map>

#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/item_by_contour_scene_object.h"
#include "adventure/objects/scene_object_renderable.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

// Shows the objects still to be found as pictures in a row of cells and turns a press on a cell
// into a hint request. update_cells rebuilds the entries from the task and fills in their
// pictures, which may take several updates. on_draw creates the cells it needs and draws the
// pictures that are ready. on_event searches those same cells, so a cell answers presses only
// after it has been drawn with a picture. Entry and cell are matched by index alone.
constexpr char kContourPanelPath[] = "root/gui/necessary_objects_by_contour";

WanderTrailScene* contour_panel_scene(NecessaryObjectsByContourSceneObject* task) {
    return task ? task->wander_trail_scene() : nullptr;
}

}  // namespace

// The task is kept as a plain pointer and not owned; a null task leaves the panel without a scene
// or new entries.
NecessaryObjectsByContourControl::NecessaryObjectsByContourControl(NecessaryObjectsByContourSceneObject* task)
    : task_(task),
      holder_(std::make_unique<kestrel::PropertyControlHolder>(this, kContourPanelPath,
                                                               kestrel::kCommonPropertyManagerId)) {
    holder_->get_dimensions("cell_dim", Dimensions(50, 50), properties::make_value_updater(&cell_size_));
}

NecessaryObjectsByContourControl::~NecessaryObjectsByContourControl() {
    // The cells' holders were built with this control and a pointer to their spot, so they go
    // first, while the control is still whole.
    cells_.clear();
    holder_.reset();
}

std::string NecessaryObjectsByContourControl::path() const { return kContourPanelPath; }

// Scales by the smaller ratio, so the whole picture fits, and centres the rest. A 200 x 100
// picture in a 50 x 50 box has ratios 0.25 and 0.5, becomes 50 x 25 and gets the offset (0, 12).
void NecessaryObjectsByContourControl::fit_into_cell(int width, int height, int box_width, int box_height,
                                                     Dimensions& fitted, Point& offset) {
    // An empty picture would divide by zero below; it yields a zero size, which make_contour_image
    // takes as nothing to draw.
    if (width <= 0 || height <= 0) {
        fitted = Dimensions(0, 0);
        offset = Point(0, 0);
        return;
    }
    const float scale = std::min(static_cast<float>(box_width) / static_cast<float>(width),
                                 static_cast<float>(box_height) / static_cast<float>(height));
    fitted = Dimensions(static_cast<int>(static_cast<float>(width) * scale + 0.5f),
                        static_cast<int>(static_cast<float>(height) * scale + 0.5f));
    offset = Point((box_width - fitted.width) / 2, (box_height - fitted.height) / 2);
}

// Builds a silhouette of exactly the requested size: the picture is fitted into a cleared image,
// then its colours are overwritten.
boost::shared_ptr<Brio::Image> NecessaryObjectsByContourControl::make_contour_image(Brio::Image& picture, int width,
                                                                                    int height) {
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(std::max(width, 0), std::max(height, 0));
    image->Clear();
    Dimensions fitted;
    Point offset;
    fit_into_cell(picture.GetWidth(), picture.GetHeight(), width, height, fitted, offset);
    if (fitted.width > 0 && fitted.height > 0) {
        Brio::Graphics g(image.get());
        g.DrawImage(&picture, offset.x, offset.y, fitted.width, fitted.height);
    }
    // White where the object is; its alpha stays.
    if (std::uint32_t* bits = image->GetBits()) {
        const std::size_t count =
            static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
        // Sets the three colour bytes and keeps the top one: 0x80102030 becomes 0x80FFFFFF, and a
        // fully transparent pixel stays transparent.
        for (std::size_t i = 0; i < count; ++i) bits[i] |= 0xFFFFFFu;
    }
    return image;
}

// Two passes: first the waiting entries look for a picture, then the list is rebuilt if asked. An
// entry created by the second pass therefore gets its picture on a later call at the earliest.
void NecessaryObjectsByContourControl::update_cells(float /*seconds*/) {
    WanderTrailScene* scene = contour_panel_scene(task_);
    const auto resources = scene ? scene->resources() : nullptr;
    // erase returns the next element, so the iterator is advanced by hand only where an entry
    // stays.
    for (auto entry = pending_.begin(); entry != pending_.end();) {
        const auto object = (*entry)->object.lock();
        if (!object) {
            entry = pending_.erase(entry);
            continue;
        }
        // A picture named by the object itself wins and is used unchanged; the object's renderable
        // is consulted only without one.
        boost::shared_ptr<Brio::Image> own = resources && !object->contour_image_id().empty()
                                                 ? resources->resource(object->contour_image_id())
                                                 : nullptr;
        if (own) {
            (*entry)->picture = own;
            entry = pending_.erase(entry);
            continue;
        }
        boost::shared_ptr<Brio::Image> picture;
        if (const auto& renderable = object->renderable()) {
            if (const auto* plain = dynamic_cast<const SceneObjectRenderable*>(renderable.get()))
                picture = plain->image();
            else picture = renderable_to_image(*renderable);
        }
        // The original keeps its colours and size and is fitted by on_draw. The silhouette already
        // has the cell's size and is drawn unscaled.
        if (picture && object->use_orig_image()) {
            (*entry)->picture = picture;
            entry = pending_.erase(entry);
        } else if (picture) {
            (*entry)->picture = make_contour_image(*picture, cell_size_.width, cell_size_.height);
            entry = pending_.erase(entry);
        } else {
            // No picture can be had yet: the entry stays in the queue for the next update, and
            // on_draw passes over its cell.
            ++entry;
        }
    }
    // The request stays set until the scene's resources are complete, so a rebuild asked for early
    // is postponed, not lost.
    if (!rebuild_ || !task_ || !resources || !resources->is_complete()) return;
    rebuild_ = false;
    // Entries are reused by object, so one that remains in the task keeps its finished picture.
    // The map's shared pointers hold them while entries_ is cleared.
    std::map<const ItemByContourSceneObject*, ContourPtr> old;
    for (const ContourPtr& entry : entries_)
        if (const auto object = entry->object.lock()) old[object.get()] = entry;
    entries_.clear();
    for (std::size_t i = 0; i < task_->task_count(); ++i) {
        const auto object = task_->task_entry(i);
        if (!object) continue;
        const auto found = old.find(object.get());
        ContourPtr entry;
        if (found != old.end()) {
            entry = found->second;
        } else {
            entry = std::make_shared<ContourData>();
            entry->object = object;
            // Both lists share the same entry, so a picture set through pending_ appears in
            // entries_ at once.
            pending_.push_back(entry);
        }
        entries_.push_back(entry);
    }
}

// Creates the cell on first use. The index has to be below cells_.size(), which on_draw ensures by
// resizing beforehand.
NecessaryObjectsByContourControl::CellRectData& NecessaryObjectsByContourControl::cell(std::size_t index) {
    if (!cells_[index]) {
        auto made = std::make_shared<CellRectData>();
        // Property nodes count from 1: index 0 reads "cells/cell_1".
        const std::string node = path() + "/cells/cell_" + std::to_string(index + 1);
        made->holder = std::make_shared<kestrel::PropertySpotHolder>(&made->spot, this, node, false,
                                                                     kestrel::kCommonPropertyManagerId);
        made->holder->set_dimensions(cell_size_);
        cells_[index] = made;
    }
    return *cells_[index];
}

void NecessaryObjectsByContourControl::on_draw(Brio::Graphics& g) {
    if (!background_loaded_) {
        // Set before the attempt, so a missing background is looked up once and not on every draw.
        background_loaded_ = true;
        WanderTrailScene* scene = contour_panel_scene(task_);
        if (const auto resources = scene ? scene->game_resources() : nullptr)
            background_ = resources->image("interface/contours_back");
    }
    if (background_) g.DrawImage(background_.get(), 0, 0);
    // The cells only grow in number. After the task shrinks there may be more cells than entries,
    // which is why on_event checks the index again.
    if (cells_.size() < entries_.size()) cells_.resize(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto& picture = entries_[i]->picture;
        if (!picture) continue;
        const Point at = cell(i).holder->position();
        if (picture->GetWidth() != cell_size_.width || picture->GetHeight() != cell_size_.height) {
            Dimensions fitted;
            Point offset;
            fit_into_cell(picture->GetWidth(), picture->GetHeight(), cell_size_.width, cell_size_.height, fitted,
                          offset);
            g.DrawImage(picture.get(), at.x + offset.x, at.y + offset.y, fitted.width, fitted.height);
        } else {
            g.DrawImage(picture.get(), at.x, at.y);
        }
    }
}

// Decided by the event's type alone; whether the position matters is left to on_event.
kestrel::VotingResult NecessaryObjectsByContourControl::consumes_event(const kestrel::events::Event& event) {
    return dynamic_cast<const kestrel::events::CursorEvent*>(&event) != nullptr;
}

kestrel::HandlingResult NecessaryObjectsByContourControl::on_event(const kestrel::events::Event& event) {
    const auto* press = dynamic_cast<const kestrel::SelectPressEvent*>(&event);
    // Events already handled, events other than a press and presses outside the panel are passed
    // on.
    if (event.handler() || !press || !hit_test(press->position())) return false;
    const Point origin = absolute_position();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (!cells_[i]) continue;
        const Point at = cells_[i]->holder->position();
        const Dimensions size = cells_[i]->holder->dimensions();
        const Point& p = press->position();
        // The right and bottom edges are excluded: a cell 50 wide at x = 100 covers 100 to 149, so
        // a neighbour starting at 150 shares no pixel with it.
        if (p.x < origin.x + at.x || p.x >= origin.x + at.x + size.width || p.y < origin.y + at.y ||
            p.y >= origin.y + at.y + size.height)
            continue;
        const auto object = i < entries_.size() ? entries_[i]->object.lock() : nullptr;
        WanderTrailScene* scene = contour_panel_scene(task_);
        if (object && scene)
            if (kestrel_game::logic::ActionDispatcher* dispatcher = scene->find_action_dispatcher())
                dispatcher->dispatch(make_want_hint_message(object));
        // A press on a cell counts as handled even if its object is gone or no dispatcher was
        // found.
        return true;
    }
    return false;
}

}  // namespace quill::wander_trail

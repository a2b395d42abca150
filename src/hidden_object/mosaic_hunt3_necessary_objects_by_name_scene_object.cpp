// The hidden-object find-by-name task: its cells, record, take effect and show/hide listener.
#include "hidden_object/mosaic_hunt3_necessary_objects_by_name_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/interface/burn_out_take_item_by_name_renderable.h"
#include "adventure/objects/animation3d_scene_object_renderable.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/scene_object_renderable.h"
#include "adventure/tasks/necessary_objects_by_name_control.h"
#include "framework/graphics/image.h"
#include "game_base/gui/game_resources_animation_loader.h"
#include "game_base/logic/action.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "hidden_object/mosaic_hunt3_necessary_objects_by_name_control.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Keeps the grid of names for each task context and answers the panel's question of which cell a
// name belongs to. A name takes a cell through slot_index, on_entry_removed marks that cell free
// while leaving its text, and the panel reads such cells through cells_count and cell_at until
// another name claims them. The cells are saved with the task, so found names survive a reload.
// Attaching to a game also starts a listener for show and hide actions and reads the delay given
// to the take effect.
QUILL_REGISTER_FACTORY(quill::kestrel_game::mosaic_hunt_3::MosaicHunt3NecessaryObjectsByNameSceneObject)

namespace quill::kestrel_game::mosaic_hunt_3 {

namespace {

namespace names = logic::action_names;

// Version 1 cell records carry the task context; read_cells still accepts version 0 records, which
// lack it.
constexpr std::int32_t kCellVersion = 1;

// What the panel shows for an object: its title, else its name.
std::u16string by_name_cell_title(wander_trail::ItemByNameSceneObject& object) {
    // With no title, the name is widened character by character, without any decoding.
    std::u16string title = object.title();
    return title.empty() ? std::u16string(object.name().begin(), object.name().end()) : title;
}

// One context's cells; false when the stream failed on the way.
bool read_cells(io::IStream& in, std::vector<NameCell>& cells) {
    std::int32_t count = 0;
    // A refused count is an error only if the stream itself has failed; otherwise the context
    // simply has no cells.
    if (!in.read_count(count, true)) return bool(in);
    // Read one by one: a count from a damaged file is bounded by what the stream holds.
    for (std::int32_t i = 0; i < count; ++i) {
        NameCell cell;
        std::int32_t version = 0;
        in.read_int(version);
        if (version >= 1) in.read_string(cell.task_context);
        in.read_string(cell.object_name);
        in.read_wide_string(cell.title);
        in.read_bool(cell.occupied);
        // One check after all the fields is enough, since a cell that was cut short must not be
        // stored at all.
        if (!in) return false;
        cells.push_back(std::move(cell));
    }
    return true;
}

}  // namespace

// The delay is 0 until on_game_attached reads the panel's property. It is held by shared pointer
// so that the property updater can watch it weakly.
MosaicHunt3NecessaryObjectsByNameSceneObject::MosaicHunt3NecessaryObjectsByNameSceneObject()
    : remove_from_list_delay_(std::make_shared<float>(0.0f)) {}

MosaicHunt3NecessaryObjectsByNameSceneObject::~MosaicHunt3NecessaryObjectsByNameSceneObject() = default;

// The layout is a version, the base record, the number of contexts, then for each context its
// name, its cell count and its cells. Each cell has its own version, so the cell record can change
// without touching the outer one.
io::OStream& MosaicHunt3NecessaryObjectsByNameSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    NecessaryObjectsByNameSceneObject::save(out);
    out.write_int(static_cast<std::int32_t>(cells_.size()));
    for (const auto& [context, cells] : cells_) {
        out.write_std_string(context);
        out.write_int(static_cast<std::int32_t>(cells.size()));
        for (const NameCell& cell : cells) {
            out.write_int(kCellVersion);
            out.write_std_string(cell.task_context);
            out.write_std_string(cell.object_name);
            out.write_wide_block(cell.title);
            out.write_bool(cell.occupied);
        }
    }
    return out;
}

io::IStream& MosaicHunt3NecessaryObjectsByNameSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    NecessaryObjectsByNameSceneObject::load(in);
    // Cleared before the count is checked, so a stream that ends here leaves no cells from the
    // earlier state.
    cells_.clear();
    std::int32_t contexts = 0;
    if (!in.read_count(contexts, false)) return in;
    for (std::int32_t i = 0; i < contexts; ++i) {
        std::string context;
        // A failure stops the loading but keeps the contexts already read in full; the one being
        // read is discarded.
        if (!in.read_string(context)) break;
        Cells cells;
        if (!read_cells(in, cells)) break;
        cells_[context] = std::move(cells);
    }
    return in;
}

void MosaicHunt3NecessaryObjectsByNameSceneObject::on_game_attached() {
    NecessaryObjectsByNameSceneObject::on_game_attached();
    if (logic::ActionDispatcher* dispatcher = find_action_dispatcher()) {
        // The handler captures this object, so the connections are held in a member that
        // on_game_detached can release.
        custom_action_connections_ = std::make_shared<logic::ActionConnections>(dispatcher);
        custom_action_connections_->connect(names::custom_action,
                                            [this](const logic::BaseAction& message) { on_custom_action(message); });
    }
    // Without a panel or its property holder the delay keeps the value it had.
    if (!control() || !control()->property_holder()) return;
    // As the updater holds the delay weakly, an edit after this object is gone changes nothing.
    const std::weak_ptr<float> delay = remove_from_list_delay_;
    *remove_from_list_delay_ =
        control()->property_holder()->get_float("remove_from_list_delay", kDefaultRemoveFromListDelay,
                                                properties::make_property_value_updater<float>([delay](float value) {
                                                    if (const auto target = delay.lock()) *target = value;
                                                }));
}

void MosaicHunt3NecessaryObjectsByNameSceneObject::on_game_detached() {
    NecessaryObjectsByNameSceneObject::on_game_detached();
    custom_action_connections_.reset();
}

std::shared_ptr<wander_trail::NecessaryObjectsByNameControl>
MosaicHunt3NecessaryObjectsByNameSceneObject::create_control() {
    return std::make_shared<MosaicHunt3NecessaryObjectsByNameControl>(this);
}

// Builds the burn-out effect from a picture of the object where it stands in the scene; the target
// and slot size are ignored, since nothing flies to the panel. An object without a renderable
// still gets an effect, with a null picture at the object's position.
boost::shared_ptr<wander_trail::TakeItemByNameRenderable>
MosaicHunt3NecessaryObjectsByNameSceneObject::create_take_renderable(const ItemPtr& object, const Point& /*target*/,
                                                                     const Dimensions& /*slot_size*/) {
    if (!object) return nullptr;
    auto* scene = dynamic_cast<wander_trail::WanderTrailScene*>(object->scene());
    gui::GameResourcesAnimationLoader loader(scene ? scene->game_resources() : nullptr);
    Point position = object->position();
    boost::shared_ptr<Brio::Image> picture;
    if (const auto& renderable = object->renderable()) {
        if (const auto* plain = dynamic_cast<const wander_trail::SceneObjectRenderable*>(renderable.get())) {
            picture = plain->image();
            // The picture's offset from the object's position.
            position = plain->position();
        } else {
            picture = wander_trail::renderable_to_image(*renderable);
            if (const auto* animation =
                    dynamic_cast<const wander_trail::Animation3dSceneObjectRenderable*>(renderable.get())) {
                // The picture of a 3D animation begins at the corner of its box, not at the
                // object's position. An object at 300, 200 with a box starting at -40, -60 puts
                // the picture at 260, 140.
                const kestrel::a3d::FrameBox box = animation->out_box();
                position = Point(position.x + static_cast<int>(box.left), position.y + static_cast<int>(box.top));
            }
        }
    }
    return boost::make_shared<wander_trail::BurnOutTakeItemByNameRenderable>(loader, picture, position,
                                                                             *remove_from_list_delay_);
}

// Frees the cell but leaves its name in place, which is what lets the panel go on drawing it as
// found. The title is copied now, while the object is still at hand, because the panel later has
// nothing but the cell to draw from.
void MosaicHunt3NecessaryObjectsByNameSceneObject::on_entry_removed(const wander_trail::TaskItemList::ItemPtr& entry) {
    const auto object = boost::dynamic_pointer_cast<wander_trail::ItemByNameSceneObject>(entry);
    if (!object) return;
    Cells& cells = cells_[object->task_context()];
    for (NameCell& cell : cells)
        if (cell.object_name == object->name()) {
            cell.task_context = object->task_context();
            cell.title = by_name_cell_title(*object);
            cell.occupied = false;
            return;
        }
}

// Finds the name's cell or assigns one, the first free cell before a new one at the end. With A
// free, B occupied and C free, asking for B gives 1; a new D gets 0 and replaces A, E gets 2, and
// F is appended as 3.
unsigned MosaicHunt3NecessaryObjectsByNameSceneObject::slot_index(const wander_trail::NecessaryObjectByNameSlot& slot) {
    Cells& cells = cells_[slot.task_context()];
    std::size_t free_cell = cells.size();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].object_name == slot.name()) return static_cast<unsigned>(i);
        // Only remembered here: the search must reach the end first, as the name may already have
        // a cell further on and would otherwise be given two.
        if (!cells[i].occupied && free_cell == cells.size()) free_cell = i;
    }
    NameCell cell{slot.task_context(), slot.name(), slot.title(), true};
    if (free_cell < cells.size()) {
        cells[free_cell] = std::move(cell);
        return static_cast<unsigned>(free_cell);
    }
    cells.push_back(std::move(cell));
    return static_cast<unsigned>(cells.size() - 1);
}

// Counts free and occupied cells alike, for the current context. Using find keeps this const and
// adds no entry for an unknown context.
int MosaicHunt3NecessaryObjectsByNameSceneObject::cells_count() const {
    const auto found = cells_.find(task_context());
    return found == cells_.end() ? 0 : static_cast<int>(found->second.size());
}

const NameCell& MosaicHunt3NecessaryObjectsByNameSceneObject::cell_at(int index) const {
    // Gives the reference something lasting to point to when the index or context does not exist.
    // A reference to a real cell holds only until the cells change, for instance when slot_index
    // appends one.
    static const NameCell empty;
    const auto found = cells_.find(task_context());
    if (found == cells_.end() || index < 0 || static_cast<std::size_t>(index) >= found->second.size()) return empty;
    return found->second[static_cast<std::size_t>(index)];
}

bool MosaicHunt3NecessaryObjectsByNameSceneObject::lists_object_named(const std::string& name) const {
    return task_items().has(name);
}

void MosaicHunt3NecessaryObjectsByNameSceneObject::on_custom_action(const logic::BaseAction& message) {
    // The id must be checked before the cast below, which has no check of its own.
    if (message.id != names::custom_action) return;
    const logic::Action& action = static_cast<const logic::ActionMessage&>(message).action;
    if (action.name() != "show_object" && action.name() != "hide_object") return;
    std::string name;
    if (!action.get_string_param("name", name) || name.empty()) return;
    // The look of a name depends on whether its object is visible, so the panel is marked for
    // refresh when that may have changed. Names not on the list are ignored.
    if (control() && lists_object_named(name)) control()->mark_dirty();
}

}  // namespace quill::kestrel_game::mosaic_hunt_3

// The takeable object's properties, click and record.
#include "adventure/objects/takeable_scene_object.h"

#include "adventure/core/action_reader.h"
#include "adventure/objects/renderable_scene_object_prop_holder.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_scene.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Extends a material object with a takeable flag, a task context and the actions for being taken.
// The overrides run the MaterialSceneObject version first and then add their own part. Actions and
// context are read at each attach that finds a property holder, while the flag is read once and
// from then on travels in the record.
QUILL_REGISTER_FACTORY(quill::wander_trail::TakeableSceneObject)

namespace quill::wander_trail {

io::OStream& TakeableSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    MaterialSceneObject::save(out);
    out.write_bool(takeable_);
    out.write_bool(takeable_read_);
    return out;
}

io::IStream& TakeableSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    MaterialSceneObject::load(in);
    in.read_bool(takeable_);
    // Coming back as true, this keeps the next attach from replacing the loaded flag with the
    // document's value.
    in.read_bool(takeable_read_);
    return in;
}

void TakeableSceneObject::on_game_attached() {
    MaterialSceneObject::on_game_attached();
    const auto& holder = property_holder();
    if (!holder) return;
    // The scene's name doubles as the id of the property manager that the path is looked up in.
    const std::string manager_id = scene()->name();
    const std::string path = property_path() + "/on_take_actions";
    on_take_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(path, manager_id);
    on_take_holder_->get_string(
        "actions", "",
        properties::make_property_value_updater<std::string>([this, path, manager_id](const std::string& text) {
            read_scene_actions(text, path, manager_id, on_take_actions_);
        }));
    holder->get_string("task_context", "", properties::make_value_updater(&task_context_));
    // The actions and the context are not in the record, so they have to be read before this
    // return.
    if (takeable_read_) return;
    takeable_read_ = true;
    // The current value, true in a new object, is passed as the default.
    holder->get_bool("takeable", takeable_,
                     properties::make_property_value_updater<bool>([this](bool on) { set_takeable(on); }));
}

void TakeableSceneObject::on_game_detached() {
    MaterialSceneObject::on_game_detached();
    on_take_holder_.reset();
}

void TakeableSceneObject::on_click(const Point& point) {
    MaterialSceneObject::on_click(point);
    send_object_message(kestrel_game::logic::action_names::click_takeable_object);
}

}  // namespace quill::wander_trail

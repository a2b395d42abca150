// The hidden-object scene and its designer command.
#include "hidden_object/mosaic_hunt3_scene.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <vector>

#include "adventure/core/adventure_files.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "hidden_object/mosaic_hunt3_input_handler.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/text/number_text.h"
#include "kestrel/xml/document.h"
#include "kestrel/xml/node.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/wide_to_narrow.h"

// Serves an adventure scene that adds one designer command, which shifts the positions of all its
// objects. While the scene is attached, a custom action carries the offset in as text; the handler
// parses it and passes it to shift_objects, which asks for confirmation, reads the level document
// and walks it twice, once over the scene's own objects and once over the drop nodes of the whole
// tree. The document only supplies the old positions and the paths: the new values go to the
// property manager named after the scene. A restart of the scene is dispatched after the writes.
QUILL_REGISTER_FACTORY(quill::kestrel_game::mosaic_hunt_3::MosaicHunt3Scene)

namespace quill::kestrel_game::mosaic_hunt_3 {

namespace {

using Offset = math::Point2<int>;

constexpr std::int32_t kSceneRecordVersion = 0;
// Windows-1251: "Подтверждение", "Вы действительно хотите сместить все объекты?".
const char kConfirmCaption[] = "\xcf\xee\xe4\xf2\xe2\xe5\xf0\xe6\xe4\xe5\xed\xe8\xe5";
const char kConfirmText[] =
    "\xc2\xfb \xe4\xe5\xe9\xf1\xf2\xe2\xe8\xf2\xe5\xeb\xfc\xed\xee \xf5\xee\xf2\xe8\xf2\xe5 "
    "\xf1\xec\xe5\xf1\xf2\xe8\xf2\xfc \xe2\xf1\xe5 \xee\xe1\xfa\xe5\xea\xf2\xfb?";

// The first two numbers of the text; false when it has fewer.
bool read_pair(const std::string& text, Offset& point) {
    std::vector<int> numbers;
    sun_vale::parse_number_list(text, numbers);
    // On failure the caller's point is left untouched, so the result has to be tested before the
    // point is used; numbers past the second are ignored.
    if (numbers.size() < 2) return false;
    point = Offset(numbers[0], numbers[1]);
    return true;
}

// Shifts the node's "position" and writes it to the property of that path in the manager.
void shift_position(const kestrel::xml::Node& node, const Offset& offset, const std::string& path,
                    const std::string& manager_id) {
    const kestrel::xml::Attribute* position = node.attribute("position");
    Offset point;
    if (!position || !read_pair(wide_to_narrow(kestrel::xml::attribute_text(*position)), point)) return;
    // The sum starts from the document's position, not the property's current value, so repeating
    // a command over an unchanged file does not add up. With a position of 100, 50 and an offset
    // of (10, -5), both runs write 110, 45.
    const std::string text = kestrel::pair_to_string(point.x + offset.x, point.y + offset.y);
    kestrel::KestrelPropertyHolder holder(path, manager_id);
    holder.get_string("position", text);
    if (holder.node())
        if (properties::Property* property = holder.node()->own_property("position")) property->set_value(text);
}

bool names_drop_action(const kestrel::xml::Node& node) {
    const kestrel::xml::Attribute* actions = node.attribute("actions");
    if (!actions) return false;
    std::vector<std::string> names;
    sun_vale::split_semicolon_list(names, wide_to_narrow(kestrel::xml::attribute_text(*actions)).c_str());
    // This is a prefix test: rfind with start 0 can match only at the beginning, so
    // "drop_object_key" counts and "my_drop_object" does not.
    for (const std::string& name : names)
        if (name.rfind("drop_object", 0) == 0) return true;
    return false;
}

// Below a node whose "actions" name a drop action, its "drop_object..." children move.
void shift_drop_positions(const kestrel::xml::Node& node, const Offset& offset, bool listed, const std::string& path,
                          const std::string& manager_id) {
    for (const kestrel::xml::NodePtr& child : node.children) {
        if (!child) continue;
        const std::string child_path = path + "/" + child->name;
        // Here the parent's actions named a drop, so only its direct children are looked at and
        // the walk goes no deeper on this branch.
        if (listed) {
            if (child->name.rfind("drop_object", 0) == 0) shift_position(*child, offset, child_path, manager_id);
            continue;
        }
        // Each child's own actions decide how its children are treated; the flag is not inherited
        // from further up. The path grows with the descent, because shift_position needs the full
        // path from the root to find the property.
        shift_drop_positions(*child, offset, names_drop_action(*child), child_path, manager_id);
    }
}

}  // namespace

MosaicHunt3Scene::MosaicHunt3Scene() = default;
MosaicHunt3Scene::MosaicHunt3Scene(const std::string& name) : WanderTrailScene(name) {}
// The header only forward-declares the type behind connections_, so the destructor has to be
// defined here, where that type is complete.
MosaicHunt3Scene::~MosaicHunt3Scene() { connections_.reset(); }

io::OStream& MosaicHunt3Scene::save(io::OStream& out) const {
    // The version goes ahead of the base record, and load must read the two in this same order.
    out.write_int(kSceneRecordVersion);
    return WanderTrailScene::save(out);
}

io::IStream& MosaicHunt3Scene::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    return WanderTrailScene::load(in);
}

void MosaicHunt3Scene::on_game_attached() {
    WanderTrailScene::on_game_attached();
    connections_ = std::make_unique<logic::ActionConnections>(&action_dispatcher());
    // The handler captures this, so the connections must not outlive the scene; both the detach
    // and the destructor drop them.
    connections_->connect(logic::action_names::custom_action,
                          [this](const logic::BaseAction& message) { handle_custom_action(message); });
}

void MosaicHunt3Scene::on_game_detached() {
    WanderTrailScene::on_game_detached();
    connections_.reset();
}

MosaicHunt3Scene::ObjectPtr MosaicHunt3Scene::create_input_handler() {
    return boost::make_shared<MosaicHunt3InputHandler>();
}

void MosaicHunt3Scene::handle_custom_action(const logic::BaseAction& message) {
    // The id check has to come before the cast below, which is unchecked and relies on the message
    // being an ActionMessage.
    if (message.id != logic::action_names::custom_action) return;
    const logic::Action& action = static_cast<const logic::ActionMessage&>(message).action;
    if (action.name() != "set_scene_objects_offset") return;
    std::string text;
    Offset offset;
    // A missing offset, or one with fewer than two numbers, ends the command before the designer
    // is asked anything.
    if (!action.get_string_param("offset", text) || !read_pair(text, offset)) return;
    shift_objects(offset);
}

void MosaicHunt3Scene::shift_objects(const Offset& offset) {
    if (!ask_developer(kConfirmText, kConfirmCaption)) return;
    kestrel::xml::Document document;
    if (!document.load(wander_trail::xml_folder() + "/levels/" + name() + ".xml")) return;
    const std::string objects_path = "root/scenes/" + name() + "/objects";
    if (const kestrel::xml::NodePtr objects = kestrel::xml::find_node(document.roots, objects_path))
        for (const kestrel::xml::NodePtr& child : objects->children)
            if (child) shift_position(*child, offset, objects_path + "/" + child->name, name());
    if (const kestrel::xml::NodePtr root = kestrel::xml::find_node(document.roots, "root"))
        shift_drop_positions(*root, offset, false, "root", name());
    action_dispatcher().dispatch(logic::FlagAction(logic::action_names::restart_current_scene, 0));
}

}  // namespace quill::kestrel_game::mosaic_hunt_3

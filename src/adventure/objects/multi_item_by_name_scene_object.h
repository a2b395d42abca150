// Several items by name asked for under one task entry: the parts not yet taken, a title that
// counts them down, and a take of its own once the last part is gone. It draws nothing.
#pragma once

#include <memory>
#include <vector>

#include "adventure/objects/item_by_name_scene_object.h"

namespace quill::kestrel_game::logic {
class ActionConnections;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class MultiItemByNameSceneObject : public ItemByNameSceneObject {
public:
    using PartPtr = boost::shared_ptr<ItemByNameSceneObject>;

    MultiItemByNameSceneObject();
    explicit MultiItemByNameSceneObject(const std::string& name);
    ~MultiItemByNameSceneObject() override;

    // A 4-byte version 0, the item record, then the parts as shared references.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Listens to "take_object" while attached.
    void on_game_attached() override;
    void on_game_detached() override;
    // Nothing drawn, never hit.
    RenderablePtr create_renderable(SceneResourcesObject* resources) override;
    // With more than one part left, "root/tasks/multi_item_by_name/@title" with "%name%" and
    // "%count%" filled in; else the plain name.
    std::u16string title() override;

    void add_part(const PartPtr& part);
    std::int32_t parts_count() const { return static_cast<std::int32_t>(parts_.size()); }
    // Empty outside the list.
    PartPtr part(std::int32_t index) const;

    // Strikes the taken part off; the last one makes the object ask to be taken at once.
    void on_part_taken(const kestrel_game::logic::BaseAction& message);

private:
    std::vector<PartPtr> parts_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> take_connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::MultiItemByNameSceneObject,
                "class quill::wander_trail::MultiItemByNameSceneObject")

// One picture shown in a scene several times as independent scene objects: the owner draws
// nothing itself, and hiding, showing or fading it reaches every phantom; the phantoms leave the
// scene with it.
#pragma once

#include <boost/smart_ptr/weak_ptr.hpp>

#include <functional>
#include <vector>

#include "adventure/objects/renderable_scene_object.h"
#include "game_base/logic/base_scene.h"

namespace quill::wander_trail {

class PhantomOwnerSceneObject : public RenderableSceneObject {
public:
    using PhantomRef = boost::weak_ptr<RenderableSceneObject>;

    using RenderableSceneObject::RenderableSceneObject;

    // A 4-byte version 0, the renderable record, then the phantoms as object references; a
    // phantom listed again keeps its first place. The record is damage when its phantoms lead
    // back to the owner (a change would pass round for ever; a ring read from a stream always
    // holds an owner whose record is still being read, and that is what the load refuses), when
    // owners nest deeper than `kMaxPhantomDepth` (every change a long walk), or when an owner is
    // the phantom of two owners: each owner's first properties pass down through the owners
    // below it, so a shared one would be walked once for every owner above it. The factory
    // shares none, so loaded owners stay a forest and their first frames cost at most the depth
    // times the phantoms.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Queues the live phantoms for removal from the scene the owner leaves.
    void on_removed_from_scene() override;
    // A renderable that forwards visibility and alpha to the phantoms, whatever the state.
    RenderablePtr create_renderable(SceneResourcesObject* resources) override;

    // Owners among the phantoms of owners ... nest at most this deep in a loaded record.
    static constexpr std::int32_t kMaxPhantomDepth = 64;

    void add_phantom(const boost::shared_ptr<RenderableSceneObject>& phantom);
    std::int32_t phantom_count() const { return static_cast<std::int32_t>(phantoms_.size()); }
    // Empty outside the list.
    PhantomRef phantom_at(std::int32_t index) const;

private:
    void drop_repeated_phantoms();

    std::vector<PhantomRef> phantoms_;
    bool loading_ = false;
    // A loaded record of an owner lists this one among its phantoms.
    bool listed_ = false;
    // The owners on the longest path of owners down from this one, itself included (loaded ones).
    std::int32_t depth_ = 1;
};

// The scene-object factory's building of an owner: "phantoms_count" of its node (clamped into 0
// to 1000), then for i = 1 .. count the object name + "_phantom_" + i made by `make`; each
// renderable one shows the owner's picture, joins the owner and `new_objects`, others are
// dropped. The factory places the owner afterwards.
using PhantomMaker = std::function<kestrel_game::logic::BaseScene::ObjectPtr(const std::string& name)>;
boost::shared_ptr<PhantomOwnerSceneObject> build_phantom_owner(
    const std::string& name, std::int32_t deep_level, kestrel::KestrelPropertyHolder& node, const PhantomMaker& make,
    std::vector<kestrel_game::logic::BaseScene::ObjectPtr>& new_objects);

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::PhantomOwnerSceneObject, "class quill::wander_trail::PhantomOwnerSceneObject")

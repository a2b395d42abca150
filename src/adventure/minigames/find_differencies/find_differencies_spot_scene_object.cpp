// The find-the-differences piece's renderable and record.
#include "adventure/minigames/find_differencies/find_differencies_spot_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>

#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/minigames/find_differencies/find_differencies_image_renderable.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Ties a saved piece to what it draws. The record keeps only the two names and the difference
// flag; on attachment the names give the property node and the picture ids, from which the
// renderable is built, and detachment discards it again. The renderable and the deep level
// therefore depend on the piece being attached to a WanderTrailScene.
QUILL_REGISTER_FACTORY(quill::wander_trail::FindDifferenciesSpotSceneObject)

namespace quill::wander_trail {

std::string find_differencies_node(const std::string& scene, const std::string& mini_game_name) {
    return scene_mini_games_path(scene) + "/" + mini_game_name;
}

FindDifferenciesSpotSceneObject::FindDifferenciesSpotSceneObject() = default;

FindDifferenciesSpotSceneObject::FindDifferenciesSpotSceneObject(const std::string& name,
                                                                 const std::string& mini_game_name)
    : name_(name), mini_game_name_(mini_game_name) {}

FindDifferenciesSpotSceneObject::~FindDifferenciesSpotSceneObject() = default;

// The deep level and position are not stored, as on_game_attached reads them from the properties
// again. The order here must match load.
io::OStream& FindDifferenciesSpotSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(name_);
    out.write_std_string(mini_game_name_);
    out.write_bool(diff_);
    return out;
}

io::IStream& FindDifferenciesSpotSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(name_);
    in.read_string(mini_game_name_);
    in.read_bool(diff_);
    return in;
}

void FindDifferenciesSpotSceneObject::on_game_attached() {
    BaseSceneObject::on_game_attached();
    auto* owner = dynamic_cast<WanderTrailScene*>(scene());
    // In another kind of scene the piece stays without a renderable, so users of renderable() must
    // allow for null.
    if (!owner) return;
    const std::string prefix = "mini_games/" + mini_game_name_ + "/";
    holder_ = std::make_shared<kestrel::RectanglePropertyHolder>(
        find_differencies_node(owner->name(), mini_game_name_) + "/objects/" + name_, owner->name());
    // Read before the renderable is made, which takes it as an argument.
    deep_level_ = holder_->get_int("deep_level", 0);
    renderable_ = boost::make_shared<FindDifferenciesImageRenderable>(
        prefix + name_, prefix + "shadows/" + name_ + "_shadow", holder_, owner->resources(), deep_level_);
    // The renderable outlives neither this object nor its attachment, so the updater may hold it.
    FindDifferenciesImageRenderable* renderable = renderable_.get();
    holder_->get_point("position", math::Point2<int>(0, 0),
                       properties::make_property_value_updater<math::Point2<int>>(
                           [renderable](math::Point2<int> at) { renderable->set_position(at); }));
}

void FindDifferenciesSpotSceneObject::on_game_detached() {
    BaseSceneObject::on_game_detached();
    // renderable_ is null when the attachment stopped early. Otherwise it is removed explicitly
    // before this reference goes, and holder_ must go too, since its position updater keeps a
    // plain pointer to the renderable.
    if (renderable_) renderable_->remove();
    renderable_.reset();
    holder_.reset();
}

}  // namespace quill::wander_trail

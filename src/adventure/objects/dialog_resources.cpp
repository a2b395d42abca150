// Dialog resources over a scene's resources object and the game's resources.
#include "adventure/objects/dialog_resources.h"

#include <cstdint>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/scene_resources_object.h"
#include "game_base/resources/game_resources.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::DialogResources)

namespace quill::wander_trail {

io::OStream& DialogResources::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    io::write_item(out, resources_);
    return out;
}

io::IStream& DialogResources::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    io::read_item(in, resources_);
    return in;
}

boost::shared_ptr<kestrel_game::GameResources> DialogResources::game_resources() const {
    const auto* scene = resources_ ? dynamic_cast<const WanderTrailScene*>(resources_->scene()) : nullptr;
    return scene ? scene->game_resources() : nullptr;
}

boost::shared_ptr<Brio::Image> DialogResources::get_image(const std::string& name, bool common) {
    if (common) {
        const auto game = game_resources();
        return game ? game->image(name) : nullptr;
    }
    return resources_ ? resources_->resource(name) : nullptr;
}

boost::shared_ptr<kestrel::a3d::Animation> DialogResources::get_animation(const std::string& name, bool common) {
    if (common) {
        const auto game = game_resources();
        return game ? game->animation(name) : nullptr;
    }
    return resources_ ? resources_->animation(name) : nullptr;
}

boost::shared_ptr<Brio::Font> DialogResources::get_font(const std::string& name, bool /*common*/) {
    const auto game = game_resources();
    return game ? game->font(name) : nullptr;
}

}  // namespace quill::wander_trail

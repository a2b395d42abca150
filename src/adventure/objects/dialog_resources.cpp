// Dialog resources over a scene's resources object and the game's resources.
#include "adventure/objects/dialog_resources.h"

#include <cstdint>

#include "adventure/core/debug_values.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/scene_resources_object.h"
#include "game_base/resources/game_resources.h"
#include "platform/window/message_box.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

// Answers a dialog's resource requests from two places, chosen by the common flag: the scene's
// resources object, or the game's resources reached through that object's scene. Only a weak
// reference to the resources object is held, and each request locks it afresh. The object is
// registered with the factory, and its record stores that reference.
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

// Common resources also depend on the scene's resources object: once it has gone, or its scene is
// not an adventure scene, the result is null and the common lookups return empty.
boost::shared_ptr<kestrel_game::GameResources> DialogResources::game_resources() const {
    const auto resources = resources_.lock();
    const auto* scene = resources ? dynamic_cast<const WanderTrailScene*>(resources->scene()) : nullptr;
    return scene ? scene->game_resources() : nullptr;
}

boost::shared_ptr<Brio::Image> DialogResources::get_image(const std::string& name, bool common) {
    if (common) {
        const auto game = game_resources();
        return game ? game->image(name) : nullptr;
    }
    // The local shared pointer keeps the resources object alive for the length of the lookup.
    const auto resources = resources_.lock();
    return resources ? resources->resource(name) : nullptr;
}

boost::shared_ptr<kestrel::a3d::Animation> DialogResources::get_animation(const std::string& name, bool common) {
    if (common) {
        const auto game = game_resources();
        return game ? game->animation(name) : nullptr;
    }
    const auto resources = resources_.lock();
    return resources ? resources->animation(name) : nullptr;
}

boost::shared_ptr<Brio::Font> DialogResources::get_font(const std::string& name, bool common) {
    // Fonts come from the game's resources alone, so a name not marked common gives an empty
    // result without any search.
    if (!common) return nullptr;
    const auto game = game_resources();
    return game ? game->font(name) : nullptr;
}

void DialogResources::release_resource(const std::string& name, bool common) {
    if (common) {
        // "A common dialog resource cannot be unloaded - ", in windows-1251.
        if (is_design_mode())
            platform::window::message_box(nullptr,
                                          "\xE4\xE8\xE0\xEB\xEE\xE3\xEE\xE2\xFB\xE9 common "
                                          "\xF0\xE5\xF1\xF3\xF0\xF1 \xED\xE5 \xEC\xEE\xE6\xE5\xF2 "
                                          "\xE1\xFB\xF2\xFC \xE2\xFB\xE3\xF0\xF3\xE6\xE5\xED - " +
                                              name,
                                          "warning", platform::window::box_style::IconWarning);
        // Outside the design mode test, so in either mode a common name stops here and cannot mark
        // a scene resource of the same name as unloaded.
        return;
    }
    if (const auto resources = resources_.lock()) resources->mark_unloaded(name);
}

}  // namespace quill::wander_trail

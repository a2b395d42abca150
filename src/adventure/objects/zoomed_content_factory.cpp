// Content of zoomed views by type.
#include "adventure/objects/zoomed_content_factory.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>

#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "framework/graphics/image.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/text/static_text.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/wired_slot.h"

// Turns a type name into a control through a table of creators. The constructor fills the table
// with built-in kinds and then lays the process-wide registered kinds over them, so registration
// has to happen before a factory is constructed. Creating looks up the type, opens a property
// holder in the current scene's document and passes it to the creator.
QUILL_REGISTER_FACTORY(quill::wander_trail::ZoomedContentFactory)

namespace quill::wander_trail {

namespace {

// A function-local static, so it exists whenever another file's static initialiser registers a
// kind.
std::map<std::string, ZoomedContentFactory::KindCreator>& registered_zoomed_content_kinds() {
    static std::map<std::string, ZoomedContentFactory::KindCreator> kinds;
    return kinds;
}

// The interface's kind in place of each built-in one.
const WiredSlot zoomed_kinds_slot("ZoomedContentFactory::register_kind", "wire_adventure", [] {
    const auto& kinds = registered_zoomed_content_kinds();
    return kinds.count("static_image") && kinds.count("static_text") && kinds.count("print_password");
});

}  // namespace

void ZoomedContentFactory::register_kind(const std::string& type, KindCreator creator) {
    registered_zoomed_content_kinds()[type] = std::move(creator);
}

ZoomedContentFactory::ZoomedContentFactory() {
    // Captures the factory because the game is looked up when content is made, not while the
    // constructor runs.
    register_creator("static_image", [this](kestrel::KestrelPropertyHolder& holder) {
        auto control = std::make_shared<kestrel::StaticImage>();
        const std::string name = holder.get_string("image", "");
        boost::shared_ptr<Brio::Image> image;
        if (game() && game()->resources() && !name.empty()) image = game()->resources()->image(name);
        if (image) {
            // The control shares the picture with the resources that keep it.
            control->set_image(std::shared_ptr<Brio::Image>(image.get(), [image](Brio::Image*) {}));
            control->set_dimensions(control->image_size());
        }
        // A missing picture still yields a control, without an image or a size set here, so the
        // caller doesn't take it for a failure.
        return std::static_pointer_cast<kestrel::Control>(control);
    });
    register_creator("static_text", [](kestrel::KestrelPropertyHolder& holder) {
        return std::static_pointer_cast<kestrel::Control>(std::make_shared<kestrel::StaticText>(holder.name()));
    });
    // A null result makes the zoom manager open no view, unless a registered kind replaces this
    // one.
    register_creator("print_password",
                     [](kestrel::KestrelPropertyHolder& /*holder*/) { return std::shared_ptr<kestrel::Control>(); });
    // Must follow the built-ins: a later entry of the same name overwrites the earlier one.
    for (const auto& kind : registered_zoomed_content_kinds()) {
        // Copied by value, so a later change to the registry doesn't alter this factory.
        const KindCreator creator = kind.second;
        register_creator(kind.first,
                         [this, creator](kestrel::KestrelPropertyHolder& holder) { return creator(*this, holder); });
    }
}

ZoomedContentFactory::~ZoomedContentFactory() = default;

io::OStream& ZoomedContentFactory::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return out;
}

io::IStream& ZoomedContentFactory::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    return in;
}

void ZoomedContentFactory::register_creator(const std::string& type, Creator creator) {
    creators_[type] = std::move(creator);
}

std::shared_ptr<kestrel::Control> ZoomedContentFactory::create(const std::string& type, const std::string& path) {
    const auto found = creators_.find(type);
    // An empty function stored under a type counts as absent; calling it would throw.
    if (found == creators_.end() || !found->second) return nullptr;
    const auto* game = dynamic_cast<WanderTrailGame*>(this->game());
    if (!game || !game->current_scene()) return nullptr;
    // The holder lives only for this call, so a creator must not keep a reference to it.
    kestrel::KestrelPropertyHolder holder(path, game->current_scene()->name());
    return found->second(holder);
}

}  // namespace quill::wander_trail

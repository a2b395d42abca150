// What an adventure dialog draws with: the pictures and animations of its scene's resources
// object, and the game's common resources (fonts among them). The dialog does not keep the
// scene's resources alive: once they are gone every lookup is empty.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include "game_base/dialogs/dialog_resources.h"
#include "quill/type_name.h"

namespace quill::kestrel_game {
class GameResources;
}

namespace quill::wander_trail {

class SceneResourcesObject;

class DialogResources : public kestrel_game::gui::DialogResources {
public:
    DialogResources() = default;
    explicit DialogResources(const boost::shared_ptr<SceneResourcesObject>& resources) : resources_(resources) {}

    // A 4-byte version 0, then the resources object.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Common names come from the game's resources, others from the scene's; empty when missing.
    boost::shared_ptr<Brio::Image> get_image(const std::string& name, bool common) override;
    boost::shared_ptr<kestrel::a3d::Animation> get_animation(const std::string& name, bool common) override;
    boost::shared_ptr<Brio::Font> get_font(const std::string& name, bool common) override;
    // A scene resource is marked unloaded (with the others of its file); a common one stays,
    // which design mode reports.
    void release_resource(const std::string& name, bool common) override;

    boost::shared_ptr<SceneResourcesObject> resources() const { return resources_.lock(); }

private:
    boost::shared_ptr<kestrel_game::GameResources> game_resources() const;

    boost::weak_ptr<SceneResourcesObject> resources_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::DialogResources, "class quill::wander_trail::DialogResources")

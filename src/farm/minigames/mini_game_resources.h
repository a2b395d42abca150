// The farm's resources of one mini-game: fonts by short name, images and 3D animations of its own
// resource group "mini_game_" + name, all through the farm's resource manager.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <list>
#include <string>

#include "kestrel/mini_games/base_mini_game_resources.h"

namespace sun_vale {

class MiniGameResources : public quill::kestrel::mini_games::BaseMiniGameResources {
public:
    explicit MiniGameResources(const std::string& name);
    // Releases the mini-game's group and the host's "mini_game", then drops what it kept.
    ~MiniGameResources() override;
    MiniGameResources(const MiniGameResources&) = delete;
    MiniGameResources& operator=(const MiniGameResources&) = delete;

    // Kept while this object lives, so the raw pointers stay valid; null when there is none.
    Brio::Font* font(const std::string& name) override;
    Brio::Image* image(const std::string& name) override;
    // Handed out, not kept.
    boost::shared_ptr<quill::kestrel::a3d::Animation> animation(const std::string& name) override;

    const std::string& name() const { return name_; }
    // "mini_game_" + name.
    std::string group() const { return "mini_game_" + name_; }

private:
    std::string name_;
    std::list<boost::shared_ptr<Brio::Image>> kept_images_;
    std::list<boost::shared_ptr<Brio::Font>> kept_fonts_;
};

}  // namespace sun_vale

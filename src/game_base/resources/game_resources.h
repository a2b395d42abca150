// The resource set of one game: fonts, graphics and sounds below a data root, each folder with
// its own loader, loaded in steps or at once and looked up by name.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>
#include <vector>

#include "game_base/resources/resources_loader.h"
#include "game_base/resources/resources_walker.h"

namespace quill::kestrel_game {

class GameResources {
public:
    // For example "data", "data_en", "fonts", "gui", "hidden_sounds". The loaders start empty.
    GameResources(const std::string& root, const std::string& language, const std::string& fonts_folder,
                  const std::string& graphics_folder, const std::string& sounds_folder);
    virtual ~GameResources();
    GameResources(const GameResources&) = delete;
    GameResources& operator=(const GameResources&) = delete;

    // Walks the folders of the loaders not yet initialised (a missing folder gives an empty list
    // and still counts as initialised), language overlay included.
    void build_lists();
    // One step: fonts first, then graphics, then sounds; true while any loader has more.
    bool load_step();
    void load_all();

    // Lookups take any letter case and load a delayed record now; an unknown name gives an
    // empty pointer or -1.
    boost::shared_ptr<Brio::Image> image(const std::string& name);
    boost::shared_ptr<kestrel::a3d::Animation> animation(const std::string& name);
    boost::shared_ptr<Brio::Font> font(const std::string& name);
    int sound_id(const std::string& name);
    int music_id(const std::string& name);

    // On the graphics.
    void unload(const std::string& name);
    void load_if_delayed(const std::string& name);

    // Graphics, then fonts, then sounds, each in name order.
    void resource_entries(std::vector<ResourcesWalker::Resource>& entries);
    int loaded_count() const;
    int resource_count() const;

    const std::string& root() const { return root_; }
    const std::string& language() const { return language_; }
    ResourcesLoader& fonts() { return fonts_; }
    ResourcesLoader& graphics() { return graphics_; }
    ResourcesLoader& sounds() { return sounds_; }

private:
    void build_list(ResourcesLoader& loader, const std::string& folder);

    std::string root_;
    std::string language_;
    std::string fonts_folder_;
    std::string graphics_folder_;
    std::string sounds_folder_;
    ResourcesLoader fonts_;
    ResourcesLoader graphics_;
    ResourcesLoader sounds_;
};

using GameResourcesPtr = boost::shared_ptr<GameResources>;

}  // namespace quill::kestrel_game

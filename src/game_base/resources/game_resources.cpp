// The resource set of one game: walks, steps and lookups over its three loaders.
#include "game_base/resources/game_resources.h"

namespace quill::kestrel_game {

// Stores the names only and reads nothing from disk. build_lists has to come before load_step or
// load_all, because a loader without a list has no records and its first step answers false at
// once.
GameResources::GameResources(const std::string& root, const std::string& language, const std::string& fonts_folder,
                             const std::string& graphics_folder, const std::string& sounds_folder)
    : root_(root),
      language_(language),
      fonts_folder_(fonts_folder),
      graphics_folder_(graphics_folder),
      sounds_folder_(sounds_folder) {}

GameResources::~GameResources() = default;

void GameResources::build_list(ResourcesLoader& loader, const std::string& folder) {
    // A second build_lists leaves a filled loader alone; it walks again only after clear on that
    // loader.
    if (loader.is_initialised()) return;
    // With root "data", language "data_en" and folder "gui" this walks "data/gui", overlays
    // "data_en/gui" and names data/gui/menu/ok.png "menu/ok".
    ResourcesWalkerUseLang walker(root_ + "/" + folder, root_, language_);
    walker.walk("", "", "*");
    loader.load_list(walker);
}

void GameResources::build_lists() {
    build_list(fonts_, fonts_folder_);
    build_list(graphics_, graphics_folder_);
    build_list(sounds_, sounds_folder_);
}

bool GameResources::load_step() {
    // A loader answers false right after its last record, so the next one starts in that step.
    if (fonts_.load_next()) return true;
    // With two fonts and one image, the first step loads a font and answers true; the second loads
    // the other font, then the image, and goes on to the sounds.
    if (graphics_.load_next()) return true;
    return sounds_.load_next();
}

void GameResources::load_all() {
    while (fonts_.load_next()) {
    }
    while (graphics_.load_next()) {
    }
    while (sounds_.load_next()) {
    }
}

boost::shared_ptr<Brio::Image> GameResources::image(const std::string& name) { return graphics_.image(name); }

boost::shared_ptr<kestrel::a3d::Animation> GameResources::animation(const std::string& name) {
    return graphics_.animation(name);
}

boost::shared_ptr<Brio::Font> GameResources::font(const std::string& name) { return fonts_.font(name); }

int GameResources::sound_id(const std::string& name) { return sounds_.sound_id(name); }

int GameResources::music_id(const std::string& name) { return sounds_.music_id(name); }

void GameResources::unload(const std::string& name) { graphics_.unload(name); }

void GameResources::load_if_delayed(const std::string& name) { graphics_.load_if_delayed(name); }

void GameResources::resource_entries(std::vector<ResourcesWalker::Resource>& entries) {
    entries.clear();
    std::vector<ResourcesWalker::Resource> part;
    for (ResourcesLoader* loader : {&graphics_, &fonts_, &sounds_}) {
        // The loader clears part before filling it, so no entry is appended twice.
        loader->resource_entries(part);
        entries.insert(entries.end(), part.begin(), part.end());
    }
}

int GameResources::loaded_count() const {
    // A step either raises a loader's count or removes a failed name, so ten fresh names with one
    // failure end as 9 of 9.
    return fonts_.loaded_count() + graphics_.loaded_count() + sounds_.loaded_count();
}

int GameResources::resource_count() const {
    return fonts_.resource_count() + graphics_.resource_count() + sounds_.resource_count();
}

}  // namespace quill::kestrel_game

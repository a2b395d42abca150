// Loaders over a game's resource set: lock the set, ask it, answer empty once it is gone.
#include "game_base/gui/game_resources_loaders.h"

namespace quill::kestrel_game {

namespace {

// Looks up fonts, images and animations by name in a resource set that each loader holds weakly.
// The loaders differ in what they hand out: some return shared pointers, while the text, button
// and mark-up font loaders go through raw_font and return plain ones. Each call locks the set
// anew, so a loader notices on its next call that the set has gone.
Brio::Font* raw_font(const boost::weak_ptr<GameResources>& resources, const std::string& name) {
    const boost::shared_ptr<GameResources> set = resources.lock();
    if (!set) return nullptr;
    // The plain pointer gives the caller no share in the font, and an empty result from the set
    // becomes null here.
    return set->font(name).get();
}

}  // namespace

namespace gui {

boost::shared_ptr<Brio::Image> GameResourcesImageLoader::load_image(const std::string& name) {
    const boost::shared_ptr<GameResources> set = resources.lock();
    if (!set) return {};
    return set->image(name);
}

boost::shared_ptr<Brio::Font> GameResourcesFontLoader::load_font(const std::string& name) {
    const boost::shared_ptr<GameResources> set = resources.lock();
    if (!set) return {};
    // Unlike raw_font, this passes on shared ownership, so the font lasts as long as the caller
    // holds it.
    return set->font(name);
}

boost::shared_ptr<kestrel::a3d::Animation> GameResourcesKestrelA3DLoader::load_animation(const std::string& name) {
    const boost::shared_ptr<GameResources> set = resources.lock();
    if (!set) return {};
    return set->animation(name);
}

Brio::Font* GameResourcesTextFontLoader::load_font(const std::string& name) { return raw_font(resources, name); }

Brio::Font* GameResourcesButtonFontLoader::load_font(const std::string& name) { return raw_font(resources, name); }

// The returned loader does not own the set, so someone else has to keep it alive.
boost::shared_ptr<BaseImageLoader> make_image_loader(const boost::shared_ptr<GameResources>& resources) {
    return boost::shared_ptr<BaseImageLoader>(new GameResourcesImageLoader(resources));
}

boost::shared_ptr<BaseFontLoader> make_font_loader(const boost::shared_ptr<GameResources>& resources) {
    return boost::shared_ptr<BaseFontLoader>(new GameResourcesFontLoader(resources));
}

boost::shared_ptr<kestrel::Animation3dLoader> make_animation_loader(const boost::shared_ptr<GameResources>& resources) {
    return boost::shared_ptr<kestrel::Animation3dLoader>(new GameResourcesKestrelA3DLoader(resources));
}

}  // namespace gui

Brio::Font* TextMarkupGameResourcesFontLoader::load_font(const std::string& name) { return raw_font(resources, name); }

}  // namespace quill::kestrel_game

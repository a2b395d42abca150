// The scene sound handle.
#include "adventure/objects/lua_sound_wrapper.h"

#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_scene.h"
#include "kestrel/sound/sound_functions.h"

namespace quill::wander_trail {

// Holds at most one playing instance in instance_, where 0 means none: play() ends the old copy
// before asking the scene for a new one, and stop() and fade_out() both zero the handle, so
// calling them again does nothing.
LuaSoundWrapper::LuaSoundWrapper(WanderTrailScene* scene, const std::string& name) : scene_(scene), name_(name) {}

LuaSoundWrapper::~LuaSoundWrapper() { stop(); }

void LuaSoundWrapper::play(bool loop) {
    stop();
    if (scene_) instance_ = get_scene_sound(name_, *scene_, loop);
}

void LuaSoundWrapper::stop() {
    if (!instance_) return;
    kestrel::stop_sound(instance_);
    instance_ = 0;
}

void LuaSoundWrapper::fade_out() {
    if (!instance_) return;
    kestrel::fade_out_sound(instance_, true, 0.02);
    // Dropped at once, so a later stop() or the destructor does not cut the fade short.
    instance_ = 0;
}

float LuaSoundWrapper::length() const { return scene_ ? scene_sound_length(name_, *scene_) : 0.0f; }

bool LuaSoundWrapper::is_playing() const { return instance_ && kestrel::is_sound_playing(instance_); }

}  // namespace quill::wander_trail

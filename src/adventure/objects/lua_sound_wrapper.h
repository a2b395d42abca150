// A handle on one named sound of an adventure scene: plays it once or looped, stops it, fades it
// out, and tells its state and length. One handle never plays two copies at once.
#pragma once

#include <string>

namespace quill::wander_trail {

class WanderTrailScene;

class LuaSoundWrapper {
public:
    // The scene must outlive the handle (the scene owns its handles).
    LuaSoundWrapper(WanderTrailScene* scene, const std::string& name);
    ~LuaSoundWrapper();
    LuaSoundWrapper(const LuaSoundWrapper&) = delete;
    LuaSoundWrapper& operator=(const LuaSoundWrapper&) = delete;

    // Stops the copy playing, then starts the scene's sound of the name.
    void play(bool loop);
    void play() { play(false); }
    void stop();
    // Lets the copy fade out by itself and forgets it at once.
    void fade_out();
    // Seconds; 0 unless the scene's resources preload the sound.
    float length() const;
    bool has_instance() const { return instance_ != 0; }
    // The playing-sound handle; 0 for none.
    int instance() const { return instance_; }
    bool is_playing() const;
    std::string name() const { return name_; }

private:
    WanderTrailScene* scene_;
    std::string name_;
    int instance_ = 0;
};

}  // namespace quill::wander_trail

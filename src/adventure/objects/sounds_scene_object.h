// The scene's sounds: groups of named sounds from the scene's property document, each played
// looped or again and again after random pauses; actions switch groups on and off and change
// their volume, at once or over a time. The playing sounds live in an ambient manager that the
// game takes over when it leaves the scene.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <list>
#include <map>
#include <memory>
#include <string>

#include "game_base/logic/base_scene_object.h"
#include "quill/math/point2.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::wander_trail {

class AmbientSoundsManager;

class SoundsSceneObject : public kestrel_game::logic::BaseSceneObject {
public:
    using HolderPtr = std::shared_ptr<kestrel::KestrelPropertyHolder>;
    // (min, max) in whole seconds.
    using Delay = math::Point2<int>;

    struct SoundGroupElement {
        Delay start_delay;
        // (0, 0): the sound loops.
        Delay delay;
        std::int32_t ambient_id = -1;
        // Seconds left before the next play.
        float timer = 0;
        HolderPtr node;
    };

    struct SoundGroup {
        std::map<std::string, boost::shared_ptr<SoundGroupElement>> elements;
        float volume = 1.0f;
        bool enabled = true;
        HolderPtr node;
    };

    struct SoundFade {
        std::int32_t ambient_id = -1;
        float start = 0;
        float end = 0;
        float duration = 0;
        float left = 0;
    };

    SoundsSceneObject();
    ~SoundsSceneObject() override;

    // A 4-byte version 0, then per group in name order its name, enabled flag, volume and, per
    // element in name order, its name and timer. Delays come back from the document at attach.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Nothing happens without a manager (before attach, or once the game took it).
    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;

    // "enable_sound_group": disabling stops the group's sounds and gives them fresh pauses.
    void enable_group(const std::string& name, bool enabled);
    // "set_sound_group_volume": the playing sounds ramp over the time (at once for 0 or less).
    void set_group_volume(const std::string& name, float volume, float time);
    // Hands the manager over and forgets it; its sounds keep playing for the taker.
    boost::shared_ptr<AmbientSoundsManager> take_ambients();

    const std::map<std::string, boost::shared_ptr<SoundGroup>>& groups() const { return groups_; }
    const boost::shared_ptr<AmbientSoundsManager>& ambients() const { return ambients_; }
    const std::list<SoundFade>& fades() const { return fades_; }
    float fade_in_left() const { return fade_in_left_; }

private:
    void set_groups(const std::string& list);
    void set_group_sounds(const std::string& group_name, const std::string& list);
    void add_fade(std::int32_t ambient_id, float start, float end, float duration);

    std::list<SoundFade> fades_;
    std::map<std::string, boost::shared_ptr<SoundGroup>> groups_;
    boost::shared_ptr<AmbientSoundsManager> ambients_;
    float fade_in_left_ = 0;
    HolderPtr sounds_node_;
};

// The pause of a (min, max) delay: min when max ≤ min, else min − 0.5 + (rand() % (max − min)) +
// (rand() % 100) / 100, between min − 0.5 and max − 0.51.
float random_delay(const SoundsSceneObject::Delay& delay);

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::SoundsSceneObject, "class quill::wander_trail::SoundsSceneObject")

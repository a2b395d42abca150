// The dialog spot of kind "person": a talking person drawn from its idle and talk animations,
// with emotions, cross-fades between them, mirroring, a height in pixels, a voice, and a layout
// kept once per location and person so every dialog there shows it in the same place.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <list>
#include <memory>
#include <string>

#include "game_base/dialogs/dialog_page_spot.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/spots/basic_spot.h"

namespace Brio {
class Graphics;
class MemoryImage;
}  // namespace Brio

namespace quill::kestrel {
class Control;
class KestrelPropertyHolder;
}  // namespace quill::kestrel

namespace quill::kestrel::a3d {
class Animation;
class AnimationRender;
}  // namespace quill::kestrel::a3d

namespace quill::kestrel_game::gui {
class DialogResources;
}

namespace sun_vale {

class DialogPageAnimationPersonSV;
class Game;

// The person's own node, offered to the layout editor only while the person is visible.
class SVPersonPropertySpotHolder : public quill::kestrel::PropertySpotHolder {
public:
    SVPersonPropertySpotHolder(quill::kestrel::BasicSpot* spot, quill::kestrel::Control* owner, const std::string& node,
                               const std::string& manager_id, const DialogPageAnimationPersonSV* person);

    // Only with a hosting control, and while the person is visible.
    bool is_editable() override;

private:
    quill::kestrel::Control* owner_;
    const DialogPageAnimationPersonSV* person_;
};

// The person's animation clock lives in the current town under the person's name, so an idle
// animation runs on from page to page. Without a game the spot keeps its own clock.
class DialogPageAnimationPersonSV : public quill::kestrel_game::gui::DialogPageSpot {
public:
    using Dimensions = quill::math::Dimensions2<int>;

    // An emotion change in progress: the outgoing picture fades out at its old place while the
    // incoming one fades in.
    struct MorphRecord {
        float remaining = 0;
        std::shared_ptr<quill::kestrel::a3d::AnimationRender> outgoing;
        std::shared_ptr<quill::kestrel::a3d::AnimationRender> incoming;
        float total = 0;
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        float scale = 1;
    };

    // Keys of the spot's node: "mirrored", "emotion" ("normal"), "use_common_prop" (true),
    // "common_resource", "person_name", "talking" (true), "deep_level", "position",
    // "dimensions", "die_on_page" (1), "height" (0: the natural height); of
    // "root/common/talking_person" in the common document: "global_talking", "use_sounds". With
    // "use_common_prop" the node "<location layout>/persons/<name>[_<emotion>][_mirrored]" holds
    // "position", "dimensions", "talking_time" (30), "height" and "animation" (the name).
    // `game` may be null.
    DialogPageAnimationPersonSV(const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources,
                                quill::kestrel::Control* owner, const std::string& path, const std::string& manager_id,
                                Game* game, const std::string& location);
    ~DialogPageAnimationPersonSV() override;

    unsigned die_on_page() const override { return die_on_page_; }
    bool contains(const Point& point) override;
    // "start_talk", "stop_talk", "start_emotion", "stop_emotion", "change_emotion".
    void on_command(const quill::kestrel_game::logic::Action& command) override;

    // The name the balloons find the person's anchors under: the name, "_mirrored" when mirrored.
    std::string placement_name() const;
    // The drawn height over the person's height; 1 while either is not positive.
    float scale() const;

    const std::string& person_name() const { return person_name_; }
    const std::string& emotion() const { return emotion_; }
    const std::string& animation_base() const { return animation_base_; }
    bool talking() const { return talking_; }
    float talk_remaining() const { return talk_remaining_; }
    float clock() const { return clock_; }
    float talk_clock() const { return talk_clock_; }
    int height() const { return height_; }
    Dimensions size() const { return Dimensions(width_, height_of_dimensions_); }
    // The per-person node's holder; null while none is resolved.
    const std::shared_ptr<quill::kestrel::KestrelPropertyHolder>& person_holder() const { return person_holder_; }
    const boost::shared_ptr<quill::kestrel::a3d::Animation>& idle_animation() const { return idle_; }
    const boost::shared_ptr<quill::kestrel::a3d::Animation>& talk_animation() const { return talk_; }
    const std::list<MorphRecord>& morph_records() const { return morphs_; }
    bool has_snapshot() const { return snapshot_ != nullptr; }

    void set_person_name(const std::string& name);
    void set_emotion(const std::string& emotion);
    void set_mirrored(bool mirrored);
    void set_use_common_prop(bool use);
    void set_talking(bool talking);
    void set_height(int height);
    // Changes the emotion now; with a morph time the old picture cross-fades into the new one.
    void switch_emotion(const std::string& emotion, float morph_time);

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    void apply_person();
    void set_animation_name(const std::string& name);
    void set_position_property(const Point& point);
    void set_dimensions_property(const Dimensions& size);
    void change_emotion(const std::string& emotion, float morph_time);
    void load_animations();
    void release_animations();
    void mark_own_layout_saved(bool saved);
    void draw_person_animation(Brio::Graphics& g);
    void draw_render(Brio::Graphics& g, quill::kestrel::a3d::AnimationRender& render, int left, int top, int width,
                     const Point& offset, float scale, int alpha);
    float town_clock() const;
    void set_town_clock(float seconds);

    boost::shared_ptr<quill::kestrel_game::gui::DialogResources> resources_;
    quill::kestrel::BasicSpot editing_spot_;
    float clock_ = 0;
    float talk_clock_ = 0;
    float talk_remaining_ = 0;
    Game* game_;
    bool common_resource_ = false;
    bool mirrored_ = false;
    bool talking_ = true;
    bool use_common_prop_ = true;
    bool size_applied_ = false;
    Point idle_offset_;
    Point talk_offset_;
    std::unique_ptr<SVPersonPropertySpotHolder> own_holder_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> person_holder_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> talking_person_holder_;
    int width_ = 0;
    int height_of_dimensions_ = 0;
    std::string person_name_;
    std::string emotion_ = "normal";
    std::string animation_base_;
    std::string location_;
    std::string rest_emotion_ = "normal";
    int height_ = 0;
    int sound_id_ = -1;
    int sound_handle_ = 0;
    bool sound_started_ = false;
    bool global_talking_ = false;
    bool use_sounds_ = false;
    std::string timed_emotion_;
    float play_time_ = 0;
    float start_morph_time_ = 0;
    float end_morph_time_ = 0;
    std::string animation_name_;
    boost::shared_ptr<quill::kestrel::a3d::Animation> idle_;
    boost::shared_ptr<quill::kestrel::a3d::Animation> talk_;
    std::shared_ptr<quill::kestrel::a3d::AnimationRender> idle_render_;
    std::shared_ptr<quill::kestrel::a3d::AnimationRender> talk_render_;
    boost::shared_ptr<Brio::MemoryImage> snapshot_;
    std::list<MorphRecord> morphs_;
    unsigned die_on_page_ = 1;
    std::string own_path_;
    std::string manager_id_;
};

// A voice is found by a path built from node and person names: it must stay below the voices'
// folder (no ".." piece, no root, no drive).
bool person_voice_path_is_plain(const std::string& path);

}  // namespace sun_vale

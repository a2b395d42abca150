// Playing instances: the matrix chain, queries without an animation, and the sound cue clock.
#include "kestrel/a3d/animation_render.h"

#include <gtest/gtest.h>

#include "animation_builders.h"
#include "animation_sound_fixture.h"
#include "framework/graphics/graphics.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/audio/mixer.h"

namespace quill::kestrel::a3d {
namespace {

// Queries must tolerate a missing animation: null, zero or an empty box, and finished rather than
// running. The clock still advances, so update(0.5f) leaves the time at 0.5.
TEST(AnimationRender, WithoutAnAnimationEveryQueryIsEmpty) {
    AnimationRender instance;
    EXPECT_TRUE(instance.is_finished());
    EXPECT_EQ(instance.play_time(), 0.0f);
    const FrameBox box = instance.out_box();
    EXPECT_EQ(box.left, 0.0f);
    EXPECT_EQ(box.right, 0.0f);
    EXPECT_EQ(instance.hit_test(math::Point2<float>(1, 1)), nullptr);
    EXPECT_EQ(instance.pixel_at(math::Point2<std::int32_t>(1, 1)), 0u);
    instance.update(0.5f);
    EXPECT_EQ(instance.time(), 0.5f);
}

// Scale is applied before position: 10 * 2 + 100 = 120 and 5 * 2 + 50 = 60. Mirroring negates x
// ahead of the move, so x becomes -20 + 100 = 80 while y stays at 60.
TEST(AnimationRender, ScaleMirrorPositionAndParentTrack) {
    AnimationRender instance;
    instance.scale = 2;
    instance.set_position(100, 50);
    const math::Vector3f p = math::transform_point(math::Vector3f(10, 5, 0), instance.get_transformation());
    EXPECT_EQ(p.x, 120.0f);
    EXPECT_EQ(p.y, 60.0f);
    instance.set_mirrored(true);
    const math::Vector3f m = math::transform_point(math::Vector3f(10, 5, 0), instance.get_transformation());
    EXPECT_EQ(m.x, 80.0f);
    EXPECT_EQ(m.y, 60.0f);

    // Hanging from a parent's track: carried by the track, then placed like the parent.
    auto parent_animation = boost::make_shared<Animation>();
    g::TransformationController track;
    track.set_position(math::Vector3f(10, 20, 0));
    parent_animation->tracks()["hand"] = track;
    AnimationRender parent;
    parent.set_animation(parent_animation);
    parent.set_position(1000, 0);
    AnimationRender child;
    // The child is given a pointer to the parent, which is declared first and so outlives it. The
    // track's x adds to the parent's 1000, while its y of 20 comes out as -20.
    child.attach(&parent, "hand");
    EXPECT_EQ(child.origin().x, 1010.0f);
    EXPECT_EQ(child.origin().y, -20.0f);
    // A track name the parent does not have is no error: the child sits at the parent's own
    // position.
    child.attach(&parent, "missing");
    EXPECT_EQ(child.origin().x, 1000.0f);
}

// Records the texture of every triangle call.
class TextureRecordingImage : public Brio::Image {
public:
    // Sets a size without allocating pixels, which is enough because the override below draws
    // nothing.
    TextureRecordingImage() {
        mWidth = 64;
        mHeight = 64;
    }
    void BltTrianglesTex(Brio::Image* texture, const Brio::TriVertex*, int32_t, const Brio::Rect&, const Brio::Color&,
                         int32_t, float, float, bool) override {
        // Keeps bare pointers, so the images must outlive the comparison; the test holds both
        // through shared pointers.
        textures.push_back(texture);
    }
    std::vector<Brio::Image*> textures;
};

// Both instances share one animation, and only one of them replaces the texture. The third render
// matters: it shows that drawing the plain instance in between did not undo the choice. The
// replacement is keyed by "bark", without the extension of "bark.png".
TEST(AnimationRender, TextureChoicesStayWithTheirInstance) {
    const auto bark = a3d_test::solid_image(8, 8, 0xFF804000);
    const auto moss = a3d_test::solid_image(8, 8, 0xFF00A000);
    auto shared = boost::make_shared<Animation>();
    auto object = a3d_test::quad_object(0, -10, 10, 10);
    object->material().diffuse_map().set_texture_name("bark.png");
    object->material().diffuse_map().set_image(bark);
    shared->objects().push_back(object);
    AnimationRender mossy, plain;
    mossy.set_animation(shared);
    mossy.set_texture("bark", moss);
    plain.set_animation(shared);
    TextureRecordingImage target;
    Brio::Graphics g(&target);
    mossy.render(g);
    plain.render(g);
    mossy.render(g);
    EXPECT_EQ(target.textures, (std::vector<Brio::Image*>{moss.get(), bark.get(), moss.get()}));
    EXPECT_EQ(shared->texture("bark"), bark) << "the shared animation keeps its own texture";
}

class AnimationCueTest : public a3d_test::AnimationSoundTest {
protected:
    // One cue at `start` bound to a tone of `seconds`.
    boost::shared_ptr<Animation> cue_animation(float start, double seconds, bool loop = false,
                                               const std::string& name = "cue") {
        // The tone must exist before load_sound looks it up by name. Cues in one test that differ
        // in length need different names, or the later tone is written over the earlier file.
        put_tone(name + ".wav", seconds);
        auto animation = boost::make_shared<Animation>();
        auto cue = boost::make_shared<Animation::SoundInfo>();
        cue->name = name;
        cue->start_time = start;
        cue->loop = loop;
        cue->sound_ids.push_back(load_sound(name, true));
        // A fatal ASSERT cannot be used in a function that returns a value, so a sound that was
        // not found is reported here and the test runs on.
        EXPECT_NE(cue->sound_ids[0], -1);
        animation->sounds().push_back(cue);
        return animation;
    }
    // The steps of 0.25 s, from 0, in which the number of started sounds grew.
    static std::vector<float> firing_steps(AnimationRender& instance, int steps) {
        std::vector<float> fired;
        for (int i = 0; i < steps; ++i) {
            // The time is taken before the update, so a step is named by where it begins. Steps of
            // 0.25 are exact in binary, which allows the results to be compared with ==.
            const float from = instance.time();
            const std::size_t before = instance.playing_sound_count();
            instance.update(0.25f);
            // Sees only growth of the list: a start would be missed if another sound left in the
            // same step. The tones used with it therefore last longer than the time stepped
            // through.
            if (instance.playing_sound_count() > before) fired.push_back(from);
        }
        return fired;
    }
};

// The step from 0.25 to 0.5 does not fire, the one from 0.5 to 0.75 does: a step includes its
// start and excludes its end, so a cue on a boundary fires once.
TEST_F(AnimationCueTest, ACueFiresInTheStepThatStartsAtItsTime) {
    AnimationRender instance;
    instance.set_animation(cue_animation(0.5f, 5));
    EXPECT_EQ(firing_steps(instance, 6), (std::vector<float>{0.5f}));
}

// Twenty steps cover 5 s, or two and a half passes of 2 s, so the cue at 0.25 fires three times.
// The reported times keep growing past 2 because time() does not wrap.
TEST_F(AnimationCueTest, LoopingAnimationsFireTheirCuesOnEachPass) {
    auto animation = cue_animation(0.25f, 30);
    // A play time of 2 s.
    auto object = a3d_test::quad_object(0, 0, 1, 1);
    object->transformation().set_begin(0);
    object->transformation().set_end(2);
    animation->objects().push_back(object);
    animation->set_looping(true);
    AnimationRender instance;
    instance.set_animation(animation);
    EXPECT_EQ(firing_steps(instance, 20), (std::vector<float>{0.25f, 2.25f, 4.25f}));
    // Changes the animation the first instance still holds, which is harmless here as that
    // instance is not updated again.
    animation->set_looping(false);
    AnimationRender once;
    once.set_animation(animation);
    EXPECT_EQ(firing_steps(once, 20), (std::vector<float>{0.25f}));
}

TEST_F(AnimationCueTest, SeekingResumesOnlySoundsStillPlaying) {
    AnimationRender instance;
    // The tone runs from 1 to 3.5, so a seek to 3 lands inside it and must start it part way
    // through.
    instance.set_animation(cue_animation(1, 2.5));
    instance.set_time(3);
    EXPECT_EQ(instance.playing_sound_count(), 1u);
    instance.resume_sounds = false;
    // Seeking to the same time again also drops the sound already running, so with resuming off
    // the list ends up empty.
    instance.set_time(3);
    EXPECT_EQ(instance.playing_sound_count(), 0u);

    AnimationRender short_cue;
    // This tone ends at 1 + 1.5 = 2.5, before the target time, so there is nothing left to resume.
    short_cue.set_animation(cue_animation(1, 1.5, false, "short"));
    short_cue.set_time(3);
    EXPECT_EQ(short_cue.playing_sound_count(), 0u);
}

TEST_F(AnimationCueTest, EndedSoundsLeaveTheListButALoopingCueStartsOnce) {
    // Crossing a looping cue again while it sounds does not start it twice.
    AnimationRender looper;
    looper.set_animation(cue_animation(0, 0.01, true, "loop_cue"));
    looper.update(0.25f);
    // Stepping back to 0 lets the next update cross the cue's start a second time.
    looper.update(-0.25f);
    looper.update(0.25f);
    EXPECT_EQ(looper.playing_sound_count(), 1u);
    // A non-looping cue starts on each crossing, and the entry of a sound that has ended goes.
    AnimationRender plain;
    plain.set_animation(cue_animation(0, 0.01, false, "tick"));
    std::vector<std::int16_t> mix(2 * 8192);
    for (int i = 0; i < 3; ++i) {
        plain.update(0.25f);
        // Rendering plays the tone to its end: 8192 stereo frames far exceed 0.01 s, which is 480
        // frames at 48 kHz.
        platform::audio::output_mixer()->render(mix.data(), 8192);
        plain.update(-0.25f);
    }
    // The fourth start. A count of 1 shows that the three ended sounds were removed, not merely
    // silent.
    plain.update(0.25f);
    EXPECT_EQ(plain.playing_sound_count(), 1u);
}

}  // namespace
}  // namespace quill::kestrel::a3d

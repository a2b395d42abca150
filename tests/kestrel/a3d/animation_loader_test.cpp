// Loading animation files: where textures and sounds are looked for and how cues are bound.
#include "kestrel/a3d/animation_loader.h"

#include <gtest/gtest.h>

#include "a3d_fixtures.h"
#include "animation_builders.h"
#include "animation_sound_fixture.h"
#include "kestrel/a3d/texture_cache.h"
#include "kestrel/a3d/texture_names.h"
#include "quill/exception.h"

namespace quill::kestrel::a3d {
namespace {

class AnimationLoaderTest : public a3d_test::AnimationSoundTest {
protected:
    // An animation of one textured quad and the given cues, written as <path> and its ".snd".
    void put_animation(const std::string& path, const std::vector<std::string>& cues) {
        Animation source;
        auto object = a3d_test::quad_object(0, 0, 4, 4);
        object->material().diffuse_map().set_texture_name("bark.png");
        source.objects().push_back(object);
        for (const std::string& name : cues) {
            auto cue = boost::make_shared<Animation::SoundInfo>();
            cue->name = name;
            source.sounds().push_back(cue);
        }
        put(path, a3d_writer::animation_file(source));
        const std::string stem = path.substr(0, path.rfind('.'));
        if (a3d_writer::has_sound_file(source)) put(stem + ".snd", a3d_writer::sound_file(source));
    }
    static std::vector<std::string> cue_names(const Animation& animation) {
        std::vector<std::string> names;
        for (const auto& cue : animation.sounds()) names.push_back(cue->name);
        return names;
    }
    a3d_test::FakeLoader images_;
};

TEST_F(AnimationLoaderTest, TexturesAndNumberedSoundsComeFromTheFileFolder) {
    put_animation("anim/walk.a3d", {"step", "Birds_LOOP", "gone", "hum"});
    images_.add("anim/bark", 8, 8);
    put_tone("anim/step_0.wav", 0.1);
    put_tone("anim/step_1.ogg", 0.1);
    put_tone("anim/step_3.wav", 0.1);  // after the gap: not bound
    put_tone("anim/Birds_LOOP.wav", 0.1);
    put_tone("anim/hum.wav", 0.1);
    auto animation = load_animation("anim/walk.a3d", report_nothing, images_);
    ASSERT_TRUE(animation);
    EXPECT_EQ(images_.loads["anim/bark"], 1);
    EXPECT_TRUE(animation->objects()[0]->material().diffuse_map().image());
    // The cue without any sound is dropped; the one after it is still bound.
    EXPECT_EQ(cue_names(*animation), (std::vector<std::string>{"step", "Birds_LOOP", "hum"}));
    EXPECT_EQ(animation->sounds()[0]->sound_ids.size(), 2u);
    EXPECT_FALSE(animation->sounds()[0]->loop);
    EXPECT_EQ(animation->sounds()[1]->sound_ids.size(), 1u);
    EXPECT_TRUE(animation->sounds()[1]->loop);
    EXPECT_TRUE(animation->sounds()[1]->fade_in);
    EXPECT_EQ(animation->sounds()[2]->sound_ids.size(), 1u);
}

TEST_F(AnimationLoaderTest, PathWithoutFolderLooksInTheCurrentFolder) {
    put_animation("walk.a3d", {"step"});
    put_tone("step.wav", 0.1);
    images_.add("bark", 4, 4);
    auto animation = load_animation("walk.a3d", report_nothing, images_);
    ASSERT_TRUE(animation);
    EXPECT_EQ(images_.loads["bark"], 1);
    ASSERT_EQ(animation->sounds().size(), 1u);
    EXPECT_EQ(animation->sounds()[0]->sound_ids.size(), 1u);
}

TEST_F(AnimationLoaderTest, MissingAndDamagedFiles) {
    EXPECT_FALSE(load_animation("anim/none.a3d", report_nothing, images_));
    // Without a sound file there are no cues and the animation does not loop.
    put_animation("anim/quiet.a3d", {});
    auto quiet = load_animation("anim/quiet.a3d", report_nothing, images_);
    ASSERT_TRUE(quiet);
    EXPECT_TRUE(quiet->sounds().empty());
    EXPECT_FALSE(quiet->looping());
    // A cut file is an error of the stream, never a half-read animation.
    const std::string bytes = sunvale_test::file_bytes(scratch_.at("data/anim/quiet.a3d"));
    put("anim/cut.a3d", bytes.substr(0, bytes.size() / 2));
    EXPECT_THROW(load_animation("anim/cut.a3d", report_nothing, images_), io::Failure);

    // A name holding a NUL names no file, though the part before it does: the cue is dropped
    // (it used to find "chime_0.wav" for every number, for ever).
    put_animation("anim/damaged.a3d", {std::string("chime_0.wav\0", 12), "hum"});
    put_tone("anim/chime_0.wav", 0.1);
    put_tone("anim/hum.wav", 0.1);
    auto damaged = load_animation("anim/damaged.a3d", report_nothing, images_);
    ASSERT_TRUE(damaged);
    EXPECT_EQ(cue_names(*damaged), std::vector<std::string>{"hum"});
    EXPECT_FALSE(animation_file_exists(std::string("anim/hum.wav\0", 13)));
}

// The sample content made by the animation tool loads as the game loads it, from the data folder.
TEST_F(AnimationLoaderTest, SampleAnimationsLoadWithTheirTexturesAndCue) {
    ASSERT_EQ(chdir(SUNVALE_TEST_DATA "/../../data"), 0);
    platform::os::reset_path_cache();
    for (const char* path : {"data/load_a3d/load_0.a3d", "data/load_a3d/load_2.a3d"}) {
        auto animation = load_animation(path, report_to_log);
        ASSERT_TRUE(animation) << path;
        // The ground and the countryside covering the screen, the leaf and its dots.
        ASSERT_EQ(animation->objects().size(), 4u);
        for (const auto& object : animation->objects()) EXPECT_TRUE(object->material().diffuse_map().image());
        ASSERT_EQ(animation->sounds().size(), 1u);
        EXPECT_EQ(animation->sounds()[0]->sound_ids.size(), 1u);
        EXPECT_TRUE(animation->looping());
        EXPECT_EQ(animation->play_time(), 2.0f);
    }
    // A looping animation without cues keeps its flag through the files: the permanent blink
    // repeats.
    auto blink = load_animation("data/gui/blinks/hos.a3d", report_to_log);
    ASSERT_TRUE(blink);
    EXPECT_TRUE(blink->sounds().empty());
    EXPECT_TRUE(blink->looping());
    auto veil = load_animation("data/change_screen_effect/animation.a3d", report_to_log);
    ASSERT_TRUE(veil);
    EXPECT_EQ(veil->dimensions(0.5f).right - veil->dimensions(0.5f).left, 1024 * 1.2f);
}

}  // namespace
}  // namespace quill::kestrel::a3d

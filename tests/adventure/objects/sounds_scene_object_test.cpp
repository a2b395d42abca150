// The scene's sounds: the pauses between plays, group volumes and ramps, switching groups off and
// on, the record, the manager handed to the game, and the scene's sound handles.
#include "adventure/objects/sounds_scene_object.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../scene_fixtures.h"
#include "adventure/objects/ambient_sounds_manager.h"
#include "adventure/objects/lua_sound_wrapper.h"
#include "framework/host/image_host.h"
#include "framework/sound/dsound_manager.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/audio/output.h"
#include "platform/random.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;

// A second of silence as a 16-bit mono WAVE file.
std::string silent_wave() {
    // 22050 samples at 22050 a second make one second. At 2 bytes each, behind a 44-byte header,
    // the file has 44144 bytes, and the zero samples are the silence.
    const std::uint32_t samples = 22050;
    std::string wave(44 + samples * 2, '\0');
    // memcpy writes the numbers in the machine's own byte order; WAVE wants the low byte first, so
    // this helper counts on a little-endian machine.
    auto put32 = [&wave](std::size_t at, std::uint32_t v) { std::memcpy(&wave[at], &v, 4); };
    auto put16 = [&wave](std::size_t at, std::uint16_t v) { std::memcpy(&wave[at], &v, 2); };
    std::memcpy(&wave[0], "RIFF", 4);
    put32(4, static_cast<std::uint32_t>(wave.size() - 8));
    std::memcpy(&wave[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 22050);
    put32(28, 44100);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&wave[36], "data", 4);
    put32(40, samples * 2);
    return wave;
}

class SoundHost : public Brio::ImageHost {
public:
    Brio::SoundManager* GetSoundManager() override { return &sounds; }
    Brio::DSoundManager sounds{reinterpret_cast<void*>(1), false};
};

// Installs the sound host before the scene loads its sounds; the mixer is not running, so a
// sound plays until it is stopped.
struct SoundHostScope {
    // The order matters at both ends: the sound state is reset once the new host is in place, and
    // on the way out while it is still there. Only then does the previous host return. The new
    // host is a member and dies after the destructor's body, so the process is not left pointing
    // to a dead host.
    SoundHostScope() : previous(Brio::ImageHost::GetProcessHost()) {
        platform::audio::set_output_running(false);
        Brio::ImageHost::SetProcessHost(&host);
        quill::kestrel::reset_sound_state();
    }
    ~SoundHostScope() {
        quill::kestrel::reset_sound_state();
        Brio::ImageHost::SetProcessHost(previous);
        platform::audio::set_output_running(true);
    }
    Brio::ImageHost* previous;
    SoundHost host;
};

// The hall's sounds "wind" (group "air", looped) and "bird" (group "birds", every 5 to 10 s).
class SceneSoundsTest : public ::testing::Test {
protected:
    SceneSoundsTest() : world_({}, false), previous_folder_(platform::os::current_folder()) {
        world_.put("hall/sounds/wind.wav", silent_wave());
        world_.put("hall/sounds/bird.wav", silent_wave());
        // Sounds load by paths inside the working folder, as the game's data do.
        platform::os::set_current_folder(world_.root());
        quill::kestrel_game::ResourcesWalker walker("hall");
        walker.walk("", "", "*");
        auto loader = boost::make_shared<scene_test::MemoryResourcesLoader>();
        loader->load_list(walker);
        world_.resources->set_loader(loader);
        world_.resources->load_all();
        platform::effects_srand(1);
        const std::string node = "root/scenes/hall/sounds";
        SceneWorld::put_property(node, "groups", "air; birds");
        SceneWorld::put_property(node + "/air", "sounds", "wind");
        SceneWorld::put_property(node + "/birds", "sounds", "bird");
        // Equal bounds make the first pause exactly 3 s, so the tests can count on it; later
        // pauses are drawn at random.
        SceneWorld::put_property(node + "/birds/bird", "start_delay", "3; 3");
        SceneWorld::put_property(node + "/birds/bird", "delay", "5; 10");
        // Joining the scene reads the groups and sets the start timers, so the properties must be
        // in place by now.
        world_.scene->add_object(sounds_);
    }
    ~SceneSoundsTest() override {
        world_.scene->remove_object(sounds_.get());
        platform::os::set_current_folder(previous_folder_);
    }

    wt::SoundsSceneObject::SoundGroupElement& element(const char* group, const char* sound) {
        return *sounds_->groups().at(group)->elements.at(sound);
    }
    // Goes from the id to the ambient and then to its handle. The answer is -1 when the id has no
    // ambient or the ambient is not a SoundAmbient, so a missing sound fails a volume check
    // instead of crashing it.
    double volume_of(const wt::SoundsSceneObject::SoundGroupElement& playing) {
        const auto ambient =
            boost::dynamic_pointer_cast<wt::SoundAmbient>(sounds_->ambients()->ambient(playing.ambient_id));
        return ambient ? quill::kestrel::sound_volume(ambient->handle()) : -1;
    }

    // Members are built from the top down and destroyed from the bottom up: the sound host is
    // there before the world and outlives it and the sounds.
    SoundHostScope sound_host_;
    SceneWorld world_;
    std::string previous_folder_;
    boost::shared_ptr<wt::SoundsSceneObject> sounds_ = boost::make_shared<wt::SoundsSceneObject>();
};

TEST(SceneSoundDelays, PausesLieBetweenMinLessAHalfAndMaxLessFiftyOneHundredths) {
    platform::effects_srand(7);
    for (int i = 0; i < 500; ++i) {
        // For 5 and 10 the pause lies from 5 - 0.5 = 4.5 to 10 - 0.51 = 9.49.
        const float pause = wt::random_delay({5, 10});
        EXPECT_GE(pause, 4.5f);
        EXPECT_LE(pause, 9.49f + 1e-5f);
    }
    EXPECT_FLOAT_EQ(wt::random_delay({3, 3}), 3.0f);
    EXPECT_FLOAT_EQ(wt::random_delay({7, 2}), 7.0f);
    // 0.555 is 55.5 hundredths and rounds up to 56; values outside 0 to 1 are cut to 0 and 100.
    EXPECT_EQ(wt::volume_hundredths(0.555f), 56);
    EXPECT_EQ(wt::volume_hundredths(1.5f), 100);
    EXPECT_EQ(wt::volume_hundredths(-1.0f), 0);
}

TEST_F(SceneSoundsTest, ALoopedSoundPlaysOnceAndAPausedOneWaitsItsStartDelay) {
    EXPECT_FLOAT_EQ(element("birds", "bird").timer, 3.0f);
    sounds_->update(0.01f);
    const std::int32_t wind = element("air", "wind").ambient_id;
    ASSERT_NE(wind, -1);
    EXPECT_EQ(element("birds", "bird").ambient_id, -1);
    // 0.01 + 2.98 = 2.99 s, just short of the start delay, so the bird is still silent; the next
    // step carries it past 3.
    sounds_->update(2.98f);
    EXPECT_EQ(element("birds", "bird").ambient_id, -1);
    sounds_->update(0.02f);
    EXPECT_NE(element("birds", "bird").ambient_id, -1) << "exactly 3 seconds";
    // Twenty seconds exceed every possible pause, but with no mixer running neither sound ends, so
    // no second copy starts and two ambients remain.
    sounds_->update(20.0f);
    EXPECT_EQ(element("air", "wind").ambient_id, wind) << "the loop is never started again";
    EXPECT_EQ(sounds_->ambients()->size(), 2u);
}

TEST_F(SceneSoundsTest, AVolumeRampIsLinearAndNewSoundsStartAtTheNewVolume) {
    sounds_->update(0.01f);
    auto& wind = element("air", "wind");
    EXPECT_DOUBLE_EQ(volume_of(wind), 1.0);
    quill::kestrel_game::logic::Action ramp("set_sound_group_volume");
    ramp.set_param("name", "air");
    ramp.set_param("volume", 0.5f);
    ramp.set_param("time", 2.0f);
    world_.session.action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(ramp));
    // From 1.0 to 0.5 in 2 s is 0.25 a second: 0.75 now, 0.5 after one more.
    sounds_->update(1.0f);
    EXPECT_NEAR(volume_of(wind), 0.75, 1e-9);
    sounds_->update(1.0f);
    EXPECT_NEAR(volume_of(wind), 0.5, 1e-9);
    // The volume is set before the bird first sounds, so the check below shows that a new sound
    // takes its group's volume, rounded from 0.555 to 0.56.
    sounds_->set_group_volume("birds", 0.555f, 0.0f);
    sounds_->update(3.0f);
    EXPECT_NEAR(volume_of(element("birds", "bird")), 0.56, 1e-9) << "in whole hundredths";
}

TEST_F(SceneSoundsTest, DisablingStopsTheGroupAndFreezesItsSilentTimers) {
    sounds_->update(3.0f);
    auto& bird = element("birds", "bird");
    ASSERT_NE(bird.ambient_id, -1);
    quill::kestrel_game::logic::Action disable("enable_sound_group");
    disable.set_param("name", "birds");
    disable.set_param("enable", false);
    world_.session.action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(disable));
    EXPECT_FALSE(sounds_->groups().at("birds")->enabled) << "the scene's action";
    EXPECT_EQ(bird.ambient_id, -1);
    EXPECT_GE(bird.timer, 4.5f);
    const float left = bird.timer;
    sounds_->update(30.0f);
    EXPECT_EQ(bird.ambient_id, -1);
    EXPECT_FLOAT_EQ(bird.timer, left) << "a disabled group's timers do not run";
    sounds_->enable_group("birds", true);
    // The timer goes on from where it froze, so exactly the rest is enough to start the bird.
    sounds_->update(left);
    EXPECT_NE(bird.ambient_id, -1);
}

TEST_F(SceneSoundsTest, TheRecordKeepsGroupsVolumesSwitchesAndTimers) {
    sounds_->update(1.0f);
    sounds_->set_group_volume("air", 0.25f, 0.0f);
    sounds_->enable_group("birds", false);
    const auto back = scene_test::record_round_trip(*sounds_);
    ASSERT_EQ(back->groups().size(), 2u);
    EXPECT_FLOAT_EQ(back->groups().at("air")->volume, 0.25f);
    EXPECT_FALSE(back->groups().at("birds")->enabled);
    EXPECT_FLOAT_EQ(back->groups().at("birds")->elements.at("bird")->timer, 2.0f);
    EXPECT_EQ(back->groups().at("birds")->elements.at("bird")->ambient_id, -1);
}

TEST_F(SceneSoundsTest, TakenAmbientsKeepPlayingAfterTheSceneLeaves) {
    sounds_->update(0.01f);
    // Taking the manager hands over the playing sounds, so the removal below finds nothing to
    // stop.
    const auto taken = sounds_->take_ambients();
    ASSERT_TRUE(taken);
    world_.scene->remove_object(sounds_.get());
    EXPECT_EQ(taken->size(), 1u);
    EXPECT_TRUE(taken->is_playing(0));
    sounds_->update(1.0f);  // nothing without a manager
    // The object goes back into the scene because the fixture's destructor removes it from there.
    world_.scene->add_object(sounds_);
}

TEST_F(SceneSoundsTest, AHandlePlayedTwiceStopsItsFirstCopy) {
    wt::LuaSoundWrapper* handle = world_.scene->add_sound_handle("wind");
    handle->play();
    ASSERT_TRUE(handle->is_playing());
    wt::LuaSoundWrapper other(world_.scene.get(), "wind");
    other.play(true);
    // The instance is noted before the second play, which replaces it; otherwise the stopped copy
    // could not be asked about.
    const int first = handle->instance();
    handle->play();
    EXPECT_FALSE(quill::kestrel::is_sound_playing(first));
    EXPECT_TRUE(handle->is_playing());
    EXPECT_TRUE(other.is_playing()) << "another handle's copy plays on";
    EXPECT_GT(handle->length(), 0.9f);
    handle->fade_out();
    EXPECT_FALSE(handle->has_instance());
    EXPECT_FLOAT_EQ(wt::LuaSoundWrapper(world_.scene.get(), "thunder").length(), 0.0f);
}

}  // namespace

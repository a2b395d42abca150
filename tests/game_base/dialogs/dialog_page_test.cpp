// Dialog pages: building from the node, the timeline of commands and sounds, the input and
// drawing orders, and carrying spots over to the later pages.
#include "game_base/dialogs/dialog_page.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "dialog_fixtures.h"
#include "framework/host/image_host.h"
#include "framework/services/pak_interface.h"
#include "framework/services/path_utils.h"
#include "framework/sound/dsound_manager.h"
#include "game_base/dialogs/dialog_page_color_spot.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/audio/mixer.h"
#include "platform/audio/output.h"
#include "platform/os/path.h"
#include "sound_gen.h"
#include "support/scratch_folder.h"

namespace quill::kestrel_game::gui {
namespace {

using dialog_test::ProbeFactory;

constexpr char kFirstPage[] = "root/dialogs/d/page_1";

class DialogPageTest : public dialog_test::DialogTest {
protected:
    // Without a factory only the engine's own kinds can be made, and without a sound player the
    // page has nothing to start sounds with. Tests pass them only where they need them.
    std::unique_ptr<DialogPage> make_page(const std::string& path,
                                          const boost::shared_ptr<DialogSpotFactory>& factory = nullptr,
                                          const DialogPage::SoundPlayer& sounds = {}) {
        return std::make_unique<DialogPage>(&owner_, resources_, factory, nullptr, path,
                                            kestrel::kCommonPropertyManagerId, logic::ActionListReader(), sounds,
                                            false);
    }
    // The factory keeps the names it was asked for and the journal its probes write to, so several
    // pages sharing it leave one common record.
    boost::shared_ptr<ProbeFactory> probes_ = boost::make_shared<ProbeFactory>();
};

TEST_F(DialogPageTest, ADurationEndsThePageAndWithoutOneNothingDoes) {
    set_property(kFirstPage, "duration", "3");
    set_property(kFirstPage, "can_skip", "false");
    set_property(kFirstPage, "input_transparancy", "non_transparent");
    const auto timed = make_page(kFirstPage);
    EXPECT_FALSE(timed->can_skip());
    EXPECT_EQ(timed->input_transparency(), DialogPage::kNonTransparent);
    // With steps of one second the page is finished on the third, when the elapsed time reaches
    // the duration of 3 and not only when it passes it.
    const bool expected[] = {false, false, true};
    for (bool finished : expected) {
        timed->update(1.0f);
        EXPECT_EQ(timed->is_finished(), finished) << timed->elapsed();
    }
    timed->update(1.0f);
    EXPECT_EQ(timed->elapsed(), 3.0f) << "a finished page stands still";

    // Nothing is set on this node, so the checks below read the defaults.
    const auto endless = make_page("root/dialogs/d/page_2");
    EXPECT_TRUE(endless->can_skip());
    EXPECT_EQ(endless->input_transparency(), DialogPage::kUnset);
    for (int i = 0; i < 100; ++i) endless->update(1.0f);
    EXPECT_FALSE(endless->is_finished());
}

TEST_F(DialogPageTest, CommandsRunWhenTheirTimeHasComeInListOrderAfterTheSpotsAreUpdated) {
    // The part before the underscore names the kind and the whole entry is the spot's key, so one
    // kind can appear several times on a page.
    set_property(kFirstPage, "spots", "color_1; color_2");
    const std::string box = std::string(kFirstPage) + "/color_1";
    const std::string lamp = std::string(kFirstPage) + "/color_2";
    // The numbers only tell the two entries apart: both become commands named "show", each with
    // the values of its own node.
    set_property(box, "actions", "show_1; show_2");
    set_property(box + "/show_1", "start_time", "1.0");
    set_property(box + "/show_1", "alpha", "0.3");
    set_property(box + "/show_2", "start_time", "0.5");
    set_property(box + "/show_2", "alpha", "0.6");
    set_property(lamp, "actions", "show");
    // No opacity is given here. The page fills in the missing value when it reads the command,
    // since a bare show without "alpha" would do nothing.
    set_property(lamp + "/show", "show_time", "1");

    const auto page = make_page(kFirstPage);
    const auto& spots = page->spots();
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_EQ(spots.at("color_1")->alpha(), 0.0f) << "every spot starts hidden";
    const logic::ActionList& pending = page->commands().at("color_1");
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].name(), "show");
    // The time is passed on as text with two decimals, and the spot's name is added beside it.
    EXPECT_EQ(pending[0].params().at("start_time"), "1.00");
    EXPECT_EQ(pending[0].params().at("name"), "color_1");

    // The lamp's show has no start time and so is due now, while both commands of the other spot
    // are still waiting.
    page->update(0.4f);
    EXPECT_EQ(spots.at("color_1")->alpha(), 0.0f);
    EXPECT_EQ(spots.at("color_2")->alpha(), 0.0f) << "the fade starts after the spots were updated";
    EXPECT_TRUE(spots.at("color_2")->is_fading());
    // The page is now at 1.0, so both shows of the first spot are due together. Run by start time,
    // the order would be 0.6 and then 0.3, leaving 0.3. The lamp has faded for 0.6 of its one
    // second; counting the first 0.4 as well would have finished the fade.
    page->update(0.6f);
    EXPECT_FLOAT_EQ(spots.at("color_1")->alpha(), 0.6f) << "1.0 ran first, then 0.5";
    EXPECT_FLOAT_EQ(spots.at("color_2")->alpha(), 0.6f);
    // A spot's entry is removed once its last command has run, so an empty map means that nothing
    // is pending.
    EXPECT_TRUE(page->commands().empty());
}

TEST_F(DialogPageTest, TheGamesKindsAndCommandsComeThroughItsFactory) {
    // The choice lists read at the end of this test are kept by these selecters, so they are
    // created before the page that fills them.
    properties::create_property_selecters();
    set_property(kFirstPage, "spots", "probe_1; nothing_2; ; probe_1");
    set_property(std::string(kFirstPage) + "/probe_1", "actions", "show_2; wave_1");
    const auto page = make_page(kFirstPage, probes_);
    ASSERT_EQ(page->spots().size(), 1u) << "an unknown kind is skipped, a repeated entry is one spot";
    // The blank and the repeated entry do not reach the factory, which is asked once for each
    // different name.
    EXPECT_EQ(probes_->asked, (std::vector<std::string>{"probe", "nothing"}));
    const logic::ActionList& pending = page->commands().at("probe_1");
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].name(), "show");
    EXPECT_EQ(pending[1].name(), "wave");
    EXPECT_EQ(pending[1].params().at("height"), "low") << "read by the factory";

    page->update(0.1f);
    // The show is carried out by the spot base and leaves no trace in the journal; only the wave
    // is handed to the probe.
    EXPECT_EQ(probes_->journal, std::vector<std::string>{"probe_1:wave"});
    EXPECT_EQ(page->spots().at("probe_1")->alpha(), 1.0f);

    // If the selecter for a property is not a list of strings, the cast gives null and the result
    // is an empty list, so the comparison fails instead of the test crashing.
    const auto choices = [](const std::string& node, const char* key) {
        const auto* list = dynamic_cast<const properties::StringsContainerPropertyValueSelecter*>(
            properties::selecter(node, key).get());
        return list ? list->items() : std::vector<std::string>();
    };
    // The game's kinds follow the engine's own; the command list below is put together the same
    // way.
    EXPECT_EQ(choices(kFirstPage, "spots"), (std::vector<std::string>{"text", "color", "image", "baloon", "animation",
                                                                      "animation_3d", "question", "probe"}));
    EXPECT_EQ(choices(std::string(kFirstPage) + "/probe_1", "actions"),
              (std::vector<std::string>{"show", "hide", "wave"}));
}

TEST_F(DialogPageTest, ADesignerChangeOfTheSpotsKeepsTheRemainingOnesOnly) {
    set_property(kFirstPage, "spots", "color_1; color_2");
    const auto page = make_page(kFirstPage);
    const auto kept = page->spots().at("color_2");
    // These shared pointers keep the spot alive after the page lets it go, so its removed flag can
    // still be read.
    const auto dropped = page->spots().at("color_1");
    // The page follows the property change by itself: no update is called before the new spots are
    // checked.
    set_property(kFirstPage, "spots", "color_2; color_3");
    ASSERT_EQ(page->spots().size(), 2u);
    // Comparing the pointers shows that the remaining spot is the same object, with its state
    // kept, and not a new one made from the same node.
    EXPECT_EQ(page->spots().at("color_2"), kept);
    EXPECT_TRUE(page->spots().count("color_3"));
    EXPECT_TRUE(dropped->is_removed());
    EXPECT_FALSE(kept->is_removed());
}

TEST_F(DialogPageTest, EqualLevelsDrawInListOrderWhileTheGreaterKeyGetsTheMouseAndHiddenSpotsNothing) {
    // color_2 is listed first but has the greater key; probe_9 is hidden on the highest level.
    set_property(kFirstPage, "spots", "color_2; color_1; probe_9; probe_3");
    for (const char* name : {"color_2", "color_1"}) {
        const std::string node = std::string(kFirstPage) + "/" + name;
        set_property(node, "dimensions", "10; 10");
        set_property(node, "actions", "show");
    }
    set_property(std::string(kFirstPage) + "/color_2", "color", "255; 0; 0");
    set_property(std::string(kFirstPage) + "/color_1", "color", "0; 0; 255");
    set_property(std::string(kFirstPage) + "/probe_3", "actions", "show");
    const auto page = make_page(kFirstPage, probes_);
    // The highest level would put this probe ahead of the others. It has no show command, so it
    // stays at zero opacity, and that alone has to keep input away from it.
    page->spots().at("probe_9")->set_deep_level(5);
    // One update is needed to run the show commands; until then all the spots are hidden and
    // nothing would be drawn or hit.
    page->update(0.01f);

    Brio::MemoryImage canvas;
    fill_canvas(canvas, 20, 20, 0xFF000000u);
    Brio::Graphics g(&canvas);
    page->draw(g);
    // Both squares cover this pixel. The blue one has the smaller key but comes later in the list,
    // so for drawing the list decides.
    EXPECT_EQ(pixel_of(canvas, 5, 5), 0xFF0000FFu) << "listed later, drawn over";

    probes_->journal.clear();
    page->on_cursor_move(Point(5, 5));
    EXPECT_TRUE(page->on_select_press(Point(5, 5)));
    EXPECT_EQ(probes_->journal, (std::vector<std::string>{"probe_3:move", "probe_3:press"}))
        << "the shown probe claims nothing, the colours take nothing, the hidden one gets nothing";
    // With the probe hidden, the search reaches the two colour spots, which overlap completely and
    // share one level.
    page->spots().at("probe_3")->set_alpha(0.0f);
    EXPECT_EQ(page->spot_at(Point(5, 5)), page->spots().at("color_2")) << "the greater key first";
    EXPECT_FALSE(page->spot_at(Point(15, 15)));
}

TEST_F(DialogPageTest, ASpotCarriedOverKeepsItsNewKeyAndReadsItsCommandsForEachPage) {
    const std::string note = std::string(kFirstPage) + "/probe_7";
    set_property(kFirstPage, "spots", "probe_7; image");
    set_property(std::string(kFirstPage) + "/image", "image", "picture");
    set_property(std::string(kFirstPage) + "/image", "unload_resource_on_die", "true");
    // A node named after a later page holds the commands a spot runs there. Having one for page 2
    // is what lets this spot outlive page 1, while the image has none and ends.
    set_property(note + "/page_2_actions", "actions", "wave");
    set_property(note + "/page_3_actions", "actions", "hide_1");
    set_property(note + "/page_3_actions/hide_1", "start_time", "0.5");
    set_property("root/dialogs/d/page_2", "spots", "color");
    set_property("root/dialogs/d/page_3", "spots", "");
    auto first = make_page(kFirstPage, probes_);
    auto second = make_page("root/dialogs/d/page_2", probes_);
    auto third = make_page("root/dialogs/d/page_3", probes_);
    const auto carried = first->spots().at("probe_7");
    first->update(0.1f);

    // The new page adopts first, and only then does the old one end its spots. end_spots is given
    // the next page so that it can pass over what was adopted; in the opposite order the probe
    // would be ended before it was carried over.
    second->adopt_spots(*first, 1);
    first->end_spots(second.get());
    EXPECT_EQ(resources_->released, (std::vector<std::pair<std::string, bool>>{{"picture", false}}))
        << "the image ended with its page";
    EXPECT_TRUE(probes_->journal.empty()) << "the carried spot did not end";
    first.reset();
    EXPECT_TRUE(carried->is_removed()) << "out of the old page's layers";
    // The key is prefixed with the number of the page the spot comes from, so it cannot clash with
    // a "probe_7" of the new page's own.
    ASSERT_EQ(second->spots().count("page_1_probe_7"), 1u);
    EXPECT_EQ(second->spots().at("page_1_probe_7"), carried);
    second->update(0.1f);
    // Adopting alone does not put the spot into the new page's layers; the first update does, and
    // it also runs the wave that is due at once.
    EXPECT_FALSE(carried->is_removed());
    EXPECT_EQ(probes_->journal, std::vector<std::string>{"probe_7:wave"});

    third->adopt_spots(*second, 2);
    second->end_spots(third.get());
    second.reset();
    // The colour spot of page 2 has no commands for page 3 and is left behind.
    ASSERT_EQ(third->spots().size(), 1u);
    // The second move is made with page number 2, yet the key is not prefixed again and still
    // names the page the spot first belonged to.
    EXPECT_EQ(third->spots().at("page_1_probe_7"), carried) << "the key stays";
    ASSERT_EQ(third->commands().at("page_1_probe_7").size(), 1u);
    EXPECT_EQ(third->commands().at("page_1_probe_7")[0].name(), "hide");
    carried->set_alpha(1.0f);
    // Page 3 counts its time from its own start, so 0.4 is too early for the command at 0.5 and
    // the next step to 0.6 runs it.
    third->update(0.4f);
    EXPECT_EQ(carried->alpha(), 1.0f);
    third->update(0.2f);
    EXPECT_EQ(carried->alpha(), 0.0f) << "its page-3 command ran on page 3";
    // With no next page there is nothing to pass over, so the carried probe ends here at last.
    third->end_spots(nullptr);
    EXPECT_EQ(probes_->journal.back(), "probe_7:end");
}

// Sounds through the engine's sound functions over a mixer without a device, rendered by hand.
class DialogPageSoundTest : public DialogPageTest {
protected:
    // The host owns the sound manager and hands out a plain pointer to it. TearDown therefore
    // takes the host out of use before the manager is destroyed.
    class SoundHost : public Brio::ImageHost {
    public:
        Brio::SoundManager* GetSoundManager() override { return sounds.get(); }
        std::unique_ptr<Brio::DSoundManager> sounds;
    };

    void SetUp() override {
        DialogPageTest::SetUp();
        old_folder_ = std::filesystem::current_path();
        // The sounds are opened by bare file names, so the scratch folder becomes the current one.
        // The pak interface and the path cache are reset after that, so nothing remembered from an
        // earlier folder is used.
        ASSERT_EQ(chdir(scratch_.root().c_str()), 0);
        ::ResetPakInterface();
        platform::os::reset_path_cache();
        host_.sounds = std::make_unique<Brio::DSoundManager>(reinterpret_cast<void*>(1), false);
        // With the output stopped, sounds advance only when a test renders the mixer itself, which
        // makes it certain whether one is still playing.
        platform::audio::set_output_running(false);
        Brio::ImageHost::SetProcessHost(&host_);
        kestrel::reset_sound_state();
        // The voice is short enough to finish in one rendered block, while the theme is long
        // enough to be still playing when its page is destroyed.
        for (const auto& [name, seconds] : {std::pair<const char*, double>{"voice.wav", 0.05}, {"theme.wav", 2.0}})
            scratch_.put(name, sound_gen::Wave(sound_gen::Tone(440, seconds, 22050, 1, 0.5), 1, 22050));
    }
    void TearDown() override {
        // The sound state is cleared while the manager still exists, and the old folder is
        // restored before the base class cleans up.
        kestrel::reset_sound_state();
        Brio::ImageHost::SetProcessHost(nullptr);
        host_.sounds.reset();
        platform::audio::set_output_running(true);
        std::filesystem::current_path(old_folder_);
        DialogPageTest::TearDown();
    }
    void set_sound(const std::string& name, const std::string& key, const std::string& value) {
        set_property(std::string(kFirstPage) + "/sounds/" + name, key, value);
    }
    // The page keeps the returned number as the sound's handle, and 0 stands for a sound that has
    // not started.
    static int play(const std::string& res_id, bool /*common*/) {
        return kestrel::play_sound_by_name(res_id, false, false);
    }

    sunvale_test::ScratchFolder scratch_;
    std::filesystem::path old_folder_;
    SoundHost host_;
};

TEST_F(DialogPageSoundTest, APageEndsWhenItsSoundHasPlayedAndStopsTheSoundsItStarted) {
    set_property(std::string(kFirstPage) + "/sounds", "sounds", "voice; theme");
    set_sound("voice", "res_id", "voice.wav");
    set_sound("voice", "page_complete_on_play_over", "true");
    set_sound("theme", "res_id", "theme.wav");
    set_sound("theme", "start_time", "0.5");
    auto page = make_page(kFirstPage, nullptr, play);
    page->update(0.01f);
    ASSERT_EQ(page->sounds().size(), 2u);
    EXPECT_NE(page->sounds()[0].handle, 0) << "a start time of 0 starts on the first update";
    EXPECT_EQ(page->sounds()[1].handle, 0);
    // Page time alone does not end a sound: nothing has been rendered yet, so the voice is still
    // at its beginning.
    page->update(0.01f);
    EXPECT_FALSE(page->is_finished()) << "still playing";

    // The buffer holds 8192 stereo frames. Even at 48000 frames a second that is about 0.17
    // seconds, well past the voice's 0.05.
    std::vector<std::int16_t> mix(2 * 8192);
    platform::audio::output_mixer()->render(mix.data(), 8192);
    // This step brings the page to 0.52 seconds. The same update finds the voice over, which
    // finishes the page, and starts the theme that is due at 0.5.
    page->update(0.5f);
    EXPECT_TRUE(page->is_finished());
    // A sound that is over leaves the list, so the theme has moved to the first place.
    ASSERT_EQ(page->sounds().size(), 1u);
    const int theme = page->sounds()[0].handle;
    EXPECT_TRUE(kestrel::is_sound_playing(theme));
    page.reset();
    EXPECT_FALSE(kestrel::is_sound_playing(theme)) << "stopped with its page";
}

TEST_F(DialogPageSoundTest, APageWaitingForASoundThatCannotStartDoesNotWaitForever) {
    set_property(std::string(kFirstPage) + "/sounds", "sounds", "missing");
    set_sound("missing", "page_complete_on_play_over", "true");
    set_sound("missing", "start_time", "-1");
    // The page cannot be skipped and has no duration, so the end of its sound is the only way out
    // of it.
    set_property(kFirstPage, "can_skip", "false");
    const auto page = make_page(kFirstPage, nullptr, play);
    EXPECT_EQ(page->sounds()[0].res_id, "missing") << "the default resource is the sound's name";
    EXPECT_EQ(page->sounds()[0].delay, 0.0f) << "an early start is a start at once, not a started sound";
    page->update(0.01f);
    // The failed start removes the entry and counts as played over, so the page finishes on its
    // first update.
    EXPECT_TRUE(page->sounds().empty());
    EXPECT_TRUE(page->is_finished());
}

}  // namespace
}  // namespace quill::kestrel_game::gui

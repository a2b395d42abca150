// The hidden-object hint button: what it shows for the charge and for a skipable block, the
// drains after a hint and a skip, and what the skip sends.
#include "hidden_object/mosaic_hunt3_hint_game_object_control.h"

#include <gtest/gtest.h>

#include "adventure/core/scene_paths.h"
#include "adventure/objects/skipable_blocks_manager.h"
#include "hidden_object/mosaic_hunt3_hint_game_object.h"
#include "hidden_object_fixtures.h"
#include "kestrel/gui/buttons/animation3d_button.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace ho = quill::kestrel_game::mosaic_hunt_3;
namespace wt = quill::wander_trail;
using scene_test::SceneWorld;

// Drives the hint button's control by hand, one on_update at a time, and reads back which of its
// views are visible and how full its two gauges are. The constructor puts the gauge animation and
// the properties in place and then adds the hint object, whose control the tests reach through
// button(). A test sets the charge, enters a skipable block or calls a click handler, and the next
// on_update turns that state into visible views, so visibility is checked after an update. What a
// skip sends is read from the world's action log.
class MosaicHunt3HintButton : public hidden_object_test::HintHall {
protected:
    explicit MosaicHunt3HintButton(const char* hide_in_skip_mode = "true") {
        // Both gauges play this 2 s animation, and its length is the divisor in hint_gauge() and
        // skip_gauge(); change one and the others must follow.
        game_data.add_animation("gauge", 2.0f);
        world.session.set_resources(game_data.load());
        const std::string node = wt::hint_indicator_path();
        for (const char* part : {"/hint", "/skip"})
            SceneWorld::put_property(node + part, "animation_disabled", "game/gauge",
                                     quill::kestrel::kCommonPropertyManagerId);
        SceneWorld::put_property(node, "hide_hint_in_skip_mode", hide_in_skip_mode,
                                 quill::kestrel::kCommonPropertyManagerId);
        // Added last, once the resources and properties that the button works from are set.
        add_hint(stars);
    }
    ho::MosaicHunt3HintGameObjectControl& button() {
        // The cast is unchecked: it needs a control that exists and is of this type, so call it
        // after add_hint().
        return static_cast<ho::MosaicHunt3HintGameObjectControl&>(*stars->control());
    }
    // The animation's time stands for the charge: 1.98 s of 2 s reads as 0.99.
    float hint_gauge() { return button().hint_charge_view().time() / 2.0f; }
    float skip_gauge() { return button().skip_charge_view().time() / 2.0f; }
    int skips_sent() const {
        int count = 0;
        // Counts over the whole log since the world was made, not since the last call.
        for (const auto& action : world.log->actions) count += action.name() == "skip_block" ? 1 : 0;
        return count;
    }

    // Initialised before the constructor's body runs, so add_hint() there already gets a live
    // object.
    boost::shared_ptr<ho::MosaicHunt3HintGameObject> stars = boost::make_shared<ho::MosaicHunt3HintGameObject>();
};

TEST_F(MosaicHunt3HintButton, OnlyAFullChargeShowsTheButtonOtherwiseTheGaugeShowsTheCharge) {
    // Just below full, to show that the button needs the whole 1.0 and not a rounded one.
    stars->set_charge(0.99f);
    button().on_update(0.01f);
    EXPECT_FALSE(button().hint_button().is_visible());
    EXPECT_TRUE(button().hint_charge_view().is_visible());
    EXPECT_FLOAT_EQ(hint_gauge(), 0.99f);
    stars->set_charge(1.0f);
    button().on_update(0.01f);
    EXPECT_TRUE(button().hint_button().is_visible());
    EXPECT_FALSE(button().hint_charge_view().is_visible());
    EXPECT_FALSE(button().skip_button().is_visible());
}

TEST_F(MosaicHunt3HintButton, AfterAPaidHintTheGaugeDrainsFromFullToTheChargeAndStops) {
    // Set by hand, this plays the charge that a payment leaves, the level at which the drain has
    // to stop.
    stars->set_charge(0.2f);
    button().on_hint_clicked();
    EXPECT_FLOAT_EQ(button().hint_drain_left(), 0.5f);
    button().on_update(0.1f);
    // 0.1 s of the 0.5 s drain are gone: 1 - 0.1 / 0.5 = 0.8, although the real charge is 0.2.
    EXPECT_FLOAT_EQ(hint_gauge(), 0.8f);
    EXPECT_FALSE(button().hint_button().is_visible());
    button().on_update(0.2f);
    EXPECT_GT(button().hint_drain_left(), 0.0f);
    // After 0.45 s the drain would stand at 0.1, below the charge of 0.2, so it ends here with
    // 0.05 s unused.
    button().on_update(0.15f);
    EXPECT_EQ(button().hint_drain_left(), 0.0f) << "stopped before its 0.5 s ran out";
    // One more step hands the gauge back from the drain to the charge itself.
    button().on_update(0.01f);
    EXPECT_FLOAT_EQ(hint_gauge(), 0.2f);
    EXPECT_TRUE(button().hint_charge_view().is_visible());

    stars->set_charge(1.0f);
    button().on_hint_clicked();
    EXPECT_EQ(button().hint_drain_left(), 0.0f) << "nothing was paid: no drain";
}

TEST_F(MosaicHunt3HintButton, ABlockWithoutSkipTimeShowsTheSkipButtonAtOnceAndTheSkipSendsIt) {
    // A skip time of 0 leaves nothing to wait for, so the skip button takes the place of its gauge
    // from the first update.
    world.scene->skipable_blocks().enter_skipable_block("intro", 0);
    button().on_update(0.01f);
    EXPECT_TRUE(button().skip_button().is_visible());
    EXPECT_FALSE(button().hint_button().is_visible());
    EXPECT_FALSE(button().skip_charge_view().is_visible());
    EXPECT_FALSE(button().inactive_hint_button().is_visible()) << "hidden in skip mode";
    button().on_skip_clicked();
    EXPECT_EQ(skips_sent(), 1);
    EXPECT_FLOAT_EQ(button().skip_drain_left(), 0.5f);
}

TEST_F(MosaicHunt3HintButton, ASkipOutsideABlockDrainsTheSkipGaugeAndSendsNothing) {
    button().on_skip_clicked();
    EXPECT_EQ(skips_sent(), 0);
    // Half of the 0.5 s drain: 1 - 0.25 / 0.5 = 0.5. The hint button stays hidden meanwhile, even
    // with a full charge.
    button().on_update(0.25f);
    EXPECT_FLOAT_EQ(skip_gauge(), 0.5f);
    EXPECT_TRUE(button().skip_charge_view().is_visible());
    EXPECT_FALSE(button().hint_button().is_visible());
    button().on_update(0.25f);
    // The step before uses up the drain, and this short one lets the views be chosen afresh.
    button().on_update(0.01f);
    EXPECT_TRUE(button().hint_button().is_visible()) << "back to the full charge";
}

class MosaicHunt3HintButtonBesideSkip : public MosaicHunt3HintButton {
protected:
    // With hide_hint_in_skip_mode off, the hint's state stays on show next to the skip's.
    MosaicHunt3HintButtonBesideSkip() : MosaicHunt3HintButton("false") {}
};

TEST_F(MosaicHunt3HintButtonBesideSkip, DuringABlockTheInactiveHintOrTheHintGaugeShowsBesideTheSkip) {
    // Ten seconds to wait, of which 0.01 s pass, so the skip shows as a gauge and not yet as a
    // button.
    world.scene->skipable_blocks().enter_skipable_block("intro", 10);
    button().on_update(0.01f);
    EXPECT_TRUE(button().skip_charge_view().is_visible());
    EXPECT_TRUE(button().inactive_hint_button().is_visible()) << "a full charge";
    EXPECT_FALSE(button().hint_charge_view().is_visible());
    stars->set_charge(0.5f);
    button().on_update(0.01f);
    EXPECT_FALSE(button().inactive_hint_button().is_visible());
    EXPECT_TRUE(button().hint_charge_view().is_visible());
    EXPECT_FLOAT_EQ(hint_gauge(), 0.5f);
}

}  // namespace

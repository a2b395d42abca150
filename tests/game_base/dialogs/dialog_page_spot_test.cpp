// The spot base: fades, the generic commands, and making spots by kind.
#include "game_base/dialogs/dialog_page_spot.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "dialog_fixtures.h"
#include "game_base/dialogs/create_dialog_page_spot.h"
#include "game_base/dialogs/dialog_page_animation3d_spot.h"
#include "game_base/dialogs/dialog_page_animation_spot.h"
#include "game_base/dialogs/dialog_page_baloon_spot.h"
#include "game_base/dialogs/dialog_page_color_spot.h"
#include "game_base/dialogs/dialog_page_image_spot.h"
#include "game_base/dialogs/dialog_page_question_spot.h"
#include "game_base/dialogs/dialog_page_text_spot.h"

namespace quill::kestrel_game::gui {
namespace {

using dialog_test::ProbeSpot;

// Show reads its time from "show_time" and hide from "hide_time", so the caller passes the key
// that fits the kind. With with_alpha false the parameter is left out entirely, which is not the
// same as an opacity of 0.
logic::Action fade_command(const char* kind, const char* time_key, float time, bool with_alpha, float alpha = 1.0f) {
    logic::Action command(kind);
    command.set_param(time_key, time);
    if (with_alpha) command.set_param("alpha", alpha);
    return command;
}

TEST(DialogPageSpot, AFadeMovesTheOpacityInStepsAndEndsExactlyOnItsTarget) {
    // The probe writes into this list through a plain pointer, so the list is declared first and
    // outlives the spot.
    std::vector<std::string> journal;
    ProbeSpot spot(&journal, "s", 1);
    spot.fade_alpha(0.0f, 1.0f, 2.0f);
    // The start value is taken over at once, without waiting for the first update.
    EXPECT_EQ(spot.alpha(), 0.0f);
    spot.update(0.5f);
    // Half a second of two is a quarter of the way; after 1.5 seconds in total it is three
    // quarters.
    EXPECT_FLOAT_EQ(spot.alpha(), 0.25f);
    spot.update(1.0f);
    EXPECT_FLOAT_EQ(spot.alpha(), 0.75f);
    spot.update(0.5f);
    // The full time is reached here, so the comparison is exact: the target itself is stored, and
    // the fade is gone.
    EXPECT_EQ(spot.alpha(), 1.0f);
    EXPECT_FALSE(spot.is_fading());
    spot.update(0.5f);
    EXPECT_EQ(spot.alpha(), 1.0f) << "nothing moves without a fade";

    // A new fade replaces the running one and starts from its own value.
    spot.fade_alpha(1.0f, 0.0f, 1.0f);
    spot.update(0.5f);
    spot.fade_alpha(0.2f, 0.4f, 1.0f);
    EXPECT_FLOAT_EQ(spot.alpha(), 0.2f);
    spot.update(0.5f);
    // Halfway from 0.2 to 0.4 is 0.3. Anything left of the replaced fade would pull the value
    // towards 0.
    EXPECT_FLOAT_EQ(spot.alpha(), 0.3f);
}

TEST(DialogPageSpot, ShowAndHideFadeFromTheCurrentOpacityAndOtherCommandsGoToTheKind) {
    std::vector<std::string> journal;
    ProbeSpot spot(&journal, "s", 1);
    spot.set_alpha(0.5f);
    spot.apply_command(fade_command("hide", "hide_time", 1.0f, true, 0.0f));
    EXPECT_EQ(spot.alpha(), 0.5f);
    spot.update(0.5f);
    // The fade runs from 0.5 to 0 in one second, so half of it leaves 0.25. Starting from full
    // opacity would have given 0.5.
    EXPECT_FLOAT_EQ(spot.alpha(), 0.25f);

    // Without "alpha" (or without its time) a show or hide does nothing at all.
    spot.apply_command(fade_command("hide", "hide_time", 1.0f, false));
    spot.apply_command(logic::Action("show"));
    EXPECT_FLOAT_EQ(spot.alpha(), 0.25f);
    ASSERT_NE(spot.fade(), nullptr);
    EXPECT_EQ(spot.fade()->to, 0.0f) << "the fade running before stays";
    // The incomplete show and hide are dropped by the base; they are not passed on to the kind as
    // unknown commands.
    EXPECT_TRUE(journal.empty());

    spot.apply_command(logic::Action("wave"));
    EXPECT_EQ(journal, std::vector<std::string>{"s:wave"});
}

TEST(DialogPageSpot, AnInstantShowEndsTheFadeThatWouldUndoIt) {
    std::vector<std::string> journal;
    ProbeSpot spot(&journal, "s", 1);
    spot.set_alpha(1.0f);
    spot.apply_command(fade_command("hide", "hide_time", 2.0f, true, 0.0f));
    spot.update(0.5f);
    // A time of zero sets the opacity directly, without a fade of its own. The hide still has 1.5
    // seconds to run, so it has to be removed too, or the next update would darken the spot again.
    spot.apply_command(fade_command("show", "show_time", 0.0f, true, 1.0f));
    EXPECT_EQ(spot.alpha(), 1.0f);
    EXPECT_FALSE(spot.is_fading());
    spot.update(0.5f);
    EXPECT_EQ(spot.alpha(), 1.0f) << "the hide fade no longer overwrites the shown spot";
}

class SpotKinds : public dialog_test::DialogTest {};

TEST_F(SpotKinds, EachEngineKindMakesItsClassAndOtherNamesGoToTheFactory) {
    // The table holds pointers because type_info objects cannot be copied; they live as long as
    // the program does.
    const std::pair<const char*, const std::type_info*> kinds[] = {
        {"text", &typeid(DialogPageTextSpot)},           {"color", &typeid(DialogPageColorSpot)},
        {"image", &typeid(DialogPageImageSpot)},         {"baloon", &typeid(DialogPageBaloonSpot)},
        {"animation", &typeid(DialogPageAnimationSpot)}, {"animation_3d", &typeid(DialogPageAnimation3dSpot)},
        {"question", &typeid(DialogPageQuestionSpot)},
    };
    auto factory = boost::make_shared<dialog_test::ProbeFactory>();
    for (const auto& [kind, type] : kinds) {
        const auto spot =
            create_dialog_page_spot(kind, std::string("root/d/page_1/") + kind, kestrel::kCommonPropertyManagerId,
                                    &owner_, resources_, factory, nullptr, {}, false);
        ASSERT_TRUE(spot) << kind;
        // typeid on the object compares the exact class. A dynamic_cast would also accept a class
        // derived from the expected one.
        EXPECT_EQ(typeid(*spot), *type) << kind;
    }
    // The factory was passed in for each engine kind, so an empty list shows that those names are
    // settled before it is consulted.
    EXPECT_TRUE(factory->asked.empty());

    const auto probe = create_dialog_page_spot("probe", "root/d/page_1/probe", kestrel::kCommonPropertyManagerId,
                                               &owner_, resources_, factory, nullptr, {}, false);
    EXPECT_TRUE(dynamic_cast<ProbeSpot*>(probe.get()));
    // The capital letter makes this an unknown name for the engine. It goes on to the factory,
    // which makes nothing for it, and the result is null.
    EXPECT_FALSE(create_dialog_page_spot("Text", "root/d/page_1/Text", kestrel::kCommonPropertyManagerId, &owner_,
                                         resources_, factory, nullptr, {}, false))
        << "kinds are compared exactly";
    EXPECT_EQ(factory->asked, (std::vector<std::string>{"probe", "Text"}));
    EXPECT_FALSE(create_dialog_page_spot("probe", "root/d/page_1/probe", kestrel::kCommonPropertyManagerId, &owner_,
                                         resources_, nullptr, nullptr, {}, false))
        << "no factory, no game kinds";
}

}  // namespace
}  // namespace quill::kestrel_game::gui

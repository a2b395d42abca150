/*
 * Exercises the password keypad alone, through the factory that builds it for a zoomed view, and
 * together with its captioned message picture. The fixture writes the panel's settings first,
 * since the panel takes its picture and size from them. Typing and submitting call the panel's
 * methods directly, while dismissing a message goes through a cursor event. Success is seen in two
 * ways: a callback counter for panels made here, and a logged action for the one the factory
 * makes.
 */
#include <gtest/gtest.h>

#include "adventure/minigames/mini_game_fixtures.h"
#include "adventure/minigames/password/enter_quest_password_control.h"
#include "adventure/minigames/password/image_with_text_control.h"
#include "adventure/objects/note_pad_print_password_holder_scene_object.h"
#include "adventure/objects/password_holder_scene_object.h"
#include "adventure/objects/zoomed_content_factory.h"
#include "kestrel/gui/buttons/image_buttons.h"

namespace {

namespace wt = quill::wander_trail;
using mini_game_test::Cursor;
using scene_test::SceneWorld;

const std::string kPanelNode = "root/scenes/hall/objects/zoom/computer/enter_password";

// The two pictures differ in size, so a checked size shows which picture it was taken from.
class PasswordPanel : public ::testing::Test {
protected:
    PasswordPanel()
        : world({"computer.png", "wrong.png"}, {}, true,
                {{"computer", scene_test::scene_test_image(300, 200)},
                 {"wrong", scene_test::scene_test_image(120, 40)}}) {
        SceneWorld::put_property(kPanelNode, "image", "computer");
        SceneWorld::put_property(kPanelNode + "/incorrect_password", "image", "wrong");
        // The name of the action that a right password must send; the factory test counts it in
        // the log.
        SceneWorld::put_property(kPanelNode + "/success", "actions", "printed");
    }
    std::shared_ptr<wt::EnterQuestPasswordControl> panel(const std::string& password = "70485") {
        auto made = std::make_shared<wt::EnterQuestPasswordControl>(kPanelNode, password, world.resources);
        // The callback holds a pointer to the fixture, so a panel must not outlive its test.
        made->set_on_success([this]() { ++successes; });
        return made;
    }
    void type(wt::EnterQuestPasswordControl& keypad, const std::string& digits) {
        // Turns a character into its value, '7' into 7, so the string may hold digits only.
        for (const char digit : digits) keypad.type_digit(digit - '0');
    }
    std::shared_ptr<quill::kestrel::Control> zoomed_print_password() {
        // Made on first use and kept, so a second call in the same test asks the same factory that
        // the game already holds.
        if (!factory) {
            factory = boost::make_shared<wt::ZoomedContentFactory>();
            world.game->add_object(factory);
        }
        return factory->create("print_password", kPanelNode);
    }

    SceneWorld world;
    boost::shared_ptr<wt::ZoomedContentFactory> factory;
    int successes = 0;
};

TEST_F(PasswordPanel, TheFieldKeepsTenDigitsAndBackspaceStopsAtEmpty) {
    const auto keypad = panel();
    EXPECT_EQ(keypad->dimensions(), quill::kestrel::Control::Dimensions(300, 200)) << "sized to its picture";
    EXPECT_EQ(keypad->digit_buttons().size(), 10u);
    // Eleven digits are typed; the eleventh, a 1, is refused and the first ten stay.
    type(*keypad, "12345678901");
    EXPECT_EQ(keypad->typed(), "1234567890");
    keypad->erase();
    EXPECT_EQ(keypad->typed(), "123456789");
    // Nine digits remain, so the last three calls meet an empty field.
    for (int i = 0; i < 12; ++i) keypad->erase();
    EXPECT_EQ(keypad->typed(), "");
}

TEST_F(PasswordPanel, AWrongPasswordShowsItsMessageUntilClicked) {
    const auto keypad = panel();
    keypad->submit();
    ASSERT_TRUE(keypad->incorrect_message()) << "an empty field is wrong too";
    // The message from the empty submit is still up. The digits go in all the same, as type()
    // calls the panel and not its buttons.
    type(*keypad, "123");
    keypad->submit();
    const auto message = keypad->incorrect_message();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->parent(), keypad.get());
    // The catcher has the size of the message picture, not of the panel, so a press elsewhere is
    // left unhandled.
    EXPECT_EQ(keypad->dismiss_catcher()->dimensions(), quill::kestrel::Control::Dimensions(120, 40));
    EXPECT_EQ(keypad->typed(), "123") << "kept until the message goes";
    EXPECT_EQ(successes, 0);

    Cursor cursor;
    EXPECT_FALSE(keypad->dismiss_catcher()->on_event(cursor.press(500, 500))) << "outside the message";
    // One press does three things: it removes the message, detaches the catcher and empties the
    // field.
    EXPECT_TRUE(keypad->dismiss_catcher()->on_event(cursor.press(5, 5)));
    EXPECT_FALSE(keypad->incorrect_message());
    EXPECT_EQ(keypad->dismiss_catcher()->parent(), nullptr);
    EXPECT_EQ(keypad->typed(), "");
    type(*keypad, "7");
    EXPECT_EQ(keypad->typed(), "7") << "the keys work again";
}

TEST_F(PasswordPanel, TheRightPasswordPrintsOnceAndLeavesOnlyBackspace) {
    const auto keypad = panel();
    type(*keypad, "70485");
    keypad->submit();
    EXPECT_EQ(successes, 1);
    // After success the digit keys and the submit key are taken off the panel, so the password
    // cannot be sent again by them. Backspace stays attached and still edits the field.
    EXPECT_TRUE(keypad->digit_buttons().empty());
    EXPECT_EQ(keypad->submit_button().first->parent(), nullptr);
    EXPECT_EQ(keypad->backspace_button().first->parent(), keypad.get());
    ASSERT_TRUE(keypad->done_message());
    EXPECT_EQ(keypad->done_message()->parent(), keypad.get());
    keypad->erase();
    EXPECT_EQ(keypad->typed(), "7048");
}

TEST_F(PasswordPanel, ThePrintBringsTheHolderThatTheZoomedKeypadReads) {
    EXPECT_FALSE(zoomed_print_password()) << "no password holder, no panel";
    auto print = boost::make_shared<wt::NotePadPrintPasswordHolderSceneObject>("print", 1);
    // Adding the print to the scene also puts a password holder there, which the factory then
    // needs to make a panel.
    world.scene->add_object(print);
    const auto holder = scene_test::first_scene_object<wt::PasswordHolderSceneObject>(*world.scene);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->password(), "70485");
    EXPECT_EQ(scene_test::record_round_trip(*holder)->password(), "70485");

    // The factory returns a plain control, so the cast also checks which kind it made.
    const auto keypad = std::dynamic_pointer_cast<wt::EnterQuestPasswordControl>(zoomed_print_password());
    ASSERT_TRUE(keypad);
    EXPECT_EQ(keypad->password(), "70485");
    type(*keypad, "70485");
    keypad->submit();
    // The success action is looked for after an update, which lets queued actions reach the log.
    world.scene->update(0.01f);
    EXPECT_EQ(std::count_if(world.log->actions.begin(), world.log->actions.end(),
                            [](const quill::kestrel_game::logic::Action& a) { return a.name() == "printed"; }),
              1);
}

TEST_F(PasswordPanel, TheCaptionedPictureTakesItsSizeAndItsText) {
    SceneWorld::put_property(kPanelNode + "/incorrect_password/text", "text_key", "root/no/@such");
    wt::ImageWithTextControl caption(kPanelNode + "/incorrect_password", world.resources);
    ASSERT_TRUE(caption.image());
    EXPECT_EQ(caption.dimensions(), quill::kestrel::Control::Dimensions(120, 40));
    // Written after the control was built, to show that it follows later changes. 300 does not fit
    // a colour byte and wraps to 300 - 256 = 44; with three numbers given, alpha is 255.
    SceneWorld::put_property(kPanelNode + "/incorrect_password/text", "color", "300; 2; 3",
                             quill::kestrel::kLangPropertyManagerId);
    EXPECT_EQ(caption.text().color(), Brio::Color(44, 2, 3, 255)) << "recoloured at once";
}

}  // namespace

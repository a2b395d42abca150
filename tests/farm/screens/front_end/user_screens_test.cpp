// The new-user and select-user screens: which names OK takes, typing and confirming, Escape,
// the sorted list, auto-login, and deleting a profile after the question.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "farm/rules/user.h"
#include "farm/rules/users.h"
#include "farm/screens/front_end/message_screen.h"
#include "farm/screens/front_end/new_user_screen.h"
#include "farm/screens/front_end/select_user_screen.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "front_end_fixture.h"

namespace farm_app_test {
namespace {

using sun_vale::NewUserScreen;
using sun_vale::SelectUserScreen;

// Stands under the screens tested, as the main menu does.
class UserScreensOpener : public sun_vale::SVBasicScreen {
public:
    // The name "opener" is what stack_names() reports, which lets a test see that this screen
    // alone is left.
    explicit UserScreensOpener(sun_vale::App* app) : SVBasicScreen(*app->screen_system(), "", "opener") {}
};

class UserScreensTest : public FrontEndTest {
protected:
    // The stack is given a plain pointer; the opener itself belongs to the fixture.
    UserScreensTest() : opener(app.get()) { system().push_screen(&opener); }
    // Profiles made in that order, without a current player.
    void profiles(std::initializer_list<const char16_t*> names) {
        for (const char16_t* name : names) session().users().create_user(name);
    }
    // Without a player this gives a word to compare, so a failed check prints a readable name
    // instead of reaching through a null user.
    std::u16string player() { return session().has_user() ? session().user()->name() : u"(none)"; }

    UserScreensOpener opener;
};

TEST_F(UserScreensTest, OkTakesOnlyANameThatIsNotBlankAndNotTaken) {
    profiles({u"Ann"});
    NewUserScreen screen(system(), session());
    // Names are compared as typed: a leading space or a different case makes " Ann" and "ann" new
    // names beside "Ann". A name that merely begins with a taken one, such as "Anna", is free too.
    const struct {
        const char16_t* text;
        bool accepted;
    } cases[] = {{u"", false}, {u"   ", false}, {u"Ann", false}, {u"Anna", true}, {u" Ann", true}, {u"ann", true}};
    for (const auto& c : cases) {
        screen.edit_box().set_text(c.text);
        // The screen is not on the stack and no frame runs, so the button's state is brought up to
        // date by hand after the text changes.
        screen.update_ok_button();
        // The case's index is printed, worked out from its address in the array, because the
        // UTF-16 text would not print as letters.
        EXPECT_EQ(screen.ok_button().is_enabled(), c.accepted) << "case " << &c - cases;
    }
    screen.edit_box().set_text(u"  ");
    screen.on_enter();
    EXPECT_EQ(session().users().names().size(), 1u) << "Enter on a blank name does nothing";
}

TEST_F(UserScreensTest, ATypedNameBecomesThePlayerAndOnlyTheNewUserScreenCloses) {
    NewUserScreen screen(system(), session());
    system().push_modal_screen(&screen);
    step();
    // Letters go in one at a time, as from the keyboard, so the field's own typing path is used
    // and not set_text.
    for (char16_t c : std::u16string(u"Mia")) screen.edit_box().KeyChar(c);
    screen.on_ok();
    // The player is set within on_ok() itself, while the screen leaves the stack in the frame
    // after. That frame must run before the local screen object goes out of scope.
    EXPECT_EQ(player(), u"Mia");
    step();
    EXPECT_EQ(stack_names(), "opener");
}

// The name field over its opaque plate, in colours of its own: the plate green, the text red,
// the caret blue.
class NewUserFieldTest : public UserScreensTest {
protected:
    // Alpha, red, green, blue from the top byte down: opaque, with 0x20, 0xA0 and 0x20.
    // field_pixels() looks for the same three numbers, so they have to change together.
    static constexpr std::uint32_t kPlate = 0xFF20A020u;  // read back give or take 2 a channel
    NewUserFieldTest() {
        auto plate = std::make_shared<Brio::MemoryImage>();
        plate->Create(340, 44);
        for (int i = 0; i < 340 * 44; ++i) plate->GetBits()[i] = kPlate;
        resources.loader->existing.insert("data/game/edit_box");
        resources.loader->pictures["data/game/edit_box"] = plate;
        sun_vale::SVResourceManager::instance();
        const char* lang = quill::kestrel::kLangPropertyManagerId;
        // These are set before a test builds its screen. The plate at (80, 114), 340 by 44,
        // reaches 10 pixels past the field at its sides and 6 above and below, so the whole 320 by
        // 32 field lies over it.
        set_property("root/new_user/sv_screen_tooltip_control", "position", "262; 234");
        set_property("root/new_user/sv_screen_tooltip_control", "dimensions", "500; 300");
        set_property("root/new_user/back_edit_img", "position", "80; 114", lang);
        set_property("root/new_user/back_edit_img", "dimensions", "340; 44", lang);
        set_property("root/new_user/edit", "position", "90; 120");
        set_property("root/new_user/edit", "dimensions", "320; 32");
        set_property("root/new_user/edit", "text_color", "255; 0; 0");
        set_property("root/new_user/edit", "highlight_color", "0; 0; 255");
    }
    // The plate goes before the application it belongs to.
    ~NewUserFieldTest() override { resources.loader->pictures.clear(); }
    // The field's pixels as the screen draws them: how many show the plate, the text's red and
    // the caret's blue (give or take the letters' soft edges), and the columns the blue ones take.
    struct FieldPixels {
        // The starting columns lie outside 0..319, so the first caret pixel found replaces both.
        // When there is none, the left stays greater than the right.
        int plate = 0, text = 0, caret = 0, caret_left = 10000, caret_right = -1;
    };
    // Draws the widgets into a picture of its own and sorts the field's pixels by colour. No frame
    // is stepped, so a test can change the field and look again at once.
    FieldPixels field_pixels(NewUserScreen& screen) {
        Brio::MemoryImage picture;
        picture.Create(1024, 768);
        {
            // The graphics object lives in its own block, so it is finished with the picture
            // before the pixels are read.
            Brio::Graphics g(&picture);
            app->GetWidgetManager()->DrawWidgetsTo(&g);
        }
        int left = 0, top = 0;
        // A widget's position is relative to its parent, so the offsets are added up to the root:
        // a field at 90 within a container at 262 starts at column 352.
        for (Brio::WidgetContainer* w = &screen.edit_box(); w; w = w->parent) left += w->x, top += w->y;
        FieldPixels seen;
        for (int y = top; y < top + 32; ++y) {
            for (int x = left; x < left + 320; ++x) {
                const std::uint32_t p = picture.GetBits()[std::size_t(y) * 1024 + std::size_t(x)];
                // A pixel that fits none of the three ranges is not counted. A letter's edge
                // halfway between red and the plate comes to about (143, 80, 16) and is left out,
                // which is why the tests ask for a minimum of text and not an exact number.
                const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
                // The plate as drawn through the screen's blend, a step off its own colour at most.
                if (std::abs(r - 0x20) <= 2 && std::abs(g - 0xA0) <= 2 && std::abs(b - 0x20) <= 2) {
                    ++seen.plate;
                } else if (r > 200 && g < 60 && b < 60) {
                    ++seen.text;
                } else if (b > 200 && r < 60 && g < 60) {
                    ++seen.caret;
                    // Columns are kept relative to the field's left edge, so they do not depend on
                    // where the screen stands.
                    seen.caret_left = std::min(seen.caret_left, x - left);
                    seen.caret_right = std::max(seen.caret_right, x - left);
                }
            }
        }
        return seen;
    }
};

TEST_F(NewUserFieldTest, TypedLettersAndTheCaretShowOnThePlate) {
    NewUserScreen screen(system(), session());
    // A screen still fading in would blend with what lies under it, and its colours would fall
    // outside the ranges that field_pixels() accepts.
    screen.set_without_fade(true);
    system().push_modal_screen(&screen);
    step_all(2);
    FieldPixels empty = field_pixels(screen);
    // The field has 320 x 32 = 10240 pixels, so more than 5120 of them must show the plate.
    EXPECT_GT(empty.plate, 320 * 32 / 2) << "the plate shows through the field";
    EXPECT_EQ(empty.text, 0);
    EXPECT_GT(empty.caret, 0) << "a focused field shows its caret at once";
    EXPECT_LE(empty.caret_right - empty.caret_left, 1) << "a two-pixel bar at the start";

    for (char16_t c : std::u16string(u"Ann")) screen.edit_box().KeyChar(c);
    FieldPixels typed = field_pixels(screen);
    EXPECT_GT(typed.text, 20) << "the letters are drawn";
    EXPECT_GT(typed.caret_left, empty.caret_left + 10) << "the caret stands after them";
    EXPECT_LE(typed.caret_right - typed.caret_left, 1);

    // The caret's hidden blink phase leaves the text alone.
    screen.edit_box().showingCursor = false;
    screen.edit_box().MarkDirty();
    FieldPixels hidden = field_pixels(screen);
    EXPECT_EQ(hidden.caret, 0);
    EXPECT_GT(hidden.text, 20);
}

TEST_F(UserScreensTest, EscapeClosesAndCreatesNothing) {
    NewUserScreen screen(system(), session());
    system().push_modal_screen(&screen);
    step();
    // The text is a name that OK would take, so it is Escape, not a refused name, that keeps the
    // profile from being made.
    screen.edit_box().set_text(u"Valid");
    screen.on_escape();
    step();
    EXPECT_EQ(stack_names(), "opener");
    EXPECT_TRUE(session().users().names().empty());
    EXPECT_FALSE(session().has_user());
}

TEST_F(UserScreensTest, ProfilesAreListedInCodeUnitOrder) {
    profiles({u"bob", u"Zed", u"Ann"});
    SelectUserScreen screen(session(), false);
    // Capitals come before small letters: A is 65, Z is 90 and b is 98. An alphabetical order that
    // ignores case would put bob between the other two.
    EXPECT_EQ(screen.slot_names(), (std::vector<std::u16string>{u"Ann", u"Zed", u"bob"}));
    EXPECT_EQ(screen.slot_buttons().size(), 3u);
}

TEST_F(UserScreensTest, AutoLoginTakesTheOnlyProfileOrTheLastLoggedOrTheFirst) {
    const struct {
        std::initializer_list<const char16_t*> names;
        const char16_t* last_logged;
        const char16_t* chosen;
    } cases[] = {{{u"Solo"}, u"", u"Solo"}, {{u"Ann", u"Zed"}, u"Zed", u"Zed"}, {{u"Ann", u"Zed"}, u"Gone", u"Ann"}};
    for (const auto& c : cases) {
        // The loop walks a copy of the names, so removing users cannot disturb it.
        for (const std::u16string& name : std::set<std::u16string>(session().users().names()))
            session().users().remove_user(name);
        // Without this the player from the case before would still be logged in, and the check
        // could pass without any auto-login.
        session().set_user(boost::shared_ptr<sun_vale::User>());
        profiles(c.names);
        session().users().set_last_logged_user(c.last_logged);
        SelectUserScreen screen(session(), true);
        system().push_modal_screen(&screen);
        // The first frame logs the player in and asks for the close; the second takes the screen
        // off the stack.
        step();
        EXPECT_EQ(player(), c.chosen);
        step();
        EXPECT_EQ(stack_names(), "opener") << "closed on its first frame";
        EXPECT_EQ(session().users().last_logged_user(), c.chosen);
    }
}

TEST_F(UserScreensTest, DeletingAsksWithTheNameAndOnlyYesRemoves) {
    set_text("root/delete_confirmation/@text", u"Delete %name%?");
    profiles({u"Ann", u"Zed"});
    session().users().set_last_logged_user(u"Zed");
    SelectUserScreen screen(session(), false);
    system().push_modal_screen(&screen);
    step(2);
    // The list is sorted, so index 1 is Zed: the last logged profile starts out selected.
    ASSERT_EQ(screen.selection(), 1);
    EXPECT_TRUE(screen.ok_button().is_enabled());

    // The question is there as the child screen at once, before any frame runs, and its text
    // already has the selected name in place of %name%.
    screen.ask_delete();
    auto* question = dynamic_cast<sun_vale::MessageScreen*>(screen.child_screen());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text().text_spot().text(), u"Delete Zed?");
    step();
    question->on_escape();  // no
    step(2);
    EXPECT_EQ(screen.slot_names().size(), 2u);
    EXPECT_EQ(screen.selection(), 1);
    EXPECT_EQ(stack_names(), "opener select_user_screen");

    screen.ask_delete();
    step();
    // The second question is a new screen and has to be fetched again; the pointer from the first
    // one must not be used after that one has closed.
    dynamic_cast<sun_vale::MessageScreen*>(screen.child_screen())->on_enter();  // yes
    step(2);
    EXPECT_EQ(screen.slot_names(), (std::vector<std::u16string>{u"Ann"}));
    // The selection does not move on to Ann after the deletion. At -1 there is nothing to log in
    // or delete, so both buttons go off.
    EXPECT_EQ(screen.selection(), -1);
    EXPECT_FALSE(screen.ok_button().is_enabled());
    EXPECT_FALSE(screen.delete_button().is_enabled());
    EXPECT_FALSE(session().users().has_user(u"Zed"));
}

TEST_F(UserScreensTest, ClickingASlotThenTheSelectedSlotLogsIn) {
    profiles({u"Ann", u"Zed"});
    SelectUserScreen screen(session(), false);
    system().push_modal_screen(&screen);
    step(2);
    screen.select_slot(0);
    step();
    ASSERT_EQ(screen.selection(), 0);
    // The slot is already selected, so this confirms it: the player is set within the call and the
    // screen closes in the next frame.
    screen.select_and_confirm(0);
    EXPECT_EQ(player(), u"Ann");
    step();
    EXPECT_EQ(stack_names(), "opener");
}

TEST_F(UserScreensTest, WithoutProfilesTheNewUserScreenOpensAndItsPlayerClosesBoth) {
    SelectUserScreen screen(session(), true);
    system().push_modal_screen(&screen);
    step(2);
    EXPECT_EQ(stack_names(), "opener select_user_screen new_user_screen");
    EXPECT_FALSE(screen.ok_button().is_enabled());
    auto* new_user = dynamic_cast<NewUserScreen*>(screen.child_screen());
    ASSERT_NE(new_user, nullptr);
    // Creates the player directly, without the text field. The frames after it let both screens
    // leave, and the new name is recorded as the last logged one.
    new_user->create_user(u"Ivy");
    step(3);
    EXPECT_EQ(stack_names(), "opener");
    EXPECT_EQ(session().users().last_logged_user(), u"Ivy");
}

}  // namespace
}  // namespace farm_app_test

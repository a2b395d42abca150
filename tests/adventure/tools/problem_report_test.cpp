// The tester's problem report: F1 in a window writes the saved game, a screenshot and a mail
// message carrying both, and keeps them; the message's form.
#include "adventure/tools/problem_report.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <filesystem>

#include "adventure/core/wander_trail_game.h"
#include "adventure/interface/wander_trail_game_screen.h"
#include "framework/imagelib/image_lib.h"
#include "game_base/gui/game_app_fixture.h"
#include "kestrel/config/config.h"
#include "kestrel/gui/controls/events.h"
#include "platform/os/file_system.h"
#include "support/scratch_folder.h"

namespace {

namespace wt = quill::wander_trail;

// The switch lives in the shared application config and would carry over to later tests, so
// TearDown() turns it off again.
void set_mailer(bool on) {
    quill::kestrel::Config& config = quill::kestrel::app_config();
    config.set("debug/@saved_game_mailer", on);
    config.apply_values();
}

class ProblemReportTest : public game_gui_test::GameAppTest {
protected:
    // The base class comes first, since the app and the session used here belong to it. The report
    // folder is emptied so that any file found later was written by this test.
    void SetUp() override {
        GameAppTest::SetUp();
        std::filesystem::remove_all(wt::problem_report_folder());
        app->productName = "Sun Vale";
        app->productVersion = "2.026";
        session().set_game(boost::make_shared<wt::WanderTrailGame>(), true);
        screen = std::make_unique<wt::WanderTrailGameScreen>(system());
    }
    // The screen goes before the game it shows is detached, and the base class, which owns the
    // app, is taken down last.
    void TearDown() override {
        set_mailer(false);
        screen.reset();
        session().detach_game();
        std::filesystem::remove_all(wt::problem_report_folder());
        GameAppTest::TearDown();
    }
    void press_f1() {
        quill::kestrel::Input input;
        // 112 is the key code of F1.
        screen->on_key(quill::kestrel::KeyPressEvent(input, 112, 0));
    }
    std::string report_file(const char* name) const { return wt::problem_report_folder() + "/" + name; }

    std::unique_ptr<wt::WanderTrailGameScreen> screen;
};

TEST_F(ProblemReportTest, F1InAWindowWritesTheSaveTheScreenshotAndTheMessage) {
    set_mailer(true);
    // Both conditions are needed for a report: the switch set above and a game running in a
    // window.
    app->window.windowed = true;
    press_f1();
    ASSERT_TRUE(platform::os::file_exists(report_file("dbg_game.sav")));
    std::unique_ptr<ImageLib::Image> shot(ImageLib::ReadJpegImage(report_file("save_screen.jpg")));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetWidth(), 1024);
    EXPECT_EQ(shot->GetHeight(), 768);
    const std::string mail = sunvale_test::file_bytes(report_file("problem_report.eml"));
    EXPECT_NE(mail.find("To: SMTP:developers@sunvale.invalid\r\n"), std::string::npos) << mail.substr(0, 300);
    EXPECT_NE(mail.find("Subject: Sun Vale 2.026: save file\r\n"), std::string::npos);
    EXPECT_NE(mail.find("Dear Developers!\r\nLooks like game is not work as supposed."), std::string::npos);
    EXPECT_NE(mail.find("filename=\"dbg_game.sav\""), std::string::npos);
    EXPECT_NE(mail.find("filename=\"save_screen.jpg\""), std::string::npos);
}

// Each press lacks just one of the two conditions. The first has a window but no switch, the
// second the switch but no window, so neither is enough alone.
TEST_F(ProblemReportTest, F1DoesNothingFullScreenOrWithTheSwitchOff) {
    app->window.windowed = true;
    set_mailer(false);
    press_f1();
    set_mailer(true);
    app->window.windowed = false;
    press_f1();
    EXPECT_FALSE(platform::os::file_exists(report_file("dbg_game.sav")));
    EXPECT_FALSE(platform::os::file_exists(report_file("problem_report.eml")));
}

TEST(ProblemMail, AttachmentsAreBase64AndHeadersStayOneLine) {
    sunvale_test::ScratchFolder folder;
    const std::string file = folder.put("note.txt", "abcd");
    std::string message;
    ASSERT_TRUE(wt::compose_problem_mail("SMTP:dev@x", "a\r\nBcc: spy@x", "one\ntwo", {file}, message));
    // The carriage return and the line feed each become a space, hence the two spaces. The rest of
    // the text stays inside the subject and cannot start a header of its own.
    EXPECT_NE(message.find("Subject: a  Bcc: spy@x\r\n"), std::string::npos) << "no header smuggled in";
    // The body, unlike the subject, keeps its line breaks; a lone line feed is written as the pair
    // that mail uses.
    EXPECT_NE(message.find("one\r\ntwo\r\n"), std::string::npos);
    // "abc" encodes to YWJj and the single byte left over, "d", to ZA==. The empty line before it
    // separates the attachment's headers from its content.
    EXPECT_NE(message.find("\r\n\r\nYWJjZA==\r\n"), std::string::npos);

    std::string without;
    ASSERT_TRUE(wt::compose_problem_mail("SMTP:dev@x", "s", "t", {}, without));
    EXPECT_EQ(without.find("attachment"), std::string::npos);
    // A file that cannot be read makes the whole call fail, so the caller must check the result
    // before using the message.
    EXPECT_FALSE(wt::compose_problem_mail("SMTP:dev@x", "s", "t", {folder.at("missing")}, without));
}

}  // namespace

// The developer aids: debug keys, the statistics overlay, screenshots and the image dump.
#include "framework/app/brio_app_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app_fixtures.h"
#include "framework/app/statistics_overlay.h"
#include "framework/ddraw/dd_image.h"
#include "framework/ddraw/dd_interface.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/imagelib/image_lib.h"
#include "framework/services/path_utils.h"
#include "framework/services/text_utils.h"
#include "framework/widgets/widget_manager.h"
#include "platform/ddraw/display_environment.h"
#include "platform/ddraw/surface.h"
#include "platform/os/debug_output.h"
#include "platform/os/file_system.h"
#include "platform/window/messages.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window.h"
#include "support/scratch_folder.h"

namespace {

namespace pw = platform::window;
using sunvale_test::TestApp;

// Function key codes are consecutive, so F3 is two past F1, F8 seven and F11 ten.
constexpr int32_t kF3 = pw::key::F1 + 2;
constexpr int32_t kF8 = pw::key::F1 + 7;
constexpr int32_t kF11 = pw::key::F1 + 10;

// Remembers its message boxes instead of showing them.
class DebugApp : public TestApp {
public:
    // Joins caption and text, so a test can check both in one string such as "Mode Switch:
    // 3D-Mode: ON". The answer 1 is the code of the OK button.
    int MessageBoxNarrow(const std::string& text, const std::string& caption, unsigned) override {
        boxes.push_back(caption + ": " + text);
        return 1;
    }
    std::vector<std::string> boxes;
    // Gives tests access to the application's image factory. The caller owns the image and deletes
    // it.
    Brio::MemoryImage* NewImageForTest() { return NewDisplayImage(); }
};

// Fills its whole area with one colour, drawing from its own origin, so a pixel of the finished
// frame tells whether the widget was drawn there.
class FilledWidget : public Brio::Widget {
public:
    explicit FilledWidget(Brio::Color color) : color_(color) {}
    void Draw(Brio::Graphics* g) override {
        g->SetColor(color_);
        g->FillRect(0, 0, width, height);
    }

private:
    Brio::Color color_;
};

// Starts a whole application on a 320 x 240 screen for each test and drives it through its window
// procedure and a clock that the test moves.
class BrioAppDebug : public sunvale_test::ScratchFolderTest {
protected:
    void SetUp() override {
        sunvale_test::private_instance_folder();
        platform::ddraw::reset_display_environment();
        app = std::make_unique<DebugApp>();
        app->productName = "AppDebugKeys";
        app->sound.noSoundDevice = true;
        app->commandLineRead = true;
        app->screen.desktopWidth = 1600;
        app->screen.desktopHeight = 1030;
        app->screen.width = 320;
        app->screen.height = 240;
        // The settings above have to be in place before this call, since start-up works from them.
        app->Init();
        app->UseClock();
        app->loopRunning = true;
        // Has to follow Init, which would replace it. Screenshots and dumps then land in the
        // scratch folder, where the tests look for them.
        Brio::SetAppDataFolder(root() + "/");  // start-up chose one of its own
    }
    void TearDown() override {
        // The application goes while its data folder is still set. The folder is global, so it is
        // reset afterwards for whatever test comes next.
        app.reset();
        Brio::SetAppDataFolder("");
    }

    // A key pressed and released through the window procedure, modifiers held around it.
    void Press(int32_t key, std::vector<int32_t> modifiers = {}) {
        pw::Window& w = *app->window.mainWindow;
        // Modifiers go down before the key and come up after it, so the handler sees them held.
        for (int32_t m : modifiers) app->WindowProc(w, pw::WM_KEYDOWN, pw::WParam(m), 0);
        app->WindowProc(w, pw::WM_KEYDOWN, pw::WParam(key), 0);
        app->WindowProc(w, pw::WM_KEYUP, pw::WParam(key), 0);
        for (int32_t m : modifiers) app->WindowProc(w, pw::WM_KEYUP, pw::WParam(m), 0);
        // The window procedure queues the input, and without this call the key would not have been
        // handled when the helper returns.
        app->DispatchQueuedMessages(false);
    }
    void EnableDebugKeys() {
        Press('D', {pw::key::Control, pw::key::Alt});
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(app->debug.debugKeysEnabled);
    }

    std::unique_ptr<DebugApp> app;
};

TEST_F(BrioAppDebug, KeysNeedCtrlAltDAndF10FreezesStepsAndResumesWithoutCatchUp) {
    app->timing.processAllowSleep = true;
    Press(pw::key::F10);
    EXPECT_EQ(app->timing.freezeMode, 0);  // not yet switched on
    EnableDebugKeys();

    // The first press sets mode 1, which lets one update through. The mode then becomes 2, in
    // which the application stands still.
    Press(pw::key::F10);
    EXPECT_EQ(app->timing.freezeMode, 1);
    int before = app->timing.updateCount;
    // At about 10 ms an update, 500 ms would normally bring some fifty updates. Only the single
    // step may be counted.
    app->RunFor(500);
    EXPECT_EQ(app->timing.freezeMode, 2);
    EXPECT_EQ(app->timing.updateCount, before + 1);  // one step, then frozen
    Press(pw::key::F10);
    app->RunFor(500);
    EXPECT_EQ(app->timing.updateCount, before + 2);  // still frozen: a second step

    Press(pw::key::F10, {pw::key::Shift});
    EXPECT_EQ(app->timing.freezeMode, 0);
    // Resuming empties the pool of elapsed time and takes the current clock as the last sample.
    // Otherwise the 1000 ms spent frozen would be made up in one burst of about a hundred updates.
    EXPECT_EQ(app->timing.elapsedPool, 0.0);
    EXPECT_EQ(app->timing.lastTimeSample, app->clock);
    before = app->timing.updateCount;
    app->RunFor(100);
    // 100 ms are ten updates, with one more allowed for where the interval begins.
    EXPECT_LE(app->timing.updateCount - before, 11);  // no burst for the frozen second

    // Ctrl+F10 switches between quarter speed and normal speed.
    Press(pw::key::F10, {pw::key::Control});
    EXPECT_EQ(app->timing.speedFactor, 0.25);
    Press(pw::key::F10, {pw::key::Control});
    EXPECT_EQ(app->timing.speedFactor, 1.0);
}

TEST_F(BrioAppDebug, OtherKeysAndTheirBoxes) {
    EnableDebugKeys();
    // This is F5.
    Press(pw::key::F1 + 4);
    EXPECT_TRUE(app->debug.fontDebugOption);
    Press('T');
    EXPECT_TRUE(app->GetDebugDrawing());
    Press('T');
    EXPECT_FALSE(app->GetDebugDrawing());

    Press(kF8);
    ASSERT_EQ(app->boxes.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this checks how the
    // text begins.
    EXPECT_EQ(app->boxes[0].rfind("Video Stats: 3D-Mode is Off (3D is Recommended on this system)\r\n", 0), 0u)
        << app->boxes[0];
    // In 2D no image has a texture, so the unpacked texture memory is zero.
    EXPECT_NE(app->boxes[0].find("Texture UnPacked Memory: 0 KB\r\n"), std::string::npos);

    Press(kF8, {pw::key::Shift});
    ASSERT_EQ(app->boxes.size(), 2u);
    EXPECT_TRUE(app->Is3D());
    EXPECT_EQ(app->boxes[1], "Mode Switch: 3D-Mode: ON");

    // In 3D a drawn image has a texture, counted under its format.
    Brio::MemoryImage* image = app->NewImageForTest();
    image->Create(16, 16);
    image->Clear();
    Brio::Graphics screen(app->display->GetScreenImage());
    screen.DrawImage(image, 0, 0);
    // The counts in the next box rest on this texture, so the test stops here if drawing did not
    // make one.
    ASSERT_NE(image->mTextureData, nullptr);
    Press(kF8);
    ASSERT_EQ(app->boxes.size(), 3u);
    EXPECT_NE(app->boxes[2].find("3D-Mode is On"), std::string::npos);
    // The expected number is asked of the application, since it may hold images besides the test's
    // own.
    EXPECT_NE(app->boxes[2].find(Brio::FormatString("Num Images: %d\r\n", int(app->GetMemoryImageCount()))),
              std::string::npos);
    EXPECT_NE(app->boxes[2].find("A8R8G8B8: 1 - "), std::string::npos) << app->boxes[2];
    delete image;
    // Drops the third box, so the profiler report again lands at index 2. The size check below
    // then also proves that the first F2 press showed no box.
    app->boxes.resize(2);

    Press(pw::key::F1 + 1);  // F2 starts the profiler, the second press shows its report
    Press(pw::key::F1 + 1);
    ASSERT_EQ(app->boxes.size(), 3u);
    EXPECT_EQ(app->boxes[2].rfind("Perf Results: ", 0), 0u);
}

TEST_F(BrioAppDebug, AltRWithoutTunablesReportsNoneAndLetsGoOfTheKeys) {
    EnableDebugKeys();
    std::string logged;
    // The sink captures a local string by reference, so the previous sink is put back before the
    // checks begin.
    platform::os::DebugSink previous = platform::os::set_debug_sink([&](const std::string& t) { logged += t; });
    pw::Window& w = *app->window.mainWindow;
    // The keys are sent by hand because Press would also release them. Alt must be found up below
    // without any key-up message having come.
    app->WindowProc(w, pw::WM_KEYDOWN, pw::key::Alt, 0);
    app->WindowProc(w, pw::WM_KEYDOWN, 'R', 0);
    app->DispatchQueuedMessages(false);
    platform::os::set_debug_sink(previous);
    EXPECT_NE(logged.find("MODVAL WARNING!"), std::string::npos) << logged;
    EXPECT_NE(logged.find("none"), std::string::npos);
    EXPECT_FALSE(app->widgetManager->keyDown[pw::key::Alt]);
    // Not used up: the widgets saw the key after it.
    EXPECT_TRUE(app->widgetManager->keyDown['R']);
}

TEST_F(BrioAppDebug, ScreenshotsNumberPastTheHighestAndHoldTheFrameIn2DAnd3D) {
    // Only image1.png and image7.png have the right prefix, number and extension, so the next shot
    // is number 8. If image30.txt counted it would be 31, and with shot99.png it would be 100.
    put("_screenshots/image1.png", "x");
    put("_screenshots/image7.png", "x");
    put("_screenshots/image30.txt", "x");
    put("_screenshots/imageX.png", "x");
    put("_screenshots/shot99.png", "x");
    // The three channels differ, so a mix-up of their order would show in the pixel checks.
    FilledWidget widget(Brio::Color(0x20, 0x80, 0xE0));
    // Covers x from 10 to 49 and y from 20 to 49.
    widget.Resize(10, 20, 40, 30);
    app->widgetManager->AddWidget(&widget);
    app->timing.processAllowSleep = true;
    app->RunFor(100);
    EnableDebugKeys();

    struct Case {
        bool threeD;
        const char* file;
    };
    // The order matters: the second shot is number 9 only because the first has left image8.png in
    // the folder.
    for (const Case& c : {Case{false, "image8.png"}, Case{true, "image9.png"}}) {
        SCOPED_TRACE(c.file);
        if (c.threeD) {
            app->SwitchThreeD(true, true);
            ASSERT_TRUE(app->Is3D());
            // The device clears its buffers after its first presentation.
            app->RunFor(100);
            // The widget was drawn before the buffers were cleared and has not changed since. It
            // has to be marked dirty to appear in the next frame.
            app->widgetManager->MarkAllDirty();
            app->RunFor(100);
        }
        Press(kF11);
        std::unique_ptr<ImageLib::Image> shot(ImageLib::ReadPngImage(at("_screenshots/" + std::string(c.file))));
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->mWidth, 320);
        EXPECT_EQ(shot->mHeight, 240);
        // Pixels lie row by row, so this index is the point (15, 25), inside the widget.
        const uint32_t inside = shot->mBits[25 * 320 + 15];
        EXPECT_NEAR(int(inside >> 16 & 0xFF), 0x20, 1);
        EXPECT_NEAR(int(inside >> 8 & 0xFF), 0x80, 1);
        EXPECT_NEAR(int(inside & 0xFF), 0xE0, 1);
        // The point (5, 5) is outside the widget and must be opaque black, with full alpha in the
        // top byte.
        EXPECT_EQ(shot->mBits[5 * 320 + 5], 0xFF000000u);
    }
    // The widget lives on the stack and the manager holds a pointer to it, so it is taken out
    // before it goes.
    app->widgetManager->RemoveWidget(&widget);
}

TEST_F(BrioAppDebug, TheDumpListsImagesLargestFirstWithTheirFiles) {
    // A file from an earlier dump, which must be gone afterwards: the dump empties its folder
    // first.
    put("_dump/stale.txt", "old");
    Brio::MemoryImage big(app.get());
    // 600 x 500 pixels at four bytes each make the 1,200,000 bytes expected in the table.
    big.Create(600, 500);
    big.Clear();
    big.mPath = "images/big";
    Brio::MemoryImage small(app.get());
    small.Create(8, 4);
    small.Clear();
    // After this the image needs 8 x 4 = 32 index bytes and a palette of 256 four-byte colours,
    // 1,056 bytes together.
    small.Palletize();
    EnableDebugKeys();
    Press(kF11, {pw::key::Shift});

    EXPECT_FALSE(platform::os::file_exists(at("_dump/stale.txt")));
    const std::string html = sunvale_test::file_bytes(at("_dump/imagelist.html"));
    // With an empty text the subtraction further down would wrap around and substr would throw, so
    // the test ends here instead.
    ASSERT_FALSE(html.empty());
    EXPECT_EQ(html.rfind("<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>", 0), 0u);
    EXPECT_NE(html.find("</B></FONT><BR>Total Image Allocation: "), std::string::npos);
    const size_t bigRow = html.find("600 x 500<BR>1,200,000 bytes</TD><TD>mBits<BR>1,200,000</TD>");
    const size_t smallRow = html.find("8 x 4<BR>");
    // A missing row would have the largest possible position and spoil the order comparison below,
    // so both rows must be found first.
    ASSERT_NE(bigRow, std::string::npos) << html;
    ASSERT_NE(smallRow, std::string::npos);
    EXPECT_NE(html.find("<TD>images/big</TD>"), std::string::npos);
    EXPECT_NE(html.find("<TD>Palletized<BR>1,056</TD>"), std::string::npos);  // P + 1024
    EXPECT_NE(html.find("<TR><TD>Totals</TD>"), std::string::npos);
    // The closing tags are exactly 31 characters long, so nothing may follow them in the file.
    EXPECT_EQ(html.substr(html.size() - 31), "</TABLE></CENTER></BODY></HTML>");

    // The rows count from the largest; each has its picture and thumbnail.
    EXPECT_LT(bigRow, smallRow);
    const size_t firstRef = html.find("<A HREF=img0000.png><IMG SRC=thumb0000.jpg WIDTH=600 HEIGHT=500>");
    EXPECT_NE(firstRef, std::string::npos);
    std::unique_ptr<ImageLib::Image> full(ImageLib::ReadPngImage(at("_dump/img0000.png")));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->mWidth, 600);
    std::unique_ptr<ImageLib::Image> thumb(ImageLib::ReadJpegImage(at("_dump/thumb0000.jpg")));
    ASSERT_NE(thumb, nullptr);
    // The stored thumbnail is 64 x 64 whatever the proportions of the image. The page stretches it
    // back to 600 x 500 through the tag's size.
    EXPECT_EQ(thumb->mWidth, 64);
    EXPECT_EQ(thumb->mHeight, 64);
}

TEST_F(BrioAppDebug, TheOverlayDrawsInTheCornerAndStartsAtZeroFramesPerSecond) {
    app->timing.processAllowSleep = true;
    app->RunFor(100);
    EnableDebugKeys();
    Press(kF3);
    ASSERT_TRUE(app->debug.showStatistics);
    app->clock += 1000;  // with no widget to redraw, a frame is presented once a second
    app->DrawDirtyStuff();
    // Looked at only after a draw, since F3 itself just sets the flag that the test checked above.
    ASSERT_NE(app->debug.statisticsOverlay, nullptr);
    EXPECT_EQ(app->debug.statisticsOverlay->framesPerSecond, 0);

    Brio::MemoryImage* panel = app->debug.statisticsOverlay->panel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->mWidth, 150);
    // The panel keeps 10 pixels from the right and bottom edges: 320 - 150 - 10 puts its left side
    // at 160.
    const int32_t left = 320 - 150 - 10, top = 240 - panel->mHeight - 10;
    // Black ground with some white text, and nothing right of the panel's 10-pixel margin.
    platform::ddraw::Surface& frame = *app->display->mDrawSurface;
    int white = 0, black = 0;
    for (int32_t y = top; y < top + panel->mHeight; ++y) {
        for (int32_t x = left; x < left + 150; ++x) {
            // The top byte is masked off, so only the colour is compared.
            const uint32_t p = frame.pixel(x, y) & 0xFFFFFF;
            white += p == 0xFFFFFF;
            black += p == 0;
        }
    }
    // Both limits are loose on purpose, so the check does not depend on which digits the panel
    // shows.
    EXPECT_GT(white, 20);
    EXPECT_GT(black, 150 * panel->mHeight / 2);

    // Runs past a full second, which gives the frame counter an interval to measure.
    app->RunFor(1100);
    EXPECT_GT(app->debug.statisticsOverlay->framesPerSecond, 0);

    // With Shift the key changes to another, narrower panel and leaves the overlay on. Without
    // Shift it turns the overlay off, as the last press shows.
    Press(kF3, {pw::key::Shift});
    EXPECT_EQ(app->debug.statisticsPanel, 1);
    app->DrawDirtyStuff();
    EXPECT_EQ(app->debug.statisticsOverlay->panel->mWidth, 50);
    Press(kF3);
    EXPECT_FALSE(app->debug.showStatistics);
}

}  // namespace

// The DirectDraw display's start-up: results, refresh, aspect, pixel format and tables, a second start.
#include "display_fixture.h"

#include "framework/ddraw/dd_interface.h"
#include "platform/d3d9/direct3d.h"
#include "platform/os/debug_output.h"
#include "quill/log/log_stream.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Brio::test {
namespace {

namespace dd = platform::ddraw;

using DDInterfaceTest = DisplayFixture;

// The rate is clamped to 60 to 100 and the period is 1000 / rate, rounded down: 75 gives 13 ms, 60
// gives 16. A rate that had to be moved is reported as untrusted, so 50 and 0 both end as an
// untrusted 60, while a true 60 stays trusted.
TEST_F(DDInterfaceTest, RefreshRatesAreHeldTo60To100AndMarkedUntrusted) {
    struct Case {
        int hertz;
        int32_t rate;
        int32_t millis;
        bool untrusted;
    } cases[] = {{75, 75, 13, false}, {50, 60, 16, true}, {120, 100, 10, true}, {0, 60, 16, true}, {60, 60, 16, false}};
    for (const Case& c : cases) {
        dd::display_environment().refresh_rate = c.hertz;
        // The host only ORs this flag in and never clears it itself, so a true left by the 50 Hz
        // case would spoil the cases after it.
        host_.refreshUntrusted = false;
        ASSERT_EQ(Start(), DDInterface::RESULT_OK) << c.hertz;
        EXPECT_EQ(display_->mRefreshRate, c.rate) << c.hertz;
        EXPECT_EQ(display_->mMillisPerRefresh, c.millis) << c.hertz;
        EXPECT_EQ(host_.refreshUntrusted, c.untrusted) << c.hertz;
    }
}

// In a window the desktop's own depth decides, so 24 bits is refused there, while full screen sets
// the mode's depth and the same desktop passes. A 24-bit mode fails at different steps: at the
// mode change when the display does not offer it, and at the surfaces when it does.
TEST_F(DDInterfaceTest, DesktopAndModeDepthsGiveTheirResults) {
    struct Case {
        const char* name;
        dd::PixelFormat desktop;
        bool windowed;
        int32_t depth;
        std::vector<int> accepted;
        int result;
    } cases[] = {
        {"24-bit desktop in a window", dd::kFormat24, true, 32, {16, 32}, DDInterface::RESULT_INVALID_COLORDEPTH},
        {"24-bit desktop, 32-bit full screen", dd::kFormat24, false, 32, {16, 32}, DDInterface::RESULT_OK},
        {"24-bit mode accepted", dd::kFormat888, false, 24, {16, 24, 32}, DDInterface::RESULT_SURFACE_FAIL},
        {"24-bit mode refused", dd::kFormat888, false, 24, {16, 32}, DDInterface::RESULT_DISPCHANGE_FAIL},
        {"16-bit full screen", dd::kFormat888, false, 16, {16, 32}, DDInterface::RESULT_OK},
    };
    for (const Case& c : cases) {
        // Drops the previous row's desktop format and depth list before this row sets its own.
        dd::reset_display_environment();
        dd::display_environment().desktop_format = c.desktop;
        dd::display_environment().display_depths = c.accepted;
        host_.settings.colorDepth = c.depth;
        EXPECT_EQ(Start(c.windowed), c.result) << c.name << ": " << display_->mErrorText;
        // One display runs through all the rows, so the 24-bit mode rows, which follow a
        // successful start, also show that a failed start clears the flag.
        EXPECT_EQ(display_->mInitialized, c.result == DDInterface::RESULT_OK) << c.name;
    }
    // A window without a system window cannot take the screen.
    platform::window::WindowOptions hidden;
    hidden.message_only = true;
    auto messages = platform::window::Window::create(hidden);
    // Called directly because Start() would pass the fixture's window. The settings are still
    // those of the last row, which has just succeeded full screen, so the window is all that
    // differs.
    EXPECT_EQ(display_->InitDisplay(messages.get(), false), DDInterface::RESULT_EXCLUSIVE_FAIL);
    // rfind with position 0 can match only at the start of the string, which makes this a prefix
    // test; the text after the step's name is left open.
    EXPECT_EQ(display_->mErrorText.rfind("SetCooperativeLevel FullScreen: ", 0), 0u) << display_->mErrorText;
}

// With 5-6-5 the masks are 0xF800, 0x07E0 and 0x001F, which give the shifts and widths below. A
// saturation table is indexed by the sum of two channel values, so 5 bits need 31 + 31 + 1 = 63
// entries and 6 bits need 63 + 63 + 1 = 127.
TEST_F(DDInterfaceTest, PixelFormatGivesShiftsWidthsAndTables) {
    StartOn(dd::kFormat565);
    EXPECT_EQ(display_->mColorBitCount, 16);
    EXPECT_EQ(display_->mRedShift, 11);
    EXPECT_EQ(display_->mGreenShift, 5);
    EXPECT_EQ(display_->mBlueShift, 0);
    EXPECT_EQ(display_->mRedBits, 5);
    EXPECT_EQ(display_->mGreenBits, 6);
    EXPECT_EQ(display_->mBlueBits, 5);
    EXPECT_EQ(display_->mRedSaturation.size(), 63u);
    EXPECT_EQ(display_->mGreenSaturation.size(), 127u);
    EXPECT_EQ(display_->mBlueSaturation.size(), 63u);
    // Index 40 is past the 5-bit maximum and is held at 31; in the 6-bit table below, 40 still
    // fits and comes back unchanged.
    EXPECT_EQ(display_->mRedSaturation[40], 31u);
    EXPECT_EQ(display_->mGreenSaturation[40], 40u);
    EXPECT_EQ(display_->mRedColorTable[255], 0xF800u);
    // The table scales the mask by value / 255 and then masks off stray low bits: 128 * 2016 / 255
    // is 1011 (0x3F3), and masking leaves 0x3E0, a green of 31.
    EXPECT_EQ(display_->mGreenColorTable[128], 0x07E0u & (128u * 0x07E0u / 255));
    EXPECT_TRUE(gRGBOrder);

    // Blue above red: the channel order flag is clear.
    dd::display_environment().desktop_format = dd::PixelFormat{32, 0xFF, 0xFF00, 0xFF0000};
    // The same display starts again, so the shifts and the global order flag must be rewritten
    // rather than kept from the 5-6-5 start.
    ASSERT_EQ(Start(), DDInterface::RESULT_OK);
    EXPECT_FALSE(gRGBOrder);
    EXPECT_EQ(display_->mRedShift, 0);
    EXPECT_EQ(display_->mBlueShift, 16);
}

// At a height of 480, 16:9 asks for 480 * 16 / 9 = 853 columns. The 640-wide picture is centred in
// them, at (853 - 640) / 2 = 106. A 5:4 target is narrower than 4:3, so nothing is widened.
TEST_F(DDInterfaceTest, AspectCorrectionWidensTheWindowOnlyForAWiderTarget) {
    host_.settings.width = 640;
    host_.settings.height = 480;
    host_.settings.aspectCorrection = true;
    host_.settings.aspectWidth = 16;
    host_.settings.aspectHeight = 9;
    std::string terminal;
    const platform::os::DebugSink saved =
        platform::os::set_debug_sink([&](const std::string& text) { terminal += text; });
    const int result = Start();
    // The sink writes to a local string, so it is put back before the assertion below, which would
    // leave the function on failure with the sink still installed.
    platform::os::set_debug_sink(saved);
    ASSERT_EQ(result, DDInterface::RESULT_OK) << display_->mErrorText;
    // The log is read back from its file, so buffered lines have to be written out first.
    quill::default_log_stream()->flush();
    const std::string log = sunvale_test::file_bytes(quill::default_log_stream()->buffer()->opened_path());
    EXPECT_NE(log.find("Hack aspect is                   [16: 9]\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Window is             853 x  480 [16: 9]\n"), std::string::npos) << log;
    EXPECT_EQ(terminal, "") << "the display's lines belong in the log";
    EXPECT_TRUE(display_->mAspectStretched);
    EXPECT_EQ(display_->mWindowSize.mWidth, 853);
    EXPECT_EQ(display_->mPresentRect, Rect(106, 0, 640, 480));
    // Start() made this window 640 wide, so 853 shows that InitDisplay resized the window itself.
    EXPECT_EQ(window_->client_size().width, 853);

    host_.settings.aspectWidth = 5;
    host_.settings.aspectHeight = 4;
    // A second display on the same host and window, which is still 853 wide from the first; its
    // present rectangle must come from the new settings and not from that width.
    DDInterface plain(&host_);
    ASSERT_EQ(plain.InitDisplay(window_.get(), true), DDInterface::RESULT_OK);
    EXPECT_FALSE(plain.mAspectStretched);
    EXPECT_EQ(plain.mPresentRect, Rect(0, 0, 640, 480));
    EXPECT_EQ(host_.screenRect, Rect(0, 0, 640, 480));
    host_.display = display_.get();
}

// A second start must replace everything the first one made. The weak pointer expires only when
// the last owner lets go, so a surface or image still holding the old device would show up here.
TEST_F(DDInterfaceTest, StartingTwiceLeavesOneSetOfSurfacesAndImages) {
    ASSERT_EQ(Start(), DDInterface::RESULT_OK);
    std::weak_ptr<dd::Device> first = display_->mDirectDraw;
    DDImage* firstScreen = display_->GetScreenImage();
    ASSERT_TRUE(firstScreen);
    ASSERT_EQ(Start(), DDInterface::RESULT_OK);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(display_->mInitCount, 2);
    // Primary, draw surface, video-memory surface and the two cursor areas.
    EXPECT_EQ(display_->mDirectDraw->live_surfaces(), 5);
    // The screen image and the two cursor-area images.
    EXPECT_EQ(display_->mImages.size(), 3u);
    EXPECT_EQ(display_->GetScreenImage()->mSurface, display_->mDrawSurface);
    EXPECT_EQ(display_->GetScreenImage()->GetWidth(), 64);

    display_->ReleaseDisplayObjects();
    // The second release finds nothing left to free and must be harmless; after it Redraw()
    // answers false instead of drawing.
    display_->ReleaseDisplayObjects();
    EXPECT_FALSE(display_->mInitialized);
    EXPECT_TRUE(display_->mImages.empty());
    EXPECT_FALSE(display_->Redraw());
}

TEST_F(DDInterfaceTest, FailedStartsKeepTheStepAndTheResultText) {
    // Made by hand because Start() creates a display only when there is none, and the entry points
    // must be cleared before InitDisplay runs.
    display_ = std::make_unique<DDInterface>(&host_);
    host_.display = display_.get();
    display_->mDirectDrawCreateEx = nullptr;
    display_->mDirectDrawCreate = nullptr;
    EXPECT_EQ(Start(), DDInterface::RESULT_DD_CREATE_FAIL);
    EXPECT_EQ(display_->mErrorText.rfind("DirectDrawCreate: ", 0), 0u) << display_->mErrorText;

    // Only the older entry point: it serves as well.
    display_->mDirectDrawCreate = &dd::direct_draw_create;
    EXPECT_EQ(Start(), DDInterface::RESULT_OK);
    EXPECT_EQ(display_->mDirectDraw->version(), 1);

    // 3D mode makes no DirectDraw object; the screen image has no surface and draws through the device.
    host_.settings.is3D = true;
    // The same display goes from 2D to 3D, so the DirectDraw object of the previous start has to
    // be gone as well.
    ASSERT_EQ(Start(), DDInterface::RESULT_OK) << display_->mErrorText;
    EXPECT_FALSE(display_->mDirectDraw);
    EXPECT_TRUE(host_.d3d.GetDevice());
    EXPECT_FALSE(display_->GetScreenImage()->mSurface);
    EXPECT_TRUE(host_.Is3DScreen(*display_->GetScreenImage()));

    // A device that cannot be made: result 7 with the 3D error text.
    host_.d3d.GetDirect3D()->set_fail_create_device(true);
    EXPECT_EQ(Start(), DDInterface::RESULT_UNKNOWN);
    EXPECT_EQ(display_->mErrorText.rfind("3D init error: ", 0), 0u) << display_->mErrorText;
    // The failure switch and the 3D error text are both undone here so that neither reaches a
    // later start.
    host_.d3d.GetDirect3D()->set_fail_create_device(false);
    ClearD3DErrorText();
}

// The array is indexed by numeric code. Code 7 is RESULT_UNKNOWN itself; 8 and -1 lie outside the
// named range and fall back to the same name.
TEST_F(DDInterfaceTest, ResultNamesAndErrorTexts) {
    const char* names[] = {"RESULT_OK",
                           "RESULT_FAIL",
                           "RESULT_DD_CREATE_FAIL",
                           "RESULT_SURFACE_FAIL",
                           "RESULT_EXCLUSIVE_FAIL",
                           "RESULT_DISPCHANGE_FAIL",
                           "RESULT_INVALID_COLORDEPTH",
                           "RESULT_UNKNOWN",
                           "RESULT_UNKNOWN"};
    for (int code = 0; code < 9; ++code) EXPECT_EQ(DDInterface::ResultToString(code), names[code]) << code;
    EXPECT_EQ(DDInterface::ResultToString(-1), "RESULT_UNKNOWN");

    DDInterface display(&host_);
    display.mErrorText = "kept";
    // The answer is true for a failure. Success leaves the stored text alone, so an earlier error
    // is not wiped by later steps that work.
    EXPECT_FALSE(display.CheckDDResult(dd::kOk, "Step"));
    EXPECT_EQ(display.mErrorText, "kept");
    EXPECT_TRUE(display.CheckDDResult(dd::kSurfaceLost, "Step"));
    EXPECT_EQ(display.mErrorText, std::string("Step: ") + dd::result_text(dd::kSurfaceLost));

    // True when the argument is the wider shape: 16:9 is 1.78 against 1.33, while 5:4 is 1.25. An
    // equal shape does not count as wider.
    EXPECT_TRUE((DisplaySize{4, 3}).WiderAspect({16, 9}));
    EXPECT_FALSE((DisplaySize{4, 3}).WiderAspect({5, 4}));
    EXPECT_FALSE((DisplaySize{4, 3}).WiderAspect({4, 3}));
}

}  // namespace
}  // namespace Brio::test

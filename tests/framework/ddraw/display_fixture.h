// A DirectDraw display started under the dummy video driver, answered through a test image host.
#pragma once

#include "framework/d3d/d3d_interface.h"
#include "framework/ddraw/dd_image.h"
#include "framework/ddraw/dd_interface.h"
#include "framework/host/image_host.h"
#include "platform/ddraw/device.h"
#include "platform/ddraw/display_environment.h"
#include "platform/ddraw/surface.h"
#include "platform/window/message_pump.h"
#include "platform/window/video.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace Brio::test {

// The application as the display sees it: its settings, and what start-up reports back.
class DisplayHost : public ImageHost {
public:
    DisplaySettings settings;
    bool refreshUntrusted = false;
    Rect screenRect;
    DDInterface* display = nullptr;
    D3DInterface d3d{this};

    DDInterface* GetDDInterface() const override { return display; }
    D3DInterface* GetD3DInterface() override { return &d3d; }
    DisplaySettings GetDisplaySettings() const override { return settings; }
    void SetRefreshUntrusted(bool untrusted) override { refreshUntrusted = refreshUntrusted || untrusted; }
    void SetScreenRect(const Rect& rect) override { screenRect = rect; }
};

class DisplayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ddraw::reset_display_environment();
        ASSERT_TRUE(platform::window::init_video()) << platform::window::video_error();
        platform::window::set_tick_source([this] { return clock_; });
        host_.settings.width = 64;
        host_.settings.height = 48;
        previousHost_ = ImageHost::GetProcessHost();
        ImageHost::SetProcessHost(&host_);
    }
    void TearDown() override {
        display_.reset();
        window_.reset();
        ImageHost::SetProcessHost(previousHost_);
        platform::window::quit_video();
        platform::ddraw::reset_display_environment();
    }

    // A window of the settings' size and a display started in it; answers the start-up result.
    int Start(bool windowed = true) {
        platform::window::WindowOptions options;
        options.width = host_.settings.width;
        options.height = host_.settings.height;
        options.visible = true;
        if (!window_) window_ = platform::window::Window::create(options);
        if (!display_) {
            display_ = std::make_unique<DDInterface>(&host_);
            host_.display = display_.get();
        }
        return display_->InitDisplay(window_.get(), windowed);
    }

    // Starts a windowed display on a desktop of the given format.
    void StartOn(const platform::ddraw::PixelFormat& format) {
        platform::ddraw::display_environment().desktop_format = format;
        ASSERT_EQ(Start(), DDInterface::RESULT_OK) << display_->mErrorText;
    }

    // An opaque surface image of the display holding pixels.
    std::unique_ptr<DDImage> Image(int32_t w, int32_t h, const std::vector<uint32_t>& pixels) {
        auto image = std::make_unique<DDImage>(display_.get());
        image->SetBits(pixels.data(), w, h, true);
        return image;
    }

    // Surface word (x, y) of an image's surface (16 or 32 bits).
    static uint32_t SurfaceAt(DDImage& image, int32_t x, int32_t y) {
        return image.mSurface ? image.mSurface->pixel(x, y) : 0xDEADBEEF;
    }

    // Fills an image's surface with one word.
    static void FillSurface(DDImage& image, uint32_t value) {
        ASSERT_TRUE(image.LockSurface());
        const auto& d = image.mLockDesc;
        for (int32_t y = 0; y < d.height; ++y) {
            auto* row = static_cast<uint8_t*>(d.memory) + size_t(y) * size_t(d.pitch);
            for (int32_t x = 0; x < d.width; ++x)
                std::memcpy(row + size_t(x) * size_t(d.format.bit_count / 8), &value, size_t(d.format.bit_count / 8));
        }
        image.UnlockSurface();
    }

    uint32_t clock_ = 1000;
    DisplayHost host_;
    std::unique_ptr<platform::window::Window> window_;
    std::unique_ptr<DDInterface> display_;
    ImageHost* previousHost_ = nullptr;
};

}  // namespace Brio::test

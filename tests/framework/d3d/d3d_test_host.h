// A test host with a Direct3D interface on a window-less software device, and screen read-back.
#pragma once

#include "framework/d3d/d3d_image.h"
#include "framework/d3d/d3d_interface.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "platform/d3d9/device.h"
#include "platform/d3d9/direct3d.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Brio::test {

// Runs the Direct3D interface without a window, so tests can draw and compare pixels. The
// constructor brings up the device and leaves the outcome in ok, which a test should check before
// drawing or reading back. Image calls made on the host are forwarded to the interface, and the
// screen helpers go straight to its device.
class D3DTestHost : public ImageHost {
public:
    // caps: what the device reports; the back buffer is width x height.
    explicit D3DTestHost(int32_t width = 160, int32_t height = 120,
                         const platform::d3d9::Caps& caps = platform::d3d9::Caps{})
        : d3d(std::make_unique<D3DInterface>(this)) {
        // The caps must be in place before Init, which brings up the device that reports them.
        d3d->GetDirect3D()->set_caps(caps);
        ok = d3d->Init(nullptr, width, height, 60, Rect(0, 0, width, height), true);
    }
    // Reset here, while registry still exists: left to member destruction, the interface would go
    // after it. The pointer is already null while the interface is torn down, so texture calls
    // arriving then stop at the null checks.
    ~D3DTestHost() override { d3d.reset(); }

    D3DInterface* GetD3DInterface() override { return d3d.get(); }
    bool Is3D() const override { return true; }
    void DeleteTextureData(MemoryImage& image) override {
        if (d3d) d3d->RemoveImageTextures(image);
    }
    bool ReadTexturePixel(MemoryImage& image, int32_t x, int32_t y, uint32_t& pixel) override {
        return d3d && d3d->ReadTexturePixel(image, x, y, pixel);
    }
    bool ReadTextureBits(const MemoryImage& image, uint32_t* pixels) override {
        return d3d && d3d->ReadTextureBits(image, pixels);
    }
    void WriteRegistryString(const std::string& name, const std::string& value) override { registry[name] = value; }

    // Needs a successful Init, since the pointer is dereferenced unchecked.
    platform::d3d9::Device& Device() { return *d3d->GetDevice(); }

    // The back buffer, row after row.
    std::vector<uint32_t> Screen() {
        std::shared_ptr<platform::d3d9::Surface> back;
        Device().get_back_buffer(back);
        const uint32_t* p = back->argb();
        // Copied out, so later drawing does not change a result already taken.
        return std::vector<uint32_t>(p, p + size_t(back->width()) * back->height());
    }
    // The coordinates must lie inside the back buffer; at width 160, (3, 2) reads element 2 * 160
    // + 3 = 323.
    uint32_t ScreenAt(int32_t x, int32_t y) {
        std::shared_ptr<platform::d3d9::Surface> back;
        Device().get_back_buffer(back);
        return back->argb()[size_t(y) * back->width() + size_t(x)];
    }
    // No rectangles means the whole target; only colour is cleared, so the depth and stencil
    // values go unused.
    void ClearScreen(uint32_t color) { Device().clear(0, nullptr, platform::d3d9::kClearTarget, color, 1, 0); }

    // A memory image of this host holding the pixels.
    std::unique_ptr<MemoryImage> Image(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
        auto image = std::make_unique<MemoryImage>(this);
        // Only the pointer is passed on, so pixels must hold at least width * height entries, 64
        // for an 8 x 8 image.
        image->SetBits(pixels.data(), width, height, true);
        return image;
    }

    std::unique_ptr<D3DInterface> d3d;
    std::map<std::string, std::string> registry;
    bool ok = false;
};

}  // namespace Brio::test

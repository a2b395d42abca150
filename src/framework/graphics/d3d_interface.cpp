// The Direct3D display path without a device: start-up fails, presents nothing, draws nothing.
#include "framework/graphics/d3d_interface.h"

namespace Brio {

namespace {
// Answers for a display that has no device: Init records an error text and reports failure,
// HasDevice and Flush answer false, and the draws and releases have empty bodies. The error text
// is a single string for the process, built on first use and reached by the static accessors.
std::string& ErrorText() {
    static std::string text;
    return text;
}
}  // namespace

D3DInterface::D3DInterface(ImageHost* app) : mApp(app) {}

D3DInterface::~D3DInterface() = default;

bool D3DInterface::Init(DDInterface*) {
    // Set before returning, so the caller can read the reason with GetErrorText; it stays until
    // the next SetErrorText.
    SetErrorText("Direct3D is not available");
    return false;
}

// Being false, this makes DrawImage return before it builds a transform.
bool D3DInterface::HasDevice() const { return false; }

bool D3DInterface::Flush() { return false; }

void D3DInterface::ReleaseTextures() {}

void D3DInterface::ReleaseDevice() {}

void D3DInterface::ForgetImageTextures(MemoryImage*) {}

const std::string& D3DInterface::GetErrorText() { return ErrorText(); }

void D3DInterface::SetErrorText(const std::string& text) { ErrorText() = text; }

bool D3DInterface::FillPolygon(const Point*, int32_t, const Rect&, const Color&, int32_t, int32_t, int32_t, bool,
                               Graphics*) {
    return true;
}

void D3DInterface::FillRect(const Rect&, const Color&, int32_t, Graphics*) {}

void D3DInterface::DrawLine(double, double, double, double, const Color&, int32_t, Graphics*) {}

void D3DInterface::DrawTexturedQuad(Image*, const Rect*, const Color&, int32_t, const Rect&, const Matrix3x3&, bool,
                                    Graphics*, float, float, bool) {}

void D3DInterface::DrawTrianglesTextured(Image*, const TriVertex*, int32_t, const Rect&, const Color&, int32_t, float,
                                         float, bool, Graphics*, bool) {}

}  // namespace Brio

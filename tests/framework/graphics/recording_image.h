// A test image that records the drawing calls a context makes of it.
#pragma once

#include <string>
#include <vector>

#include "framework/graphics/image.h"

namespace Brio::test {

// Logs drawing calls instead of carrying them out, so a test can point a context at the image and
// then check which operations arrived, in what order and with which arguments. Each override of
// RecordingImage appends one Call to the list and touches no pixels; the blits build theirs
// through a shared helper that fills the common fields. Fields an operation does not use keep
// their defaults, so a zero can also mean "not recorded". The source is held as a bare pointer,
// which serves for comparing identity and does not keep the image alive.
struct Call {
    Call(std::string name = {}) : op(std::move(name)) {}
    std::string op;
    Image* src = nullptr;
    int32_t x = 0, y = 0;
    Rect dest;  // FillRect, DrawRect, stretched destinations
    Rect source;
    Rect clip;
    Color color;
    int32_t mode = 0;
    // DrawLine stores x1, y1, x2, y2 here. BltRotated reuses the first three slots for angle, cx
    // and cy, and leaves the last at 0.
    double line[4] = {0, 0, 0, 0};
    float fx = 0, fy = 0;
    std::vector<Span> spans;
};

class RecordingImage : public Image {
public:
    RecordingImage(int32_t width, int32_t height) {
        mWidth = width;
        mHeight = height;
    }

    std::vector<Call> calls;
    // The answer PolyFill gives. While it is false the caller hears that the polygon was not
    // taken, and whatever it draws instead is logged after the PolyFill entry.
    bool acceptsPolygons = false;

    // The attempt is logged by name alone, accepted or not; none of the arguments are kept.
    bool PolyFill(const Point*, int32_t, const Rect&, const Color&, int32_t, int32_t, int32_t, bool) override {
        calls.push_back({"PolyFill"});
        return acceptsPolygons;
    }
    void FillRect(const Rect& r, const Color& c, int32_t mode) override {
        Call call{"FillRect"};
        call.dest = r;
        call.color = c;
        call.mode = mode;
        calls.push_back(call);
    }
    void DrawRect(const Rect& r, const Color& c, int32_t mode) override {
        Call call{"DrawRect"};
        call.dest = r;
        call.color = c;
        call.mode = mode;
        calls.push_back(call);
    }
    void DrawLine(double x1, double y1, double x2, double y2, const Color& c, int32_t mode) override {
        Call call{"DrawLine"};
        call.line[0] = x1;
        call.line[1] = y1;
        call.line[2] = x2;
        call.line[3] = y2;
        call.color = c;
        call.mode = mode;
        calls.push_back(call);
    }
    void FillSpans(const Span* spans, int32_t count, const Color& c, int32_t mode) override {
        Call call{"FillSpans"};
        // Copied, because the caller's span array need not outlive the call.
        call.spans.assign(spans, spans + count);
        call.color = c;
        call.mode = mode;
        calls.push_back(call);
    }
    void Blt(Image* src, int32_t x, int32_t y, const Rect& s, const Color& c, int32_t mode) override {
        calls.push_back(Blit("Blt", src, x, y, s, c, mode));
    }
    void BltMirror(Image* src, int32_t x, int32_t y, const Rect& s, const Color& c, int32_t mode) override {
        calls.push_back(Blit("BltMirror", src, x, y, s, c, mode));
    }
    void BltF(Image* src, float x, float y, const Rect& s, const Rect& clip, const Color& c, int32_t mode) override {
        // The fractional position goes to fx and fy unrounded, so x and y stay 0 for this
        // operation.
        Call call = Blit("BltF", src, 0, 0, s, c, mode);
        call.fx = x;
        call.fy = y;
        call.clip = clip;
        calls.push_back(call);
    }
    void BltRotated(Image* src, float x, float y, const Rect& s, const Rect& clip, const Color& c, int32_t mode,
                    double angle, float cx, float cy) override {
        Call call = Blit("BltRotated", src, 0, 0, s, c, mode);
        call.fx = x;
        call.fy = y;
        call.clip = clip;
        call.line[0] = angle;
        call.line[1] = cx;
        call.line[2] = cy;
        calls.push_back(call);
    }
    // The last flag is not recorded: two stretches that differ in it alone leave equal entries.
    void BltStretched(Image* src, const Rect& d, const Rect& s, const Rect& clip, const Color& c, int32_t mode,
                      bool) override {
        Call call = Blit("BltStretched", src, 0, 0, s, c, mode);
        call.dest = d;
        call.clip = clip;
        calls.push_back(call);
    }
    void BltStretchedMirror(Image* src, const Rect& d, const Rect& s, const Rect& clip, const Color& c, int32_t mode,
                            bool) override {
        Call call = Blit("BltStretchedMirror", src, 0, 0, s, c, mode);
        call.dest = d;
        call.clip = clip;
        calls.push_back(call);
    }
    // The matrix is dropped too, so a test can check position, clip and source but not the
    // transformation.
    void BltMatrix(Image* src, float x, float y, const Matrix3x3&, const Rect& clip, const Color& c, int32_t mode,
                   const Rect& s, bool) override {
        Call call = Blit("BltMatrix", src, 0, 0, s, c, mode);
        call.fx = x;
        call.fy = y;
        call.clip = clip;
        calls.push_back(call);
    }

private:
    static Call Blit(const char* op, Image* src, int32_t x, int32_t y, const Rect& s, const Color& c, int32_t mode) {
        Call call{op};
        call.src = src;
        call.x = x;
        call.y = y;
        call.source = s;
        call.color = c;
        call.mode = mode;
        return call;
    }
};

// A source image of a given size without pixels.
inline Image SizedImage(int32_t width, int32_t height) {
    // Only the size fields are set, which is enough for a source handed to RecordingImage, since
    // that never reads pixels.
    Image image;
    image.mWidth = width;
    image.mHeight = height;
    return image;
}

}  // namespace Brio::test

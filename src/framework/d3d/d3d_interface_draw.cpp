// The Direct3D interface's drawing: device state from the drawing context, primitives, textured
// quads of a texture grid with polygon clipping, textured triangles and the image draws.
#include "framework/d3d/d3d_interface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "framework/d3d/texture_data.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "platform/d3d9/device.h"
#include "platform/window/window.h"

namespace Brio {

namespace d3d = platform::d3d9;

namespace {

// The copy is byte for byte, so both matrix types must keep their elements in the same order and
// float layout; nothing is transposed here.
d3d::Matrix ToDevice(const Matrix4& m) {
    d3d::Matrix r;
    std::memcpy(r.m, m.m, sizeof(r.m));
    return r;
}

// Blends two packed colours one 8-bit channel at a time. The result is cut down, not rounded: from
// 0 to 255 at t = 0.5 a channel gives 127. Equal colours return at once, so a flat-coloured
// polygon keeps its exact colour through repeated clipping. t is expected in 0..1, as outside that
// range the mask would wrap a channel.
uint32_t LerpColor(uint32_t a, uint32_t b, float t) {
    if (a == b) return a;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float ca = float((a >> shift) & 255u), cb = float((b >> shift) & 255u);
        out |= (uint32_t(int32_t(ca + (cb - ca) * t)) & 255u) << shift;
    }
    return out;
}

// The rectangle is half open: with x 10 and width 20, a point at 10 is inside and one at 30 is
// outside. ClipAgainst uses the same convention, keeping v >= bound on the low sides and v < bound
// on the high sides, and the two must stay in step.
bool Outside(float x, float y, const Rect& c) {
    return x < float(c.mX) || x >= float(c.mX) + float(c.mWidth) || y < float(c.mY) ||
           y >= float(c.mY) + float(c.mHeight);
}

}  // namespace

// While quads of a render-target image are drawn the source factor is one (its colours carry
// their alpha already); the previous factor comes back afterwards.
class D3DInterface::SourceBlendScope {
public:
    // Build this after SetBlendMode, because the factor in force at construction is the one saved
    // and later restored. A null device turns both constructor and destructor into no-ops.
    SourceBlendScope(d3d::Device* device, bool renderTarget) : mDevice(device) {
        if (!mDevice) return;
        mSaved = mDevice->render_state(d3d::kRsSrcBlend);
        if (renderTarget) mDevice->set_render_state(d3d::kRsSrcBlend, d3d::kBlendOne);
    }
    // Being a destructor, this also runs when a blit returns from the middle of its piece loop, so
    // the render-target factor can't leak into the next draw.
    ~SourceBlendScope() {
        if (mDevice) mDevice->set_render_state(d3d::kRsSrcBlend, mSaved);
    }

private:
    d3d::Device* mDevice;
    uint32_t mSaved = 0;
};

// Starts from a copy of a, so a field not interpolated below keeps a's value. Position, rhw, both
// texture coordinate sets and the colour move together, which keeps a cut edge looking like the
// uncut one.
ScreenVertex D3DInterface::Lerp(const ScreenVertex& a, const ScreenVertex& b, float t) {
    ScreenVertex r = a;
    r.x = a.x + t * (b.x - a.x);
    r.y = a.y + t * (b.y - a.y);
    r.z = a.z + t * (b.z - a.z);
    r.rhw = a.rhw + t * (b.rhw - a.rhw);
    r.tu1 = a.tu1 + t * (b.tu1 - a.tu1);
    r.tv1 = a.tv1 + t * (b.tv1 - a.tv1);
    r.tu2 = a.tu2 + t * (b.tu2 - a.tu2);
    r.tv2 = a.tv2 + t * (b.tv2 - a.tv2);
    r.diffuse = LerpColor(a.diffuse, b.diffuse, t);
    return r;
}

SceneVertex D3DInterface::Lerp(const SceneVertex& a, const SceneVertex& b, float t) {
    SceneVertex r = a;
    r.x = a.x + t * (b.x - a.x);
    r.y = a.y + t * (b.y - a.y);
    r.z = a.z + t * (b.z - a.z);
    r.tu1 = a.tu1 + t * (b.tu1 - a.tu1);
    r.tv1 = a.tv1 + t * (b.tv1 - a.tv1);
    r.tu2 = a.tu2 + t * (b.tu2 - a.tu2);
    r.tv2 = a.tv2 + t * (b.tv2 - a.tv2);
    r.diffuse = LerpColor(a.diffuse, b.diffuse, t);
    return r;
}

// One pass of polygon clipping against a single axis-aligned limit. It walks the edges from each
// previous vertex to the current one, keeps vertices on the inner side and adds a point where an
// edge crosses the limit. in and out must be different lists, since out is cleared first. The
// return value is the input count, not the number of vertices left; read out.Count() for that.
template <class List>
int D3DInterface::ClipAgainst(int component, float bound, bool keepAbove, const List& in, List& out) {
    out.Clear();
    const int n = in.Count();
    // A list with fewer than two vertices has no edge to cut, and out stays empty.
    if (n < 2) return 0;
    auto inside = [&](float v) { return keepAbove ? v >= bound : v < bound; };
    for (int i = 0; i < n; ++i) {
        // For i = 0 this wraps to the last vertex (n = 4 gives index 3), so the closing edge is
        // clipped too.
        const auto& prev = in[(i + n - 1) % n];
        const auto& cur = in[i];
        const float pv = VertexComponent(prev, component), cv = VertexComponent(cur, component);
        const bool pin = inside(pv), cin = inside(cv);
        if (pin && cin) {
            out.Add(cur);
        } else if (pin != cin) {
            // The crossing point goes in before the current vertex, which preserves the order
            // around the outline. With pv = 10, cv = 30 and bound = 20 the fraction is 0.5. The
            // divisor can't be zero, because equal values would have landed on the same side.
            out.Add(Lerp(prev, cur, (bound - pv) / (cv - pv)));
            if (cin) out.Add(cur);
        }
    }
    return n;
}

// The template body lives in this source file, so the vertex list types used by callers elsewhere
// need an explicit instantiation here.
template int D3DInterface::ClipAgainst(int, float, bool, const ScreenVertexList&, ScreenVertexList&);
template int D3DInterface::ClipAgainst(int, float, bool, const SceneVertexList&, SceneVertexList&);

namespace {

// Cuts a polygon to 0 <= u < 1 and 0 <= v < 1 in four passes. The passes swap list and work as
// input and output, and because their number is even the result ends up back in list.
template <class List>
void ClipUnit(List& list) {
    List work;
    D3DInterface::ClipAgainst(3, 0.0f, true, list, work);
    D3DInterface::ClipAgainst(4, 0.0f, true, work, list);
    D3DInterface::ClipAgainst(3, 1.0f, false, list, work);
    D3DInterface::ClipAgainst(4, 1.0f, false, work, list);
}

}  // namespace

void D3DInterface::ClipToUnitSquare(ScreenVertexList& vertices) { ClipUnit(vertices); }

void D3DInterface::ClipToUnitSquare(SceneVertexList& vertices) { ClipUnit(vertices); }

// Clips the polygon to the rectangle in place, so the caller's list is changed, then draws what is
// left as a fan. The vertices must go around a convex outline in order. Texture, blend and filter
// state must already be set; this sets just the vertex format.
void D3DInterface::ClipAndDrawFan(const Rect& c, ScreenVertexList& vertices) {
    if (!mDevice) return;
    ScreenVertexList work;
    ClipAgainst(0, float(c.mX), true, vertices, work);
    ClipAgainst(1, float(c.mY), true, work, vertices);
    ClipAgainst(0, float(c.mX) + float(c.mWidth), false, vertices, work);
    ClipAgainst(1, float(c.mY) + float(c.mHeight), false, work, vertices);
    // Fewer than three vertices means that nothing visible is left. Otherwise a fan of n vertices
    // holds n - 2 triangles, so a quad that kept its four corners draws two.
    if (vertices.Count() <= 2) return;
    mDevice->set_fvf(kScreenVertexFormat);
    CheckD3DResult(mDevice->draw_primitive_up(d3d::kTriangleFan, uint32_t(vertices.Count() - 2), vertices.Data(),
                                              sizeof(ScreenVertex)),
                   "DrawPrimitive (Tri) 1");
}

// Draws the source rectangle unscaled with its top-left at x, y, one quad per texture piece it
// overlaps. sx and sy walk the source in texels while dx and dy follow on screen by the same
// steps.
void D3DInterface::Blt(TextureData& data, float x, float y, const Rect& s, const Color& color) {
    if (!mDevice) return;
    SourceBlendScope blend(mDevice.get(), data.mRenderTarget);
    const uint32_t packed = color.PackedARGB();
    float dy = y;
    for (int32_t sy = s.mY; sy < s.mY + s.mHeight;) {
        float dx = x;
        int32_t rowHeight = 0;
        for (int32_t sx = s.mX; sx < s.mX + s.mWidth;) {
            // w and h go in as the extent still to be drawn and are used afterwards as the extent
            // this piece supplies. If 300 texels remain and the piece covers 256 of them, the loop
            // draws a quad 256 wide and then one 44 wide.
            int32_t w = s.mX + s.mWidth - sx, h = s.mY + s.mHeight - sy;
            float u0, v0, u1, v1;
            d3d::Texture* texture = data.GetPiece(sx, sy, w, h, u0, v0, u1, v1);
            // A zero or negative step would keep the loops from advancing, so the whole blit ends
            // here.
            if (!texture || w <= 0 || h <= 0) return;
            // Direct3D 9 puts pixel centres on whole coordinates, so moving the quad back by half
            // a pixel lines texels up with pixels at whole-number positions.
            const float left = dx - 0.5f, top = dy - 0.5f, right = left + float(w), bottom = top + float(h);
            ScreenVertex q[4];
            const float corner[4][4] = {
                {left, top, u0, v0}, {right, top, u1, v0}, {left, bottom, u0, v1}, {right, bottom, u1, v1}};
            for (int k = 0; k < 4; ++k) {
                q[k].x = corner[k][0];
                q[k].y = corner[k][1];
                q[k].diffuse = packed;
                // Both coordinate sets get the same values, so a mask bound to stage 1, which
                // reads set 1, is sampled at the same piece coordinates as the image.
                q[k].tu1 = q[k].tu2 = corner[k][2];
                q[k].tv1 = q[k].tv2 = corner[k][3];
            }
            // Pieces are stored row by row. With 256 by 256 pieces in 3 columns, sx = 300 and sy =
            // 260 fall in row 1, column 1, which is index 4.
            CheckD3DResult(
                mDevice->set_texture(
                    0, data.mPieces[size_t((sy / data.mPieceHeight) * data.mColumns + sx / data.mPieceWidth)].mTexture),
                "SetTexture gTexture");
            mDevice->set_fvf(kScreenVertexFormat);
            CheckD3DResult(mDevice->draw_primitive_up(d3d::kTriangleStrip, 2, q, sizeof(ScreenVertex)),
                           "DrawPrimitive (Tri) 1");
            dx += float(w);
            sx += w;
            rowHeight = h;
        }
        dy += float(rowHeight);
        sy += rowHeight;
    }
}

// Walks the pieces as Blt does, but lays them out in local space and sends each corner through the
// matrix, then adds x, y. With center set, the local origin is the middle of the source (a width
// of 64 starts at -32), so the matrix turns or scales about that middle and x, y says where it
// lands.
void D3DInterface::BltTransformed(TextureData& data, const Matrix3x3& m, const Rect& s, const Color& color,
                                  const Rect* clip, float x, float y, bool center) {
    if (!mDevice) return;
    SourceBlendScope blend(mDevice.get(), data.mRenderTarget);
    const uint32_t packed = color.PackedARGB();
    const float shift = center ? 0.0f : 0.5f;
    const float startX = center ? -float(s.mWidth) * 0.5f : 0.0f;
    float py = center ? -float(s.mHeight) * 0.5f : 0.0f;
    for (int32_t sy = s.mY; sy < s.mY + s.mHeight;) {
        float px = startX;
        int32_t rowHeight = 0;
        for (int32_t sx = s.mX; sx < s.mX + s.mWidth;) {
            int32_t w = s.mX + s.mWidth - sx, h = s.mY + s.mHeight - sy;
            float u0, v0, u1, v1;
            d3d::Texture* texture = data.GetPiece(sx, sy, w, h, u0, v0, u1, v1);
            if (!texture || w <= 0 || h <= 0) return;
            // Corners top-left, bottom-left, top-right, bottom-right.
            const float local[4][4] = {{px, py, u0, v0},
                                       {px, py + float(h), u0, v1},
                                       {px + float(w), py, u1, v0},
                                       {px + float(w), py + float(h), u1, v1}};
            ScreenVertex q[4];
            bool outside = false;
            for (int k = 0; k < 4; ++k) {
                float tx, ty;
                m.MapPoint(local[k][0], local[k][1], tx, ty);
                q[k].x = tx + x - shift;
                q[k].y = ty + y - shift;
                q[k].diffuse = packed;
                q[k].tu1 = q[k].tu2 = local[k][2];
                q[k].tv1 = q[k].tv2 = local[k][3];
                // The test uses final screen positions. A rectangle is convex, so a quad with all
                // four corners inside it needs no clipping and can take the cheaper strip path.
                if (clip && Outside(q[k].x, q[k].y, *clip)) outside = true;
            }
            CheckD3DResult(
                mDevice->set_texture(
                    0, data.mPieces[size_t((sy / data.mPieceHeight) * data.mColumns + sx / data.mPieceWidth)].mTexture),
                "SetTexture gTexture");
            if (outside) {
                // The corners are in strip order, but the clipper needs them around the outline,
                // hence 0, 1, 3, 2: top-left, bottom-left, bottom-right, top-right. Adding them in
                // array order would give a self-crossing shape.
                ScreenVertexList poly;
                poly.Add(q[0]);
                poly.Add(q[1]);
                poly.Add(q[3]);
                poly.Add(q[2]);
                ClipAndDrawFan(*clip, poly);
            } else {
                mDevice->set_fvf(kScreenVertexFormat);
                CheckD3DResult(mDevice->draw_primitive_up(d3d::kTriangleStrip, 2, q, sizeof(ScreenVertex)),
                               "DrawPrimitive (Tri) 1");
            }
            px += float(w);
            sx += w;
            rowHeight = h;
        }
        py += float(rowHeight);
        sy += rowHeight;
    }
}

// ---------------------------------------------------------------- state

void D3DInterface::PushTransform(const Matrix3x3& matrix) { mTransformStack.push_back(matrix); }

// Popping an empty stack does nothing.
void D3DInterface::PopTransform() {
    if (!mTransformStack.empty()) mTransformStack.pop_back();
}

// Applies just the top matrix; entries below it are not combined in, so nested transforms must be
// multiplied together before they are pushed. With an empty stack the point is left as it is.
void D3DInterface::MapTop(float& x, float& y) const {
    if (mTransformStack.empty()) return;
    // The mapped values go to temporaries because x and y are both still needed as inputs.
    float tx, ty;
    mTransformStack.back().MapPoint(x, y, tx, ty);
    x = tx;
    y = ty;
}

// Copies the context's settings to the device. BeginDrawing calls it for each draw, even inside an
// open frame, since successive draws may come with different contexts. False means the caller must
// not draw: there is no device, the window is minimized or the mask texture could not be prepared.
// In the last case part of the state has already been written.
bool D3DInterface::ApplyDrawState(Graphics* g) {
    if (!mDevice || (mWindow && mWindow->minimized())) return false;
    d3d::Device& dev = *mDevice;
    // Without a context the stage modulates, as a context's default does.
    dev.set_texture_stage_state(0, d3d::kTssColorOp, g ? uint32_t(g->mColorOp) : uint32_t(d3d::kTopModulate));
    dev.set_render_state(d3d::kRsCullMode, !g || g->mMeshFlagA ? d3d::kCullNone : d3d::kCullCcw);
    dev.set_render_state(d3d::kRsClipping, 1);
    if (g && g->mAuxEnabled) {
        dev.set_render_state(d3d::kRsFogEnable, 1);
        dev.set_render_state(d3d::kRsFogVertexMode, d3d::kFogExp);
        dev.set_render_state(d3d::kRsFogTableMode, d3d::kFogExp);
        dev.set_render_state(d3d::kRsFogColor, g->mAuxColor.PackedARGB());
        // Render states carry 32-bit integers, so the float density has to be passed through
        // float_state instead of being converted to a whole number.
        dev.set_render_state(d3d::kRsFogDensity, d3d::float_state(g->mAuxValue));
        dev.set_render_state(d3d::kRsRangeFogEnable, 1);
    } else {
        dev.set_render_state(d3d::kRsFogEnable, 0);
    }
    MemoryImage* mask = nullptr;
    if (g && g->mAuxTexture) {
        Rect ignored;
        mask = TextureOwner(g->mAuxTexture, &ignored);
    }
    if (mask) {
        // Just the first piece of the mask is bound, so a mask is expected to fit in one texture
        // piece.
        if (!PrepareImageTexture(*mask) || mask->mTextureData->mPieces.empty()) return false;
        dev.set_texture(1, mask->mTextureData->mPieces[0].mTexture);
        dev.set_texture_stage_state(1, d3d::kTssTexCoordIndex, 1);
        dev.set_texture_stage_state(1, d3d::kTssColorArg1, d3d::kTaTexture);
        dev.set_texture_stage_state(1, d3d::kTssColorArg2, d3d::kTaCurrent);
        // Stage 1 passes the colour of stage 0 through and multiplies the alpha by that of the
        // mask: an image alpha of 0.5 under a mask alpha of 0.5 gives 0.25.
        dev.set_texture_stage_state(1, d3d::kTssColorOp, d3d::kTopSelectArg2);
        dev.set_texture_stage_state(1, d3d::kTssAlphaArg1, d3d::kTaCurrent);
        dev.set_texture_stage_state(1, d3d::kTssAlphaArg2, d3d::kTaTexture);
        dev.set_texture_stage_state(1, d3d::kTssAlphaOp, d3d::kTopModulate);
    } else {
        dev.set_texture_stage_state(1, d3d::kTssAlphaOp, d3d::kTopDisable);
        dev.set_texture_stage_state(1, d3d::kTssColorOp, d3d::kTopDisable);
        dev.set_texture(0, nullptr);
    }
    // These writes replace the blend factors on each draw, which is why the draw methods call
    // SetBlendMode after BeginDrawing and not before it.
    dev.set_render_state(d3d::kRsSrcBlend, g ? uint32_t(g->mSrcBlend) : uint32_t(d3d::kBlendSrcAlpha));
    dev.set_render_state(d3d::kRsDestBlend, g ? uint32_t(g->mDestBlend) : uint32_t(d3d::kBlendInvSrcAlpha));
    return true;
}

// Has two layers: the context state is applied on each call, while the fixed 2D state below is set
// once, when the frame is opened. A draw that changes one of these fixed states must put it back
// or have later draws set it themselves.
bool D3DInterface::BeginDrawing(Graphics* g) {
    if (!ApplyDrawState(g)) return false;
    if (mFrameOpen) return true;
    BeginNestedScene();
    d3d::Device& dev = *mDevice;
    dev.set_render_state(d3d::kRsAlphaBlendEnable, 1);
    dev.set_render_state(d3d::kRsLighting, 0);
    dev.set_sampler_state(0, d3d::kSampMinFilter, d3d::kFilterPoint);
    dev.set_sampler_state(0, d3d::kSampMagFilter, d3d::kFilterPoint);
    dev.set_sampler_state(0, d3d::kSampMipFilter, d3d::kFilterPoint);
    dev.set_texture_stage_state(0, d3d::kTssColorArg2, d3d::kTaDiffuse);
    dev.set_texture_stage_state(0, d3d::kTssAlphaArg2, d3d::kTaDiffuse);
    dev.set_texture_stage_state(0, d3d::kTssColorArg1, d3d::kTaTexture);
    dev.set_texture_stage_state(0, d3d::kTssAlphaArg1, d3d::kTaTexture);
    dev.set_texture_stage_state(0, d3d::kTssAlphaOp, d3d::kTopModulate);
    dev.set_sampler_state(0, d3d::kSampAddressU, d3d::kAddressClamp);
    dev.set_sampler_state(0, d3d::kSampAddressV, d3d::kAddressClamp);
    dev.set_render_state(d3d::kRsDitherEnable, 1);
    dev.set_render_state(d3d::kRsSpecularEnable, 0);
    // Depth testing and writing are both off, so what is drawn later covers what was drawn
    // earlier.
    dev.set_render_state(d3d::kRsZWriteEnable, 0);
    dev.set_render_state(d3d::kRsZEnable, 0);
    dev.set_render_state(d3d::kRsFillMode, d3d::kFillSolid);
    // With reference 0 and the "greater" test, pixels whose final alpha is 0 are dropped before
    // blending.
    dev.set_render_state(d3d::kRsAlphaTestEnable, 1);
    dev.set_render_state(d3d::kRsAlphaRef, 0);
    dev.set_render_state(d3d::kRsAlphaFunc, d3d::kCmpGreater);
    mFrameOpen = true;
    // Keeps the tracked filter mode in agreement with the point filters just set on the sampler.
    mLinearFilter = false;
    return true;
}

// ---------------------------------------------------------------- primitives

void D3DInterface::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int32_t drawMode,
                            Graphics* g) {
    if (!BeginDrawing(g)) return;
    SetBlendMode(drawMode, color, nullptr, g);
    ScreenVertex v[2];
    v[0].x = float(x1);
    v[0].y = float(y1);
    v[1].x = float(x2);
    v[1].y = float(y2);
    // Endpoints go through the top transform in screen space, so a line follows a pushed matrix
    // like the other primitives.
    for (ScreenVertex& p : v) {
        MapTop(p.x, p.y);
        p.diffuse = color.PackedARGB();
    }
    CheckD3DResult(mDevice->set_texture(0, nullptr), "SetTexture NULL");
    mDevice->set_fvf(kScreenVertexFormat);
    CheckD3DResult(mDevice->draw_primitive_up(d3d::kLineStrip, 1, v, sizeof(ScreenVertex)), "DrawPrimitive (Line)");
}

void D3DInterface::FillRect(const Rect& r, const Color& color, int32_t drawMode, Graphics* g) {
    if (!BeginDrawing(g)) return;
    SetBlendMode(drawMode, color, nullptr, g);
    // The half-pixel shift makes the edges fall between pixel centres: without a transform, x = 10
    // and width 20 span 9.5 to 29.5, which covers pixels 10 to 29.
    const float left = float(r.mX) - 0.5f, top = float(r.mY) - 0.5f;
    const float right = left + float(r.mWidth), bottom = top + float(r.mHeight);
    const float corner[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    ScreenVertex v[4];
    for (int k = 0; k < 4; ++k) {
        v[k].x = corner[k][0];
        v[k].y = corner[k][1];
        if (HasTransform()) {
            MapTop(v[k].x, v[k].y);
            v[k].x -= 0.5f;
            v[k].y -= 0.5f;
        }
        v[k].diffuse = color.PackedARGB();
    }
    CheckD3DResult(mDevice->set_texture(0, nullptr), "SetTexture NULL");
    mDevice->set_fvf(kScreenVertexFormat);
    CheckD3DResult(mDevice->draw_primitive_up(d3d::kTriangleStrip, 2, v, sizeof(ScreenVertex)), "DrawPrimitive (Rect)");
}

// Draws the points as a fan around the first one, so the outline should be convex. The offset tx,
// ty is added before the top transform and is therefore transformed too, while clip is compared
// with the transformed positions.
void D3DInterface::FillPolygon(const Point* points, int32_t count, const Rect* clip, const Color& color,
                               int32_t drawMode, int32_t tx, int32_t ty, Graphics* g) {
    // Checked before BeginDrawing, so a degenerate polygon neither opens a frame nor touches
    // device state; it also keeps count - 2 positive below.
    if (!points || count < 3) return;
    if (!BeginDrawing(g)) return;
    SetBlendMode(drawMode, color, nullptr, g);
    ScreenVertexList list;
    for (int32_t i = 0; i < count; ++i) {
        ScreenVertex v;
        v.x = float(points[i].mX + tx);
        v.y = float(points[i].mY + ty);
        MapTop(v.x, v.y);
        v.diffuse = color.PackedARGB();
        list.Add(v);
    }
    CheckD3DResult(mDevice->set_texture(0, nullptr), "SetTexture NULL");
    if (clip) {
        ClipAndDrawFan(*clip, list);
        return;
    }
    mDevice->set_fvf(kScreenVertexFormat);
    CheckD3DResult(
        mDevice->draw_primitive_up(d3d::kTriangleFan, uint32_t(count - 2), list.Data(), sizeof(ScreenVertex)),
        "DrawPrimitive (Tri) 1");
}

// Finds the image that holds the pixels to sample, which may not be the one passed in, and marks
// it as used. PixelOwner gets a pointer to the rectangle, so callers pass their own copy and read
// the source area from that copy afterwards. The result is null for a null image or when the owner
// is not a MemoryImage.
MemoryImage* D3DInterface::TextureOwner(Image* image, Rect* srcRect) {
    if (!image) return nullptr;
    auto* owner = dynamic_cast<MemoryImage*>(image->PixelOwner(srcRect));
    if (owner) owner->mUsedAsSource = true;
    return owner;
}

// Common path of the mirrored, translated, stretched and rotated draws. It resolves the texture,
// folds in the pushed transform and hands the quad to BltTransformed.
void D3DInterface::DrawTexturedQuad(Image* image, const Rect* clip, const Color& color, int32_t drawMode,
                                    const Rect& srcRect, const Matrix3x3& matrix, bool filter, Graphics* g, float x,
                                    float y, bool center) {
    Rect src = srcRect;
    MemoryImage* owner = TextureOwner(image, &src);
    // The order matters: the owner is checked before a frame is opened, and mTextureData is read
    // only after PrepareImageTexture has succeeded.
    if (!owner || !BeginDrawing(g) || !PrepareImageTexture(*owner)) return;
    SetBlendMode(drawMode, color, owner, g);
    // BeginDrawing sets clamping just once per frame, and DrawTrianglesImpl may have switched to
    // wrapping since, so it is set again here.
    mDevice->set_sampler_state(0, d3d::kSampAddressU, d3d::kAddressClamp);
    mDevice->set_sampler_state(0, d3d::kSampAddressV, d3d::kAddressClamp);
    Matrix3x3 m = matrix;
    if (HasTransform()) {
        filter = true;
        // BltTransformed adds x, y after its matrix, which would leave the offset outside the
        // pushed transform. So the offset is built into the matrix first and then cleared. A
        // centred source of 64 by 32 is moved by -32, -16 beforehand, which replaces the centring
        // that is switched off here.
        if (x != 0 || y != 0) {
            Matrix3x3 moved;
            if (center) moved.Translate(-float(src.mWidth) * 0.5f, -float(src.mHeight) * 0.5f);
            moved = m.Multiply(moved);
            moved.Translate(x, y);
            m = moved;
            x = y = 0;
            center = false;
        }
        // The pushed transform is the outer one: it acts on the result of the image's own matrix.
        m = mTransformStack.back().Multiply(m);
    }
    SetLinearFilter(filter);
    TextureData& data = *owner->mTextureData;
    // Refreshed for each draw, because SourceBlendScope is driven by this flag of the texture data
    // and not by the image.
    data.mRenderTarget = owner->mIsRenderTarget;
    BltTransformed(data, m, src, color, clip, x, y, center);
}

// ---------------------------------------------------------------- textured triangles

void D3DInterface::DrawTrianglesTextured(const TriVertex* vertices, int32_t triCount, const Color& color,
                                         int32_t drawMode, Image* image, Graphics* g, float tx, float ty, bool filter,
                                         const float imageSub[4], const float maskSub[4]) {
    DrawTrianglesImpl(vertices, triCount, color, drawMode, image, g, tx, ty, filter, imageSub, maskSub, false);
}

void D3DInterface::DrawTrianglesTextured3D(const TriVertex* vertices, int32_t triCount, const Color& color,
                                           int32_t drawMode, Image* image, Graphics* g, float tx, float ty, bool filter,
                                           const float imageSub[4], const float maskSub[4]) {
    DrawTrianglesImpl(vertices, triCount, color, drawMode, image, g, tx, ty, filter, imageSub, maskSub, true);
}

namespace {

// The screen or scene vertex of an input vertex, texture coordinates in piece units.
template <class V>
V MakeVertex(const TriVertex& in, uint32_t drawColor, float tx, float ty, const float sub[4], const float mask[4],
             float maxU, float maxV) {
    V v;
    v.x = in.x + tx;
    v.y = in.y + ty;
    v.z = in.z;
    if constexpr (std::is_same_v<V, ScreenVertex>) v.rhw = in.rhw;
    // A vertex colour of 0 means "use the draw colour", so a vertex can't ask for fully
    // transparent black this way.
    v.diffuse = in.color ? in.color : drawColor;
    v.tu1 = (sub[0] + sub[2] * in.u) * maxU;
    v.tv1 = (sub[1] + sub[3] * in.v) * maxV;
    v.tu2 = mask[0] + mask[2] * in.u2;
    v.tv2 = mask[1] + mask[3] * in.v2;
    return v;
}

}  // namespace

// Draws a triangle list either as screen vertices or, with scene set, as vertices transformed by
// the context's matrices. A one-piece texture is drawn directly in batches; for a larger grid the
// triangles are cut along piece borders and grouped by piece.
void D3DInterface::DrawTrianglesImpl(const TriVertex* vertices, int32_t triCount, const Color& color, int32_t drawMode,
                                     Image* image, Graphics* g, float tx, float ty, bool filter,
                                     const float imageSub[4], const float maskSub[4], bool scene) {
    if (!vertices || triCount <= 0) return;
    Rect ignored;
    MemoryImage* owner = TextureOwner(image, &ignored);
    if (!owner || !BeginDrawing(g) || !PrepareImageTexture(*owner)) return;
    SetBlendMode(drawMode, color, owner, g);
    SetLinearFilter(filter);
    TextureData& data = *owner->mTextureData;
    data.mRenderTarget = owner->mIsRenderTarget;
    static const float kWhole[4] = {0, 0, 1, 1};
    const float* sub = imageSub ? imageSub : kWhole;
    const float* mask = maskSub ? maskSub : kWhole;
    d3d::Device& dev = *mDevice;
    const uint32_t drawColor = color.PackedARGB();
    if (mApp && mApp->GetWireframe()) dev.set_render_state(d3d::kRsFillMode, d3d::kFillWireframe);
    if (scene) {
        // mMatrices holds view, projection, world and the two texture matrices in slots 0 to 4.
        // Without a context, default-constructed matrices are used.
        dev.set_transform(d3d::kWorld, ToDevice(g ? g->mMatrices[2] : Matrix4()));
        dev.set_transform(d3d::kProjection, ToDevice(g ? g->mMatrices[1] : Matrix4()));
        dev.set_transform(d3d::kView, ToDevice(g ? g->mMatrices[0] : Matrix4()));
        dev.set_transform(d3d::kTexture0, ToDevice(g ? g->mMatrices[3] : Matrix4()));
        dev.set_transform(d3d::kTexture1, ToDevice(g ? g->mMatrices[4] : Matrix4()));
        dev.set_texture_stage_state(0, d3d::kTssTextureTransformFlags, d3d::kTtffCount3);
        dev.set_texture_stage_state(1, d3d::kTssTextureTransformFlags, d3d::kTtffCount3);
    }
    const uint32_t fvf = scene ? kSceneVertexFormat : kScreenVertexFormat;
    int32_t triangles = 0, calls = 0;

    auto drawList = [&](const void* data, int32_t count, size_t stride) {
        // The final flush can be empty, for example with exactly 200 triangles, and must not reach
        // the device.
        if (count <= 0) return;
        dev.set_fvf(fvf);
        CheckD3DResult(dev.draw_primitive_up(d3d::kTriangleList, uint32_t(count), data, uint32_t(stride)),
                       "DrawPrimitive (Tri) 1");
        triangles += count;
        ++calls;
    };

    // The argument is there just for its type: the same body is compiled once for screen and once
    // for scene vertices.
    auto run = [&](auto tag) {
        using V = decltype(tag);
        using List = VertexList<V>;
        // MakeVertex scales by mMaxU and mMaxV, so when neither exceeds 1 the image's full 0..1
        // range lies within the first piece. Wrapping is offered just on this path, as the sampler
        // can repeat a single texture but not a grid of them.
        if (data.mMaxU <= 1.0f && data.mMaxV <= 1.0f) {
            auto mode = [](bool wrap) { return wrap ? d3d::kAddressWrap : d3d::kAddressClamp; };
            const bool wrap[4] = {!g || g->mMeshFlagB, !g || g->mMeshFlagC, !g || g->mMeshFlagD, !g || g->mMeshFlagE};
            dev.set_sampler_state(0, d3d::kSampAddressU, mode(wrap[0]));
            dev.set_sampler_state(0, d3d::kSampAddressV, mode(wrap[1]));
            dev.set_sampler_state(1, d3d::kSampAddressU, mode(wrap[2]));
            dev.set_sampler_state(1, d3d::kSampAddressV, mode(wrap[3]));
            CheckD3DResult(dev.set_texture(0, data.mPieces[0].mTexture), "SetTexture gTexture");
            // Triangles gather 100 at a time.
            V batch[300];
            int32_t inBatch = 0;
            for (int32_t t = 0; t < triCount; ++t) {
                for (int k = 0; k < 3; ++k)
                    batch[inBatch * 3 + k] =
                        MakeVertex<V>(vertices[t * 3 + k], drawColor, tx, ty, sub, mask, data.mMaxU, data.mMaxV);
                // A batch holds 100 triangles of three vertices. 250 triangles go out as 100, 100
                // and 50.
                if (++inBatch == 100) {
                    drawList(batch, inBatch, sizeof(V));
                    inBatch = 0;
                }
            }
            drawList(batch, inBatch, sizeof(V));
            // Leaves the lambda only, so the state resets and statistics after it still run.
            return;
        }
        // Several pieces: each triangle is cut to every piece it touches.
        for (int s = 0; s < 2; ++s) {
            dev.set_sampler_state(uint32_t(s), d3d::kSampAddressU, d3d::kAddressClamp);
            dev.set_sampler_state(uint32_t(s), d3d::kSampAddressV, d3d::kAddressClamp);
        }
        // Collects the cut triangles by piece so that each texture is bound once. Drawing then
        // goes piece by piece, not in input order, which matters where blended triangles overlap.
        std::vector<std::vector<V>> perPiece(data.mPieces.size());
        const float firstW = float(data.mPieces[0].mWidth), firstH = float(data.mPieces[0].mHeight);
        static const float kZero[4] = {0, 0, 0, 0};
        for (int32_t t = 0; t < triCount; ++t) {
            V tri[3];
            float uMin = 1e30f, uMax = -1e30f, vMin = 1e30f, vMax = -1e30f;
            for (int k = 0; k < 3; ++k) {
                tri[k] = MakeVertex<V>(vertices[t * 3 + k], drawColor, tx, ty, sub, kZero, data.mMaxU, data.mMaxV);
                uMin = std::min(uMin, tri[k].tu1);
                uMax = std::max(uMax, tri[k].tu1);
                vMin = std::min(vMin, tri[k].tv1);
                vMax = std::max(vMax, tri[k].tv1);
            }
            // If all of a triangle's coordinates on an axis are NaN, its limits keep their
            // starting values with min above max, and the triangle is skipped before any cast to
            // int.
            if (!(uMin <= uMax) || !(vMin <= vMax)) continue;
            // Columns c0 up to but not including c1 are visited. In a grid of 3 columns, u from
            // 0.4 to 1.2 gives c0 = 0 and c1 = 2. The lower limit is raised to at least -1 and the
            // upper one capped just past the grid before the casts, then both are clamped into the
            // grid.
            const int32_t c0 = std::clamp(int32_t(std::floor(std::max(uMin, -1.0f))), 0, data.mColumns - 1);
            const int32_t c1 =
                std::clamp(int32_t(std::ceil(std::min(uMax, float(data.mColumns) + 1))), 0, data.mColumns);
            const int32_t r0 = std::clamp(int32_t(std::floor(std::max(vMin, -1.0f))), 0, data.mRows - 1);
            const int32_t r1 = std::clamp(int32_t(std::ceil(std::min(vMax, float(data.mRows) + 1))), 0, data.mRows);
            for (int32_t r = r0; r < r1; ++r) {
                for (int32_t c = c0; c < c1; ++c) {
                    const TexturePiece& piece = data.mPieces[size_t(r) * size_t(data.mColumns) + size_t(c)];
                    List poly;
                    for (int k = 0; k < 3; ++k) {
                        V v = tri[k];
                        v.tu1 -= float(c);
                        v.tv1 -= float(r);
                        // Coordinates count in units of the first piece's size, but the last row
                        // and column may hold smaller pieces. With a first width of 256 and a last
                        // width of 64, a local u of 0.25 is scaled by 4 to 1.0, the true right
                        // edge of that piece.
                        if (r == data.mRows - 1) v.tv1 *= firstH / float(piece.mHeight);
                        if (c == data.mColumns - 1) v.tu1 *= firstW / float(piece.mWidth);
                        poly.Add(v);
                    }
                    ClipToUnitSquare(poly);
                    auto& out = perPiece[size_t(r) * size_t(data.mColumns) + size_t(c)];
                    // The clipped polygon is split into a fan of separate triangles, because
                    // polygons from many input triangles share one list. Five vertices give three
                    // triangles; fewer than three give none.
                    for (int k = 2; k < poly.Count(); ++k) {
                        out.push_back(poly[0]);
                        out.push_back(poly[k - 1]);
                        out.push_back(poly[k]);
                    }
                }
            }
        }
        for (size_t i = 0; i < perPiece.size(); ++i) {
            if (perPiece[i].empty()) continue;
            CheckD3DResult(dev.set_texture(0, data.mPieces[i].mTexture), "SetTexture gTexture");
            drawList(perPiece[i].data(), int32_t(perPiece[i].size() / 3), sizeof(V));
        }
    };
    if (scene) run(SceneVertex{});
    else run(ScreenVertex{});

    if (scene) {
        // Switched off again so that the texture matrices don't carry over into later draws.
        dev.set_texture_stage_state(0, d3d::kTssTextureTransformFlags, d3d::kTtffDisable);
        dev.set_texture_stage_state(1, d3d::kTssTextureTransformFlags, d3d::kTtffDisable);
    }
    if (mApp && mApp->GetWireframe()) dev.set_render_state(d3d::kRsFillMode, d3d::kFillSolid);
    // The triangle count is taken after cutting, so on the multi-piece path it can differ from
    // triCount.
    if (mApp) mApp->AddFrameStatistics(triangles, calls);
}

// ---------------------------------------------------------------- image draws

void D3DInterface::DrawImage(Image* image, float x, float y, const Rect& srcRect, const Color& color, int32_t drawMode,
                             Graphics* g, bool filter) {
    if (!mDevice) return;
    if (HasTransform()) {
        DrawImageTranslated(image, x, y, srcRect, nullptr, color, drawMode, g);
        return;
    }
    Rect src = srcRect;
    MemoryImage* owner = TextureOwner(image, &src);
    if (!owner || !BeginDrawing(g) || !PrepareImageTexture(*owner)) return;
    SetBlendMode(drawMode, color, owner, g);
    TextureData& data = *owner->mTextureData;
    data.mRenderTarget = owner->mIsRenderTarget;
    SetLinearFilter(filter);
    Blt(data, x, y, src, color);
}

void D3DInterface::DrawImageMirrored(Image* image, float x, float y, const Rect& srcRect, const Color& color,
                                     int32_t drawMode, Graphics* g, bool filter) {
    Matrix3x3 m;
    // Flipping alone would put the image to the left of the origin, so it is first moved by its
    // width. For a width of 64, the left edge goes 0, -64, 64 and the right edge 64, 0, 0; the
    // image then covers x to x + 64.
    m.Translate(-float(srcRect.mWidth), 0);
    m.Scale(-1, 1);
    m.Translate(x, y);
    DrawTexturedQuad(image, nullptr, color, drawMode, srcRect, m, filter, g, 0, 0, false);
}

// clip may be null, as when DrawImage calls this, and the quad is then drawn whole. Linear
// filtering is requested so that fractional positions blend between texels.
void D3DInterface::DrawImageTranslated(Image* image, float x, float y, const Rect& srcRect, const Rect* clip,
                                       const Color& color, int32_t drawMode, Graphics* g) {
    Matrix3x3 m;
    m.Translate(x, y);
    DrawTexturedQuad(image, clip, color, drawMode, srcRect, m, true, g, 0, 0, false);
}

// Scales the source to the size of destRect and then moves it there. fast asks for point
// filtering, but a pushed transform turns linear filtering back on in DrawTexturedQuad.
void D3DInterface::DrawImageStretched(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                                      const Color& color, int32_t drawMode, bool fast, Graphics* g, bool mirror) {
    // An empty source has nothing to show and would divide by zero below.
    if (srcRect.mWidth == 0 || srcRect.mHeight == 0) return;
    float sx = float(destRect.mWidth) / float(srcRect.mWidth);
    const float sy = float(destRect.mHeight) / float(srcRect.mHeight);
    Matrix3x3 m;
    if (mirror) {
        // The shift is in source units because it comes before the scale. With a source width of
        // 50 and a target width of 200, sx is -4, so source x 0 lands at 200 and 50 lands at 0.
        m.Translate(-float(srcRect.mWidth), 0);
        sx = -sx;
    }
    m.Scale(sx, sy);
    m.Translate(float(destRect.mX), float(destRect.mY));
    DrawTexturedQuad(image, &clip, color, drawMode, srcRect, m, !fast, g, 0, 0, false);
}

void D3DInterface::DrawImageRotated(Image* image, float x, float y, const Rect& clip, const Color& color,
                                    int32_t drawMode, double angle, float centerX, float centerY, const Rect& srcRect,
                                    Graphics* g) {
    Matrix3x3 m;
    // Moves the pivot to the origin, rotates, then moves it back with the draw position added. A
    // pivot at 16, 16 drawn at x = 100, y = 100 stays at 116, 116 for any angle.
    m.Translate(-centerX, -centerY);
    m.Rotate(float(angle));
    m.Translate(centerX + x, centerY + y);
    DrawTexturedQuad(image, &clip, color, drawMode, srcRect, m, true, g, 0, 0, false);
}

}  // namespace Brio

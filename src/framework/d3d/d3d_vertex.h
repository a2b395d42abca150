// Vertices the Direct3D path draws, and the growable vertex lists of its polygon clipping.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

namespace Brio {

// Screen-space vertex (format 0x2C4, 40 bytes): position with reciprocal w, diffuse and
// specular colours, two texture coordinate pairs.
struct ScreenVertex {
    float x = 0, y = 0, z = 0, rhw = 1;
    uint32_t diffuse = 0;
    uint32_t specular = 0;
    float tu1 = 0, tv1 = 0, tu2 = 0, tv2 = 0;
};
static_assert(sizeof(ScreenVertex) == 40, "the device reads 40-byte screen vertices");

// Model-space vertex (format 0x2C2, 36 bytes).
struct SceneVertex {
    float x = 0, y = 0, z = 0;
    uint32_t diffuse = 0;
    uint32_t specular = 0;
    float tu1 = 0, tv1 = 0, tu2 = 0, tv2 = 0;
};
static_assert(sizeof(SceneVertex) == 36, "the device reads 36-byte scene vertices");

constexpr uint32_t kScreenVertexFormat = 0x2C4;
constexpr uint32_t kSceneVertexFormat = 0x2C2;

// Component selectors of the clipping passes: 0 x, 1 y, 2 z, 3 tu1, 4 tv1; others read 0.
inline float VertexComponent(const ScreenVertex& v, int k) {
    switch (k) {
    case 0: return v.x;
    case 1: return v.y;
    case 2: return v.z;
    case 3: return v.tu1;
    case 4: return v.tv1;
    default: return 0;
    }
}
inline float VertexComponent(const SceneVertex& v, int k) {
    switch (k) {
    case 0: return v.x;
    case 1: return v.y;
    case 2: return v.z;
    case 3: return v.tu1;
    case 4: return v.tv1;
    default: return 0;
    }
}

// Room for 100 vertices inside the object; beyond that the capacity doubles on the heap, the
// contents copied in order. The inline room is never freed.
template <class V>
class VertexList {
public:
    static constexpr int kInline = 100;

    VertexList() = default;
    VertexList(const VertexList& o) { *this = o; }
    VertexList& operator=(const VertexList& o) {
        if (this == &o) return *this;
        mCount = 0;
        Reserve(o.mCount);
        std::memcpy(static_cast<void*>(mData), o.mData, size_t(o.mCount) * sizeof(V));
        mCount = o.mCount;
        return *this;
    }

    void Clear() { mCount = 0; }
    void Add(const V& v) {
        if (mCount == mCapacity) Reserve(mCapacity * 2);
        mData[mCount++] = v;
    }
    int Count() const { return mCount; }
    int Capacity() const { return mCapacity; }
    bool OnHeap() const { return mHeap != nullptr; }
    V& operator[](int i) { return mData[i]; }
    const V& operator[](int i) const { return mData[i]; }
    V* Data() { return mData; }
    const V* Data() const { return mData; }

private:
    void Reserve(int n) {
        if (n <= mCapacity) return;
        std::unique_ptr<V[]> grown(new V[size_t(n)]);
        std::memcpy(static_cast<void*>(grown.get()), mData, size_t(mCount) * sizeof(V));
        mHeap = std::move(grown);
        mData = mHeap.get();
        mCapacity = n;
    }

    V mInline[kInline];
    std::unique_ptr<V[]> mHeap;
    V* mData = mInline;
    int mCount = 0;
    int mCapacity = kInline;
};

using ScreenVertexList = VertexList<ScreenVertex>;
using SceneVertexList = VertexList<SceneVertex>;

}  // namespace Brio

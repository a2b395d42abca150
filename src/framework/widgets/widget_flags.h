// The flag words of the widget passes: the per-widget bits, their modification and one pass's record.
#pragma once

#include <cstdint>

namespace Brio {

// Bits of a pass's flag word; each decides one thing the pass does to a widget.
struct WidgetFlag {
    static constexpr int32_t Update = 1;
    static constexpr int32_t MarkDirtyAlways = 2;
    static constexpr int32_t Draw = 4;
    static constexpr int32_t Clip = 8;
    static constexpr int32_t AllowMouse = 16;
    static constexpr int32_t AllowFocus = 32;
    // Every bit except MarkDirtyAlways.
    static constexpr int32_t Default = Update | Draw | Clip | AllowMouse | AllowFocus;
};

// Bits added to and removed from a flag word: (f | addFlags) & ~removeFlags.
struct FlagsMod {
    int32_t addFlags = 0;
    int32_t removeFlags = 0;

    FlagsMod() = default;
    FlagsMod(int32_t add, int32_t remove) : addFlags(add), removeFlags(remove) {}
    int32_t Apply(int32_t flags) const { return (flags | addFlags) & ~removeFlags; }
    bool operator==(const FlagsMod& o) const { return addFlags == o.addFlags && removeFlags == o.removeFlags; }
};

// Travels down the update and draw passes. Widgets at or above the base modal widget use
// overFlags, those beneath it underFlags; isOver turns true once the pass has met it.
struct ModalFlags {
    int32_t overFlags = 0;
    int32_t underFlags = 0;
    bool isOver = true;

    int32_t GetFlags() const { return isOver ? overFlags : underFlags; }
};

// Four edge widths of a rectangle.
struct Insets {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    Insets() = default;
    Insets(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
};

}  // namespace Brio

// The picture a window last handed to the display, and the copy of the next one onto the window's
// surface: scaled to its place by nearest pixels, and only in the parts that changed.
#pragma once

#include "platform/window/geometry.h"

#include <cstdint>
#include <vector>

namespace platform::window {

// A moving cloud changes a few tiles of the picture; scaling and handing over the whole frame for
// it was a third of what an animated menu cost. Each surface pixel shows the picture pixel its
// centre falls in, whether the picture is copied whole or in parts, so parts join seamlessly.
class ShownPicture {
public:
    // Changed parts are found in tiles of this many picture pixels.
    static constexpr int kTileWidth = 64;
    static constexpr int kTileHeight = 16;

    // The parts of `pixels` (`width` x `height`, rows `pitch` bytes apart) that differ from the
    // picture kept, in picture pixels: the changed tiles of a band joined into runs, and runs of
    // the same columns in following bands joined. The whole picture when none of its size is kept;
    // none when it is the same. With `within`, the picture is the one kept outside those
    // rectangles, and only their tiles are compared.
    std::vector<Rect> changed_parts(const std::uint32_t* pixels, int width, int height, int pitch,
                                    const std::vector<Rect>* within = nullptr) const;

    // Copies `parts` of the picture onto a 32-bit surface (rows `target_pitch` bytes apart),
    // scaled into `place` on it, and keeps them as the picture shown. Returns the rectangles of
    // the surface written, one a part (none for a part too thin to reach a surface pixel).
    std::vector<Rect> copy(const std::uint32_t* pixels, int width, int height, int pitch,
                           const std::vector<Rect>& parts, const Rect& place, std::uint32_t* target, int target_pitch);

    // Keeps `parts` of the picture as the picture shown, copying nothing (the caller showed it).
    void keep(const std::uint32_t* pixels, int width, int height, int pitch, const std::vector<Rect>& parts);

    // The next changed_parts is the whole picture.
    void forget() { kept_width_ = kept_height_ = 0; }

private:
    std::vector<std::uint32_t> kept_;
    int kept_width_ = 0;
    int kept_height_ = 0;
    // For each surface pixel of the place, the picture pixel it shows (per axis).
    std::vector<int> x_map_, y_map_;
    Rect mapped_place_;
    Size mapped_size_;
};

}  // namespace platform::window

// What the application's statistics overlay keeps between frames: its fonts, images and frame counter.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/fonts/sys_font.h"
#include "framework/graphics/memory_image.h"

namespace Brio {

class StatisticsOverlay {
public:
    // One font per panel (counters, mouse position), made on first use.
    std::unique_ptr<SysFont> fonts[2];
    // The counters or mouse panel, and the demo-time panel; display images, made on first use.
    std::unique_ptr<MemoryImage> panel;
    std::unique_ptr<MemoryImage> demoPanel;
    // Frames counted since timerStart (the loop's clock) and the last rate worked out.
    uint32_t timerStart = 0;
    int32_t frames = 0;
    int32_t framesPerSecond = 0;
    bool restart = true;
    uint32_t lastDemoDraw = 0;
    bool demoDrawn = false;
};

}  // namespace Brio

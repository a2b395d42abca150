// The application's developer aids: debug keys, the statistics overlay, screenshots, the image dump.
#include "framework/app/brio_app_base.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/statistics_overlay.h"
#include "framework/d3d/d3d_interface.h"
#include "framework/d3d/texture_data.h"
#include "framework/ddraw/dd_image.h"
#include "framework/ddraw/dd_interface.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/imagelib/image_lib.h"
#include "framework/services/event_profiler.h"
#include "framework/services/mod_values.h"
#include "framework/services/path_utils.h"
#include "framework/services/text_utils.h"
#include "framework/sound/sound_manager.h"
#include "framework/widgets/widget_manager.h"
#include "platform/d3d9/device.h"
#include "platform/d3d9/texture.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_scan.h"
#include "platform/os/memory.h"
#include "platform/os/safe_save.h"
#include "platform/window/message_box.h"
#include "platform/window/virtual_keys.h"
#include "quill/log/log_channel.h"

namespace Brio {

namespace {

namespace vk = platform::window::key;

// The function key codes run in sequence from F1, so each constant is F1 plus its number less one:
// F8 is F1 + 7.
constexpr int32_t kKeyF2 = vk::F1 + 1;
constexpr int32_t kKeyF3 = vk::F1 + 2;
constexpr int32_t kKeyF5 = vk::F1 + 4;
constexpr int32_t kKeyF8 = vk::F1 + 7;
constexpr int32_t kKeyF11 = vk::F1 + 10;
// The sound table's size, shown beside the loaded count.
constexpr int32_t kSoundSlots = 512;
// Creating "_dump" right after deleting it may fail for a moment; it is tried for about 5 s.
constexpr int kDumpFolderTries = 50;
constexpr uint32_t kDumpFolderRetryMs = 100;

// Commas between groups of three digits, for sizes past 2 GB too.
std::string DebugGroupDigits(uint64_t number) {
    // Works on the decimal text, so no size is too large for it. A comma goes in wherever the
    // digits still to come are a multiple of three: for 1234567 that is before index 1 (six left)
    // and index 4 (three left), giving 1,234,567. The i > 0 test stops a number such as 123 from
    // starting with a comma.
    std::string digits = std::to_string(number);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// The pixels of an image as a picture the writers take.
bool DebugCopyPicture(const uint32_t* bits, int32_t width, int32_t height, ImageLib::Image& out) {
    // The source rows must lie end to end with no padding, because the whole picture is copied as
    // one block. Null bits or a failed allocation give false.
    if (!bits || !out.Allocate(width, height)) return false;
    std::memcpy(out.mBits, bits, size_t(width) * size_t(height) * sizeof(uint32_t));
    return true;
}

// A 64 by 64 picture sampled from the whole image.
bool DebugThumbnail(const uint32_t* bits, int32_t width, int32_t height, ImageLib::Image& out) {
    constexpr int32_t kSide = 64;
    if (!bits || width <= 0 || height <= 0 || !out.Allocate(kSide, kSide)) return false;
    std::vector<int32_t> columns(kSide);
    // Takes the nearest source column without blending. For a width of 640, target column 63 reads
    // 63 * 640 / 64 = 630; as x stays below 64, the result stays below the width. An image
    // narrower than 64 repeats columns instead. The product is formed in 64 bits so that a large
    // width cannot overflow it.
    for (int32_t x = 0; x < kSide; ++x) columns[size_t(x)] = int32_t(int64_t(x) * width / kSide);
    for (int32_t y = 0; y < kSide; ++y) {
        const uint32_t* row = bits + size_t(int64_t(y) * height / kSide) * size_t(width);
        uint32_t* target = out.mBits + size_t(y) * kSide;
        // Alpha is forced to full, so transparent areas of the image show their stored colour in
        // the thumbnail.
        for (int32_t x = 0; x < kSide; ++x) target[x] = row[columns[size_t(x)]] | 0xFF000000u;
    }
    return true;
}

// A kind outside these four gives an empty string, never null, so callers can build a std::string
// from the result.
const char* DebugTextureFormat(int32_t kind) {
    switch (kind) {
    case kTextureArgb8888: return "A8R8G8B8";
    case kTextureArgb4444: return "A4R4G4B4";
    case kTextureRgb565: return "R5G6B5";
    case kTexturePalette: return "Palette8";
    default: return "";
    }
}

// The memory one image holds, part by part.
struct ImageMemory {
    // A plain pointer that owns nothing. It is good only while the image stays registered, which
    // is why the dump holds the image lock for as long as it uses these records.
    MemoryImage* image = nullptr;
    uint64_t bits = 0, packed = 0, palette = 0, surface = 0, texture = 0;
    uint64_t nativeAlpha = 0, rlAlpha = 0, rlAdditive = 0;
    uint64_t Total() const { return bits + packed + palette + surface + texture + nativeAlpha + rlAlpha + rlAdditive; }
};

// Sizes are worked out from which buffers exist and from the pixel count, except for the packed
// and texture sizes, which the image records itself. With 4096 pixels, mBits counts 16384 bytes
// and a palletized image's indices and palette count 4096 + 1024 = 5120.
ImageMemory MeasureImage(MemoryImage* image) {
    ImageMemory m;
    m.image = image;
    const uint64_t p = image->PixelCount();
    if (image->mBits) m.bits = 4 * p;
    // Only a DDImage can have a surface; for other kinds of image the cast gives null and the part
    // stays 0. The surface is counted at four bytes a pixel whatever its real format.
    auto* surfaceImage = dynamic_cast<DDImage*>(image);
    if (surfaceImage && surfaceImage->mSurface) m.surface = 4 * p;
    const bool palletized = image->mColorIndices != nullptr;
    if (palletized) m.palette = p + 1024;
    // For a palletized image this part is a flat 1024 bytes, independent of the image's
    // dimensions; otherwise it is four bytes for each pixel.
    if (image->mNativeAlphaData) m.nativeAlpha = palletized ? 1024 : 4 * p;
    if (image->mRLAlphaData) m.rlAlpha = p;
    if (image->mRLAdditiveData) m.rlAdditive = p;
    if (image->mPackedBits) m.packed = image->mPackedSize;
    // The test for a positive value comes before the cast, as a negative size would turn into a
    // huge unsigned one.
    if (image->mTextureData && image->mTextureData->mMemory > 0) m.texture = uint64_t(image->mTextureData->mMemory);
    return m;
}

// A size cell: its label and the size, or an empty cell.
std::string SizeCell(const char* label, uint64_t size, const char* extra = "") {
    // A zero size drops the label and the extra text too, so an image whose texture uses no memory
    // shows no texture format. The non-breaking space keeps the cell from being empty.
    if (size == 0) return "<TD>&nbsp;</TD>";
    return std::string("<TD>") + label + "<BR>" + extra + DebugGroupDigits(size) + "</TD>";
}

// The label itself is the mark: the cell names the flag when it is set and is blank when it is
// not.
std::string FlagCell(const char* label, bool on) { return std::string("<TD>") + (on ? label : "&nbsp;") + "</TD>"; }

}  // namespace

// --- debug keys ---

bool BrioAppBase::DebugKeyDown(int32_t key) {
    // Modifiers are read from the widget manager's table of held keys, as the key argument carries
    // only the key just pressed.
    const bool* down = widgetManager->keyDown;
    const bool shift = down[vk::Shift];
    const bool ctrl = down[vk::Control];
    const bool alt = down[vk::Alt];

    if (key == 'R' && alt) {
        // There is no system sound to play on success; a failure lets go of the keys, as the
        // warning box may have swallowed their release.
        if (!ReparseModValues()) ClearKeyStates();
        return false;
    }
    switch (key) {
    case kKeyF2:
        // One key both starts and stops profiling. The elapsed time is reset after the results box
        // returns, so the time the box stood open lies before the reset.
        if (IsProfiling()) {
            StopProfiling();
            MessageBoxNarrow(GetProfileText(), "Perf Results", platform::window::box_style::Ok);
        } else {
            StartProfiling();
        }
        ResetElapsedTime();
        return false;
    case kKeyF3:
        if (shift) {
            // With shift the overlay is always shown and its panel flips between 0 and 1, even if
            // it was hidden: hidden with panel 0 selected becomes shown with panel 1. Without
            // shift only the visibility changes.
            debug.showStatistics = true;
            debug.statisticsPanel = debug.statisticsPanel == 0 ? 1 : 0;
        } else {
            debug.showStatistics = !debug.showStatistics;
        }
        widgetManager->MarkAllDirty();
        // Asks for a fresh frame count, as the old one may span the time the overlay was hidden.
        // Before the first drawing there is no overlay object yet, hence the null test.
        if (debug.showStatistics && debug.statisticsOverlay) debug.statisticsOverlay->restart = true;
        return false;
    case kKeyF5: debug.fontDebugOption = !debug.fontDebugOption; return false;
    case 'T':
        debug.debugDrawing = !debug.debugDrawing;
        widgetManager->MarkAllDirty();
        return false;
    case kKeyF8:
        if (shift) {
            // The mode is read again after the switch, so the box reports the mode actually in
            // force and not the one asked for.
            SwitchThreeD(!Is3D(), true);
            MessageBoxNarrow(FormatString("3D-Mode: %s", Is3D() ? "ON" : "OFF"), "Mode Switch",
                             platform::window::box_style::Ok);
        } else {
            ShowVideoStatistics();
        }
        return true;
    case vk::F10:
        if (ctrl) {
            // The exact comparison works because 0.25 has an exact binary form. Any other factor,
            // not just 1.0, goes to 0.25 first and then to 1.0 on the next press. Ctrl is tested
            // before shift, so it wins when both are held.
            timing.speedFactor = timing.speedFactor == 0.25 ? 1.0 : 0.25;
        } else if (shift) {
            timing.freezeMode = 0;
            ResetElapsedTime();
        } else {
            timing.freezeMode = 1;
        }
        return true;
    case kKeyF11:
        if (shift) DumpImagesToHtml();
        else TakeScreenshot();
        return true;
    default: return false;
    }
}

// --- the statistics overlay ---

void BrioAppBase::RenderStatisticsOverlay() {
    // Drawing here goes to the overlay's own images, not to the screen; CopyStatisticsOverlay puts
    // them there. The two panel kinds share one image, so only the selected one is drawn.
    if (!debug.showStatistics) return;
    if (debug.statisticsPanel == 1) DrawMousePanel(widgetManager->lastMouseX, widgetManager->lastMouseY);
    else DrawStatisticsPanel();
    if (playingDemo) DrawDemoTimePanel();
}

// Needs RenderStatisticsOverlay to have run first: until a panel image exists this returns without
// drawing.
void BrioAppBase::CopyStatisticsOverlay() {
    MemoryImage* screen = widgetManager ? widgetManager->screenImage : nullptr;
    if (!debug.showStatistics || !debug.statisticsOverlay || !debug.statisticsOverlay->panel || !screen) return;
    MemoryImage* panel = debug.statisticsOverlay->panel.get();
    Graphics g(screen);
    // Anchors the panel 10 pixels in from the right and bottom edges: on a screen 800 wide, a
    // panel 150 wide starts at x = 640. The demo clock sits above it with a gap of 5 pixels.
    const int32_t x = screen->mWidth - panel->mWidth - 10;
    const int32_t y = screen->mHeight - panel->mHeight - 10;
    g.DrawImage(panel, x, y);
    MemoryImage* demo = debug.statisticsOverlay->demoPanel.get();
    if (playingDemo && demo) g.DrawImage(demo, screen->mWidth - demo->mWidth - 10, y - 5 - demo->mHeight);
}

namespace {

// The panel's font, and an image of the size, opaque black; both made on first use.
SysFont& OverlayFont(ImageHost* app, StatisticsOverlay& overlay, int panel) {
    // The panel index picks the font slot: 0 for the statistics and the demo clock, 1 for the
    // mouse position. The overlay owns the font, so the reference lasts as long as that slot is
    // left alone.
    if (!overlay.fonts[panel])
        overlay.fonts[panel] = std::make_unique<SysFont>(app, "Tahoma", 8, 0, false, false, false);
    return *overlay.fonts[panel];
}

void ClearOverlayImage(MemoryImage& image, int32_t width, int32_t height) {
    // The image is made again only when its size changes, which happens when the statistics and
    // mouse panels take turns in the same image. Otherwise the old pixels are simply painted over.
    if (image.mWidth != width || image.mHeight != height) image.Create(width, height);
    Graphics g(&image);
    g.SetColor(Color(0, 0, 0, 255));
    g.FillRect(0, 0, width, height);
}

void WriteOverlayLines(MemoryImage& image, SysFont& font, const std::vector<std::string>& lines, int32_t top) {
    Graphics g(&image);
    g.SetFont(&font);
    g.SetColor(Color(255, 255, 255, 255));
    // Each line is one font height below the last. The ascent is added because the y given to
    // DrawString is the text's baseline, not its top.
    const int32_t height = font.GetHeight();
    for (size_t i = 0; i < lines.size(); ++i)
        g.DrawString(NarrowToWide(lines[i]), 2, top + int32_t(i) * height + font.GetAscent());
    // Marked after the last line is drawn, so that the change notice covers all the new text.
    image.MarkBitsChanged();
}

}  // namespace

void BrioAppBase::DrawStatisticsPanel() {
    if (!debug.statisticsOverlay) debug.statisticsOverlay = std::make_unique<StatisticsOverlay>();
    StatisticsOverlay& o = *debug.statisticsOverlay;
    const uint32_t now = Now();
    // Must run once for each drawn frame, as this call is what counts the frames.
    ++o.frames;
    // The rate is refreshed about once a second. The unsigned difference stays right when the
    // millisecond counter wraps past its maximum.
    if (o.restart || now - o.timerStart >= 1000) {
        const uint32_t elapsed = now - o.timerStart;
        // Adding half the divisor rounds to the nearest whole rate: 60 frames in 1007 ms give
        // (60000 + 503) / 1007 = 60, where plain division would give 59. A restart shows 0 until
        // the next full second, and the same test guards against dividing by zero.
        o.framesPerSecond = o.restart || elapsed == 0 ? 0 : int32_t((int64_t(o.frames) * 1000 + elapsed / 2) / elapsed);
        o.restart = false;
        o.timerStart = now;
        o.frames = 0;
    }

    SysFont& font = OverlayFont(this, o, 0);
    const int32_t fontHeight = font.GetHeight();
    if (!o.panel) o.panel.reset(NewDisplayImage());
    // Nine lines are drawn into eight font heights plus 32 pixels, so they fit while the font is
    // at most 32 pixels high. At a height of 13 the text takes 117 of 136 pixels.
    ClearOverlayImage(*o.panel, 150, 8 * fontHeight + 32);

    // All four counts stay 0 when there is no sound manager. GetChannelCounts fills total, free,
    // playing, while the text line prints total, playing, free.
    int channels = 0, freeChannels = 0, playing = 0, sounds = 0;
    if (soundManager) {
        soundManager->GetChannelCounts(channels, freeChannels, playing);
        sounds = soundManager->GetNumSounds();
    }
    constexpr uint64_t kMegabyte = 1024 * 1024;
    // Texels and pixels are not counted by this display; they read 0.
    const std::vector<std::string> lines = {
        FormatString("FPS: %d", o.framesPerSecond),
        FormatString("n_triangles: %d", debug.peakTriangles),
        FormatString("n_texles: %d", 0),
        FormatString("n_pixels: %d", 0),
        FormatString("n_dp: %d", debug.peakDrawCalls),
        FormatString("c(a, p, f): %d, %d, %d", channels, playing, freeChannels),
        FormatString("snds: %d/ %d", sounds, kSoundSlots),
        FormatString("memory (MB): %d / peak: %d", int32_t(platform::os::process_working_set() / kMegabyte),
                     int32_t(platform::os::process_peak_working_set() / kMegabyte)),
        FormatString("mem free (MB): %d", int32_t(platform::os::free_physical_memory() / kMegabyte)),
    };
    WriteOverlayLines(*o.panel, font, lines, 0);
}

void BrioAppBase::DrawMousePanel(int32_t x, int32_t y) {
    if (!debug.statisticsOverlay) debug.statisticsOverlay = std::make_unique<StatisticsOverlay>();
    StatisticsOverlay& o = *debug.statisticsOverlay;
    SysFont& font = OverlayFont(this, o, 1);
    // This is the image the statistics panel uses as well; clearing it to 50 pixels wide resizes
    // it when the panel was switched.
    if (!o.panel) o.panel.reset(NewDisplayImage());
    ClearOverlayImage(*o.panel, 50, font.GetHeight() + 4);
    WriteOverlayLines(*o.panel, font, {FormatString("%d,%d", x, y)}, 2);
}

void BrioAppBase::DrawDemoTimePanel() {
    if (!debug.statisticsOverlay) debug.statisticsOverlay = std::make_unique<StatisticsOverlay>();
    StatisticsOverlay& o = *debug.statisticsOverlay;
    const uint32_t now = Now();
    // The wait between redraws stretches as the game slows: at a factor of 0.25 it is 4000 ms. A
    // factor of zero or less falls back to 1000 ms, which avoids a division by zero.
    const double every = timing.speedFactor > 0 ? 1000.0 / timing.speedFactor : 1000.0;
    // The flag lets the first drawing through whatever the clock says, since lastDemoDraw means
    // nothing before then. Returning early leaves the previous picture in place for copying.
    if (o.demoDrawn && double(now - o.lastDemoDraw) < every) return;
    o.demoDrawn = true;
    o.lastDemoDraw = now;
    SysFont& font = OverlayFont(this, o, 0);
    if (!o.demoPanel) o.demoPanel.reset(NewDisplayImage());
    ClearOverlayImage(*o.demoPanel, 50, font.GetHeight() + 4);
    // Time left is in milliseconds, and a negative value counts as 0. For example 3725000 ms is
    // 3725 s, shown as 01:02:05.
    const int32_t seconds = std::max(GetDemoTimeLeft(), 0) / 1000;
    WriteOverlayLines(*o.demoPanel, font,
                      {FormatString("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60)}, 2);
}

// --- screenshots ---

void BrioAppBase::TakeScreenshot() {
    const std::string folder = AppDataFolder() + "_screenshots/";
    if (!platform::os::folder_exists(folder) && !platform::os::create_folders(folder)) {
        quill::log_error().open() << "Screenshot: the folder " << folder << " cannot be made\n";
        return;
    }
    // Finds the highest number in use so the new file goes after it. Gaps are not filled: with
    // image1.png and image7.png present, the next is image8.png. With no match it is image1.png.
    int32_t highest = 0;
    std::vector<platform::os::FolderEntry> entries;
    if (platform::os::scan_folder(folder + "*.png", entries)) {
        for (const platform::os::FolderEntry& entry : entries) {
            const std::string& name = entry.name;
            // "image" and ".png" take 9 characters, so a longer name has at least one character
            // between them. The length test must come first, as the substr calls rely on it.
            if (name.size() <= 9 || ToLower(name.substr(0, 5)) != "image" ||
                ToLower(name.substr(name.size() - 4)) != ".png")
                continue;
            const std::string digits = name.substr(5, name.size() - 9);
            // At most nine digits are accepted, so the value is no more than 999999999 and fits an
            // int32_t even after adding one. The digit check also means std::stol cannot throw.
            if (digits.size() > 9 ||
                !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
                continue;
            highest = std::max(highest, int32_t(std::stol(digits)));
        }
    }

    ImageLib::Image picture;
    bool taken = false;
    // Picks the source of the pixels: the 3D back buffer, else the 2D draw surface. If the chosen
    // one yields nothing, the screen is redrawn into a memory image further down.
    if (display && display->mInitialized && Is3D() && d3dInterface && d3dInterface->GetDevice()) {
        std::shared_ptr<platform::d3d9::Surface> back;
        d3dInterface->GetDevice()->get_back_buffer(back);
        if (back && picture.Allocate(int32_t(back->width()), int32_t(back->height()))) {
            // Copied pixel by pixel with separate row offsets, because the surface's pitch,
            // counted here in pixels, may be larger than its width.
            for (int32_t y = 0; y < picture.mHeight; ++y)
                for (int32_t x = 0; x < picture.mWidth; ++x)
                    picture.mBits[size_t(y) * size_t(picture.mWidth) + size_t(x)] =
                        back->argb()[size_t(y) * size_t(back->argb_pitch()) + size_t(x)] | 0xFF000000u;
            taken = true;
        }
    } else if (display && display->mInitialized && display->mDrawSurface) {
        // A display image over the back buffer reads its pixels in whatever format it has.
        DDImage image(display);
        image.SetSurface(display->mDrawSurface);
        const uint32_t* bits = image.GetBits();
        // The bits belong to the temporary image, so they are copied out before its surface is
        // detached. It is detached before the image goes out of scope, as the display goes on
        // using that surface.
        taken = DebugCopyPicture(bits, image.mWidth, image.mHeight, picture);
        image.SetSurface(nullptr);
    }
    if (!taken) {
        MemoryImage image(this);
        image.Create(screen.width, screen.height);
        image.Clear();
        // The widget manager is pointed at the local image for one full draw. The old pointer must
        // be put back before this block ends, or it would refer to a destroyed image. Everything
        // is marked dirty before, so that the whole screen is drawn, and again after, so that the
        // real screen is brought up to date.
        MemoryImage* shown = widgetManager->screenImage;
        widgetManager->screenImage = &image;
        widgetManager->MarkAllDirty();
        widgetManager->DrawScreen();
        widgetManager->screenImage = shown;
        widgetManager->MarkAllDirty();
        taken = DebugCopyPicture(image.GetBits(), image.mWidth, image.mHeight, picture);
    }
    if (taken) {
        // The alpha read from a surface or a memory image need not be full, and the PNG would then
        // look partly transparent.
        for (size_t i = 0, n = size_t(picture.mWidth) * size_t(picture.mHeight); i < n; ++i)
            picture.mBits[i] |= 0xFF000000u;
    }
    const std::string path = folder + "image" + std::to_string(highest + 1) + ".png";
    if (!taken || !ImageLib::WritePngImage(path, &picture))
        quill::log_error().open() << "Screenshot: " << path << " was not written\n";
}

// --- the image dump ---

void BrioAppBase::DumpImagesToHtml() {
    const std::string folder = AppDataFolder() + "_dump/";
    // Removes the previous dump first, so that pictures left from a run with more images do not
    // mix with the new ones.
    platform::os::delete_tree(AppDataFolder() + "_dump");
    bool made = false;
    for (int attempt = 0; attempt < kDumpFolderTries && !made; ++attempt) {
        // The first try does not wait, which leaves 49 pauses of 100 ms, or 4.9 s at most. A
        // folder that already exists counts as made.
        if (attempt > 0) SleepMs(kDumpFolderRetryMs);
        made = platform::os::create_folders(folder) || platform::os::folder_exists(folder);
    }
    if (!made) {
        quill::log_error().open() << "Image dump: the folder " << folder << " cannot be made\n";
        return;
    }

    // Taken after the waiting above, so the retries do not hold it, and kept to the end of the
    // method because the records below point at the registered images.
    ScopedCriticalSection lock(ImageLock());
    std::vector<ImageMemory> images;
    images.reserve(memoryImages.size());
    // All sizes are measured before the loop that calls GetBits, so whatever memory that call
    // makes an image allocate does not show in the report.
    for (MemoryImage* image : memoryImages) images.push_back(MeasureImage(image));
    // Largest first; images of equal size keep their order from memoryImages. File numbers follow
    // this order, so img0000.png belongs to the largest.
    std::stable_sort(images.begin(), images.end(),
                     [](const ImageMemory& a, const ImageMemory& b) { return a.Total() > b.Total(); });

    ImageMemory totals;
    uint64_t total = 0;
    for (const ImageMemory& m : images) {
        total += m.Total();
        totals.bits += m.bits;
        totals.packed += m.packed;
        totals.palette += m.palette;
        totals.surface += m.surface;
        totals.texture += m.texture;
        totals.nativeAlpha += m.nativeAlpha;
        totals.rlAlpha += m.rlAlpha;
        totals.rlAdditive += m.rlAdditive;
    }

    char timeText[64] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the local time cannot be had, the buffer stays empty and the page simply has no date.
    if (localtime_r(&now, &local)) std::strftime(timeText, sizeof timeText, "%a %b %d %H:%M:%S %Y", &local);

    std::string html = std::string("<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>") + timeText +
                       "</B></FONT><BR>Total Image Allocation: " + DebugGroupDigits(total) +
                       " bytes<BR><TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>";
    int32_t number = 0;
    for (const ImageMemory& m : images) {
        MemoryImage* image = m.image;
        const std::string full = FormatString("img%04d.png", number);
        const std::string thumb = FormatString("thumb%04d.jpg", number);
        // Counts images without pixels too, so file numbers always match row positions.
        ++number;
        // The thumbnail file is 64 by 64, but the tag gives the image's own width and height, so
        // the browser stretches it back to the original proportions. Clicking it opens the full
        // picture.
        html += "<TR><TD><A HREF=" + full + "><IMG SRC=" + thumb + " WIDTH=" + std::to_string(image->mWidth) +
                " HEIGHT=" + std::to_string(image->mHeight) + "></A></TD>";
        html += "<TD ALIGN=RIGHT>" + std::to_string(image->mWidth) + " x " + std::to_string(image->mHeight) + "<BR>" +
                DebugGroupDigits(m.Total()) + " bytes</TD>";
        html += SizeCell("mBits", m.bits);
        html += SizeCell("PackedMemory", m.packed);
        html += SizeCell("Palletized", m.palette);
        html += SizeCell("DDSurface", m.surface);
        // Kept in a named string because SizeCell gets only a pointer to its characters.
        const std::string format =
            image->mTextureData ? std::string(DebugTextureFormat(image->mTextureData->mKind)) + "<BR>" : std::string();
        html += SizeCell("Texture", m.texture, format.c_str());
        html += FlagCell("Volatile", image->mVolatile);
        html += FlagCell("Forced", image->mForcedMode);
        html += FlagCell("HasAlpha", image->mHasAlpha);
        html += FlagCell("HasTrans", image->mHasTrans);
        html += SizeCell("NativeAlpha", m.nativeAlpha);
        html += SizeCell("RLAlpha", m.rlAlpha);
        html += SizeCell("RLAdditive", m.rlAdditive);
        html += "<TD>" + (image->mPath.empty() ? std::string("&nbsp;") : image->mPath) + "</TD></TR>";

        // Only images with pixels to show are written; an empty one keeps its row.
        if (image->mWidth > 0 && image->mHeight > 0) {
            // One fetch serves both files. If the bits are null, both helpers return false and
            // neither file is written.
            const uint32_t* bits = image->GetBits();
            ImageLib::Image picture, small;
            if (DebugCopyPicture(bits, image->mWidth, image->mHeight, picture))
                ImageLib::WritePngImage(folder + full, &picture);
            if (DebugThumbnail(bits, image->mWidth, image->mHeight, small))
                ImageLib::WriteJpegImage(folder + thumb, &small, 80);
        }
    }
    auto totalCell = [](uint64_t size) { return "<TD>" + DebugGroupDigits(size) + "</TD>"; };
    html += "<TR><TD>Totals</TD>" + totalCell(total) + totalCell(totals.bits) + totalCell(totals.packed) +
            totalCell(totals.palette) + totalCell(totals.surface) + totalCell(totals.texture);
    // Four blanks stand under the flag columns Volatile, Forced, HasAlpha and HasTrans, which have
    // no sum. They keep the alpha totals under their own columns, so a column added to the image
    // rows needs a cell here too.
    for (int i = 0; i < 4; ++i) html += "<TD>&nbsp;</TD>";
    html += totalCell(totals.nativeAlpha) + totalCell(totals.rlAlpha) + totalCell(totals.rlAdditive) +
            "<TD>&nbsp;</TD></TR></TABLE></CENTER></BODY></HTML>";
    if (!platform::os::save_file(folder + "imagelist.html", html.data(), html.size()))
        quill::log_error().open() << "Image dump: " << folder << "imagelist.html was not written\n";
}

// --- video statistics ---

void BrioAppBase::ShowVideoStatistics() {
    struct FormatCount {
        int32_t images = 0;
        uint64_t bytes = 0;
    };
    FormatCount formats[4];
    // This order must match that of the names array below, as one index is used for both and for
    // the counts.
    const int32_t kinds[4] = {kTextureArgb8888, kTextureArgb4444, kTextureRgb565, kTexturePalette};
    uint64_t textureTotal = 0, packedTotal = 0, unpackedTotal = 0;
    size_t imageCount = 0;
    {
        // The lock covers only the counting and is released before the message box, so an open box
        // does not block other users of the image list.
        ScopedCriticalSection lock(ImageLock());
        imageCount = memoryImages.size();
        for (MemoryImage* image : memoryImages) {
            const TextureData* texture = image->mTextureData;
            // Images without texture memory are skipped here but are still part of the image
            // count.
            if (!texture || texture->mMemory <= 0) continue;
            const uint64_t size = uint64_t(texture->mMemory);
            textureTotal += size;
            const bool packed = image->mPackedBits != nullptr;
            // A packed image is counted by its packed size, not its texture size, so the packed
            // and unpacked totals need not add up to the texture total. A 4096-byte texture with
            // 1000 packed bytes adds 4096 to one and 1000 to the other.
            const uint64_t counted = packed ? image->mPackedSize : size;
            (packed ? packedTotal : unpackedTotal) += counted;
            for (int i = 0; i < 4; ++i) {
                if (texture->mKind != kinds[i]) continue;
                ++formats[i].images;
                formats[i].bytes += counted;
            }
        }
    }
    const char* names[4] = {"A8R8G8B8", "A4R4G4B4", "R5G6B5", "Palette8"};
    std::string text =
        FormatString("3D-Mode is %s (3D is %s on this system)\r\n", Is3D() ? "On" : "Off", "Recommended");
    text += FormatString("VSyncUpdates is %s\r\n\r\n", timing.vsyncUpdates ? "On" : "Off");
    text += FormatString("Num Images: %d\r\n", int32_t(imageCount));
    text += FormatString("Num Sounds: %d\r\n", soundManager ? soundManager->GetNumSounds() : 0);
    text += "Texture Memory: " + DebugGroupDigits(textureTotal / 1024) + " KB\r\n";
    text += "Usage memmory:\n";
    // Each figure is cut to whole KB by itself, so the lines may add up to less than a total: two
    // formats of 1536 bytes each show 1 KB, though together they make 3.
    for (int i = 0; i < 4; ++i)
        text += FormatString("%s: %d - ", names[i], formats[i].images) + DebugGroupDigits(formats[i].bytes / 1024) +
                " KB\r\n";
    text += "Texture Packed Memory: " + DebugGroupDigits(packedTotal / 1024) + " KB\r\n";
    text += "Texture UnPacked Memory: " + DebugGroupDigits(unpackedTotal / 1024) + " KB\r\n";
    MessageBoxNarrow(text, "Video Stats", platform::window::box_style::Ok);
}

}  // namespace Brio

// A widget playing a movie through the windowless player control, drawn through an image of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/color.h"
#include "framework/graphics/rect.h"
#include "framework/widgets/widget.h"
#include "platform/flash/flash_control.h"

namespace Brio {

class FlashWidget;
class MemoryImage;

// Hears a movie's end and the commands it sends.
class FlashListener {
public:
    virtual ~FlashListener() = default;
    // The movie of widget `id` has stopped playing.
    virtual void FlashAnimationStopped(int32_t /*id*/) {}
    // The movie sent a command (8-bit texts).
    virtual void FlashCommand(int32_t /*id*/, const std::string& /*command*/, const std::string& /*arguments*/) {}
};

// The control's site: takes its invalidations for the widget.
class ControlSite : public platform::flash::ControlSite {
public:
    explicit ControlSite(FlashWidget* owner) : widget(owner) {}
    void InvalidateRect(const platform::flash::ControlRect* rect) override;
    void InvalidateAll() override;
    int32_t Event(int32_t dispatchId, const std::vector<platform::flash::EventArgument>& arguments) override;
    // The position and clip rectangle the control asks for: both the widget's rectangle.
    platform::flash::ControlRect GetWindowContext() const;

    FlashWidget* widget;
};

// The control's events: commands go to the listener, progress and ready-state are taken, nothing else.
class FlashSink {
public:
    static constexpr int32_t kCommandEvent = 150;
    static constexpr int32_t kProgressEvent = 1958;
    static constexpr int32_t kReadyStateEvent = -609;

    explicit FlashSink(FlashWidget* owner) : widget(owner) {}
    int32_t Invoke(int32_t dispatchId, const std::vector<platform::flash::EventArgument>& arguments);

    FlashWidget* widget;
};

// Without a player on the system there is no control: a movie then cannot start (StartAnimation
// answers false), counts as ended at the next update, and the widget shows only its background.
class FlashWidget : public Widget {
public:
    enum State { kNotPlaying = 0, kPlaying = 1, kEnded = 2 };

    FlashWidget(int32_t id, FlashListener* listener);
    ~FlashWidget() override;

    // Sets the movie and plays it unless paused; false when it cannot play.
    bool StartAnimation(const std::string& fileName);
    // Nested: the first Pause stops playing, the matching Resume plays again.
    void Pause();
    void Resume();
    virtual void DrawBackground(Graphics* g);

    void Update() override;
    void Draw(Graphics* g) override;
    void SysColorsChanged() override;
    using Widget::Resize;
    void Resize(int32_t x, int32_t y, int32_t w, int32_t h) override;
    void MouseLeave() override;
    void MouseMove(int32_t x, int32_t y) override;
    using Widget::MouseDown;
    void MouseDown(int32_t x, int32_t y, int32_t button, int32_t clickCount) override;
    using Widget::MouseUp;
    void MouseUp(int32_t x, int32_t y, int32_t button, int32_t clickCount) override;
    void MouseDrag(int32_t x, int32_t y) override;

    // Mouse messages the control receives.
    static constexpr uint32_t kMouseMoveMessage = 512;
    static constexpr uint32_t kLeftDownMessage = 513;
    static constexpr uint32_t kLeftUpMessage = 514;
    static constexpr uint32_t kLeftButtonFlag = 1;

    int32_t state = kNotPlaying;
    int32_t id;
    FlashListener* flashListener;
    std::unique_ptr<ControlSite> site;
    std::unique_ptr<FlashSink> sink;
    // None when no player could be made.
    std::unique_ptr<platform::flash::Control> flash;
    std::unique_ptr<MemoryImage> image;
    int32_t pauseCount = 0;
    // Starts false: only a pause the widget made itself is undone on reactivation.
    bool pausedForInactive = false;
    Rect dirtyRect;
    // The control has something new to draw (the container's own mark is `dirty`).
    bool flashDirty = true;
    bool hasFlashCursor = false;
    bool autoPause = true;
    Image* backgroundImage = nullptr;
    Rect backgroundSrcRect;
    Color backgroundColor{0, 0, 0, 0};

private:
    void UpdateCursor();
    void SendMouse(uint32_t message, uint32_t flags, int32_t x, int32_t y);
};

}  // namespace Brio

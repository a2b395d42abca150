// Test doubles for the widget tests: a block font, a scripted host and a widget that logs its calls.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../graphics/memory_image_pixels.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget.h"
#include "framework/widgets/widget_manager.h"

namespace Brio::test {

// Every drawable character advances 6 pixels and draws a 4 x 8 block standing on the baseline at
// columns +1 .. +4. U+0098 and characters from U+2000 on are not drawable (width 0).
class BlockFont : public Font {
public:
    static constexpr int32_t kAdvance = 6;

    BlockFont() {
        mAscent = 10;
        mHeight = 12;
    }
    static bool Drawable(char16_t c) { return c >= 32 && c != 0x98 && c < 0x2000; }
    int32_t StringWidth(const std::u16string& text) override {
        int32_t w = 0;
        for (char16_t c : text) w += Drawable(c) ? kAdvance : 0;
        return w;
    }
    int32_t CharWidth(char16_t c) override { return Drawable(c) ? kAdvance : 0; }
    void DrawString(Graphics* g, int32_t x, int32_t y, const std::u16string& text, const Color& color,
                    const Rect&) override {
        const Color old = g->GetColor();
        g->SetColor(color);
        for (char16_t c : text) {
            if (!Drawable(c)) continue;
            g->FillRect(x + 1, y - 8, 4, 8);
            x += kAdvance;
        }
        g->SetColor(old);
    }
    Font* Duplicate() override { return new BlockFont(*this); }
};

// Makes a host the process's host for a scope, as the application is while it lives: widgets
// reach the application through the process's host.
class ProcessHostScope {
public:
    explicit ProcessHostScope(ImageHost* host) : previous(ImageHost::GetProcessHost()) {
        ImageHost::SetProcessHost(host);
    }
    ~ProcessHostScope() { ImageHost::SetProcessHost(previous); }
    ProcessHostScope(const ProcessHostScope&) = delete;
    ProcessHostScope& operator=(const ProcessHostScope&) = delete;

private:
    ImageHost* previous;
};

// Records what widgets ask of the application; the loop step runs a test's script. It is the
// process's host while it lives.
class TestHost : public ImageHost {
public:
    ProcessHostScope registered{this};
    std::vector<int32_t> cursorIds;
    std::string clipboard;
    std::function<bool()> step;
    int32_t steps = 0;
    std::vector<int32_t> killed;
    DialogListener* dialogListener = nullptr;

    void SetCursorId(int32_t id) override { cursorIds.push_back(id); }
    void CopyToClipboard(const std::string& text) override { clipboard = text; }
    std::string GetClipboardText() override { return clipboard; }
    bool UpdateAppStep(bool* updated) override {
        ++steps;
        if (updated) *updated = true;
        return step ? step() : false;
    }
    bool KillDialog(int32_t id) override {
        killed.push_back(id);
        return true;
    }
    DialogListener* GetDialogListener() override { return dialogListener; }
};

// Logs every hook as one line, "name event args"; fills its rectangle in fill when drawn.
class LoggingWidget : public Widget {
public:
    LoggingWidget(std::string widgetName, std::vector<std::string>* eventLog, const Rect& rect,
                  const Color& fillColor = Color(0, 0, 255))
        : name(std::move(widgetName)), log(eventLog), fill(fillColor) {
        x = rect.mX;
        y = rect.mY;
        width = rect.mWidth;
        height = rect.mHeight;
    }

    using Widget::MouseDown;
    using Widget::MouseUp;

    void Add(const char* format, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0) {
        if (!log) return;
        char text[128];
        std::snprintf(text, sizeof text, format, a, b, c, d);
        log->push_back(name + " " + text);
    }

    void Update() override {
        Widget::Update();
        ++updates;
        if (logUpdates) Add("update");
        if (onUpdate) onUpdate();
    }
    void Draw(Graphics* g) override {
        ++draws;
        if (logDraws) Add("draw");
        g->SetColor(fill);
        g->FillRect(0, 0, width, height);
    }
    void MouseEnter() override { Add("enter"); }
    void MouseLeave() override { Add("leave"); }
    void MouseMove(int32_t mx, int32_t my) override { Add("move %d,%d", mx, my); }
    void MouseDown(int32_t mx, int32_t my, int32_t button, int32_t count) override {
        Add("down %d,%d b%d n%d", mx, my, button, count);
    }
    void MouseUp(int32_t mx, int32_t my, int32_t button, int32_t count) override {
        Add("up %d,%d b%d n%d", mx, my, button, count);
    }
    void MouseDrag(int32_t mx, int32_t my) override { Add("drag %d,%d", mx, my); }
    void MouseWheel(int32_t delta) override { Add("wheel %d", delta); }
    void KeyDown(int32_t key) override {
        Add("keydown %d", key);
        Widget::KeyDown(key);
    }
    void KeyUp(int32_t key) override { Add("keyup %d", key); }
    void KeyChar(char16_t ch) override { Add("char %d", ch); }
    void GotFocus() override {
        Widget::GotFocus();
        Add("gotfocus");
    }
    void LostFocus() override {
        Widget::LostFocus();
        Add("lostfocus");
    }
    void RemovedFromManager(WidgetManager* mgr) override {
        Widget::RemovedFromManager(mgr);
        Add("removed");
    }
    // Clicks fall through the hole.
    bool IsPointVisible(int32_t px, int32_t py) override {
        return !(px >= hole.mX && px < hole.mX + hole.mWidth && py >= hole.mY && py < hole.mY + hole.mHeight);
    }

    std::string name;
    std::vector<std::string>* log;
    Color fill;
    Rect hole;
    bool logUpdates = false;
    bool logDraws = false;
    int32_t updates = 0;
    int32_t draws = 0;
    std::function<void()> onUpdate;
};

// A manager over an 800 x 600 logical screen with an image to draw into.
struct ManagerFixture {
    explicit ManagerFixture(int32_t screenWidth = 800, int32_t screenHeight = 600)
        : manager(&host), screen(MakeFilled(screenWidth, screenHeight, 0xFF000000)) {
        manager.SetMouseMapping(Rect(0, 0, screenWidth, screenHeight), Rect(0, 0, screenWidth, screenHeight));
        manager.screenImage = screen.get();
    }
    TestHost host;
    WidgetManager manager;
    std::unique_ptr<MemoryImage> screen;
};

}  // namespace Brio::test

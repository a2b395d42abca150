// The loading screens: they wait for resource groups (or every critical request of the worker),
// raise the worker's priority while they are up, show the loaded share on a bar that never runs
// ahead of it, pop themselves when all is there and then run their completion callback.
#pragma once

#include <functional>
#include <string>

#include "farm/screens/front_end/loading_draw_control.h"
#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class SVBaseLoadingScreen : public SVBasicScreen {
public:
    SVBaseLoadingScreen(quill::kestrel::ScreenSystem& system, const std::string& skin_path, bool change_mode);
    ~SVBaseLoadingScreen() override;

    LoadingDrawControl& draw_control() { return draw_control_; }

private:
    LoadingDrawControl draw_control_;
};

class LoadingScreen : public SVBaseLoadingScreen {
public:
    static constexpr char kName[] = "screen_loading_screen";
    static constexpr float kFullBarSeconds = 3.0f;

    // `groups`: names separated by ";", each requested at once as critical.
    LoadingScreen(quill::kestrel::ScreenSystem& system, const std::string& groups, bool change_mode,
                  std::function<void()> on_loaded);
    // The worker's priority back to the lowest.
    ~LoadingScreen() override;

    // Raises the worker's priority; closes at once when nothing is missing.
    void on_activate() override;
    // Then the completion callback.
    void on_focus_lost() override;
    void calculate(float seconds) override;
    // The bar jumps to the real share.
    void on_click() override;

    virtual int loaded_count();
    virtual int total_count();
    // True for an empty list.
    virtual bool all_loaded();

    float progress() const { return progress_; }
    bool started() const { return started_; }
    const std::string& groups() const { return groups_; }

protected:
    // Ten milliseconds of the processor left to the worker each step.
    virtual void give_worker_time();

private:
    void close_now();

    std::string groups_;
    float progress_ = 0;
    bool started_ = false;
    bool change_mode_;
    bool closing_ = false;
    std::function<void()> on_loaded_;
};

// Waits for every critical request of the worker, whatever its group (progressive mode only).
class CriticalGroupLoadingScreen : public LoadingScreen {
public:
    CriticalGroupLoadingScreen(quill::kestrel::ScreenSystem& system, bool change_mode);

    int loaded_count() override;
    int total_count() override;
    bool all_loaded() override;
};

}  // namespace sun_vale

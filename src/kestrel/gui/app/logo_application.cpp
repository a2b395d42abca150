// The logo application: one logo screen over the engine's screen system.
#include "kestrel/gui/app/logo_application.h"

#include "framework/graphics/memory_image.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/gui/screens/logo_fader_screen.h"
#include "kestrel/resources/resource_manager.h"

namespace quill::kestrel {

LogoApplication::LogoApplication(std::vector<std::string> logo_paths) : logo_paths_(std::move(logo_paths)) {}

LogoApplication::~LogoApplication() {
    // The screen leaves the stack before the system and the widgets go.
    logos_.reset();
    screens_.reset();
}

ScreenSystem* LogoApplication::init_screen_system() {
    screens_ = std::make_unique<ScreenSystem>(widgetManager, resource_manager());
    logos_ = std::make_unique<LogoFaderScreen>(*screens_);
    logos_->set_fade_time(2.0f);
    logos_->set_display_time(1.5f);
    logos_->set_time_step(step_seconds());
    for (const std::string& path : logo_paths_) {
        if (Brio::MemoryImage* image = ImageFromFile(path, true))
            logos_->add_image(std::shared_ptr<Brio::Image>(image));
    }
    logos_->set_on_finished([this] { finished_ = true; });
    screens_->push_screen(logos_.get());
    return screens_.get();
}

int LogoApplication::run() {
    Init();
    if (!closing) Start();
    return 0;
}

}  // namespace quill::kestrel

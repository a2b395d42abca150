// The game's entry point: until the game's own start-up exists, the engine shows the sample
// logos and ends when they are over or a click or key cuts them short.
#include <memory>

#include "kestrel/gui/logo_application.h"

int main() {
    auto app = std::make_unique<quill::kestrel::LogoApplication>(
        std::vector<std::string>{"data/logos/logo_0.png", "data/logos/logo_1.png"});
    app->companyName = "Quillon77";
    app->productName = "SunVale";
    app->registryKey = app->companyName + "\\" + app->productName;
    app->title = u"Sun Vale";
    app->width = 1024;
    app->height = 768;
    // Between updates the loop sleeps instead of spinning.
    app->processAllowSleep = true;
    const int code = app->run();
    app.reset();
    return code;
}

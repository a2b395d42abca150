// The game's entry point: makes the application object, starts it and runs its loop until it ends.
#include "framework/app/brio_app_base.h"

#include <memory>

int main() {
    auto app = std::make_unique<Brio::BrioAppBase>();
    app->companyName = "Quillon77";
    app->productName = "SunVale";
    app->registryKey = app->companyName + "\\" + app->productName;
    app->title = u"Sun Vale";
    app->width = 1024;
    app->height = 768;
    // Between updates the loop sleeps instead of spinning.
    app->processAllowSleep = true;
    app->Init();
    app->Start();
    app.reset();
    return 0;
}

// The storage buildings' GUI pieces.
#include "farm/screens/sv_storage_views.h"

#include "farm/field/farm.h"
#include "farm/hud/gui_host.h"
#include "farm/rules/game.h"
#include "farm/screens/bouquets_screen.h"
#include "farm/screens/buy_water_screen.h"
#include "farm/screens/change_capacity_count_control.h"
#include "farm/screens/farm_screen_system.h"

namespace sun_vale {

// Registers itself as the maker of the storage buildings' indicator and screens. Both push methods
// give the screen system a plain pointer and return the owning one, so the caller must hold the
// result while the screen is up.
SVStorageViews::SVStorageViews() { set_storage_views(this); }

SVStorageViews::~SVStorageViews() {
    // Leaves the registration alone if a later object has taken it over.
    if (storage_views() == this) set_storage_views(nullptr);
}

std::shared_ptr<CapacityCountIndicator> SVStorageViews::make_count_indicator(const std::string& node) {
    return std::make_shared<ChangeCapacityCountControl>(node);
}

std::shared_ptr<void> SVStorageViews::push_buy_water_screen(Game& game, std::function<void()> done) {
    GuiHost* host = game.session();
    // Without a screen system the result is null and done is dropped without being called.
    if (!host || !host->screen_system()) return std::shared_ptr<void>();
    auto screen = std::make_shared<BuyWaterScreen>(*host->screen_system(), game, std::move(done));
    host->screen_system()->push_modal_screen(screen.get());
    return screen;
}

std::shared_ptr<void> SVStorageViews::push_bouquets_screen(Farm& farm) {
    // The farm must belong to a game, as its session is read straight away.
    Game* game = farm.game();
    GuiHost* host = game->session();
    if (!host || !host->screen_system()) return std::shared_ptr<void>();
    auto screen = std::make_shared<BouquetsScreen>(farm);
    host->screen_system()->push_screen(screen.get());
    return screen;
}

}  // namespace sun_vale

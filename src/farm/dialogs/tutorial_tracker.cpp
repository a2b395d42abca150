// The tutorial screens' tracker.
#include "farm/dialogs/tutorial_tracker.h"

#include "farm/dialogs/sv_dialog_manager.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/dialogs/tutorial_target.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/plants/product.h"
#include "farm/plants/product_on_vegetation.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "farm/rules/game_host.h"
#include "farm/rules/user.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "quill/wired_slot.h"

namespace sun_vale {

namespace {

TutorialScreenMaker* g_maker = nullptr;

const quill::WiredSlot tutorial_maker_slot("set_tutorial_screen_maker", "wire_farm", [] { return g_maker != nullptr; });

}  // namespace

void set_tutorial_screen_maker(TutorialScreenMaker* maker) { g_maker = maker; }

TutorialScreenMaker* tutorial_screen_maker() { return g_maker; }

TutorialTracker::TutorialTracker(Game& game) : game_(&game) {}

TutorialTracker::~TutorialTracker() = default;

bool TutorialTracker::switched_on() const { return game_->has_mark(kSwitchFlag); }

void TutorialTracker::release_closed_screen() {
    if (!screen_) return;
    if (g_maker && g_maker->shown(*screen_)) return;
    screen_.reset();
    step_.clear();
}

bool TutorialTracker::show_step(GameHost& session, const std::string& target, const std::string& step) {
    release_closed_screen();
    const boost::shared_ptr<User>& user = session.user();
    if ((user && user->tutorial_step_shown(step)) || screen_) return false;
    if (user) user->mark_tutorial_step_shown(step);
    if (!switched_on()) return true;
    if (!g_maker) return true;
    TutorialTarget found;
    const bool aimed = !target.empty() && find_tutorial_target(*game_, "root/tutorial/" + step, target, false, found);
    screen_ = g_maker->show(session, step, aimed ? &found.point : nullptr);
    if (screen_) step_ = step;
    return true;
}

template <class Test>
bool TutorialTracker::show_plant_step(GameHost& session, Farm& farm, const std::string& target, const std::string& step,
                                      Test test) {
    const boost::shared_ptr<User>& user = session.user();
    if (user && user->tutorial_step_shown(step)) return false;
    for (const auto& ridge : farm.ridges()) {
        const boost::shared_ptr<Vegetation>& plant = ridge->vegetation();
        if (!plant || !test(*plant)) continue;
        // The step waits until its pointer has a place: a product gets one when first drawn.
        TutorialTarget found;
        if (!find_tutorial_target(*game_, "root/tutorial/" + step, target, false, found)) return false;
        if (target == "to_first_product" && found.point.x == 0 && found.point.y == 0) return false;
        game_->set_tutorial_plant(plant);
        if (show_step(session, target, step)) return true;
        game_->set_tutorial_plant(boost::shared_ptr<Vegetation>());
        return false;
    }
    return false;
}

void TutorialTracker::show_farm_steps(GameHost& session, Farm& farm) {
    release_closed_screen();
    if (!switched_on() || screen_) return;
    const auto dialogs = game_->tutorial_manager().find_dialog_manager();
    if (dialogs && dialogs->dialog_control()) return;
    if (show_step(session, std::string(), "first_day")) return;
    // A plant step has no close button: it comes only when the player can do what it asks
    // (water in the tank, room in the barn); the farm stands still while it shows.
    const bool have_water = game_->first_water() != nullptr;
    if (have_water && show_plant_step(session, farm, "to_veg_who_want_water", "water",
                                      [](const Vegetation& plant) { return plant.wants_water(); }))
        return;
    if (!farm.bugs().empty() && !game_->have_tutorial_key("first_bug")) {
        // Its page finds the pest itself.
        game_->start_tutorial("first_bug");
        return;
    }
    // The fruit is shown once it has finished growing in, so the player sees what to pick.
    Game& game = *game_;
    show_plant_step(session, farm, "to_first_product", "flower", [&game](const Vegetation& plant) {
        const ProductOnVegetation& fruit = plant.product_on_vegetation();
        const auto& products = fruit.products();
        return plant.has_products() && !products.empty() && products.front() &&
               !fruit.appear_timers(*products.front()) && !products.front()->storage_full(game);
    });
}

}  // namespace sun_vale

// The farm's wiring: each slot with what fills it.
#include "farm/app/farm_wiring.h"

#include <functional>
#include <memory>

#include "adventure/wiring.h"
#include "farm/dialogs/tutorial_tracker.h"
#include "farm/field/bug_arriver.h"
#include "farm/field/farm_controls.h"
#include "farm/hud/farm_field_controls.h"
#include "farm/hud/hud_screens.h"
#include "farm/minigames/hidden_object/hidden_mini_game_screen.h"
#include "farm/minigames/hidden_object/loading_hidden_mini_game_screen.h"
#include "farm/minigames/mini_game_screen.h"
#include "farm/plants/scripted_vegetation_functions.h"
#include "farm/rules/game_scripts.h"
#include "farm/screens/bouquets_screen.h"
#include "farm/screens/buy_water_screen.h"
#include "farm/screens/front_end/tutorial_screen.h"
#include "farm/screens/level_up_screen.h"
#include "farm/screens/mini_game_screens.h"
#include "farm/screens/quest_screen.h"
#include "farm/screens/screen_script_global.h"
#include "farm/screens/shop_screen_farm.h"
#include "farm/screens/travel/global_map_screen.h"
#include "farm/screens/travel/result_screen.h"
#include "farm/screens/travel/town_screen.h"
#include "farm/screens/trophy_screen.h"
#include "farm/script/actions_api.h"
#include "farm/script/app_api.h"
#include "farm/script/bouquets_screen_api.h"
#include "farm/script/conditions_api.h"
#include "farm/script/farm_api.h"
#include "farm/script/game_api.h"
#include "farm/script/map_api.h"
#include "farm/script/shop_api.h"
#include "farm/script/town_api.h"
#include "farm/script/vegetation_api.h"
#include "farm/tools/bugs_property_value_selecter.h"
#include "kestrel/script/script_host.h"

namespace sun_vale {

// Fills the function slots through which the farm's model, HUD and scripts reach screens and
// bindings built in other folders. The adventure layer is wired first, then the script bindings,
// the publishers that give scripts their named objects, the makers of controls and screens, the
// mini-games and the design tool. The lambdas stored here build nothing yet: each runs when its
// slot is called and hands the new object to the caller in a smart pointer. The call therefore has
// to come before anything uses a slot.
void wire_farm() {
    quill::wander_trail::wire_adventure();

    // Script modules: each topic's bindings join every script state the host opens.
    for (quill::sun_vale::ScriptBindings bindings :
         {&register_action_functions, &register_conditions_api, &register_app_api, &register_bouquets_screen_api,
          &register_farm_api, &register_game_api, &register_map_api, &register_shop_api, &register_town_api,
          &register_vegetation_api})
        quill::sun_vale::add_script_bindings(bindings);
    // What the scripts see by name: the running game, the screens that publish themselves, and
    // the plant functions the scripts define.
    GameScriptPublisher game_publisher;
    // Both halves are set before the publisher is handed over, so it never goes out able to
    // publish a game but not to withdraw it.
    game_publisher.publish = &set_game_global;
    game_publisher.withdraw = &clear_game_global;
    set_game_script_publisher(game_publisher);
    // ScreenScriptGlobal is a template, so each screen class has its own `set` and `clear`, and
    // filling the pair of one screen leaves the others untouched. Another screen that scripts
    // should see by name needs its own pair here, with both pointers set.
    ScreenScriptGlobal<BouquetsScreen>::set = &set_bouquets_screen_global;
    ScreenScriptGlobal<BouquetsScreen>::clear = &clear_bouquets_screen_global;
    ScreenScriptGlobal<GlobalMapScreen>::set = &set_global_map_global;
    ScreenScriptGlobal<GlobalMapScreen>::clear = &clear_global_map_global;
    ScreenScriptGlobal<ShopScreenFarm>::set = &set_shop_screen_farm_global;
    ScreenScriptGlobal<ShopScreenFarm>::clear = &clear_shop_screen_farm_global;
    ScreenScriptGlobal<TownScreen>::set = &set_town_screen_global;
    ScreenScriptGlobal<TownScreen>::clear = &clear_town_screen_global;
    ScriptedVegetationFunctions plant_functions;
    plant_functions.names = &script_vegetation_function_names;
    plant_functions.make = &make_vegetation_function_script;
    set_scripted_vegetation_functions(plant_functions);

    // The model's makers the GUI answers: the farm's field controls and the tutorial's screens.
    set_farm_controls_maker([](quill::kestrel::Control* parent, Farm& farm) -> std::unique_ptr<FarmControls> {
        // The lambda spells out its return type because make_unique gives a pointer to
        // FarmFieldControls, while the slot deals in the base class FarmControls. The caller
        // becomes the owner.
        return std::make_unique<FarmFieldControls>(parent, farm);
    });
    // This passes the address of an object that tutorial_screens() returns by reference, so that
    // object has to live for as long as the slot may be used.
    set_tutorial_screen_maker(&tutorial_screens());

    // The screens the HUD's controls open.
    HudScreens::make_quest_screen = [](GuiHost& host, Game& game) -> HudScreens::ScreenPtr {
        // The host and the game arrive as references, while the screen's constructor takes
        // pointers; the addresses passed on are therefore never null.
        return std::make_unique<QuestScreen>(&host, &game);
    };
    HudScreens::make_level_up_screen = [](GuiHost& host, bool for_helper, bool closable) -> HudScreens::ScreenPtr {
        return std::make_unique<LevelUpScreen>(&host, for_helper, closable);
    };
    HudScreens::make_buy_water_screen = [](quill::kestrel::ScreenSystem& screens, Game& game) -> HudScreens::ScreenPtr {
        // The empty std::function fills the constructor's callback parameter: a water screen
        // opened through this slot has no callback of its caller's to run.
        return std::make_unique<BuyWaterScreen>(screens, game, std::function<void()>());
    };
    HudScreens::make_trophy_screen = [](GuiHost& host, Trophy& trophy) -> HudScreens::ScreenPtr {
        return std::make_unique<TrophyScreen>(&host, &trophy);
    };
    HudScreens::make_result_screen = [](GuiHost& host, const std::vector<std::string>& names, std::int32_t count,
                                        const std::string& folder) -> HudScreens::ScreenPtr {
        return std::make_unique<ResultScreen>(host, names, count, folder);
    };

    // The mini-games the game's views and the screen system open.
    MiniGameScreens::make_mini_game = &make_mini_game_screen;
    // Two separate slots serve the hidden-object game: this one gives its loading screen, the next
    // one the screen of the game itself.
    MiniGameScreens::make_hidden_object = &make_hidden_object_loading_screen;
    MiniGameScreens::make_game_screen = &make_hidden_mini_game_screen;
    install_hidden_mini_game_hooks();

    // Design tools: the pest waves' editor.
    set_bugs_selecter_maker(
        [](const std::string& location) { return std::make_shared<BugsPropertyValueSelecter>(location); });
}

}  // namespace sun_vale

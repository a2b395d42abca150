// What the towns show, as the farm's GUI makes it.
#include "farm/screens/sv_town_views.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/hud/animation_render_control.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/hidden_items_control.h"
#include "farm/hud/item_stat_control.h"
#include "farm/hud/town_task_panel_control.h"
#include "farm/rules/game.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/quest_dialog_screen.h"
#include "farm/screens/travel/result_screen.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

// Connects the towns to the GUI: it opens quest and result screens, makes the controls of a town
// and works the item statistics panel. The two small functions at the top find the screen system
// and the panel, each giving null when there is none, and the methods that use them then do
// nothing or return an empty answer. The quest dialog is owned by the caller, while the result
// screen is handed to the screen system.
quill::kestrel::ScreenSystem* town_screen_system(Game& game) {
    GuiHost* host = game.session();
    return host ? host->screen_system() : nullptr;
}

// The game knows the panel just as an interface, so the cast finds the real control; another
// implementation gives null, the same as no panel.
ItemStatControl* town_item_stat(Game& game) { return dynamic_cast<ItemStatControl*>(game.item_stat_control().get()); }

}  // namespace

SVTownViews::SVTownViews() { set_town_views(this); }

SVTownViews::~SVTownViews() {
    // Unregisters just when this object is still the current one, so a newer one stays registered.
    if (town_views() == this) set_town_views(nullptr);
}

// The namespace is spelled out because this method has the same name and would otherwise hide the
// free function.
std::string SVTownViews::top_screen_name(Game& game) { return sun_vale::top_screen_name(game.session()); }

// The caller must keep the returned pointer while the dialog is open, since the stack gets a plain
// one. Null means that no dialog was opened.
boost::shared_ptr<QuestDialogHost> SVTownViews::push_quest_dialog_screen(Game& game, const std::string& dialog_path,
                                                                         const std::string& quest_path) {
    quill::kestrel::ScreenSystem* screens = town_screen_system(game);
    if (!screens) return boost::shared_ptr<QuestDialogHost>();
    const auto screen = boost::make_shared<QuestDialogScreen>(*screens, dialog_path, game, quest_path);
    screens->push_modal_screen(screen.get());
    return screen;
}

boost::shared_ptr<QuestPanelSink> SVTownViews::make_quest_panel(Game& game, const std::string& town,
                                                                const std::string& path) {
    return boost::make_shared<TownTaskPanelControl>(game, town, path);
}

// The parent is passed to the control, but the caller owns the result and decides how long it
// lives.
std::unique_ptr<quill::kestrel::Control> SVTownViews::make_scene_control(quill::kestrel::Control* parent,
                                                                         const std::string& path,
                                                                         const std::string& animation,
                                                                         const std::string& group) {
    return std::make_unique<AnimationRenderControl>(parent, path, animation, group, true,
                                                    quill::kestrel::kLangPropertyManagerId);
}

std::unique_ptr<quill::kestrel::Control> SVTownViews::make_hidden_items_control(Game& game, HiddenItems& items) {
    return std::make_unique<HiddenItemsControl>(game, items);
}

// Moves no ownership: the panel stays the game's and is shown inside the given parent. It is also
// switched to its town mode, which this class does not switch back.
void SVTownViews::attach_item_stat(Game& game, quill::kestrel::Control& parent) {
    if (ItemStatControl* panel = town_item_stat(game)) {
        parent.add_child(panel);
        panel->set_mode(ItemStatControl::kTownMode);
    }
}

// Reading the request does not reset it. The caller clears it with clear_item_stat_menu_flag once
// handled, or the next call gives true again. Without a panel the answer is false.
bool SVTownViews::item_stat_menu_flag(Game& game) {
    const ItemStatControl* panel = town_item_stat(game);
    return panel && panel->menu_requested();
}

void SVTownViews::clear_item_stat_menu_flag(Game& game) {
    if (ItemStatControl* panel = town_item_stat(game)) panel->clear_menu_request();
}

void SVTownViews::push_result_screen(Game& game, const std::vector<std::string>& names, std::int32_t count,
                                     const std::string& folder) {
    quill::kestrel::ScreenSystem* screens = town_screen_system(game);
    if (!screens || !game.session()) return;
    // The system takes ownership here, so unlike the quest dialog there is nothing for the caller
    // to hold.
    screens->push_owned_modal_screen(std::make_unique<ResultScreen>(*game.session(), names, count, folder));
}

}  // namespace sun_vale

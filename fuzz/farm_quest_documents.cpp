// The quest and dialog documents through a new career: the input is the first location's quest
// document ("quests_location_1", its quests, tasks and dialogs); a new career's game enters its
// first town, whose quests start on the career's mark, and the town and game are updated. Every
// dialog the quests open is shown by the farm's dialog manager and its spots and paged through,
// as the quest dialog screen does.
#include <boost/smart_ptr/make_shared.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "farm/dialogs/quest_dialog_host.h"
#include "farm/dialogs/sv_dialog_manager.h"
#include "farm/dialogs/sv_dialog_page_action_dispatcher.h"
#include "farm/dialogs/sv_dialog_resources.h"
#include "farm/dialogs/sv_dialog_spot_factory.h"
#include "farm/rules/game.h"
#include "farm/rules/saved_games.h"
#include "farm/towns/town.h"
#include "farm/towns/town_views.h"
#include "farm_content.h"
#include "game_base/dialogs/dialog_control.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/skin/skin.h"

namespace {

constexpr char kQuestDocument[] = "quests_location_1";

// Shows a dialog as the quest dialog screen does, without the screen.
class DialogStandIn : public sun_vale::QuestDialogHost {
public:
    DialogStandIn(sun_vale::Game& game, const std::string& dialog, const std::string& quest)
        : manager_([] {}, &sun_vale::Game::describe_actions, quill::kestrel_game::gui::DialogPage::SoundPlayer(),
                   [this] { done_ = true; }, &game) {
        manager_.set_spot_factory(
            boost::make_shared<sun_vale::SVDialogSpotFactory>(&sun_vale::Game::describe_actions, &game, this, quest));
        auto resources = boost::make_shared<sun_vale::SVDialogResources>();
        resources->set_game(&game);
        manager_.push_dialog(resources, boost::make_shared<sun_vale::SVDialogPageActionDispatcher>(&game), dialog,
                             kQuestDocument);
        manager_.update(0.0f);
    }
    ~DialogStandIn() override { manager_.clear(); }

    void move_dialog_on() override {
        if (!manager_.dialog_control()) return;
        manager_.dialog_control()->next_page();
        manager_.update(0.0f);
    }
    bool finished() const override { return done_ || !manager_.dialog_control(); }
    // A few updates on each page, then on to the next.
    void play() {
        for (int page = 0; page <= quill::kestrel_game::gui::DialogControl::kMaxPages && !finished(); ++page) {
            for (int i = 0; i < 3; ++i) manager_.update(0.1f);
            move_dialog_on();
        }
    }

private:
    sun_vale::SVDialogManager manager_;
    bool done_ = false;
};

class ViewsStandIn : public sun_vale::TownViews {
public:
    std::string top_screen_name(sun_vale::Game&) override { return "town_screen"; }
    boost::shared_ptr<sun_vale::QuestDialogHost> push_quest_dialog_screen(sun_vale::Game& game,
                                                                          const std::string& dialog,
                                                                          const std::string& quest) override {
        auto host = boost::make_shared<DialogStandIn>(game, dialog, quest);
        waiting.push_back(host);
        return host;
    }
    boost::shared_ptr<sun_vale::QuestPanelSink> make_quest_panel(sun_vale::Game&, const std::string&,
                                                                 const std::string&) override {
        return nullptr;
    }
    std::unique_ptr<quill::kestrel::Control> make_scene_control(quill::kestrel::Control*, const std::string&,
                                                                const std::string&, const std::string&) override {
        return nullptr;
    }
    std::unique_ptr<quill::kestrel::Control> make_hidden_items_control(sun_vale::Game&,
                                                                       sun_vale::HiddenItems&) override {
        return nullptr;
    }
    void attach_item_stat(sun_vale::Game&, quill::kestrel::Control&) override {}
    bool item_stat_menu_flag(sun_vale::Game&) override { return false; }
    void clear_item_stat_menu_flag(sun_vale::Game&) override {}

    // Dialogs opened and not yet played.
    std::list<boost::weak_ptr<DialogStandIn>> waiting;
};

ViewsStandIn& views() {
    static ViewsStandIn* const made = [] {
        fuzz_support::farm_content();
        // The dialogs' texts and fonts come through the skin, as on the screens.
        quill::kestrel::set_skin_strings_file("xml/en/en.xml");
        quill::kestrel::create_skin(nullptr);
        auto* views = new ViewsStandIn;
        sun_vale::set_town_views(views);
        return views;
    }();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ViewsStandIn& town_views = views();
    quill::kestrel::PropertyManagers& managers = fuzz_support::farm_content();
    const std::string path = fuzz_support::run_folder() + "/quests.xml";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return 0;
        if (size) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    managers.erase(kQuestDocument);
    try {
        managers.create_manager(kQuestDocument, path);
    } catch (const std::exception&) {
        // A document that does not read is refused whole, as at start-up: the game runs without.
    }
    {
        sun_vale::SavedGames store(fuzz_support::run_folder() + "/product/profiles/0", nullptr, sun_vale::GameMaker());
        store.new_game("adventure");
        sun_vale::Game& game = *store.game();
        const boost::shared_ptr<sun_vale::Town> town = game.enter_town();
        for (int step = 0; step < 40 && town; ++step) {
            // What the town screen runs each update.
            game.update(0.05f);
            town->update(0.05f);
            if (town->quest_manager()) town->quest_manager()->update();
            town->remove_finished_dialog_screens();
            // The dialogs opened in this update, played through; a finished one lets the quest go on.
            while (!town_views.waiting.empty()) {
                const boost::shared_ptr<DialogStandIn> dialog = town_views.waiting.front().lock();
                town_views.waiting.pop_front();
                if (dialog) dialog->play();
            }
        }
    }
    town_views.waiting.clear();
    return 0;
}

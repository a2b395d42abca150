// What the tests of the farm's modal screens share: the farm tests' documents, game and farm, a
// farm application with its screen system (1024 x 768, 10 ms steps), and the game's skills
// document and perks set as a test needs them.
#pragma once

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>
#include <string>

#include "farm/app/app.h"
#include "farm/base/game_paths.h"
#include "farm/base/score_table.h"
#include "farm/field/farm_fixtures.h"
#include "farm/rules/perk.h"
#include "farm/rules/user.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/sv_basic_screen.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/gui/app/app_paths.h"
#include "kestrel/properties/property_managers.h"

namespace farm_screens_test {

// A farm screen with nothing on it, shown at once.
class PlainFarmScreen : public sun_vale::SVBasicScreen {
public:
    explicit PlainFarmScreen(sun_vale::App* app) : SVBasicScreen(*app->screen_system(), "", "plain_farm_screen") {
        set_without_fade(true);
    }
};

class FarmScreensTest : public farm_field_test::FarmTest {
protected:
    FarmScreensTest() {
        quill::kestrel::reset_paths();
        app = std::make_unique<sun_vale::App>();
        app->screen.width = 1024;
        app->screen.height = 768;
        app->init_screen_system();
        // The application installs documents of its own; the tests' stay in use.
        quill::kestrel::set_property_managers(&documents_);
    }
    ~FarmScreensTest() override {
        app.reset();
        sun_vale::release_score_tables();
        quill::kestrel::reset_paths();
    }

    sun_vale::FarmScreenSystem& system() { return *app->screen_system(); }
    // The session as the GUI asks it.
    sun_vale::GuiHost* host() { return system().farm_session(); }
    void step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            system().calculate(app->step_seconds());
            app->GetWidgetManager()->UpdateFrame();
        }
    }
    // "xml/locations/skills.xml" with that content inside its root element; the player is made
    // anew so that it reads it.
    void skills_document(const std::string& content) {
        scratch_.put("xml/locations/skills.xml",
                     "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>" + content + "</root>\n");
        sun_vale::reset_game_paths();
        user_ = boost::make_shared<sun_vale::User>(u"Tester", "1");
        game_->set_user(user_);
    }
    // Perks "perk.1" ... of the player: each a name, its highest level, its level, and whether it is
    // the helper's.
    struct PerkEntry {
        std::string name;
        int max_level;
        int level;
        bool helper;
    };
    void perks(const std::vector<PerkEntry>& entries) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string node = "root/game/perks/perk." + std::to_string(i + 1);
            set(node, "name", entries[i].name);
            set(node, "levels_count", std::to_string(entries[i].max_level));
            set(node, "helper_perk", entries[i].helper ? "true" : "false");
        }
        set("root/game/perks", "count", std::to_string(entries.size()));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            user_->perks()[i]->set_game(game_.get());
            user_->perks()[i]->rebind();
            user_->perks()[i]->set_level(entries[i].level);
        }
    }

    std::unique_ptr<sun_vale::App> app;
};

}  // namespace farm_screens_test

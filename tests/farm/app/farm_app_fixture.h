// The farm application as start-up makes it, never initialised (its widget manager, a 1024 x 768
// screen, a 10 ms step), with its farm screen system and session, real games, empty property
// documents, and a threaded resource manager of the tests' own.
#pragma once

#include <gtest/gtest.h>

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "farm/app/app.h"
#include "farm/app/game_session.h"
#include "farm/base/game_paths.h"
#include "farm/base/score_table.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/rules/game.h"
#include "farm/rules/saved_games.h"
#include "farm/rules/user.h"
#include "farm/rules/users.h"
#include "farm/screens/farm_screen_system.h"
#include "farm_fixtures.h"
#include "framework/graphics/memory_image.h"
#include "installed_thread_resources.h"
#include "kestrel/gui/app/app_paths.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/screen_pictures.h"
#include "support/property_documents.h"
#include "support/scratch_home.h"

namespace farm_app_test {

class FarmAppTest : public ::testing::Test {
protected:
    FarmAppTest() {
        quill::kestrel::reset_paths();
        sun_vale::reset_game_paths();
        app = std::make_unique<sun_vale::App>();
        app->screen.width = 1024;
        app->screen.height = 768;
        app->init_screen_system();
    }
    ~FarmAppTest() override {
        app.reset();
        sun_vale::release_score_tables();
        sun_vale::SVResourceManager::release_instance();
        sun_vale::reset_game_paths();
        quill::kestrel::reset_paths();
    }

    sun_vale::FarmScreenSystem& system() { return *app->screen_system(); }
    sun_vale::GameSession& session() { return static_cast<sun_vale::GameSession&>(*system().farm_session()); }
    // The session as the GUI asks it.
    sun_vale::GuiHost* host() { return system().farm_session(); }
    // Runs the screen system's steps (queued pushes and pops first in each).
    void step(int steps = 1) {
        for (int i = 0; i < steps; ++i) system().calculate(app->step_seconds());
    }
    // A saved game is read behind its loading screen once that has been drawn: the step that
    // shows it, its frame, and the step that reads.
    void finish_load() {
        step();
        if (auto* screen = dynamic_cast<quill::kestrel::BasicScreen*>(system().top_screen()))
            delete quill::kestrel::create_screen_image(*screen);
        step();
    }
    // A new player of that name, set as the session's user.
    boost::shared_ptr<sun_vale::User> log_in(const std::u16string& name) {
        auto user = boost::static_pointer_cast<sun_vale::User>(session().users().create_user(name));
        session().set_user(user);
        return user;
    }
    sun_vale::Game* game() { return session().game(); }
    // A game of the mode (or championship) holding that money, written as its autosave, or as a
    // saved slot.
    void write_saved_game(const std::string& mode, const std::string& championship, std::int32_t money,
                          std::int32_t slot = -1) {
        sun_vale::SavedGames& store = *session().saved_games();
        if (championship.empty()) store.new_game(mode);
        else store.new_championship_game(mode, championship);
        game()->set_money(money);
        if (slot >= 0) championship.empty() ? store.slots() : store.championship_slots(championship);
        EXPECT_TRUE(slot < 0 ? store.autosave() : store.save_slot(slot));
        store.drop_game();
    }

    // First made and last gone: every path the test computes lies in it.
    sunvale_test::ScratchHome home;
    sunvale_test::PropertyDocuments documents;
    farm_test::InstalledThreadResources resources;
    std::unique_ptr<sun_vale::App> app;
};

}  // namespace farm_app_test

// What the tests of the farm day's screens share: a session whose new adventure stands on the
// test location's farm (a day of 60 s unless said, three ridges, room for 3 water and 2 products), and a frame drawn
// through a screen's root.
#pragma once

#include <boost/smart_ptr/make_shared.hpp>

#include <string>

#include "farm/app/game_session.h"
#include "farm/app/installed_thread_resources.h"
#include "farm/dialogs/sv_dialog_manager.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/rules/game.h"
#include "farm/rules/saved_games.h"
#include "farm/rules/user.h"
#include "farm/rules/users.h"
#include "farm_screens_fixtures.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/dialogs/dialog_control.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace farm_screens_test {

class FarmDayScreensTest : public FarmScreensTest {
protected:
    // The farm's day lasts that many seconds.
    explicit FarmDayScreensTest(const char* day_seconds = "60") {
        farm_node(std::string("time=\"") + day_seconds + "\"");
        storage_levels(kLocation, "water_storage", 1, 3);
        storage_levels(kLocation, "product_storage", 1, 2);
        session = static_cast<sun_vale::GameSession*>(system().farm_session());
        session->set_user(boost::static_pointer_cast<sun_vale::User>(session->users().create_user(u"Tester")));
        session->saved_games()->new_game("adventure");
        game = session->game();
        game->set_location(kLocation);
        game->enter_farm();
    }
    ~FarmDayScreensTest() override {
        system().pop_all_screens();
        step();
    }

    sun_vale::Farm& day_farm() { return *game->current_farm(); }
    // One frame of the screen's controls drawn into a window-sized picture.
    void draw(quill::kestrel::BasicScreen& screen) {
        Brio::MemoryImage target;
        target.Create(1024, 768);
        Brio::Graphics g(&target);
        screen.control().draw_at(g, 0, 0);
    }
    // The screens of the type on the stack.
    template <class T>
    int on_stack() {
        int count = 0;
        for (const auto* screen : system().stack()) count += dynamic_cast<const T*>(screen) != nullptr;
        return count;
    }
    std::string top_name() { return system().top_screen_name(); }
    // The one-page tutorial "first" runs its dialog on the top screen.
    void run_tutorial_dialog() {
        documents_.create_manager("tutorial", "");
        quill::kestrel::KestrelPropertyHolder node("root/tutorials/first", "tutorial");
        node.get_string("pages_count", "1");
        game->start_tutorial("first");
        game->tutorial_manager().update(0.01f);
    }
    bool tutorial_dialog_runs() {
        const auto manager = game->tutorial_manager().find_dialog_manager();
        return manager && manager->dialog_control();
    }

    // The location loading screen waits for its requests: loaded at once, the screens' steps
    // never depend on how fast the worker thread runs.
    farm_test::SynchronousRequests synchronous_requests;
    sun_vale::GameSession* session = nullptr;
    sun_vale::Game* game = nullptr;
};

}  // namespace farm_screens_test

// A game application that is never initialised (its widget manager, a 1024 x 768 view, a 10 ms
// step) with its game screen system made as start-up makes it, and small logic stand-ins.
#pragma once

#include <gtest/gtest.h>

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_base/gui/game_app.h"
#include "game_base/gui/game_screen_system.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/base_input_handler.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "quill/io/stream.h"

namespace game_gui_test {

namespace gui = quill::kestrel_game::gui;
namespace logic = quill::kestrel_game::logic;

// Counts its updates.
class CountingGame : public logic::BaseGame {
public:
    void on_update(float) override { ++updates; }
    int updates = 0;
};

// Records "<tag>.<call>[+]" (+ when another control had handled the event) in a shared log.
class RecordingInputHandler : public logic::BaseInputHandler {
public:
    RecordingInputHandler(std::string tag, std::vector<std::string>& log) : tag_(std::move(tag)), log_(log) {}
    quill::io::OStream& save(quill::io::OStream& out) const override { return out; }
    quill::io::IStream& load(quill::io::IStream& in) override { return in; }
    void on_mouse_move(bool handled) override {
        note("move " + std::to_string(position().x) + "," + std::to_string(position().y), handled);
        if (on_move) on_move();
    }
    void on_lb_down(bool handled) override {
        note("down", handled);
        if (on_down) on_down();
    }
    void on_lb_up(bool handled) override { note("up", handled); }

    std::function<void()> on_move, on_down;

private:
    void note(const std::string& what, bool handled) { log_.push_back(tag_ + "." + what + (handled ? "+" : "")); }
    std::string tag_;
    std::vector<std::string>& log_;
};

class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<gui::App>();
        app->screen.width = 1024;
        app->screen.height = 768;
        app->init_screen_system();
    }
    void TearDown() override { app.reset(); }

    gui::GameScreenSystem& system() { return *app->screen_system(); }
    logic::BaseGameSession& session() { return *system().game_session(); }
    void send(const logic::BaseAction& action) { session().action_dispatcher().dispatch(action); }
    // Attaches a new counting game to the session.
    boost::shared_ptr<CountingGame> attach_game(bool show_now) {
        boost::shared_ptr<CountingGame> game(new CountingGame);
        session().set_game(game, show_now);
        return game;
    }

    std::unique_ptr<gui::App> app;
};

}  // namespace game_gui_test

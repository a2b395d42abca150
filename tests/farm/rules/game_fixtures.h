// What the running game's tests share: the items fixture with a skills document, and a recorder
// of the screens and controls the game asks for.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "farm/plants/items_fixtures.h"
#include "farm/rules/game.h"
#include "farm/rules/game_views.h"

namespace game_test {

// Records every screen the game pushes and every flying text it shows.
class RecordingViews : public sun_vale::GameViews, public sun_vale::FlyingTextSink, public sun_vale::ItemStatSink {
public:
    RecordingViews() { sun_vale::set_game_views(this); }
    ~RecordingViews() override { sun_vale::set_game_views(nullptr); }

    boost::shared_ptr<sun_vale::FlyingTextSink> make_flying_text_control(sun_vale::Game&) override {
        return boost::shared_ptr<sun_vale::FlyingTextSink>(boost::shared_ptr<void>(), this);
    }
    boost::shared_ptr<sun_vale::ItemStatSink> make_item_stat_control(sun_vale::Game&) override {
        return boost::shared_ptr<sun_vale::ItemStatSink>(boost::shared_ptr<void>(), this);
    }
    void push_skill_up_screen(sun_vale::Game&, bool helper) override {
        pushed.push_back(helper ? "skill_up helper" : "skill_up");
    }
    void push_perks_screen(sun_vale::Game&, bool helper) override {
        pushed.push_back(helper ? "perks helper" : "perks");
    }
    void push_mini_game_screen(sun_vale::Game&, const std::string& name) override {
        pushed.push_back("mini_game " + name);
    }
    void push_hidden_object_screen(sun_vale::Game&, const std::string& scene,
                                   const boost::shared_ptr<sun_vale::ConditionalActions>&,
                                   const boost::shared_ptr<void>&) override {
        pushed.push_back("hidden_object " + scene);
    }
    void push_high_scores_screen(sun_vale::Game&, const std::string& table) override {
        pushed.push_back("high_scores " + table);
    }
    void add_text(const boost::shared_ptr<quill::kestrel::StringSpot>& text) override { texts.push_back(text); }
    void blink_money() override { ++blinks; }

    std::vector<std::string> pushed;
    std::vector<boost::shared_ptr<quill::kestrel::StringSpot>> texts;
    int blinks = 0;
};

class GameTest : public items_test::ItemsTest {
protected:
    // "xml/locations/skills.xml" with that content inside its root element.
    void skills_document(const std::string& content) {
        scratch_.put("xml/locations/skills.xml",
                     "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>" + content + "</root>\n");
        sun_vale::reset_game_paths();
    }
    // A new game of the mode with the tester as its player.
    std::unique_ptr<sun_vale::Game> new_game(const std::string& mode = "adventure") {
        auto game = std::make_unique<sun_vale::Game>(mode);
        game->set_user(user_);
        return game;
    }

    RecordingViews views_;
};

}  // namespace game_test

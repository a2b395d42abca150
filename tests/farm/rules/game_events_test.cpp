// The game's events: listeners in order, sounds first, and the no-money text.
#include "farm/rules/game_events.h"

#include <gtest/gtest.h>

#include "farm/pests/bug.h"
#include "farm/rules/game_fixtures.h"
#include "kestrel/gui/text/string_spot.h"

namespace {

using GameEventsTest = game_test::GameTest;

// Writes what it hears into a shared log.
class LoggingListener : public sun_vale::GameEventsListener {
public:
    // The log is kept by reference, so it has to outlive the listener.
    LoggingListener(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void bug_killed(sun_vale::Bug& bug) override {
        log_.push_back(name_ + " " + bug.name());
        // Runs after the entry is written and while the event is still being delivered, which lets
        // a test change the listener list from inside a callback.
        if (on_kill) on_kill();
    }
    void day_started() override { log_.push_back(name_ + " day"); }

    std::function<void()> on_kill;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// The sound player captures this, so an instance must stay where it was built and not be copied or
// moved. The log is declared before the events and is therefore destroyed after them.
struct EventsWithLog {
    EventsWithLog() {
        events.set_sound_player([this](const std::string& sound) { log.push_back("sound " + sound); });
    }
    std::vector<std::string> log;
    sun_vale::GameEvents events;
};

// Adding a, b and a again leaves b, a: the second add moves the entry and makes no duplicate. The
// second removal of b finds nothing and must do no harm.
TEST_F(GameEventsTest, AListenerIsHeldOnceAndAddingItAgainMovesItToTheEnd) {
    EventsWithLog e;
    LoggingListener a(e.log, "a");
    LoggingListener b(e.log, "b");
    e.events.add_listener(&a);
    e.events.add_listener(&b);
    e.events.add_listener(&a);
    EXPECT_EQ(e.events.listeners(), (std::vector<sun_vale::GameEventsListener*>{&b, &a}));
    e.events.remove_listener(&b);
    e.events.remove_listener(&b);
    e.events.day_started();
    EXPECT_EQ(e.log, (std::vector<std::string>{"a day"}));
}

TEST_F(GameEventsTest, TheSoundPlaysBeforeTheListenersAndWithoutAny) {
    EventsWithLog e;
    // The sound follows the kind of pest and not the full name: hardcore-ant plays bug_ant_die. No
    // listener has been added yet, so the sound is the single entry for this kill.
    sun_vale::Bug ant("hardcore-ant", sun_vale::Bug::PointF(0.0f, 0.0f), nullptr);
    sun_vale::Bug moth("moth", sun_vale::Bug::PointF(0.0f, 0.0f), nullptr);
    e.events.bug_killed(ant);
    LoggingListener a(e.log, "a");
    e.events.add_listener(&a);
    e.events.bug_killed(moth);
    e.events.day_started();
    EXPECT_EQ(e.log, (std::vector<std::string>{"sound data/sounds/bug_ant_die", "sound data/sounds/bug_moth_die",
                                               "a moth", "a day"}));
}

// The first callback removes a listener that has not been reached yet and adds a new one. Delivery
// must cope with both without calling the removed one or handing the current event to the new one.
TEST_F(GameEventsTest, ListenersMayChangeTheListWhileAnEventIsDelivered) {
    EventsWithLog e;
    // Without a player no sound entries reach the log, so it shows the listeners alone.
    e.events.set_sound_player(nullptr);
    LoggingListener first(e.log, "first");
    LoggingListener second(e.log, "second");
    LoggingListener third(e.log, "third");
    e.events.add_listener(&first);
    e.events.add_listener(&second);
    first.on_kill = [&] {
        e.events.remove_listener(&second);
        e.events.add_listener(&third);
    };
    sun_vale::Bug ant("ant", sun_vale::Bug::PointF(0.0f, 0.0f), nullptr);
    e.events.bug_killed(ant);
    EXPECT_EQ(e.log, (std::vector<std::string>{"first ant"})) << "removed: skipped; added: from the next event";
    // Cleared so that the second kill leaves the list as it is: first, then third.
    first.on_kill = nullptr;
    e.events.bug_killed(ant);
    EXPECT_EQ(e.log.back(), "third ant");
}

// Neither on_no_money nor a default style exists at the start, so the caller's values come back.
// Once the default style has a font, on_gold, which has no style of its own, takes that font over
// the caller's.
TEST_F(GameEventsTest, FlyingTextStylesFallBackToTheDefaultStyleThenToTheCallersDefault) {
    const Brio::Color red(255, 0, 0, 255);
    EXPECT_TRUE(sun_vale::flying_text_color("on_no_money", red) == red);
    EXPECT_EQ(sun_vale::flying_text_font("on_no_money", "bonus_events_white"), "bonus_events_white");

    quill::kestrel::KestrelPropertyHolder style("root/common/flying_text/default", false);
    style.get_string("font", "big_font");
    style.node()->own_property("font")->set_value("big_font");
    EXPECT_EQ(sun_vale::flying_text_font("on_gold", "bonus_events_white"), "big_font");
}

TEST_F(GameEventsTest, TheNoMoneyTextIsCentredOnThePointAndTheMoneyBlinks) {
    // The corner is the point less half the size, in whole numbers: 500 - 101 / 2 = 450, with the
    // odd pixel dropped, and 300 - 20 / 2 = 290.
    const sun_vale::EventPosition corner = sun_vale::centred_corner(sun_vale::EventPosition(500, 300), 101, 20);
    EXPECT_EQ(corner.x, 450);
    EXPECT_EQ(corner.y, 290);

    auto game = new_game("champing");
    std::vector<std::string> log;
    LoggingListener a(log, "a");
    game->events().set_sound_player(nullptr);
    game->events().add_listener(&a);
    game->events().no_money_at(*game, sun_vale::EventPosition(500, 300));
    // Asserted because the next lines index the list. The fixture's recorder plays the game's
    // views, so the text and the blink land there and not on a screen.
    ASSERT_EQ(views_.texts.size(), 1u);
    EXPECT_TRUE(views_.texts[0]->color() == Brio::Color(255, 0, 0, 255));
    EXPECT_TRUE(views_.texts[0]->text().empty()) << "a missing skin text is empty, not its key";
    EXPECT_EQ(views_.blinks, 1);
}

}  // namespace

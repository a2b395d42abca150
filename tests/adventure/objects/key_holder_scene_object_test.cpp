// The scene's marks: the "set_mark" and "reset_mark" actions while attached, and the record.
#include "adventure/objects/key_holder_scene_object.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using scene_test::SceneWorld;

// A null names pointer leaves the parameter out altogether, which is a different case from an
// empty text.
logic::Action mark_action(const char* kind, const char* names) {
    logic::Action action(kind);
    if (names) action.set_param("name", names);
    return action;
}

TEST(KeyHolder, MarkActionsSplitTheirNamesAndOnlyAnAttachedHolderListens) {
    SceneWorld world;
    auto marks = boost::make_shared<wt::KeyHolderSceneObject>();
    world.scene->add_object(marks);
    auto& dispatcher = world.session.action_dispatcher();

    // The uneven spaces around the separators are trimmed; otherwise the set would hold "b " and "
    // c".
    dispatcher.dispatch(logic::ActionMessage(mark_action("set_mark", "a;b ; c")));
    EXPECT_EQ(marks->marks(), (std::set<std::string>{"a", "b", "c"}));
    // Three messages that must not disturb the rest: one resets an absent mark beside a present
    // one, one has no names, and one is of another kind. Only "b" goes.
    dispatcher.dispatch(logic::ActionMessage(mark_action("reset_mark", "b; missing")));
    dispatcher.dispatch(logic::ActionMessage(mark_action("set_mark", nullptr)));
    dispatcher.dispatch(logic::ActionMessage(mark_action("other", "d")));
    EXPECT_EQ(marks->marks(), (std::set<std::string>{"a", "c"}));
    EXPECT_FALSE(marks->has_mark("A")) << "names compare case by case";

    // Detaching ends the listening but does not clear the set, so the object can still be asked or
    // saved.
    marks->on_game_detached();
    dispatcher.dispatch(logic::ActionMessage(mark_action("set_mark", "late")));
    EXPECT_FALSE(marks->has_mark("late")) << "a detached scene ignores its actions";
    EXPECT_TRUE(marks->has_mark("a")) << "its marks stay readable";
}

TEST(KeyHolder, MarksSurviveTheRecord) {
    wt::KeyHolderSceneObject marks;
    marks.add_mark("a");
    marks.add_mark("b");
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        marks.save(out);
    }
    // i32(0) i32(2) str("a") str("b")
    const std::string expected = std::string("\0\0\0\0", 4) + std::string("\x02\0\0\0", 4) +
                                 std::string("\x01\0\0\0a", 5) + std::string("\x01\0\0\0b", 5);
    // The bytes are a zero version, the count and each name behind its length, 18 in all, low byte
    // first. The expected pieces are built with explicit lengths because a plain literal would end
    // at its first zero byte.
    EXPECT_EQ(buffer.str(), expected);
    EXPECT_EQ(scene_test::record_round_trip(marks)->marks(), marks.marks());
}

}  // namespace

// The scene's dialog manager: the adventure's control, put on the screen's dialog layer with the
// normal cursor, advanced by the scene's step.
#include "adventure/objects/wt_dialog_manager.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/interface/wt_dialog_control.h"
#include "game_base/dialogs/dialog_control.h"
#include "game_base/dialogs/dialog_resources.h"

namespace {

using scene_test::SceneWorld;

// Every lookup answers null and a release does nothing, so the dialogs in these tests come up with
// no picture, animation or font and need no content files.
class NoDialogResources : public quill::kestrel_game::gui::DialogResources {
public:
    boost::shared_ptr<Brio::Image> get_image(const std::string&, bool) override { return nullptr; }
    boost::shared_ptr<quill::kestrel::a3d::Animation> get_animation(const std::string&, bool) override {
        return nullptr;
    }
    boost::shared_ptr<Brio::Font> get_font(const std::string&, bool) override { return nullptr; }
    void release_resource(const std::string&, bool) override {}
};

TEST(WTDialogManagerControl, ASceneDialogShowsInTheAdventuresControlOnTheDialogLayer) {
    SceneWorld world;
    std::vector<std::string> seen;
    namespace logic = quill::kestrel_game::logic;
    // The handlers write into seen by reference. Because watch is declared after world and seen,
    // it is destroyed first, so no handler outlives the list or the dispatcher.
    logic::ActionConnections watch(&world.session.action_dispatcher());
    watch.connect(logic::action_names::set_cursor, [&seen](const logic::BaseAction& m) {
        seen.push_back("set_cursor " + static_cast<const logic::SetCursorAction&>(m).cursor);
    });
    watch.connect(logic::action_names::attach_control, [&seen](const logic::BaseAction& m) {
        const auto& attach = static_cast<const logic::AttachControlAction&>(m);
        seen.push_back("attach_control " + std::to_string(attach.kind) + " " + std::to_string(attach.order));
    });
    SceneWorld::put_property("root/scenes/hall/dialogs/welcome", "pages_count", "1");
    world.scene->dialog_manager().push_dialog(boost::make_shared<NoDialogResources>(), nullptr,
                                              "root/scenes/hall/dialogs/welcome", "hall");
    // The control is read only after a scene step, since pushing the dialog is not by itself
    // expected to show it.
    world.scene->update(0.01f);
    const auto control = world.scene->dialog_manager().dialog_control();
    ASSERT_TRUE(control);
    // The manager hands the control out as the general dialog type, so the cast is what proves
    // that the adventure's own class was created.
    EXPECT_TRUE(boost::dynamic_pointer_cast<quill::wander_trail::WTDialogControl>(control));
    // The whole list is compared, so order and count matter: one normal cursor, then one
    // attachment of kind 2 with order 0. A repeated message would fail as well.
    EXPECT_EQ(seen, (std::vector<std::string>{"set_cursor normal", "attach_control 2 0"}));
}

TEST(WTDialogManagerControl, ASceneLeftWithADialogShowsItAgainOnItsPageWhenTheSceneIsBack) {
    SceneWorld world;
    // Two pages give next_page somewhere to go: the dialog has to stand on another page than its
    // first, or its return could not be told from a new start.
    SceneWorld::put_property("root/scenes/hall/dialogs/welcome", "pages_count", "2");
    auto& dialogs = world.scene->dialog_manager();
    dialogs.push_dialog(boost::make_shared<NoDialogResources>(), nullptr, "root/scenes/hall/dialogs/welcome", "hall");
    world.scene->update(0.01f);
    ASSERT_TRUE(dialogs.dialog_control());
    dialogs.dialog_control()->next_page();
    // A weak pointer watches the control without keeping it alive. A shared one would be an owner
    // itself, and the expiry check after the detach could not succeed.
    const boost::weak_ptr<quill::kestrel_game::gui::DialogControl> shown = dialogs.dialog_control();
    world.scene->on_game_detached();
    EXPECT_FALSE(dialogs.dialog_control());
    EXPECT_TRUE(shown.expired()) << "the detached scene's dialog leaves the screen";
    world.scene->on_game_attached();
    world.scene->update(0.01f);
    ASSERT_TRUE(dialogs.dialog_control());
    // Page indexes count from 0, so the single next_page before the detach left the dialog on
    // index 1, and the control shown after the return must stand there too.
    EXPECT_EQ(dialogs.dialog_control()->page_index(), 1);
}

}  // namespace

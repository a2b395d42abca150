// Sparkles: the random delays, small blinkers in turn in scene order, hidden ones skipped, the
// expert level, permanent blinks and their switch, and the blink condition's fact.
#include "adventure/objects/blinks_scene_object.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "../scene_fixtures.h"
#include "adventure/core/condition_evaluator.h"
#include "adventure/objects/game_difficult_rules.h"
#include "adventure/objects/material_scene_object.h"
#include "game_base/render/animation3d_renderable.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/a3d/animation_builders.h"
#include "kestrel/data_folder.h"
#include "platform/random.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using logic::Action;
using scene_test::SceneWorld;

class Blinks : public ::testing::Test {
protected:
    Blinks() {
        quill::kestrel::a3d::Animation sparkle;
        sparkle.objects().push_back(a3d_test::quad_object(0, 0, 4, 4));
        for (const char* type : {"small", "hos"})
            data_.write(std::string("data/gui/blinks/") + type + ".a3d", a3d_writer::animation_file(sparkle));
        resources_ = boost::make_shared<quill::kestrel_game::GameResources>("data", "data_en", "fonts", "gui", "none");
        resources_->build_lists();
        resources_->load_all();
        world_.session.set_resources(resources_);
        world_.scene->add_object(blinks_);
    }
    ~Blinks() override { world_.session.set_resources({}); }

    boost::shared_ptr<wt::MaterialSceneObject> blinker(const std::string& name, const char* type) {
        SceneWorld::put_property(SceneWorld::object_path(name), "blink_enabled", "true");
        SceneWorld::put_property(SceneWorld::object_path(name) + "/blink", "blink_type", type);
        auto object = boost::make_shared<wt::MaterialSceneObject>(name, 0);
        object->set_position(wt::MaterialSceneObject::Point(100 * (static_cast<int>(objects_.size()) + 1), 0));
        objects_.push_back(object);
        world_.scene->add_object(object);
        return object;
    }
    // The x of every sparkle added since the last call.
    std::vector<int> sparkles() {
        std::vector<int> xs;
        for (std::size_t i = seen_; i < world_.log->added.size(); ++i)
            if (auto a = boost::dynamic_pointer_cast<quill::kestrel_game::Animation3DRenderable>(
                    world_.log->added[i].renderable))
                xs.push_back(static_cast<int>(a->render().position().x));
        seen_ = world_.log->added.size();
        return xs;
    }
    // Steps until the next random blink is due and past it.
    void step_to_blink() {
        const float wait = blinks_->time_to_blink();
        world_.scene->update(wait);
    }

    kestrel_test::DataFolder data_;
    SceneWorld world_;
    boost::shared_ptr<quill::kestrel_game::GameResources> resources_;
    boost::shared_ptr<wt::BlinksSceneObject> blinks_ = boost::make_shared<wt::BlinksSceneObject>();
    std::vector<boost::shared_ptr<wt::MaterialSceneObject>> objects_;
    std::size_t seen_ = 0;
};

TEST_F(Blinks, DelaysLieBetweenTheBoundsInHundredthsOfTheRange) {
    std::set<int> steps;
    platform::effects_srand(3);
    for (int i = 0; i < 400; ++i) {
        step_to_blink();
        const float delay = blinks_->time_to_blink();
        ASSERT_GE(delay, 5.0f);
        ASSERT_LE(delay, 10.0f);
        const float hundredths = (delay - 5.0f) / 0.05f;
        EXPECT_NEAR(hundredths, std::round(hundredths), 1e-3f);
        steps.insert(static_cast<int>(std::round(hundredths)));
    }
    EXPECT_GT(steps.size(), 50u);
    EXPECT_EQ(blinks_->blink_delay_min(), 5.0f);
    EXPECT_EQ(blinks_->blink_delay_max(), 10.0f);
}

TEST_F(Blinks, SmallBlinkersSparkleInTurnAndAHiddenOneIsSkippedAtOnce) {
    blinker("one", "small");
    const auto two = blinker("two", "small");
    blinker("three", "small");
    world_.scene->update(0.01f);
    sparkles();
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        step_to_blink();
        for (int x : sparkles()) order.push_back(x);
    }
    EXPECT_EQ(order, (std::vector<int>{100, 200, 300, 100}));

    two->hide();
    step_to_blink();
    EXPECT_TRUE(sparkles().empty()) << "two is hidden: its turn passes";
    EXPECT_LE(blinks_->time_to_blink(), 0.0f);
    world_.scene->update(0.01f);
    EXPECT_EQ(sparkles(), std::vector<int>{300});
}

TEST_F(Blinks, TheExpertLevelShowsNoSmallBlinksButPermanentOnes) {
    world_.game->set_difficult_rules(boost::make_shared<wt::WTGameDifficultRules>(1));
    blinker("one", "small");
    blinker("lamp", "hos");
    world_.scene->update(0.01f);
    world_.scene->update(0.01f);
    EXPECT_EQ(sparkles(), std::vector<int>{200}) << "the permanent blink, in the second update";
    step_to_blink();
    EXPECT_TRUE(sparkles().empty());
}

TEST_F(Blinks, EnableBlinkFalseTakesAPermanentBlinkAwayAtTheNextUpdate) {
    const auto lamp = blinker("lamp", "hos");
    world_.scene->update(0.01f);
    world_.scene->update(0.01f);
    ASSERT_EQ(blinks_->permanent_blinks().size(), 1u);
    const auto animation = blinks_->permanent_blinks().begin()->second;
    ASSERT_TRUE(animation);
    EXPECT_TRUE(blinks_->is_blink_enabled("lamp"));

    Action off("enable_blink");
    off.set_param("object_name", "lamp");
    off.set_param("enable", "false");
    world_.session.action_dispatcher().dispatch(logic::ActionMessage(off));
    EXPECT_FALSE(blinks_->is_blink_enabled("lamp"));
    EXPECT_FALSE(animation->is_removed());
    world_.scene->update(0.01f);
    EXPECT_TRUE(animation->is_removed());

    off.set_param("enable", "true");
    world_.session.action_dispatcher().dispatch(logic::ActionMessage(off));
    world_.scene->update(0.01f);
    EXPECT_EQ(sparkles().size(), 2u) << "the first and the one after enabling again";
    lamp->hide();
    EXPECT_FALSE(blinks_->is_blink_enabled("lamp")) << "a hidden blinker";
    EXPECT_FALSE(blinks_->is_blink_enabled("nothing"));
}

// The same two objects placed in the scene in opposite orders: an order of addresses would be
// wrong in one round.
TEST(BlinksOrder, PermanentSparklesAreMadeInSceneOrder) {
    struct Round : Blinks {
        void TestBody() override {}
        void check(bool reversed) {
            std::vector<boost::shared_ptr<wt::MaterialSceneObject>> made;
            for (const char* name : {"lamp", "torch"}) {
                SceneWorld::put_property(SceneWorld::object_path(name), "blink_enabled", "true");
                SceneWorld::put_property(SceneWorld::object_path(name) + "/blink", "blink_type", "hos");
                made.push_back(boost::make_shared<wt::MaterialSceneObject>(name, 0));
                made.back()->set_position(wt::MaterialSceneObject::Point(100 * static_cast<int>(made.size()), 0));
            }
            if (reversed) std::swap(made[0], made[1]);
            for (const auto& object : made) world_.scene->add_object(object);
            world_.scene->update(0.01f);
            world_.scene->update(0.01f);
            EXPECT_EQ(sparkles(), (reversed ? std::vector<int>{200, 100} : std::vector<int>{100, 200}));
        }
    };
    for (const bool reversed : {false, true}) Round().check(reversed);
}

}  // namespace

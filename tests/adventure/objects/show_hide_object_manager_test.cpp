// Timed show and hide: fades in and out, cancelling, removal after a hide, and the saved hides.
#include "adventure/objects/show_hide_object_manager.h"

#include <gtest/gtest.h>

#include <sstream>

#include "../scene_fixtures.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/scene_object_renderable_interface.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;

class ShowHide : public ::testing::Test {
protected:
    ShowHide() : world_({"lamp.png", "vase.png"}) {
        lamp_ = boost::make_shared<wt::RenderableSceneObject>("lamp", 0);
        world_.scene->add_object(lamp_);
    }
    wt::ShowHideObjectManager& fader() { return world_.scene->visibility_fader(); }
    // The renderable's alpha is what a fade moves; the object's own alpha, set by set_alpha, is
    // the value a show ends at.
    float shown_alpha() const { return lamp_->renderable()->alpha(); }

    SceneWorld world_;
    boost::shared_ptr<wt::RenderableSceneObject> lamp_;
};

TEST_F(ShowHide, AShowOfNoTimeShowsAtOnce) {
    lamp_->hide();
    lamp_->set_alpha(0.8f);
    lamp_->renderable()->set_alpha(0.1f);
    fader().show_object(lamp_, 0);
    EXPECT_TRUE(lamp_->is_visible());
    EXPECT_FLOAT_EQ(shown_alpha(), 0.8f);
}

TEST_F(ShowHide, AShowFadesInFromNothingOrFromTheCurrentOpacity) {
    lamp_->hide();
    // The lamp is hidden, so the fade starts at 0 and grows by 0.5 a second: 0.5 after one second,
    // 1.0 after two.
    fader().show_object(lamp_, 2);
    EXPECT_TRUE(lamp_->is_visible());
    EXPECT_EQ(shown_alpha(), 0.0f);
    EXPECT_TRUE(fader().is_fading(lamp_.get()));
    world_.scene->update(1);
    EXPECT_NEAR(shown_alpha(), 0.5f, 0.01f);
    world_.scene->update(1);
    EXPECT_NEAR(shown_alpha(), 1.0f, 0.01f);
    world_.scene->update(0.01f);
    EXPECT_FALSE(fader().is_fading(lamp_.get()));

    // The lamp is still visible here, so the next show starts at this 0.5 and not at 0.
    lamp_->renderable()->set_alpha(0.5f);
    fader().show_object(lamp_, 2);
    EXPECT_NEAR(shown_alpha(), 0.5f, 0.01f) << "a visible object starts where it is";
}

TEST_F(ShowHide, AHideDuringAHideChangesNothingAndAShowOfARemovedOneIsIgnored) {
    fader().hide_object(lamp_, 1, true);
    // Neither the 5 s nor the false of this second call is taken. The alpha is 0.5 after half a
    // second and the lamp is gone after one, as the first call asked.
    fader().hide_object(lamp_, 5, false);
    EXPECT_TRUE(fader().is_pending_removal(lamp_.get())) << "the first hide stands";
    // A pending removal outranks a show, even one of no time; a hide that keeps its object gives
    // way, as the next test shows.
    fader().show_object(lamp_, 0);
    EXPECT_TRUE(fader().is_fading(lamp_.get())) << "the show is ignored";
    world_.scene->update(0.5f);
    EXPECT_NEAR(shown_alpha(), 0.5f, 0.01f);
    EXPECT_TRUE(lamp_->is_visible());
    world_.scene->update(0.5f);
    EXPECT_FALSE(lamp_->is_visible());
    EXPECT_EQ(lamp_->scene(), nullptr) << "the fader's turn of the step that ends the fade removes it";
}

TEST_F(ShowHide, AShowCancelsAHideThatKeepsTheObject) {
    fader().hide_object(lamp_, 1, false);
    world_.scene->update(0.5f);
    fader().show_object(lamp_, 0);
    EXPECT_FALSE(fader().is_fading(lamp_.get()));
    // This second runs past the point where the hide would have ended, so a hide left behind would
    // show up here.
    world_.scene->update(1);
    EXPECT_TRUE(lamp_->is_visible());
    EXPECT_EQ(shown_alpha(), 1.0f);
}

TEST_F(ShowHide, AHideWithRemovalOverNoTimeRemovesAtTheNextUpdate) {
    fader().hide_object(lamp_, 0, true);
    EXPECT_FALSE(lamp_->is_visible());
    // The lamp is hidden at once but leaves the scene only in the next update, so until then it
    // still knows its scene.
    EXPECT_EQ(lamp_->scene(), world_.scene.get());
    world_.scene->update(0.01f);
    EXPECT_EQ(lamp_->scene(), nullptr);
}

TEST_F(ShowHide, AHideSavedWhileFadingIsDoneAfterLoading) {
    fader().hide_object(lamp_, 2, true);
    world_.scene->update(0.5f);
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        fader().save(out);
    }
    // This manager has no scene. The half-done fade is not taken up again: the hide comes back as
    // a waiting removal.
    wt::ShowHideObjectManager back;
    quill::io::IStream in(&buffer);
    back.load(in);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(back.removal_queue_size(), 1u);
    EXPECT_FALSE(back.is_fading(lamp_.get()));
}

// The same two objects hidden in opposite orders: an order of addresses would be wrong in one.
TEST(ShowHideRecord, HidesAreSavedInTheOrderTheyBegan) {
    // Round borrows the fixture without being a registered test, so check can be called by hand.
    // TestBody is pure virtual in testing::Test and needs a body before a Round can be made.
    struct Round : ShowHide {
        void TestBody() override {}
        void check(bool reversed) {
            const auto vase = boost::make_shared<wt::RenderableSceneObject>("vase", 0);
            world_.scene->add_object(vase);
            const auto first = reversed ? vase : lamp_;
            const auto second = reversed ? lamp_ : vase;
            fader().hide_object(first, 2, true);
            fader().hide_object(second, 2, false);
            std::stringbuf buffer;
            {
                quill::io::OStream out(&buffer);
                fader().save(out);
            }
            quill::io::IStream in(&buffer);
            std::int32_t version = 0, count = 0;
            in.read_int(version);
            in.read_int(count);
            ASSERT_EQ(count, 2);
            // Each hide is stored as object, version and removal flag. The object read back is
            // compared by name, and the flag tells the two calls apart: true for the first hide,
            // false for the second.
            for (const auto& expected : {first, second}) {
                boost::shared_ptr<wt::RenderableSceneObject> object;
                std::int32_t record_version = 0;
                bool remove = false;
                quill::io::read_item(in, object);
                in.read_int(record_version);
                in.read_bool(remove);
                ASSERT_TRUE(object);
                EXPECT_EQ(object->name(), expected->name());
                EXPECT_EQ(remove, expected == first);
            }
        }
    };
    for (const bool reversed : {false, true}) Round().check(reversed);
}

TEST_F(ShowHide, DetachingEndsTheHidesAtOnce) {
    fader().hide_object(lamp_, 2, false);
    // No update runs in between: detach itself takes the 2 s hide to its end.
    fader().detach();
    EXPECT_FALSE(lamp_->is_visible());
    EXPECT_FALSE(fader().is_fading(lamp_.get()));
}

}  // namespace

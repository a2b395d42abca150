// The 3D-animation button: the look's animation drawn (pixels), the play time, the list of looks,
// and its property-bound form with its loaders.
#include "kestrel/gui/buttons/animation3d_button.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <map>
#include <string>

#include "../../a3d/animation_builders.h"
#include "../control_clicker.h"
#include "../fixed_font.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/controller.h"
#include "kestrel/gui/buttons/animation3d_loader.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"

namespace quill::kestrel {
namespace {

using kestrel_test::ControlClicker;
using kestrel_test::ControlPicture;

// A green 8 x 8 square from pixel (0, 0), and a play time of `seconds`.
boost::shared_ptr<a3d::Animation> green_square(float seconds = 0.0f) {
    // The animation and its quad are made anew on each call, so tests can tell two animations
    // apart by comparing pointers.
    auto animation = boost::make_shared<a3d::Animation>();
    auto quad = a3d_test::quad_object(0.0f, -8.0f, 8, 8);
    quad->material().diffuse_map().set_image(a3d_test::solid_image(8, 8, 0xFF00FF00u));
    // A span is set on the transformation for positive times alone. green_square(2.0f) runs from 0
    // to 2, and the button then reports a play time of 2.
    if (seconds > 0) {
        quad->transformation().set_begin(0);
        quad->transformation().set_end(seconds);
    }
    animation->objects().push_back(quad);
    return animation;
}

// One look has an animation and the others have none. The pixel is green in the normal look and
// must be 0 in each other one, so a missing animation does not fall back to the normal look's.
TEST(Animation3dButton, ALookWithoutAnAnimationDrawsNothing) {
    Animation3dButton button;
    button.set_dimensions({16, 16});
    button.set_animation(BasicButton::normal, green_square());
    EXPECT_PRED2(kestrel_test::near_pixel, ControlPicture(button, 16, 16).at(4, 4), 0xFF00FF00u);

    ControlClicker pointer(button);
    pointer.move(4, 4);
    // Without this check the empty pixel below could come from a hover that never happened or from
    // some other look.
    ASSERT_EQ(button.button_state(), BasicButton::active);
    EXPECT_EQ(ControlPicture(button, 16, 16).at(4, 4), 0u) << "hovered";
    pointer.press(4, 4);
    EXPECT_EQ(ControlPicture(button, 16, 16).at(4, 4), 0u) << "pressed";
    pointer.release(4, 4);
    // The pointer lets go and leaves before the button is disabled, so neither a press nor a hover
    // is left over when the disabled look is drawn.
    pointer.move(40, 40);
    button.disable();
    EXPECT_EQ(ControlPicture(button, 16, 16).at(4, 4), 0u) << "disabled";
}

TEST(Animation3dButton, LooksGrowWithEmptyEntriesAndPlayTimesFollowTheLook) {
    Animation3dButton button;
    const auto last = green_square(2.0f);
    // Setting the entry at index 3 first makes the list grow past 0, 1 and 2, which stay empty.
    // Indexes outside the list, here 4 and -1, give an empty pointer as well.
    button.set_animation(BasicButton::disabled, last);
    for (int index : {0, 1, 2, 4, -1}) EXPECT_FALSE(button.animation(index)) << index;
    EXPECT_EQ(button.animation(3), last);
    // The play time belongs to the look of the current state. It is 0 until disable() makes the
    // state the one that has the two-second animation.
    EXPECT_FLOAT_EQ(button.state_play_time(), 0.0f) << "the normal look has none";
    button.disable();
    EXPECT_FLOAT_EQ(button.state_play_time(), 2.0f);

    // Updates move the time only while animating: 0.5 stays 0.5 after the first one. With
    // animation on, two updates of 1 second give 2.5, which is past the play time of 2.
    button.set_time(0.5f);
    button.on_update(1.0f);
    EXPECT_FLOAT_EQ(button.time(), 0.5f) << "not animating";
    button.set_animate(true);
    button.on_update(1.0f);
    button.on_update(1.0f);
    EXPECT_FLOAT_EQ(button.time(), 2.5f) << "no wrap at the play time";
}

TEST(Animation3dButton, AResetFlagStartsEveryLookChangeFromZero) {
    Animation3dButton button;
    button.set_dimensions({16, 16});
    ControlClicker pointer(button);
    button.set_time(1.5f);
    // This hover changes the look while the flag is still off, so the time of 1.5 survives it.
    pointer.move(4, 4);
    EXPECT_FLOAT_EQ(button.time(), 1.5f);
    button.set_reset_time_on_state_change(true);
    // The steps go from hovered to pressed, back to hovered, then to normal. The time is put back
    // to 1.5 before each of them, so a zero afterwards comes from that change and not from an
    // earlier one.
    for (int step = 0; step < 3; ++step) {
        button.set_time(1.5f);
        if (step == 0) pointer.press(4, 4);
        if (step == 1) pointer.release(4, 4);
        if (step == 2) pointer.move(40, 40);
        EXPECT_FLOAT_EQ(button.time(), 0.0f) << step;
    }
}

// Animations and masks by name, counting the lookups.
class NamedA3dLoader : public Animation3dLoader {
public:
    boost::shared_ptr<a3d::Animation> load_animation(const std::string& name) override {
        ++lookups;
        // An unknown name gives null, and so does the empty name, which is what a look without a
        // property in the node ends up with.
        const auto found = animations.find(name);
        return found == animations.end() ? nullptr : found->second;
    }
    std::map<std::string, boost::shared_ptr<a3d::Animation>> animations;
    int lookups = 0;
};

class NamedMaskLoader : public Animation3dButtonProp::ImageLoader {
public:
    boost::shared_ptr<Brio::Image> load_image(const std::string& name) override {
        if (name != "round") return nullptr;
        // The mask is 4 by 4 and clear everywhere except pixel (0, 0), which is opaque.
        auto mask = a3d_test::solid_image(4, 4, 0);
        mask->GetBits()[0] = 0xFF000000u;
        // The pixel was written straight into the bits, so the image has to be told that they
        // changed.
        mask->MarkBitsChanged();
        return mask;
    }
};

class Animation3dButtonPropTest : public ::testing::Test {
protected:
    static properties::Properties* node(const std::string& name) { return lang_manager()->find_node(name); }
    // A property the node already has is written in place, otherwise a new one is added. The same
    // call can therefore fill a node before a button is built and edit it afterwards. The node
    // must exist already, as the pointer is used without a check.
    static void set(const std::string& name, const std::string& key, const std::string& value) {
        properties::Properties* n = node(name);
        if (properties::Property* own = n->own_property(key)) own->set_value(value);
        else n->add_property(std::make_shared<properties::Property>(key, value));
    }
    sunvale_test::PropertyDocuments registry_;
};

TEST_F(Animation3dButtonPropTest, AnimationsComeFromTheNodeAndFollowItsChanges) {
    auto loader = boost::make_shared<NamedA3dLoader>();
    // The two animations look alike, so the checks below compare pointers to see which one the
    // loader handed over.
    const auto rest = green_square(), glow = green_square(1.0f);
    loader->animations = {{"rest", rest}, {"glow", glow}};
    lang_manager()->create_node("root/diary_button");
    set("root/diary_button", "animation_normal", "rest");
    set("root/diary_button", "reset_time_on_state_change", "true");
    set("root/diary_button", "position", "10; 20");

    // The node is filled before the button is built, so what is checked next was read on
    // construction: the animation through the loader, the flag, and the position from the text
    // "10; 20".
    Animation3dButtonProp button(kLangPropertyManagerId, loader, "root/diary_button");
    EXPECT_EQ(button.animation(BasicButton::normal), rest);
    EXPECT_FALSE(button.animation(BasicButton::active)) << "an empty name finds nothing";
    EXPECT_TRUE(button.reset_time_on_state_change());
    EXPECT_EQ(button.position(), (Control::Point{10, 20}));

    set("root/diary_button", "animation_active", "glow");
    // The node had no such property when the button was built. The button picks up an added
    // property as well as a changed one.
    EXPECT_EQ(button.animation(BasicButton::active), glow) << "a designer's edit applies at once";

    Animation3dButtonProp without(kLangPropertyManagerId, nullptr, "root/diary_button");
    EXPECT_FALSE(without.animation(BasicButton::normal)) << "no loader: empty animations";
}

TEST_F(Animation3dButtonPropTest, AMaskLoaderBindsTheInputMaskOnce) {
    lang_manager()->create_node("root/masked");
    set("root/masked", "input_mask", "round");
    set("root/masked", "dimensions", "16; 16");
    // The mask's name already stands in the node, yet no mask appears until a real loader arrives.
    // Passing a null loader is allowed and changes nothing.
    Animation3dButtonProp button(kLangPropertyManagerId, nullptr, "root/masked");
    EXPECT_FALSE(button.input_mask()) << "not read before a mask loader comes";
    button.set_mask_loader(nullptr);
    EXPECT_FALSE(button.input_mask());

    button.set_mask_loader(boost::make_shared<NamedMaskLoader>());
    ASSERT_TRUE(button.input_mask());
    EXPECT_EQ(button.input_mask()->GetWidth(), 4);
    EXPECT_TRUE(button.hit_test({0, 0}));
    // The button is 16 by 16 and the mask 4 by 4. Stretched over the button, mask pixel (0, 0)
    // would cover (1, 1) and make it a hit. The miss shows that mask and button pixels are matched
    // one to one.
    EXPECT_FALSE(button.hit_test({1, 1})) << "a clear mask pixel";

    set("root/masked", "input_mask", "missing");
    EXPECT_FALSE(button.input_mask()) << "a name that finds nothing removes the mask";
}

}  // namespace
}  // namespace quill::kestrel

// The game's flying texts rise and go.
#include "farm/hud/flying_text_control.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "kestrel/gui/text/string_spot.h"

TEST(FlyingTextControl, ATextRisesAndGoesAfterItsLife) {
    sun_vale::FlyingTextControl control;
    auto text = boost::make_shared<quill::kestrel::StringSpot>();
    text->set_position({450, 290});
    control.add_text(text);
    control.add_text(nullptr);
    EXPECT_EQ(control.text_count(), 1u);
    control.on_update(0.5f);
    EXPECT_EQ(text->position().x, 450);
    EXPECT_EQ(text->position().y, 270);
    control.on_update(1.0f);
    EXPECT_EQ(control.text_count(), 0u);
}

// Edit boxes and slide bars: their skin, the registries by id with their shared listeners, the
// changed action and the percentages.
#include "kestrel/gui/controls/edit_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../data_folder.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/resources/resource_manager.h"
#include "framework/widgets/widget_container.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/controls/slidebar.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "support/property_documents.h"

namespace quill::kestrel {
namespace {

// Edit boxes and slide bars are built here either from the nodes of a small skin or straight onto
// a bare container, then driven by hand through keys, updates, mouse releases and listener calls.
// The skin tests share a fixture that writes images, skin and manifest to a data folder, points
// the global skin settings at them and creates the skin before a control asks for its node.
// Actions are watched through counters and vectors captured by reference, and ids link a control
// to the listener that serves it.
constexpr char kEntrySkin[] = R"(<root><options>
  <name position="10; 20" dimensions="60; 16">
    <background color="255; 0; 0"/><border color="0; 255; 0"/><text color="1; 2; 3"/>
  </name>
  <plain position="5; 6" dimensions="40; 12">
    <background color="255; 0; 0"/><border color="0; 255; 0"/><hilite color="9; 9; 9; 128"/>
  </plain>
  <volume position="100; 200" dimensions="90; 10"/>
  <quiet position="7; 8" dimensions="90; 10"/>
  <bare position="1; 1" dimensions="90; 10"/>
</options></root>)";

// The image ids repeat the skin's node paths, and what is left out picks the case: name has a
// background image and plain has none, volume has thumb and track, quiet has a thumb alone, and
// bare has neither.
constexpr char kEntryResources[] = R"(<ResourceManifest><Resources id="Common">
  <Image id="root/options/name" path="data/field.png"/>
  <Image id="root/options/volume/thumb" path="data/thumb.png"/>
  <Image id="root/options/volume/track" path="data/track.png"/>
  <Image id="root/options/quiet/thumb" path="data/thumb.png"/>
</Resources></ResourceManifest>)";

class EntrySkin : public ::testing::Test {
protected:
    // The order matters: the files and the global settings must be in place before create_skin,
    // and the skin must exist before its Common group can be loaded.
    void SetUp() override {
        folder_.png("data/field.png", 60, 16, 0xFF0000FFu);
        folder_.png("data/thumb.png", 10, 10, 0xFFFFFFFFu);
        folder_.png("data/track.png", 90, 10, 0xFF808080u);
        folder_.write("xml/en/skin_en.xml", kEntrySkin);
        folder_.write("xml/resource.xml", kEntryResources);
        set_skin_language("en");
        set_skin_file("xml/en/skin_en.xml");
        set_skin_strings_file("");
        set_skin_resources_file("xml/resource.xml");
        create_skin(&resources_);
        skin()->load_resources("Common");
    }
    // The skin and its settings are global, so they would outlive the fixture and reach the next
    // test if they were not put back here.
    void TearDown() override {
        destroy_skin();
        set_skin_language("");
        set_skin_file("");
        set_skin_resources_file("properties/resources.xml");
    }

    kestrel_test::DataFolder folder_;
    sunvale_test::PropertyDocuments registry_;
    // Members are built in this order and destroyed in reverse, so the host exists before the
    // resource manager that holds its address and is still there when that manager goes.
    Brio::ImageHost host_;
    Brio::ResourceManager resources_{&host_};
    Brio::WidgetContainer parent_;
};

TEST_F(EntrySkin, ABackgroundImageLeavesBackgroundAndBorderTransparent) {
    EditBox box(&parent_, "root/options/name");
    EXPECT_TRUE(parent_.HasWidget(&box));
    EXPECT_EQ(box.x, 10);
    EXPECT_EQ(box.y, 20);
    EXPECT_EQ(box.width, 60);
    EXPECT_EQ(box.height, 16);
    ASSERT_NE(box.impl().background, nullptr);
    // The node asks for red and green, but a box with a background image drops both colours so
    // that the image is not painted over.
    EXPECT_EQ(box.GetColor(Brio::EditWidget::EditBackgroundColor), Brio::Color(0, 0, 0, 0));
    EXPECT_EQ(box.GetColor(Brio::EditWidget::EditOutlineColor), Brio::Color(0, 0, 0, 0));
    EXPECT_EQ(box.GetColor(Brio::EditWidget::EditTextColor), Brio::Color(1, 2, 3, 255));

    Brio::MemoryImage picture;
    picture.Create(60, 16);
    Brio::Graphics g(&picture);
    box.Draw(&g);
    // Opaque blue (a transparent fill may round the last bit), with no red or green drawn over it.
    const auto blue = [](uint32_t argb) { return (argb & 0xFFFFFF00u) == 0xFF000000u && (argb & 0xFF) >= 0xF8; };
    EXPECT_TRUE(blue(picture.GetBits()[0])) << "the image shows where the border runs";
    // The bits are row by row, so this is column 58 of row 8, index 538, close to the right edge;
    // the check above reads the top left corner.
    EXPECT_TRUE(blue(picture.GetBits()[8 * 60 + 58])) << std::hex << picture.GetBits()[8 * 60 + 58];

    EditBox plain(&parent_, "root/options/plain");
    EXPECT_EQ(plain.impl().background, nullptr);
    // Three numbers in the skin give an opaque colour, with alpha 255; the hilite below has a
    // fourth number, which becomes its alpha of 128.
    EXPECT_EQ(plain.GetColor(Brio::EditWidget::EditBackgroundColor), Brio::Color(255, 0, 0, 255));
    EXPECT_EQ(plain.GetColor(Brio::EditWidget::EditOutlineColor), Brio::Color(0, 255, 0, 255));
    EXPECT_EQ(plain.GetColor(Brio::EditWidget::EditHiliteColor), Brio::Color(9, 9, 9, 128));
    EXPECT_EQ(plain.GetColor(Brio::EditWidget::EditTextColor), Brio::Color(0, 0, 0, 255)) << "the framework's";
}

// An edit does not call the action itself. The next Update notices that the text differs and calls
// it once, so a box that is never updated reports nothing.
TEST(EditBox, TheChangedActionFiresOncePerChange) {
    Brio::WidgetContainer parent;
    EditBox box(&parent);
    EXPECT_TRUE(parent.HasWidget(&box));
    int changes = 0;
    box.set_changed_action([&] { ++changes; });
    box.Update();
    EXPECT_EQ(changes, 0);
    box.set_text(u"ab");
    box.Update();
    box.Update();
    EXPECT_EQ(changes, 1);
    box.KeyChar(u'c');  // replaces the selected text
    box.KeyChar(u'd');
    box.Update();
    EXPECT_EQ(box.text(), u"cd");
    EXPECT_EQ(changes, 2) << "two edits between updates are one change";
    // The text already has two characters, so the limit cuts off the typed e and the following
    // Update finds the same text as before.
    box.set_max_chars(2);
    box.KeyChar(u'e');
    box.Update();
    EXPECT_EQ(box.text(), u"cd");
    EXPECT_EQ(changes, 2) << "a character cut away changes nothing";
}

TEST(EditBox, IdsNeverRepeatAndTheListenerFindsBoxesByThem) {
    Brio::WidgetContainer parent;
    auto first = std::make_unique<EditBox>(&parent);
    EditBox second(&parent);
    // The id is copied out now because the box is destroyed below, while the id must still be
    // looked up afterwards.
    const int32_t gone = first->id;
    EXPECT_GT(second.id, gone);
    // The listener comes from the second box but is asked about the first, since it finds the box
    // by the id passed in and not by whose pointer was used.
    auto* listener = static_cast<impl::EBListener*>(second.listener);
    EXPECT_TRUE(listener->AllowKey(gone, 8));
    first.reset();
    EXPECT_EQ(parent.children.size(), 1u);
    EditBox third(&parent);
    EXPECT_GT(third.id, second.id);
    EXPECT_EQ(impl::find_edit_box(gone), nullptr);
    // An id with no living box gets a refusal for keys, characters and values alike, so a late
    // call does not reach a destroyed box.
    EXPECT_FALSE(listener->AllowKey(gone, 8));
    EXPECT_FALSE(listener->allows_char(gone, 'a'));
    EXPECT_FALSE(listener->allows_value(gone, 1));
    EXPECT_TRUE(listener->allows_value(third.id, 1));
}

TEST(EditBox, EnterDoesNotRunTheEnteredActionButTheListenersEntryDoes) {
    Brio::WidgetContainer parent;
    EditBox box(&parent);
    box.set_text(u"name");
    std::vector<std::u16string> entered;
    box.set_entered_action([&](const std::u16string& text) { entered.push_back(text); });
    box.KeyDown(13);
    EXPECT_TRUE(entered.empty()) << "screens take Enter themselves";
    // The text handed to the listener is dropped: it looks the box up by id and passes on what the
    // box holds, here name.
    static_cast<impl::EBListener*>(box.listener)->entered(box.id, u"ignored");
    EXPECT_EQ(entered, (std::vector<std::u16string>{u"name"})) << "the box's own text";
}

TEST_F(EntrySkin, SlideBarsReportWholePercentages) {
    Slidebar bar(&parent_, "root/options/volume");
    EXPECT_TRUE(parent_.HasWidget(&bar));
    EXPECT_EQ(bar.x, 100);
    EXPECT_EQ(bar.width, 90);
    EXPECT_NE(bar.trackImage, nullptr);
    std::vector<int> reported;
    bar.set_value_action([&](int percent) { reported.push_back(percent); });
    // The listener gets a fraction and the action a whole percentage: 0.994 is 99.4 and gives 99,
    // while 0.996 is 99.6 and gives 100.
    for (double value : {0.994, 0.996, 1.0, 0.0}) bar.listener->SliderValueChanged(bar.id, value);
    EXPECT_EQ(reported, (std::vector<int>{99, 100, 100, 0})) << "rounded to nearest";
    bar.set_value(0.994f);
    EXPECT_EQ(bar.percent(), 99);
    // Every whole percentage must survive the trip through the stored fraction. Cutting instead of
    // rounding would fail here: 0.29 times 100 comes out just under 29 in floating point and would
    // be cut to 28.
    for (int percent = 0; percent <= 100; ++percent) {
        bar.set_percent(percent);
        ASSERT_EQ(bar.percent(), percent) << "a set percentage comes back unchanged";
        reported.clear();
        bar.MouseUp(0, 0);
        ASSERT_EQ(reported, std::vector<int>{percent}) << "and is reported unchanged on release";
    }
    reported.clear();
    // The loop left the bar at 100, and neither release changes it, so reporting does not depend
    // on the value having moved.
    bar.MouseUp(0, 0);
    bar.MouseUp(0, 0);
    EXPECT_EQ(reported, (std::vector<int>{100, 100})) << "each release reports the value again";
    bar.listener->SliderValueChanged(bar.id + 1000, 0.5);
    EXPECT_EQ(reported.size(), 2u) << "an unknown id is ignored";
}

TEST_F(EntrySkin, ThumbAndTrackImages) {
    // A thumb is required and a track is not: without a thumb the constructor throws, naming the
    // image it looked for, and the parent must be left with no half-built child. The quiet bar
    // below gets a null track and is built normally.
    try {
        Slidebar bar(&parent_, "root/options/bare");
        FAIL() << "built without a thumb";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Image resource not found: root/options/bare/thumb");
    }
    EXPECT_TRUE(parent_.children.empty());
    Slidebar quiet(&parent_, "root/options/quiet");
    EXPECT_EQ(quiet.trackImage, nullptr);
    EXPECT_NE(quiet.thumbImage, nullptr);
    EXPECT_EQ(quiet.x, 7);
}

TEST(Slidebar, IdsAreCountedApartFromEditBoxes) {
    Brio::WidgetContainer parent;
    Brio::MemoryImage thumb;
    thumb.Create(4, 4);
    auto first = std::make_unique<Slidebar>(&parent, nullptr, &thumb);
    const int32_t first_id = first->id;
    first.reset();
    EditBox box(&parent);
    EditBox other(&parent);
    Slidebar second(&parent, nullptr, &thumb);
    // With one count for both kinds, the two edit boxes would have pushed this id to first_id + 3.
    // The dead bar's number is not handed out again either.
    EXPECT_EQ(second.id, first_id + 1) << "edit boxes take nothing from the slide bars' count";
    EXPECT_EQ(impl::find_slidebar(first_id), nullptr);
    EXPECT_EQ(impl::find_slidebar(second.id), &second);
}

}  // namespace
}  // namespace quill::kestrel

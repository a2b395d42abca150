// The least control toolkit: geometry, the tree, drawing at a place; spots; static text forwarders.
#include "kestrel/gui/text/static_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/controls/control_impl.h"

namespace quill::kestrel {
namespace {

// Checks the control tree, how drawing offsets travel down it, and the spot that a StaticText
// shows. Positions are relative to the parent, so absolute places are sums along the chain of
// parents. Controls do not own their children: both sides may be destroyed first, and the other
// must then forget the link. The drawing test uses Probe controls that note the offset they were
// given.
TEST(Control, GeometryAndTheTree) {
    Control parent;
    parent.set_position({10, 20});
    parent.set_dimensions({-5, 10});
    EXPECT_EQ(parent.dimensions().width, 0) << "negative sizes become 0";
    auto child = std::make_unique<Control>();
    child->set_position({3, 4});
    parent.add_child(child.get());
    EXPECT_EQ(child->parent(), &parent);
    // The parent's position plus the child's own: 10 + 3 = 13 and 20 + 4 = 24.
    EXPECT_EQ(child->absolute_position(), Control::Point(13, 24));
    EXPECT_TRUE(child->is_on_top_screen());
    // The top screen control is shared by all controls. Once it is set, the child counts through
    // its parent, while a control outside that tree does not.
    Control::set_top_screen_control(&parent);
    EXPECT_TRUE(child->is_on_top_screen());
    Control other;
    EXPECT_FALSE(other.is_on_top_screen());
    // Reset before the local parent goes away, or the shared pointer would dangle into later
    // tests.
    Control::set_top_screen_control(nullptr);

    // Destroying the parent leaves the child alive and parentless.
    auto doomed = std::make_unique<Control>();
    Control orphan;
    doomed->add_child(&orphan);
    doomed.reset();
    EXPECT_EQ(orphan.parent(), nullptr);
    EXPECT_EQ(orphan.absolute_position(), Control::Point());
    // Destroying a child takes it out of its parent's list, so the parent keeps no dead pointer.
    child.reset();
    EXPECT_TRUE(parent.impl()->children.empty());
}

// Records the offset at which it was asked to draw.
class Probe : public Control {
public:
    // The casts are needed because braces reject a narrowing conversion to the int coordinates.
    void on_draw(Brio::Graphics& g) override { seen.push_back({int(g.mOffsetX), int(g.mOffsetY)}); }
    std::vector<Control::Point> seen;
};

TEST(Control, DrawAtTranslatesChildrenAndRestoresTheContext) {
    Probe root;
    Probe child;
    child.set_position({5, 6});
    root.add_child(&child);
    Brio::MemoryImage image;
    image.Create(4, 4);
    Brio::Graphics g(&image);
    // A starting offset that draw_at must neither add to the given place nor lose: the root sees
    // (100, 200), not (101, 201), and the offset is 1 again afterwards.
    g.Translate(1, 1);
    root.draw_at(g, 100, 200);
    EXPECT_EQ(root.seen, (std::vector<Control::Point>{{100, 200}}));
    EXPECT_EQ(child.seen, (std::vector<Control::Point>{{105, 206}}));
    EXPECT_EQ(g.mOffsetX, 1);
    child.set_visible(false);
    root.draw_at(g, 0, 0);
    EXPECT_EQ(child.seen.size(), 1u) << "hidden children are not drawn";
    root.set_visible(false);
    root.draw_at(g, 0, 0);
    // Two draws came from the calls made while the root was visible, and the hidden one added
    // none.
    EXPECT_EQ(root.seen.size(), 2u);
}

TEST(StaticText, ShowsItsSpotWhichTakesTheControlsSize) {
    StaticText text;
    Brio::Font font;
    text.text_spot()->set_font(&font);
    text.text_spot()->set_color(Brio::Color(1, 2, 3));
    text.text_spot()->set_text(std::string("\xC0\xE1"));  // windows-1251 Cyrillic
    // Each input byte becomes one UTF-16 character: 0xC0 gives U+0410 and 0xE1 gives U+0431.
    EXPECT_EQ(text.text_spot()->text(), u"\u0410\u0431");
    EXPECT_EQ(text.text_spot()->font(), &font);
    EXPECT_EQ(text.text_spot()->color().mBlue, 3);
    EXPECT_EQ(text.text_spot()->visible_chars(), 2);
    text.set_dimensions({40, 30});
    EXPECT_EQ(text.text_spot()->dimensions(), (Control::Dimensions{40, 30}));
    EXPECT_EQ(text.text_spot()->position(), Control::Point(0, 0));
}

TEST(BasicSpot, RectangleMovesKeepingItsSize) {
    BasicSpot spot;
    spot.set_dimensions({10, 4});
    spot.set_position({3, 5});
    EXPECT_EQ(spot.right(), 13);
    EXPECT_EQ(spot.bottom(), 9);
    EXPECT_EQ(spot.dimensions().width, 10);
}

}  // namespace
}  // namespace quill::kestrel

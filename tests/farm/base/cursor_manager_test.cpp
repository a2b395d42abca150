// The game's cursor: the kinds table, choosing a kind, the weapon's attack cursor, restarts on
// the left button, what is drawn (animation, rotated picture, offset from the document), the
// framework's hand and arrow taken over at the next draw, and the switch that only stops drawing.
#include "farm/base/cursor_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../app/installed_thread_resources.h"
#include "farm/base/sv_resource_manager.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"

using sun_vale::CursorManager;

namespace {

// The framework's side: the cursor number and the widget manager's left button.
class CursorTestHost : public Brio::ImageHost {
public:
    // Passes the host to its own widget manager while the host is still being built. The manager
    // under test reaches the button state through GetWidgetManager().
    CursorTestHost() : widgets(this) {}
    void SetCursorId(int32_t id) override {
        cursor = id;
        // Counts calls as well as keeping the number, so a test can tell "set again to the same
        // value" from "not set at all".
        ++cursor_calls;
    }
    int32_t GetCursorId() const override { return cursor; }
    Brio::WidgetManager* GetWidgetManager() override { return &widgets; }
    // Changes the button state without sending an event, so the cursor manager has to notice a
    // press by comparing states in its update.
    void press(bool down) { widgets.actualDownButtons = down ? Brio::WidgetManager::kLeftBit : 0; }

    int32_t cursor = 0;
    int cursor_calls = 0;
    Brio::WidgetManager widgets;
};

// Animations and pictures exist for the names given, loaded through the threaded manager.
class CursorManagerTest : public ::testing::Test {
protected:
    // The body of the destructor runs before the members go, so the shared resource manager is
    // released while the threaded resources and documents it works with still exist.
    ~CursorManagerTest() override { sun_vale::SVResourceManager::release_instance(); }

    void animations(const std::vector<std::string>& names) {
        for (const std::string& name : names) resources.loader->existing.insert("data/cursors_a3d/" + name + ".a3d");
    }
    // An opaque white picture of the size.
    void picture(const std::string& name, int width, int height) {
        auto image = std::make_shared<Brio::MemoryImage>();
        // Pixels drawn from this picture are non-zero and the rest of the test screen is 0, so
        // checking one pixel tells whether the picture covers it.
        const std::vector<std::uint32_t> white(static_cast<std::size_t>(width * height), 0xFFFFFFFFu);
        image->SetBits(white.data(), width, height, true);
        // The name is entered twice: in existing, so that the lookup succeeds, and in pictures, so
        // that it yields this image.
        resources.loader->existing.insert("data/cursors/" + name);
        resources.loader->pictures["data/cursors/" + name] = std::move(image);
    }
    static void set_property(const std::string& node, const std::string& key, const std::string& value) {
        quill::kestrel::KestrelPropertyHolder holder(node, true);
        // Reading with a default writes the property to the node when it is missing, so
        // own_property in the next line has something to change. If the property was there
        // already, set_value replaces its value.
        holder.get_string(key, value);
        holder.node()->own_property(key)->set_value(value);
    }

    sunvale_test::PropertyDocuments documents;
    farm_test::InstalledThreadResources resources;
    // Tests create their CursorManager as a local, so it is gone before the host it points to.
    CursorTestHost host;
};

// Draws the cursor into a fresh 64 x 64 image and answers it.
std::unique_ptr<Brio::MemoryImage> cursor_drawn(CursorManager& cursors) {
    auto screen = std::make_unique<Brio::MemoryImage>();
    screen->Create(64, 64);
    Brio::Graphics g(screen.get());
    cursors.draw_cursor(g);
    return screen;
}

// Pixels lie row by row. There is no range check, so x and y must stay within the image.
std::uint32_t cursor_pixel(Brio::MemoryImage& image, int x, int y) { return image.GetBits()[y * image.GetWidth() + x]; }

}  // namespace

// Kinds 1 to 19 have names. 0 and the numbers outside the range, here 20 and -1, give an empty
// name and framework cursor 11. A named kind may have 11 too, as kind 13 shows, so 11 does not
// mark an invalid kind.
TEST(CursorKinds, NamesAndFrameworkCursors) {
    const struct {
        int kind;
        const char* name;
        int framework;
    } cases[] = {{0, "", 11},
                 {1, "normal", 0},
                 {3, "select", 1},
                 {6, "attack", 5},
                 {12, "enciting", 2},
                 {13, "cursor_water_from_well", 11},
                 {19, "skip_dialog_page", 1},
                 {20, "", 11},
                 {-1, "", 11}};
    for (const auto& c : cases) {
        EXPECT_EQ(sun_vale::cursor_kind_name(c.kind), c.name) << c.kind;
        EXPECT_EQ(sun_vale::framework_cursor_of_kind(c.kind), c.framework) << c.kind;
        // The reverse lookup is skipped for unnamed kinds, because the empty name leads to 0 and
        // not back to 20 or -1.
        if (*c.name) {
            EXPECT_EQ(sun_vale::cursor_kind_of_name(c.name), c.kind);
        }
    }
    EXPECT_EQ(sun_vale::cursor_kind_of_name("Select"), 0) << "names match exactly";
    EXPECT_EQ(sun_vale::cursor_kind_of_name(""), 0);
}

// Choosing the kind already shown changes nothing. Choosing another one sets the framework's
// number and restarts both animations, while the loaded entry itself is kept, so coming back to it
// gives the same pointer.
TEST_F(CursorManagerTest, OnlyAnotherKindRestartsTheAnimationsAndTheFrameworkCursor) {
    animations({"normal", "normal_click", "select"});
    CursorManager cursors(&host);
    cursors.set_enabled(true);
    ASSERT_EQ(cursors.kind(), sun_vale::kCursorNormal);
    ASSERT_TRUE(cursors.current()->render && cursors.current()->click_render);
    // Three files exist, yet 19 entries are made: a kind without artwork still gets its entry.
    EXPECT_EQ(cursors.cursors().size(), 19u) << "kinds 1 to 19 loaded";
    cursors.update(0.25f);
    const int calls = host.cursor_calls;
    // A number that no step here would set. If set_cursor called the host for an unchanged kind,
    // the call count below would go up.
    host.cursor = 7;
    cursors.set_cursor(sun_vale::kCursorNormal);
    EXPECT_FLOAT_EQ(cursors.current()->render->time(), 0.25f);
    EXPECT_FLOAT_EQ(cursors.current()->click_render->time(), 0.25f);
    EXPECT_EQ(host.cursor_calls, calls);

    const CursorManager::CursorData* normal = cursors.current();
    cursors.set_cursor(sun_vale::kCursorSelect);
    EXPECT_EQ(host.cursor, 1);
    cursors.set_cursor(sun_vale::kCursorNormal);
    EXPECT_EQ(cursors.current(), normal);
    EXPECT_FLOAT_EQ(normal->render->time(), 0.0f);
    EXPECT_FLOAT_EQ(normal->click_render->time(), 0.0f);
    EXPECT_EQ(host.cursor, 0);

    // Loading again replaces the entry and ends the old one, so the pointer in normal must not be
    // used from here on. The manager has to move its own current pointer along, and the draw that
    // follows goes through it.
    cursors.load_cursor("normal");
    EXPECT_EQ(cursors.current(), cursors.cursors().at("normal").get()) << "the shown entry was replaced";
    cursor_drawn(cursors);
}

// The weapon's name replaces the name of the attack kind when that kind is chosen, so "sword" is
// loaded and shown, while the framework's number stays that of the kind, 5. No set_enabled is
// needed: the entry is loaded on demand.
TEST_F(CursorManagerTest, TheWeaponNamesTheAttackCursor) {
    animations({"sword", "attack"});
    CursorManager cursors(&host);
    cursors.set_attack_cursor_name("sword");
    cursors.set_cursor(sun_vale::kCursorAttack);
    ASSERT_TRUE(cursors.cursors().count("sword"));
    EXPECT_EQ(cursors.current(), cursors.cursors().at("sword").get());
    EXPECT_TRUE(cursors.current()->render);
    EXPECT_EQ(host.cursor, 5);
    // Starts over from the table of kinds, so the entry under the weapon's name is gone and
    // "attack" takes its place.
    cursors.reload_all();
    EXPECT_TRUE(cursors.cursors().count("attack")) << "the kinds load under their own names";
    EXPECT_FALSE(cursors.cursors().count("sword"));
}

// Both a press and a release set the times to 0 in the very update that notices them: the third
// step reads 0.0 and not 0.3 or 0.1. While the button is held the time runs on, to 0.1 in the
// fourth step.
TEST_F(CursorManagerTest, PressAndReleaseRestartTheCursorWhileHoldingKeepsItRunning) {
    animations({"normal", "normal_click"});
    CursorManager cursors(&host);
    cursors.set_enabled(true);
    const CursorManager::CursorData& normal = *cursors.current();
    const struct {
        bool down;
        float time;  // of both renders after an update of 0.1 s
    } steps[] = {{false, 0.1f}, {false, 0.2f}, {true, 0.0f}, {true, 0.1f}, {false, 0.0f}};
    for (const auto& step : steps) {
        host.press(step.down);
        cursors.update(0.1f);
        EXPECT_NEAR(normal.render->time(), step.time, 1e-6f) << step.down;
        EXPECT_NEAR(normal.click_render->time(), step.time, 1e-6f) << step.down;
    }
}

// A picture with an angle turns about its centre only while the button is down; the document's
// offset moves it.
TEST_F(CursorManagerTest, APictureTurnsOnlyWhileTheButtonIsDown) {
    // Flat, the 8 x 2 picture covers x 20 to 27 and y 20 to 21. Turned by a quarter about (24, 21)
    // it covers x 23 to 24 and y 17 to 24. So (27, 20) lies in the flat shape alone and (24, 18)
    // in the turned one alone. The angle is in radians.
    picture("normal", 8, 2);
    // Set before the cursors are switched on, since that is when the entries are loaded.
    set_property("root/cursors/normal", "angle", "1.5707964");
    set_property("root/cursors/normal", "offset", "10; 16");
    CursorManager cursors(&host);
    cursors.set_enabled(true);
    cursors.set_position({10, 4});  // the picture's corner at (20, 20), its centre at (24, 21)

    auto up = cursor_drawn(cursors);
    EXPECT_NE(cursor_pixel(*up, 27, 20), 0u);
    EXPECT_EQ(cursor_pixel(*up, 24, 18), 0u);

    host.press(true);
    cursors.update(0.01f);
    auto down = cursor_drawn(cursors);
    EXPECT_EQ(cursor_pixel(*down, 27, 20), 0u);
    EXPECT_NE(cursor_pixel(*down, 24, 18), 0u);
}

// Widgets set the framework's number directly, without telling the cursor manager, so each draw
// looks at it: 1 becomes select, 0 becomes normal, and 5 changes nothing. No artwork exists in
// this test, so the change does not depend on having something to draw.
TEST_F(CursorManagerTest, TheFrameworksHandAndArrowBecomeSelectAndNormalAtTheNextDraw) {
    CursorManager cursors(&host);
    cursors.set_enabled(true);
    host.cursor = 1;  // a widget shows the hand
    cursor_drawn(cursors);
    EXPECT_EQ(cursors.kind(), sun_vale::kCursorSelect);
    host.cursor = 0;
    cursor_drawn(cursors);
    EXPECT_EQ(cursors.kind(), sun_vale::kCursorNormal);
    host.cursor = 5;
    cursor_drawn(cursors);
    EXPECT_EQ(cursors.kind(), sun_vale::kCursorNormal) << "other numbers are left alone";
}

// At (5, 5) the 4 x 4 picture covers 5 to 8 both ways, so (6, 6) lies inside it. Switching off
// empties the entries, yet set_cursor still changes the kind and passes the number to the
// framework.
TEST_F(CursorManagerTest, SwitchedOffItDrawsNothingYetFollowsTheKind) {
    picture("normal", 4, 4);
    picture("select", 4, 4);
    CursorManager cursors(&host);
    cursors.set_enabled(true);
    cursors.set_position({5, 5});
    EXPECT_NE(cursor_pixel(*cursor_drawn(cursors), 6, 6), 0u);

    cursors.set_enabled(false);
    EXPECT_TRUE(cursors.cursors().empty());
    cursors.set_cursor(sun_vale::kCursorSelect);
    EXPECT_EQ(cursors.kind(), sun_vale::kCursorSelect);
    EXPECT_EQ(host.cursor, 1);
    // With the cursor switched on, this 0 would turn the kind back to normal at the next draw.
    host.cursor = 0;
    EXPECT_EQ(cursor_pixel(*cursor_drawn(cursors), 6, 6), 0u);
    EXPECT_EQ(cursors.kind(), sun_vale::kCursorSelect) << "nothing is taken over while off";
}

// The scenario "adventure_hint", played with recorded input through the game: in the hall the
// player clicks a name on the find-by-name panel; the hint's ring shows on that item and the
// charge is spent, then it comes back over the hint's charge time while the indicator's segments
// follow it, and a press on the scene fades the ring. The state after each step is dumped and
// compared whole.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdio>
#include <sstream>

#include "adventure/core/scene_paths.h"
#include "adventure/objects/hint_game_object.h"
#include "adventure/objects/hint_renderables.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/tasks/necessary_objects_by_name_control.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"
#include "adventure_session_fixture.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/fixed_font.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;

// Both items share one group, and the task list holds two names, so the panel shows both at once
// and the test can click either without finding an item first.
const char kHintHall[] =
    "<objects>\n"
    "<key object_type=\"item_by_name\" position=\"100; 600\" deep_level=\"3\" group=\"curios\"/>\n"
    "<coin object_type=\"item_by_name\" position=\"700; 200\" deep_level=\"3\" group=\"curios\"/>\n"
    "</objects>\n"
    "<params task_list_size=\"2\"/>\n";

class AdventureHint : public adventure_test::AdventureSession {
protected:
    AdventureHint() : AdventureSession({{"hall", kHintHall}, {"cellar", ""}}) {
        adventure_test::solid_picture(world.at("data/objects/hall/key.png"), 40, 20, 0xFFA08040u);
        adventure_test::solid_picture(world.at("data/objects/hall/coin.png"), 20, 20, 0xFFA08040u);
        // The sample's indicator: a hint comes back in two seconds.
        quill::kestrel::KestrelPropertyHolder indicator(wt::hint_indicator_path(),
                                                        quill::kestrel::kCommonPropertyManagerId);
        // With two seconds for a full charge and steps of 0.01, one step gives back 0.005 of the
        // charge and 200 steps give all of it. The charges expected in the test follow from this.
        // The value is set before the scene starts.
        for (const auto& [key, value] : {std::pair{"charge_time", "2"}}) {
            indicator.get_string(key, value);
            indicator.node()->own_property(key)->set_value(value);
        }
        start_first_scene();
        // The group is enabled through the session's dispatcher, the way a level's own action
        // would travel, and two updates run before the panel is looked up.
        logic::Action curios("enable_group");
        curios.set_param("name", "curios");
        world.session->action_dispatcher().dispatch(logic::ActionMessage(curios));
        step(2);
        // The panel lays its names out in a font of 10 x 12.
        if (auto* names = panel()) {
            // The size and font are set first because the rebuild lays the names out from them. A
            // missing panel is passed over here and reported by the test's own assertion.
            names->set_dimensions(quill::math::Dimensions2<int>(400, 40));
            names->set_font(boost::make_shared<kestrel_test::FixedFont>(10, 12, 10));
            names->rebuild();
        }
    }

    // Gives null when the scene, the task or its control is missing. The pointer is borrowed from
    // the task, so it is fetched anew for each use and not kept across steps.
    wt::NecessaryObjectsByNameControl* panel() const {
        const auto scene = world.game->current_scene();
        const auto task = scene ? scene_object<wt::NecessaryObjectsByNameSceneObject>(*scene) : nullptr;
        return task ? task->control().get() : nullptr;
    }
    // Returns the first object of the type in the scene's order, or null when there is none.
    template <class T>
    static boost::shared_ptr<T> scene_object(const wt::WanderTrailScene& scene) {
        for (std::int32_t i = 0; i < scene.object_count(); ++i)
            if (auto found = boost::dynamic_pointer_cast<T>(scene.BaseScene::object_at(i))) return found;
        return nullptr;
    }
    // The hint belongs to the game and not to a scene, so the search runs over the game's objects,
    // unlike the one for the panel.
    boost::shared_ptr<wt::HintGameObject> hint() const {
        for (std::int32_t i = 0; i < world.game->object_count(); ++i)
            if (auto found = boost::dynamic_pointer_cast<wt::HintGameObject>(world.game->object_at(i))) return found;
        return nullptr;
    }
    // A click on the panel's name of the listed item.
    void click_name(const std::string& name) {
        // The panel must exist here. A name that is not listed clicks nothing, which would show as
        // an unchanged state in the next dump.
        auto* names = panel();
        for (std::size_t i = 0; i < names->slot_count(); ++i) {
            if (names->slot(i)->weak_object().lock()->name() != name) continue;
            const auto at = names->absolute_position();
            const auto& place = names->slot(i)->position();
            // The slot's place is relative to the panel, so both offsets are added. Five pixels
            // more put the cursor inside the first letter, which is 10 x 12.
            input.set_position({at.x + place.x + 5, at.y + place.y + 5});
            // The cursor's move is sent before the press, as a real mouse would do it.
            names->on_event(quill::kestrel::PositionEvent(input, {0, 0}));
            names->on_event(quill::kestrel::SelectPressEvent(input));
        }
    }
    // The dark segments the indicator draws, counted along its row. The indicator stands in its
    // balloon's area somewhere inside the hint's place: its box is found by its back colour.
    int indicator_segments() const {
        // The control is drawn into a cleared picture in memory, so the count comes from what a
        // player would see and not from the indicator's fields.
        const auto size = hint()->control()->dimensions();
        auto target = boost::make_shared<Brio::MemoryImage>();
        target->Create(size.width, size.height);
        target->Clear();
        {
            Brio::Graphics g(target.get());
            hint()->control()->draw_at(g, 0, 0);
        }
        // Red and green are enough to know the back colour; blue and alpha are left out of the
        // comparison.
        const auto back = [&](int x, int y) {
            const Brio::Color c = target->GetPixel(x, y);
            return c.mRed == 135 && c.mGreen == 136;
        };
        // The scan goes row by row, so the first match is the leftmost pixel of the box's top row.
        // The bound keeps the row five pixels lower, where segments are counted, inside the
        // picture.
        for (int y = 0; y + 5 < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                if (!back(x, y)) continue;
                int count = 0;
                // A segment is counted where a dark run begins: dark pixels at 12 to 16 and 20 to
                // 24 give two. The test for i == x keeps the look to the left from leaving the
                // box, or the picture when x is 0.
                for (int i = x; i < size.width; ++i)
                    if (target->GetPixel(i, y + 5).mRed == 45 && (i == x || target->GetPixel(i - 1, y + 5).mRed != 45))
                        ++count;
                return count;
            }
        // No box at all gives -1, which keeps a missing indicator apart from an empty one with 0
        // segments.
        return -1;
    }
    std::string dump() {
        std::ostringstream out;
        char charge[16];
        // Two decimals hide the small rounding errors that build up over many float steps, so the
        // dumps can be compared as text.
        std::snprintf(charge, sizeof charge, "%.2f", hint()->charge());
        out << "charge=" << charge << " segments=" << indicator_segments() << " rings=[";
        bool first = true;
        for (const auto& shown : hint()->hint_renderables()) {
            // A ring of another type, or one whose object is gone, is printed as "?" and not
            // skipped, so an unexpected ring still breaks the comparison.
            const auto ring = boost::dynamic_pointer_cast<wt::RenderableSceneObjectHintRenderable>(shown);
            const auto on = ring ? ring->object().lock() : nullptr;
            out << (first ? "" : " ") << (on ? on->name() : "?") << (ring && ring->is_finishing() ? "(fading)" : "");
            first = false;
        }
        out << "]";
        return out.str();
    }

    quill::kestrel::Input input;
};

TEST_F(AdventureHint, ANameOnThePanelShowsTheRingAndTheChargeComesBack) {
    ASSERT_TRUE(hint());
    ASSERT_TRUE(panel());
    ASSERT_EQ(panel()->slot_count(), 2u);
    std::vector<std::string> states{dump()};

    // The state is taken before any step, which shows that the click itself spends the charge and
    // puts up the ring.
    click_name("coin");
    states.push_back(dump());
    // Half a second of two gives 0.25, less than one of three segments, so none is dark. The next
    // hundred steps bring 0.75, which is 2.25 segments and shows two.
    step(50);
    states.push_back(dump());
    step(100);
    states.push_back(dump());

    // The charge is only 0.75 here, so the click changes nothing: the ring stays on the coin and
    // the charge is not spent.
    click_name("key");
    states.push_back(dump());
    // Fifty steps would bring exactly the missing quarter; one more covers float rounding, and the
    // charge stops at 1.00.
    step(51);
    states.push_back(dump());

    // The press starts the fade at once, but the ring stays listed until the fade has run out in
    // the steps below.
    hand().lb_down(false);
    states.push_back(dump());
    step(110);
    states.push_back(dump());
    // With the charge full again, the same click that was refused before now puts the ring on the
    // key.
    click_name("key");
    states.push_back(dump());

    // The states are compared as one list, so a failure prints the whole course and not just the
    // first step that differs.
    EXPECT_EQ(states, (std::vector<std::string>{
                          "charge=1.00 segments=3 rings=[]",
                          "charge=0.00 segments=0 rings=[coin]",
                          "charge=0.25 segments=0 rings=[coin]",
                          "charge=0.75 segments=2 rings=[coin]",
                          "charge=0.75 segments=2 rings=[coin]",
                          "charge=1.00 segments=3 rings=[coin]",
                          "charge=1.00 segments=3 rings=[coin(fading)]",
                          "charge=1.00 segments=3 rings=[]",
                          "charge=0.00 segments=0 rings=[key]",
                      }));
}

}  // namespace

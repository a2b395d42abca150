// What the tests of the talking person and the two balloons share: a career game whose first
// town has the quest "main", a skin for texts, dialog resources by name, a dialog control to host
// the spots, and button creators that make plain buttons sized by their style node.
#pragma once

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>
#include <string>
#include <vector>

#include "farm/dialogs/dialog_views.h"
#include "farm/dialogs/quest_dialog_host.h"
#include "farm/towns/town_fixtures.h"
#include "game_base/dialogs/dialog_fixtures.h"
#include "game_base/gui/button_with_spots.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"
#include "quill/properties/property_value_selecter.h"

namespace person_dialog_test {

using Point = quill::math::Point2<int>;
using Dimensions = quill::math::Dimensions2<int>;

// A spot of a fixed size at the button's corner.
class SizedSpot : public quill::kestrel_game::gui::ButtonWithSpots::BaseSpot {
    using State = quill::kestrel_game::gui::ButtonWithSpots::State;

public:
    explicit SizedSpot(const Dimensions& size) : size_(size) {}
    void update(float, State) override {}
    void draw(Brio::Graphics&, State) override {}
    Point position(State) override { return Point(0, 0); }
    Dimensions dimensions(State) override { return size_; }
    bool inside(const Point& p, State) override {
        return p.x >= 0 && p.y >= 0 && p.x < size_.width && p.y < size_.height;
    }

private:
    Dimensions size_;
};

// Buttons whose one spot has the size of the style node's "size" (100; 30 by default); remembers
// each button's style and caption.
class PlainDialogViews : public sun_vale::DialogViews {
public:
    PlainDialogViews() { sun_vale::set_dialog_views(this); }
    ~PlainDialogViews() override { sun_vale::set_dialog_views(nullptr); }

    std::shared_ptr<quill::kestrel_game::gui::ButtonWithSpots> make_string_button(
        quill::kestrel::Control* parent, const std::string& style_path, const std::string& manager_id,
        const std::u16string& caption) override {
        quill::kestrel::KestrelPropertyHolder style(style_path, manager_id);
        const Dimensions size = style.get_dimensions("size", Dimensions(100, 30));
        auto button = std::make_shared<quill::kestrel_game::gui::ButtonWithSpots>();
        button->add_spot(boost::make_shared<SizedSpot>(size), 0);
        if (parent) parent->add_child(button.get());
        made.push_back({style_path, caption});
        return button;
    }
    void set_caption(quill::kestrel_game::gui::ButtonWithSpots&, const std::u16string&) override {}

    struct Made {
        std::string style;
        std::u16string caption;
    };
    std::vector<Made> made;
};

// Asks for pages as the quest dialog screen does.
class PageRequests : public sun_vale::QuestDialogHost {
public:
    void move_dialog_on() override { ++moves; }
    bool finished() const override { return false; }
    void request_next_page() override { ++requests; }
    int moves = 0;
    int requests = 0;
};

class PersonDialogTest : public towns_test::TownTest {
protected:
    PersonDialogTest() {
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("");
        quill::kestrel::create_skin(nullptr);
        quest_set(towns_test::kQuestList, "quests", "main");
        game_ = new_game();
        owner_.set_dimensions(Dimensions(1024, 768));
    }
    ~PersonDialogTest() override {
        game_.reset();
        quill::kestrel::destroy_skin();
        quill::properties::destroy_property_selecters();
    }
    // Creates or changes the value, as the designer does.
    static void set(const std::string& node, const std::string& key, const std::string& value,
                    const char* manager_id = quill::kestrel::kCommonPropertyManagerId) {
        quill::kestrel::KestrelPropertyHolder holder(node, manager_id);
        holder.get_string(key, value);
        holder.node()->own_property(key)->set_value(value);
    }
    // "(none)" when the node or the key is missing; looking creates nothing.
    static std::string property(const std::string& node, const std::string& key) {
        const quill::properties::Properties* found =
            quill::kestrel::manager(quill::kestrel::kCommonPropertyManagerId)->find_node(node);
        const quill::properties::Property* p = found ? found->own_property(key) : nullptr;
        return p ? p->value() : std::string("(none)");
    }
    static void set_text(const std::string& key, const std::u16string& text) {
        quill::kestrel::skin()->set_string_value(key, text);
    }

    std::unique_ptr<sun_vale::Game> game_;
    quill::kestrel::Control owner_;
    boost::shared_ptr<dialog_test::NamedResources> resources_ = boost::make_shared<dialog_test::NamedResources>();
};

}  // namespace person_dialog_test

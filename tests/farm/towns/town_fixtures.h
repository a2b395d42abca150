// What the town tests share: a game of the career with the first location's quest document in
// memory, and views that record the screens, panels and controls a town asks for (its hidden
// items get a plain control).
#pragma once

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "farm/dialogs/quest_dialog_host.h"
#include "farm/rules/game_fixtures.h"
#include "farm/towns/town.h"
#include "farm/towns/town_views.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/io/stream.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace towns_test {

// The id under which the document is registered and the node holding its list of quests. Both are
// spelled out for location_1, so a test that sets quests through them must also ask for the town
// of that location.
constexpr char kQuestDocument[] = "quests_location_1";
constexpr char kQuestList[] = "root/quests/location_1/quests";

// A dialog screen that only says whether it has finished.
class DialogScreenStandIn : public sun_vale::QuestDialogHost {
public:
    // Parameters and members share their names. Inside the initialisers std::move(dialog) refers
    // to the parameter, so the members receive the strings and are not moved from themselves.
    DialogScreenStandIn(std::string dialog, std::string quest) : dialog(std::move(dialog)), quest(std::move(quest)) {}
    void move_dialog_on() override {}
    bool finished() const override { return done; }

    std::string dialog;
    std::string quest;
    // Set by a test to make finished() report true, as no dialog really runs here.
    bool done = false;
};

// Sink and control in one object: control() hands out the panel itself, so a test can check both
// the task entries it received and the parent the town attached it to.
class PanelStandIn : public sun_vale::QuestPanelSink, public quill::kestrel::Control {
public:
    void add_task_entries(const std::string& task_path) override { added.push_back(task_path); }
    void remove_task_entries(const std::string& task_path) override { removed.push_back(task_path); }
    quill::kestrel::Control* control() override { return this; }

    std::vector<std::string> added;
    std::vector<std::string> removed;
};

// A control standing for a scene animation, with what it was made from.
class SceneStandIn : public quill::kestrel::Control {
public:
    // The three texts the town passes are kept as one string, "path animation group", so a single
    // comparison in a test covers them all.
    SceneStandIn(quill::kestrel::Control* parent, std::string made_from)
        : quill::kestrel::Control(parent, "", ""), made_from(std::move(made_from)) {}
    std::string made_from;
};

// Answers the town's requests for screens and controls and remembers them. The public fields are
// both the knobs a test turns, such as top_screen and menu_flag, and the log it reads afterwards.
class RecordingTownViews : public sun_vale::TownViews {
public:
    // There is one global slot for the views, which this object takes for its lifetime. The
    // destructor empties it so that no pointer to a dead object stays behind, and two instances
    // alive at once would overwrite each other.
    RecordingTownViews() { sun_vale::set_town_views(this); }
    ~RecordingTownViews() override { sun_vale::set_town_views(nullptr); }

    std::string top_screen_name(sun_vale::Game&) override { return top_screen; }
    boost::shared_ptr<sun_vale::QuestDialogHost> push_quest_dialog_screen(sun_vale::Game&, const std::string& dialog,
                                                                          const std::string& quest) override {
        auto screen = boost::make_shared<DialogScreenStandIn>(dialog, quest);
        // Only a weak pointer is kept, which leaves the ownership to the caller. That is what lets
        // a test tell through expired() whether the town has let go of a screen.
        pushed.push_back(screen);
        return screen;
    }
    boost::shared_ptr<sun_vale::QuestPanelSink> make_quest_panel(sun_vale::Game&, const std::string&,
                                                                 const std::string&) override {
        // The same panel comes back on each call, so entries from several towns or repeated
        // attaches gather in one object.
        return panel;
    }
    std::unique_ptr<quill::kestrel::Control> make_scene_control(quill::kestrel::Control* parent,
                                                                const std::string& path, const std::string& animation,
                                                                const std::string& group) override {
        return std::make_unique<SceneStandIn>(parent, path + " " + animation + " " + group);
    }
    std::unique_ptr<quill::kestrel::Control> make_hidden_items_control(sun_vale::Game&,
                                                                       sun_vale::HiddenItems&) override {
        return std::make_unique<quill::kestrel::Control>();
    }
    void attach_item_stat(sun_vale::Game&, quill::kestrel::Control& parent) override { parent.add_child(&item_stat); }
    bool item_stat_menu_flag(sun_vale::Game&) override { return menu_flag; }
    void clear_item_stat_menu_flag(sun_vale::Game&) override { menu_flag = false; }

    // Dialog paths of the screens pushed so far, in order.
    std::vector<std::string> pushed_dialogs() const {
        std::vector<std::string> out;
        // A screen that is gone still fills its place as "<released>", so positions in this list
        // match those in pushed.
        for (const auto& screen : pushed) out.push_back(screen.lock() ? screen.lock()->dialog : "<released>");
        return out;
    }

    std::string top_screen = "town_screen";
    std::vector<boost::weak_ptr<DialogScreenStandIn>> pushed;
    boost::shared_ptr<PanelStandIn> panel = boost::make_shared<PanelStandIn>();
    quill::kestrel::Control item_stat;
    bool menu_flag = false;
};

// Creates the document before a derived constructor fills it and erases it after the derived
// members, the game among them, are destroyed. town_views_ goes last, so a game being torn down
// can still reach the views.
class TownTest : public game_test::GameTest {
protected:
    TownTest() { documents_.create_manager(kQuestDocument, ""); }
    // The document is registered under a fixed id, so it is erased here to keep quests of one test
    // from showing up in the next.
    ~TownTest() override { documents_.erase(kQuestDocument); }

    // Sets a key of a node of the quest document as the designer would.
    static void quest_set(const std::string& node, const std::string& key, const std::string& value) {
        quill::kestrel::KestrelPropertyHolder holder(node, kQuestDocument);
        // The value serves first as the default of a read and is then set on the node's own
        // property. The second step is what replaces a value the key already had.
        holder.get_string(key, value);
        holder.node()->own_property(key)->set_value(value);
    }

    RecordingTownViews town_views_;
};

// Runs the given writer on a memory stream and returns the bytes, which the tests feed back
// through an input stream or compare directly.
inline std::string town_bytes(const std::function<void(quill::io::OStream&)>& write) {
    std::stringbuf buffer;
    {
        // The inner block ends the output stream before the buffer is read, so nothing it might
        // still hold back is missing from the result.
        quill::io::OStream out(&buffer);
        write(out);
    }
    return buffer.str();
}

}  // namespace towns_test

// Property documents: getters with defaults, references, templates, updaters and node removal.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_holder.h"
#include "quill/properties/property_manager.h"
#include "quill/properties/property_value_updater_base.h"
#include "quill/properties/property_view_holder.h"
#include "quill/properties/value_text.h"

using namespace quill::properties;

namespace {

// Records every value it is given.
struct Recorder : PropertyValueUpdaterBase {
    // Values are kept in order of arrival, repeats included, so a test can compare the whole
    // sequence or take back() for the latest one. back() needs at least one delivered value.
    std::vector<std::string> values;
    void update(const std::string& value) override { values.push_back(value); }
};

// Turns the manager's events into short texts, so one comparison checks both which events came and
// in what order. The manager is given a plain pointer, and the tests take the listener off again
// before either object goes.
struct Listener : PropertyManagerEvents {
    std::vector<std::string> events;
    void on_node_added(Properties* node) override { events.push_back("node " + node->name()); }
    void on_property_changed(Property* p) override { events.push_back("changed " + p->name()); }
    // The holder is not looked at, so these entries tell that a holder came or went, but not which
    // one.
    void on_holder_added(PropertyHolder*) override { events.push_back("holder+"); }
    void on_holder_removed(PropertyHolder*) override { events.push_back("holder-"); }
};

// Puts a property straight on the node, without going through a getter and its default. The node's
// share keeps the property alive after the local one ends, so the returned pointer is good while
// the node holds the property.
Property* add(Properties* node, const std::string& name, const std::string& value) {
    auto p = std::make_shared<Property>(name, value);
    node->add_property(p);
    return p.get();
}

}  // namespace

// A getter that finds nothing stores its default as text on the node, so the first default sticks:
// the second call asks with "other" and still gets "Sun Vale". The later part feeds raw texts to
// the typed getters.
TEST(PropertyDocument, GettersCreateMissingPropertiesWithTheirDefaults) {
    PropertyManager manager;
    PropertyHolder holder(&manager, "root/screen");
    // Making the holder is enough to create the node at its path.
    EXPECT_TRUE(manager.find_node("root/screen"));
    EXPECT_EQ(holder.get_string("title", "Sun Vale"), "Sun Vale");
    EXPECT_EQ(holder.get_string("title", "other"), "Sun Vale");
    EXPECT_EQ(holder.get_float("zoom", 0.5f), 0.5f);
    // Floats are stored in short decimal form, so 0.5f becomes "0.5" and 0.002f below becomes
    // "0.002", with no trailing zeros or binary rounding noise.
    EXPECT_EQ(holder.node()->own_property("zoom")->value(), "0.5");
    holder.get_float("step", 0.002f);
    EXPECT_EQ(holder.node()->own_property("step")->value(), "0.002");
    holder.get_int("count", -12);
    EXPECT_EQ(holder.node()->own_property("count")->value(), "-12");
    EXPECT_TRUE(manager.modified());

    // Numbers are read from the leading part that parses, after blanks, and are 0 when there is
    // none: "  -7.5x" gives -7 and -7.5. An int out of range stops at the nearest limit, so
    // 99999999999 gives 2147483647. "1e99" ends at the e for an int and overflows to infinity for
    // a float, while the word "inf" gives 0. Among these texts just the lower-case "true" is true.
    const struct {
        const char* text;
        bool as_bool;
        int as_int;
        float as_float;
    } cases[] = {
        {"true", true, 0, 0.0f},
        {"True", false, 0, 0.0f},
        {"1", false, 1, 1.0f},
        {"12abc", false, 12, 12.0f},
        {"abc", false, 0, 0.0f},
        {"  -7.5x", false, -7, -7.5f},
        {"99999999999", false, 2147483647, 99999999999.0f},
        {"-99999999999", false, -2147483647 - 1, -99999999999.0f},
        {"1e99", false, 1, std::numeric_limits<float>::infinity()},
        {"+3", false, 3, 3.0f},
        {"inf", false, 0, 0.0f},
    };
    for (const auto& c : cases) {
        // Takes away the v of the round before. In the first round there is none, so removing a
        // missing name has to be harmless.
        holder.node()->remove_property("v");
        add(holder.node(), "v", c.text);
        // The defaults differ from what "abc" must give (false, 0 and 0.0f), which shows that a
        // property with unusable text is converted and does not fall back to the caller's default.
        EXPECT_EQ(holder.get_bool("v", true), c.as_bool) << c.text;
        EXPECT_EQ(holder.get_int("v", 5), c.as_int) << c.text;
        EXPECT_EQ(holder.get_float("v", 5.0f), c.as_float) << c.text;
    }
}

// With a null manager there is no node to read or to store a default in, so the holder has to
// answer by itself: an empty name, the caller's default, and null for a reference.
TEST(PropertyDocument, AHolderWithoutADocumentAnswersDefaults) {
    PropertyHolder holder(nullptr, "root/x");
    EXPECT_EQ(holder.name(), "");
    EXPECT_EQ(holder.get_string("a", "d"), "d");
    EXPECT_EQ(holder.get_int("a", 4), 4);
    EXPECT_FALSE(holder.referenced_node("style", "s"));
}

TEST(PropertyDocument, ReferencedNodesServeDefaultsWithoutCopies) {
    PropertyManager manager;
    Properties* style = manager.create_node("root/styles/big");
    add(style, "font", "large");
    PropertyHolder button(&manager, "root/button");
    // The path is stored as text in the own property button_style, which is marked as a reference.
    // The link is therefore part of the document and can be changed later through that property.
    EXPECT_EQ(button.referenced_node("button_style", "root/styles/big"), style);
    EXPECT_TRUE(button.node()->own_property("button_style")->is_reference());

    EXPECT_EQ(button.get_string("font", "small"), "large");
    EXPECT_FALSE(button.node()->own_property("font")) << "a referenced property is not copied";

    // A change of the style reaches the updaters of the inheriting holder.
    auto recorder = std::make_shared<Recorder>();
    // Registering an updater hands it the present value at once, which is why "large" comes first
    // in the recorder, before any change.
    button.get_string("font", "small", recorder);
    style->own_property("font")->set_value("huge");
    EXPECT_EQ(recorder->values, (std::vector<std::string>{"large", "huge"}));

    // Pointing the reference elsewhere re-binds the node and tells its updaters the new values.
    Properties* other = manager.create_node("root/styles/small");
    add(other, "font", "tiny");
    // Writing the reference's text is enough to switch the node; no second referenced_node call is
    // made. The old target has to drop out of references(), because of two targets holding font
    // the one referenced first would answer.
    button.node()->own_property("button_style")->set_value("root/styles/small");
    EXPECT_EQ(button.get_string("font", "x"), "tiny");
    // back() is used because the test does not fix how many updates the switch itself causes.
    EXPECT_EQ(recorder->values.back(), "tiny");
    ASSERT_EQ(button.node()->references().size(), 1u);
    EXPECT_EQ(*button.node()->references().begin(), other);
}

// Each round makes the same objects and only changes the order in which they register, so an
// order taken from their addresses matches at most one round.
TEST(PropertyDocument, ChangesAndLookupsFollowTheOrderOfRegistration) {
    // Logs its own name and not the value, so the log shows who was called and when. The log is
    // held by reference, so the updaters of a round append to one vector.
    struct Logger : PropertyValueUpdaterBase {
        Logger(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
        void update(const std::string& /*value*/) override { log.push_back(name); }
        std::vector<std::string>& log;
        std::string name;
    };
    // Sorting by name would not pass either: it fits the first order and fails the second.
    const std::vector<std::vector<std::string>> orders = {{"a", "b"}, {"b", "a"}};
    for (const std::vector<std::string>& order : orders) {
        PropertyManager manager;
        Properties* style = manager.create_node("root/style");
        add(style, "font", "large");
        // Inheriting holders get nodes of their own that will reference root/style. Sharing
        // holders both sit on root/panel. Template holders both sit on root/style, and mirroring
        // holders take one of them as their template.
        std::map<std::string, std::shared_ptr<PropertyHolder>> inheriting, sharing, templates, mirroring;
        for (const char* name : {"a", "b"}) {
            inheriting[name] = std::make_shared<PropertyHolder>(&manager, std::string("root/button_") + name);
            sharing[name] = std::make_shared<PropertyHolder>(&manager, "root/panel");
            templates[name] = std::make_shared<PropertyHolder>(&manager, "root/style");
            mirroring[name] = std::make_shared<PropertyHolder>(&manager, std::string("root/item_") + name);
            // The colour is the node's own letter, so the value answered at the end tells which
            // node served it.
            add(manager.create_node(std::string("root/style_") + name), "colour", name);
        }
        std::vector<std::string> log;
        // The getter calls with an updater do the registering, in this round's order. The
        // reference and the template are set before them, so that font comes from root/style and
        // not from the default "small".
        for (const std::string& name : order) {
            PropertyHolder& button = *inheriting[name];
            button.referenced_node("style", "root/style");
            button.get_string("font", "small", std::make_shared<Logger>(log, "inheriting " + name));
            sharing[name]->get_string("title", "t", std::make_shared<Logger>(log, "sharing " + name));
            mirroring[name]->set_template(templates[name]);
            mirroring[name]->get_string("font", "small", std::make_shared<Logger>(log, "mirroring " + name));
        }
        const std::string first = order[0];
        const std::string second = order[1];

        // Registering has already delivered first values to the loggers, so the log is emptied to
        // leave just the calls that the change causes.
        log.clear();
        style->own_property("font")->set_value("huge");
        // Mirrors are told before inheriting holders, although in each pass above the inheriting
        // updater registered first. Within each group the order is that of registration: the first
        // round gives mirroring a, mirroring b, inheriting a, inheriting b.
        EXPECT_EQ(log, (std::vector<std::string>{"mirroring " + first, "mirroring " + second, "inheriting " + first,
                                                 "inheriting " + second}))
            << "first " << first;
        log.clear();
        // Both holders share one node, so a change made through the holder of a also reaches the
        // updater of b.
        sharing["a"]->node()->own_property("title")->set_value("u");
        EXPECT_EQ(log, (std::vector<std::string>{"sharing " + first, "sharing " + second})) << "first " << first;

        // Of two referenced nodes that both hold a name, the one referenced first answers.
        PropertyHolder label(&manager, "root/label");
        // The two references have different property names, so the second is added beside the
        // first and does not re-point it.
        label.referenced_node("style_" + first, "root/style_" + first);
        label.referenced_node("style_" + second, "root/style_" + second);
        EXPECT_EQ(label.get_string("colour", "none"), first);
    }
}

// Setting the text a property already has reaches neither updaters nor listeners. Registering
// gives "1", set_value("1") adds nothing, and set_value("2") gives one more value and one event.
TEST(PropertyDocument, UpdatersFireOnChangesOnly) {
    PropertyManager manager;
    Listener listener;
    manager.add_listener(&listener);
    PropertyHolder holder(&manager, "root/a");
    auto recorder = std::make_shared<Recorder>();
    EXPECT_EQ(holder.get_string("x", "1", recorder), "1");
    Property* x = holder.node()->own_property("x");
    // Making the holder has already logged events, which would hide whether set_value adds one.
    listener.events.clear();
    x->set_value("1");
    EXPECT_EQ(recorder->values, std::vector<std::string>{"1"});
    EXPECT_TRUE(listener.events.empty());
    x->set_value("2");
    EXPECT_EQ(recorder->values, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(listener.events, std::vector<std::string>{"changed x"});
    // The listener is declared after the manager and so is destroyed before it; taking it off
    // leaves the manager no pointer to a dead object.
    manager.remove_listener(&listener);
}

// Reading a name through a holder with a template gives the holder's node a property linked to the
// template's one. Changes follow the link until the own property is given a value.
TEST(PropertyDocument, TemplatesAreMirroredUntilAValueOfTheirOwn) {
    PropertyManager manager;
    auto base = std::make_shared<PropertyHolder>(&manager, "root/base");
    base->get_string("color", "red");
    base->get_string("size", "10");
    PropertyHolder item(&manager, "root/item");
    item.set_template(base);

    auto recorder = std::make_shared<Recorder>();
    EXPECT_EQ(item.get_string("color", "blue", recorder), "red");
    EXPECT_EQ(item.get_string("size", "1"), "10");
    Property* color = item.node()->own_property("color");
    ASSERT_TRUE(color);
    EXPECT_EQ(color->link(), base->node()->own_property("color"));

    base->node()->own_property("color")->set_value("green");
    EXPECT_EQ(item.get_string("color", "blue"), "green");
    EXPECT_EQ(recorder->values.back(), "green");

    // A value of its own cuts the link, so the "white" set on the template below reaches neither
    // this property nor its recorder.
    color->set_value("black");
    EXPECT_FALSE(color->link());
    base->node()->own_property("color")->set_value("white");
    EXPECT_EQ(item.get_string("color", "blue"), "black");
    EXPECT_EQ(recorder->values.back(), "black");

    // The template going removes what still mirrors it; the own value stays.
    item.set_template(nullptr);
    base.reset();
    // size was read but not set, so it was still a mirror when the template went, unlike color.
    EXPECT_FALSE(item.node()->own_property("size"));
    EXPECT_EQ(item.get_string("color", "x"), "black");
}

TEST(PropertyDocument, RemovingATemplatePropertyRemovesItsMirrors) {
    PropertyManager manager;
    auto base = std::make_shared<PropertyHolder>(&manager, "root/base");
    base->get_string("color", "red");
    PropertyHolder item(&manager, "root/item");
    item.set_template(base);
    item.get_string("color", "blue");
    // The removal passes along the link, so the item is not left with a property whose source is
    // gone.
    base->node()->remove_property("color");
    EXPECT_FALSE(item.node()->own_property("color"));
    EXPECT_EQ(item.get_string("color", "blue"), "blue");
    manager.remove_node("root/base");  // mirrors of a removed node go too
    // base is still the item's template here, so this read goes through a template holder whose
    // node no longer exists.
    EXPECT_EQ(item.get_string("color", "blue"), "blue");
}

// Nodes that reference each other must not make a lookup or a change notice run in circles. A
// missing name ends with null, and a name held by b is still found from a.
TEST(PropertyDocument, AReferenceCycleEnds) {
    PropertyManager manager;
    Properties* a = manager.create_node("a");
    Properties* b = manager.create_node("b");
    add(a, "ref", "b")->set_reference(true);
    add(b, "ref", "a")->set_reference(true);
    a->reference("b");
    b->reference("a");
    EXPECT_FALSE(a->find_property("missing"));
    add(b, "only_b", "1");
    EXPECT_EQ(a->find_property("only_b"), b->own_property("only_b"));

    PropertyHolder ha(&manager, "a");
    PropertyHolder hb(&manager, "b");
    auto ra = std::make_shared<Recorder>();
    auto rb = std::make_shared<Recorder>();
    ha.get_string("only_b", "x", ra);
    hb.get_string("only_b", "x", rb);
    // The notice has to travel from b to a, which references it, while a is in turn referenced by
    // b. Both recorders must get "2" and the call must return.
    b->own_property("only_b")->set_value("2");
    EXPECT_EQ(ra->values.back(), "2");
    EXPECT_EQ(rb->values.back(), "2");
}

// Removing a node detaches whoever points at it: the holder's node becomes null and the referrer
// drops its reference. The holder object itself stays usable.
TEST(PropertyDocument, HoldersOfARemovedNodeAnswerDefaults) {
    PropertyManager manager;
    Listener listener;
    manager.add_listener(&listener);
    auto holder = std::make_unique<PropertyHolder>(&manager, "root/dialog");
    holder->get_string("x", "1");
    Properties* referrer = manager.create_node("root/other");
    referrer->reference("root/dialog");
    manager.remove_node("root/dialog");
    EXPECT_FALSE(holder->node());
    // The answer is the default and not the former "1", and the next check shows that asking did
    // not bring the node back.
    EXPECT_EQ(holder->get_string("x", "default"), "default");
    EXPECT_FALSE(manager.find_node("root/dialog"));
    EXPECT_TRUE(referrer->references().empty());
    holder.reset();
    // The node is announced before its holder, because making the holder creates it. There is one
    // "holder-" although both the node's removal and the holder's end took place.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"node root/dialog", "holder+", "node root/other", "holder-"}));
    manager.remove_listener(&listener);

    // A holder that outlives its document is left with defaults, not a freed document.
    auto orphan = std::make_unique<PropertyHolder>(&manager, "root/late");
    {
        PropertyManager short_lived;
        // The assignment ends the former holder and leaves one bound to the inner manager, which
        // is destroyed first at the closing brace.
        orphan = std::make_unique<PropertyHolder>(&short_lived, "root/late");
    }
    EXPECT_EQ(orphan->get_string("y", "kept"), "kept");
}

TEST(PropertyDocument, ChildNamesAreTheNextPathComponents) {
    PropertyManager manager;
    for (const char* name : {"root/dialogs/a", "root/dialogs/a/x", "root/dialogs/b", "root/dialogs", "root/other/c"}) {
        manager.create_node(name);
    }
    std::set<std::string> names;
    // Names below the prefix are cut to one component and the set drops repeats, so
    // root/dialogs/a/x brings nothing beyond "a". The prefix node itself and root/other/c add
    // nothing.
    manager.child_names("root/dialogs", names);
    EXPECT_EQ(names, (std::set<std::string>{"a", "b"}));
}

// A sub-holder reads and stores on the style's node but registers updaters with the owning button.
// The default for margin therefore lands in the style, and the updater lives on when the
// sub-holder ends.
TEST(PropertyDocument, SubHoldersRegisterUpdatersWithTheirOwner) {
    PropertyManager manager;
    PropertyHolder button(&manager, "root/button");
    // root/styles/plain does not exist yet, so this call makes the node as well as the reference
    // to it.
    Properties* style = button.referenced_node_or_create("style", "root/styles/plain");
    ASSERT_TRUE(style);
    EXPECT_EQ(manager.find_node("root/styles/plain"), style);
    auto recorder = std::make_shared<Recorder>();
    {
        PropertyHolder sub(&manager, &button, style);
        EXPECT_EQ(sub.get_string("margin", "4", recorder), "4");
        EXPECT_TRUE(style->own_property("margin"));
        EXPECT_FALSE(button.node()->own_property("margin")) << "the owner inherits it through the style";
    }
    style->own_property("margin")->set_value("6");
    EXPECT_EQ(recorder->values.back(), "6") << "registered under the owner, it outlives the sub-holder";
}

TEST(PropertyDocument, DesignerViewsRecordTheLastAnnouncedType) {
    PropertyManager manager;
    PropertyHolder holder(&manager, "root/h");
    holder.get_int("n", 1);
    EXPECT_FALSE(property_view("root/h", "n"));
    create_property_view_holder();
    // n already exists from the read above. The view comes from the typed getter call, not from
    // the property's creation, so the read has to be repeated once the view holder exists.
    holder.get_int("n", 1);
    holder.get_string("s", "");
    ASSERT_TRUE(property_view("root/h", "n"));
    EXPECT_EQ(property_view("root/h", "n")->type_name, kIntegerType);
    EXPECT_EQ(property_view("root/h", "s")->type_name, kStringType);
    // The view and style holders are reached through free functions and so are shared by the whole
    // test program; both are destroyed here so that later tests start without them.
    destroy_property_view_holder();

    create_property_wnd_style_holder()->set_style("root/h", ViewInfo("Caption", 1, true, false, true, false, 2, true));
    ASSERT_TRUE(holder_style("root/h"));
    EXPECT_EQ(holder_style("root/h")->caption, "Caption");
    EXPECT_TRUE(holder_style("root/h")->flag5);
    // A style set for a holder's path does not count as a style of the properties under it.
    EXPECT_FALSE(property_style("root/h", "n"));
    destroy_property_wnd_style_holder();
    EXPECT_FALSE(holder_style("root/h"));
}

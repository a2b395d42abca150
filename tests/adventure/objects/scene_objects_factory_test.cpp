// The scene-object factory: names from the scene's resources, types from the property document
// over the layer records, and the objects made of several objects (phantoms, dynamic stages,
// multi-items, the cat) in their places in the result.
#include "adventure/objects/scene_objects_factory.h"

#include <gtest/gtest.h>

#include "../../kestrel/designer/property_wnd_fixture.h"
#include "../scene_fixtures.h"
#include "adventure/core/adventure_files.h"
#include "adventure/core/object_type_property_value_selecter.h"
#include "adventure/objects/cat_scene_object.h"
#include "adventure/objects/dynamic_scene_object.h"
#include "adventure/objects/multi_item_by_name_scene_object.h"
#include "adventure/objects/renderable_scene_object.h"
#include "kestrel/config/config.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/xml/document.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_view_holder.h"
#include "quill/type_name.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;

// The hall's pictures in a scratch folder that is also the working folder, so the factory finds
// the layer records at data/objects/hall.
class SceneObjectsFactoryTest : public ::testing::Test {
protected:
    // The world is declared before the saved folder name, so the scratch folder is built first and
    // the old working folder is read before the body switches away from it. Keep that order:
    // reading the name after the switch would make the destructor return to the scratch folder.
    explicit SceneObjectsFactoryTest(const std::vector<std::string>& files = kFiles)
        : world(files, false), previous(platform::os::current_folder()) {
        platform::os::set_current_folder(world.root());
        // Called after each switch of the working folder, here and in the destructor, so that
        // nothing remembered about scene folders under one working folder is used under the next.
        wt::forget_scene_folders();
    }
    // The body runs before the members are destroyed, so the process has already left the scratch
    // folder when the world that owns it goes.
    ~SceneObjectsFactoryTest() override {
        platform::os::set_current_folder(previous);
        wt::forget_scene_folders();
    }

    // Writes to the property document, which the factory reads while it makes the objects, so a
    // test has to call this before build().
    static void type(const std::string& object, const std::string& object_type) {
        SceneWorld::put_property(SceneWorld::object_path(object), "object_type", object_type);
    }
    static std::string label(const boost::shared_ptr<quill::kestrel_game::logic::BaseSceneObject>& object) {
        std::string name = quill::dynamic_type_name(typeid(*object));
        // Cuts the namespaces off: "a::b::CatSceneObject" becomes "CatSceneObject". Without a
        // colon rfind gives npos, npos + 1 wraps to 0 and the whole name stays.
        name = name.substr(name.rfind(':') + 1);
        // Objects that are not renderable, such as the dynamic object and the cat, keep the bare
        // class name as their label.
        if (const auto renderable = boost::dynamic_pointer_cast<wt::RenderableSceneObject>(object))
            name += " " + renderable->name();
        return name;
    }
    // The labels run parallel to the made list, so a position in an expected list of labels is
    // also the index to give made_as().
    std::vector<std::string> build() {
        wt::make_scene_objects("hall", *world.resources, made);
        std::vector<std::string> labels;
        for (const auto& object : made) labels.push_back(label(object));
        return labels;
    }
    template <class T>
    boost::shared_ptr<T> made_as(std::size_t index) const {
        // An index past the end throws and fails the test, while an object of another class gives
        // a null pointer. The tests use the result directly, so they compare the labels first.
        return boost::dynamic_pointer_cast<T>(made.at(index));
    }

    // The order is not alphabetical on purpose of the name checks: solo stands before lamp here
    // but after it in the result. The name box occurs twice, once under items and once in the
    // attic, and just the attic's one becomes an object.
    static inline const std::vector<std::string> kFiles = {"background.png",
                                                           "coin_1.png",
                                                           "coin_2.png",
                                                           "solo.png",
                                                           "lamp.png",
                                                           "step_a.png",
                                                           "step_b.png",
                                                           "step_c.png",
                                                           "cat_1.png",
                                                           "cat_2.png",
                                                           "mystery.png",
                                                           "items/box.png",
                                                           "sub_scenes/attic.png",
                                                           "sub_scenes/attic/box.png"};
    SceneWorld world;
    std::string previous;
    wt::SceneObjectList made;
};

// Covers the whole order of the result in one scene: single objects sorted by name with the
// phantoms ahead of their owner, the sub-scene's box, and then the objects that are assembled from
// several others.
TEST_F(SceneObjectsFactoryTest, TheResultListsTheObjectsByNameThenTheDynamicsTheMultiItemsAndTheCat) {
    type("coin_1", "item_by_name");
    type("coin_2", "item_by_name");
    type("solo", "item_by_name");
    // Two objects sharing the name pair give one multi-item, and both coins also stay in the
    // result as objects of their own.
    for (const char* coin : {"coin_1", "coin_2"})
        SceneWorld::put_property(SceneWorld::object_path(coin), "multi_object_name", "pair");
    // A group with a single member makes no multi-item: the name alone does not appear in the
    // expected list.
    SceneWorld::put_property(SceneWorld::object_path("solo"), "multi_object_name", "alone");
    type("lamp", "phantom_owner");
    SceneWorld::put_property(SceneWorld::object_path("lamp"), "phantoms_count", "2");
    // The stages run against the names, so sorting by name would give step_a first while sorting
    // by stage gives step_b, step_c, step_a. The first element spells out std::pair because the
    // element type is deduced from it.
    for (const auto& [step, stage] : {std::pair{"step_a", "3"}, {"step_b", "1"}, {"step_c", "2"}}) {
        type(step, "dynamic");
        SceneWorld::put_property(SceneWorld::object_path(step), "stage", stage);
    }
    // The same trap for the cat: by stage cat_2 comes before cat_1.
    for (const auto& [cat, stage] : {std::pair{"cat_1", "2"}, {"cat_2", "1"}}) {
        type(cat, "cat");
        SceneWorld::put_property(SceneWorld::object_path(cat), "cat_stage", stage);
    }
    // No type has this name, so the picture is present in the scene but leaves no entry between
    // lamp and solo.
    type("mystery", "unicorn");

    // Fourteen pictures lead to eleven entries. The steps and the cat's pictures are missing as
    // single objects because they live on inside the dynamic object and the cat, while the two
    // phantoms have no picture file of their own.
    const std::vector<std::string> expected = {"RenderableSceneObject background",
                                               "ItemByNameSceneObject coin_1",
                                               "ItemByNameSceneObject coin_2",
                                               "RenderableSceneObject lamp_phantom_1",
                                               "RenderableSceneObject lamp_phantom_2",
                                               "PhantomOwnerSceneObject lamp",
                                               "ItemByNameSceneObject solo",
                                               "RenderableSceneObject box",
                                               "DynamicSceneObject",
                                               "MultiItemByNameSceneObject pair",
                                               "CatSceneObject"};
    // An assertion that stops the test, since the checks below reach into the list by fixed index
    // and would otherwise use the wrong object or a null pointer.
    ASSERT_EQ(build(), expected) << "items/box and sub_scenes/attic are no objects; the unknown type makes none";

    // Index 7 is the picture sub_scenes/attic/box: the object carries the last part of the path as
    // its name and the folder in between as its sub-scene.
    const auto box = made_as<wt::RenderableSceneObject>(7);
    EXPECT_EQ(box->sub_scene(), "attic");
    EXPECT_EQ(made_as<wt::RenderableSceneObject>(3)->resource_name(), "lamp") << "a phantom shows its owner";
    const auto dynamic = made_as<wt::DynamicSceneObject>(8);
    // Stops here on a wrong size, because the next lines index the stages without a check.
    ASSERT_EQ(dynamic->stages().size(), 3u);
    // A stage is a full object of the material class although its own object_type says dynamic.
    EXPECT_EQ(label(dynamic->stages()[0]), "MaterialSceneObject step_b");
    EXPECT_EQ(label(dynamic->stages()[1]), "MaterialSceneObject step_c");
    EXPECT_EQ(label(dynamic->stages()[2]), "MaterialSceneObject step_a");
    EXPECT_EQ(made_as<wt::MultiItemByNameSceneObject>(9)->parts_count(), 2);
    const auto cat = made_as<wt::CatSceneObject>(10);
    ASSERT_EQ(cat->stages().size(), 2u);
    EXPECT_EQ(cat->stages()[0].object->name(), "cat_2");
    EXPECT_EQ(cat->stages()[1].object->name(), "cat_1");
}

// Three sources meet here: coin_1 has its values from the record alone, coin_2 has a type in both
// places, and background has neither, which shows the built-in defaults.
TEST_F(SceneObjectsFactoryTest, TheLayerRecordGivesDefaultsAndThePropertyDocumentHasTheLastWord) {
    // The record is keyed by object name and has to be on disk before build(). Pairs of numbers
    // are written with a semicolon, so "30; 40" is read as the point (30, 40).
    world.put("data/objects/hall/layer_positions.xml",
              "<root><coin_1 object_type=\"material\" deep_level=\"7\" position=\"30; 40\" alpha=\"0.25\" "
              "visible=\"false\" shadow_offset=\"2; 3\"/>"
              "<coin_2 object_type=\"material\"/></root>");
    // A sub-scene has a table in its own folder, keyed by the bare name box and not by the path
    // from the hall.
    world.put("data/objects/hall/sub_scenes/attic/layer_positions.xml", "<root><box position=\"5; 6\"/></root>");
    // Sets a type that contradicts the record's material for the same object, to show which of the
    // two wins.
    type("coin_2", "item_by_name");
    build();
    std::map<std::string, boost::shared_ptr<wt::RenderableSceneObject>> by_name;
    for (const auto& object : made)
        if (const auto renderable = boost::dynamic_pointer_cast<wt::RenderableSceneObject>(object))
            by_name[renderable->name()] = renderable;

    // at() throws if the object was not made, whereas operator[] would insert a null pointer and
    // crash on the next line.
    const auto coin = by_name.at("coin_1");
    EXPECT_EQ(label(coin), "MaterialSceneObject coin_1");
    EXPECT_EQ(coin->deep_level(), 7);
    EXPECT_EQ(coin->position(), Point(30, 40));
    EXPECT_FLOAT_EQ(coin->alpha(), 0.25f);
    EXPECT_FALSE(coin->visible_flag());
    // A separate holder on the same node reads what the factory left in the property document. The
    // fallback "none" occurs in neither source, so it would show that nothing had been stored.
    quill::kestrel::KestrelPropertyHolder node(SceneWorld::object_path("coin_1"), "hall");
    EXPECT_EQ(node.get_string("shadow_offset", "none"), "2; 3") << "the record's default is stored";
    EXPECT_EQ(node.get_string("object_type", "none"), "material");

    EXPECT_EQ(label(by_name.at("coin_2")), "ItemByNameSceneObject coin_2") << "the property beats the record";
    EXPECT_EQ(by_name.at("box")->position(), Point(5, 6)) << "the sub-scene's own table";

    // The picture has neither a type nor a record, yet it becomes a plain renderable: level 0, at
    // the origin, fully opaque and visible.
    const auto plain = by_name.at("background");
    EXPECT_EQ(plain->deep_level(), 0) << "no record";
    EXPECT_EQ(plain->position(), Point(0, 0));
    EXPECT_FLOAT_EQ(plain->alpha(), 1.0f);
    EXPECT_TRUE(plain->visible_flag());
}

// Uses no fixture, since the look depends on the type string alone and needs no scene or designer.
TEST(SceneObjectsFactoryViews, HandPlacedTypesGetTheirColourAndPlaceOthersThePlainLook) {
    // The last three rows fall back to colour 0 and order 0: image is a known type without a look
    // of its own, "Button" shows that the comparison is case-sensitive, and an empty type is
    // accepted.
    const struct {
        const char* type;
        std::int32_t colour;
        std::int32_t order;
    } cases[] = {{"button", 0x646464, -1000},
                 {"material", 0x825FC8, -991},
                 {"item_by_name", 0xFF0000, -994},
                 {"global_inventory_item", 0x009B00, -996},
                 {"image", 0, 0},
                 {"Button", 0, 0},
                 {"", 0, 0}};
    for (const auto& c : cases) {
        const quill::properties::ViewInfo view = wt::object_type_view(c.type);
        EXPECT_EQ(view.first, c.colour) << c.type;
        EXPECT_EQ(view.second, c.order) << c.type;
        EXPECT_TRUE(view.caption.empty());
        // The flags do not depend on the type: the fifth is set and the other four are clear for
        // known and unknown types alike.
        EXPECT_FALSE(view.flag1 || view.flag2 || view.flag3 || view.flag4) << c.type;
        EXPECT_TRUE(view.flag5) << c.type;
    }
}

// The designer running: its registries, and its window from the tests' library.
class SceneObjectsFactoryDesignerTest : public SceneObjectsFactoryTest {
protected:
    // The base constructor has already set up the scene and the working folder. The registries
    // have to exist before build(), because the factory registers its choosers and looks in them.
    SceneObjectsFactoryDesignerTest() {
        quill::properties::create_property_selecters();
        quill::properties::create_property_wnd_style_holder();
        // The window made by an earlier test keeps the library it looked for.
        quill::kestrel::PropertyWnd::destroy_instance();
        // Has to stand between destroying the old window and the first instance() call below,
        // which looks for the library under the name set at that moment.
        quill::kestrel::PropertyWnd::set_library_name(designer_test::kTestWindowLibrary);
        // A constructor cannot use the ASSERT macros, as they return a value-less statement from
        // the function, so this failure is recorded and the test body still runs.
        EXPECT_TRUE(quill::kestrel::PropertyWnd::instance().available());
        // The result is dropped on purpose: calls logged while the window was opened do not belong
        // to what the test reads later.
        window.take();
    }
    // Undoes the constructor in reverse: the window goes before the styles and choosers, and the
    // usual library name is put back for the tests that follow in the same process.
    ~SceneObjectsFactoryDesignerTest() override {
        quill::kestrel::PropertyWnd::destroy_instance();
        quill::kestrel::PropertyWnd::set_library_name(quill::prop_wnd::kPropertyWndLibrary);
        quill::properties::destroy_property_wnd_style_holder();
        quill::properties::destroy_property_selecters();
    }
    // As a member it is built before the constructor's body and destroyed after the destructor's
    // body, so it is there for the whole life of the window instance.
    designer_test::WindowLibrary window;
};

TEST_F(SceneObjectsFactoryDesignerTest, EveryNodeGetsTheTypeChooserItsTypesLookAndAWindowRefresh) {
    type("coin_1", "item_by_name");
    type("step_a", "dynamic");
    type("mystery", "unicorn");
    type("lamp", "phantom_owner");
    SceneWorld::put_property(SceneWorld::object_path("lamp"), "phantoms_count", "1");
    build();

    // The list includes a phantom, which has no picture file, a stage that ends up inside a
    // dynamic object, and the unknown type, for which no object is made. All of them share one
    // chooser, compared by pointer.
    for (const char* object : {"coin_1", "lamp_phantom_1", "lamp", "step_a", "mystery"}) {
        const auto chooser = quill::properties::selecter(SceneWorld::object_path(object), "object_type");
        EXPECT_EQ(chooser,
                  std::static_pointer_cast<quill::properties::PropertyValueSelecter>(wt::object_type_selecter()))
            << object;
    }
    // Adding a type or changing the order of the list means changing these two checks too.
    EXPECT_EQ(wt::object_type_selecter()->count(), 15);
    EXPECT_STREQ(wt::object_type_selecter()->item(9), "phantom_owner");
    // The path is written out because this node lies below the sub-scene and not directly among
    // the hall's objects.
    EXPECT_EQ(quill::properties::selecter("root/scenes/hall/sub_scenes/attic/objects/box", "object_type"),
              std::static_pointer_cast<quill::properties::PropertyValueSelecter>(wt::object_type_selecter()));

    // Gives -1 when no look was registered, so that a missing style cannot pass for the plain
    // look, whose colour is 0.
    const auto colour = [](const std::string& object) {
        const quill::properties::ViewInfo* view = quill::properties::holder_style(SceneWorld::object_path(object));
        return view ? view->first : -1;
    };
    EXPECT_EQ(colour("coin_1"), 0xFF0000);
    EXPECT_EQ(colour("background"), 0) << "image";
    EXPECT_EQ(colour("step_a"), 0) << "dynamic";
    EXPECT_EQ(colour("mystery"), 0) << "an unknown type keeps the plain look";
    EXPECT_EQ(quill::properties::holder_style(SceneWorld::object_path("coin_1"))->second, -994);

    std::vector<std::string> refreshed;
    // rfind with position 0 matches only at the start, so it serves as a prefix test. What follows
    // the last slash is the object's name: a call ending in "objects/coin_1" gives "coin_1".
    for (const std::string& call : window.take())
        if (call.rfind("update_holder ", 0) == 0) refreshed.push_back(call.substr(call.rfind('/') + 1));
    // Thirteen nodes: the fourteen pictures without items/box and the attic's own picture, plus
    // the one phantom.
    const std::vector<std::string> expected = {"background", "coin_1", "coin_2", "lamp",   "lamp_phantom_1",
                                               "mystery",    "solo",   "step_a", "step_b", "step_c",
                                               "cat_1",      "cat_2",  "box"};
    // Both lists are sorted because the order of the refreshes does not matter here. A node
    // refreshed twice would still fail the comparison.
    std::vector<std::string> sorted_refreshed = refreshed, sorted_expected = expected;
    std::sort(sorted_refreshed.begin(), sorted_refreshed.end());
    std::sort(sorted_expected.begin(), sorted_expected.end());
    EXPECT_EQ(sorted_refreshed, sorted_expected);
}

// The counterpart on the base fixture, where the registries were never created: build() has to
// cope with that and must not create them itself.
TEST_F(SceneObjectsFactoryTest, WithoutTheDesignerNothingIsRegistered) {
    type("coin_1", "item_by_name");
    build();
    EXPECT_FALSE(quill::properties::property_selecters());
    EXPECT_FALSE(quill::properties::holder_style(SceneWorld::object_path("coin_1")));
}

// Design mode, with the skin's texts and the language's text document in the scratch folder.
class SceneObjectNamesTest : public SceneObjectsFactoryTest {
protected:
    // Design mode and the skin both have to be in place before build(), which brings the text
    // document and the skin's texts into line with the scene. The file names are set before the
    // skin is created.
    SceneObjectNamesTest() {
        set_design_mode(true);
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("");
        quill::kestrel::create_skin(nullptr);
    }
    ~SceneObjectNamesTest() override {
        quill::kestrel::destroy_skin();
        set_design_mode(false);
    }
    // The configuration is shared by the whole process, so the destructor switches the mode off
    // again or later tests would run in design mode.
    static void set_design_mode(bool on) {
        quill::kestrel::Config& app = quill::kestrel::app_config();
        app.set("debug/@design_mode", on);
        app.apply_values();
    }
    // Loads the document from disk on each call, so it sees what build() saved and not a copy in
    // memory. A document that fails to load and a missing node both give an empty map.
    static std::map<std::string, std::u16string> names_at(const std::string& path) {
        quill::kestrel::xml::Document document;
        std::map<std::string, std::u16string> names;
        if (!document.load(wt::language_texts_path())) return names;
        if (const auto node = quill::kestrel::xml::find_node(document.roots, path))
            for (const auto& [name, value] : node->attributes) names[name] = value;
        return names;
    }
};

TEST_F(SceneObjectNamesTest, TheTextDocumentFollowsTheScenesItemsByName) {
    for (const char* item : {"coin_1", "coin_2", "solo"}) type(item, "item_by_name");
    // An item inside the sub-scene, whose text belongs under hall/attic and not directly under
    // hall.
    SceneWorld::put_property("root/scenes/hall/sub_scenes/attic/objects/box", "object_type", "item_by_name");
    for (const char* coin : {"coin_1", "coin_2"})
        SceneWorld::put_property(SceneWorld::object_path(coin), "multi_object_name", "pair");
    // The starting document mixes the cases: gone and stale have no object any more, solo has a
    // text to keep, pair and box are still missing, and study belongs to another scene.
    world.put(wt::language_texts_path(),
              "<root><object_names><hall gone=\"Gone\" solo=\"Solo text\"><attic stale=\"x\"/></hall>"
              "<study desk=\"Desk\"/></object_names></root>");
    quill::kestrel::Skin& skin = *quill::kestrel::skin();
    // The skin knows a text for box that the document lacks, so the new entry takes "Attic box"
    // from here. For pair there is no text anywhere, and its own name is written.
    skin.set_string_value("root/object_names/hall/attic/@box", u"Attic box");
    skin.set_string_value("root/object_names/hall/@gone", u"Gone");

    build();
    EXPECT_EQ(names_at("root/object_names/hall"),
              (std::map<std::string, std::u16string>{{"pair", u"pair"}, {"solo", u"Solo text"}}))
        << "the multi-item's members and the vanished name go; a present name keeps its text";
    EXPECT_EQ(names_at("root/object_names/hall/attic"), (std::map<std::string, std::u16string>{{"box", u"Attic box"}}));
    EXPECT_EQ(names_at("root/object_names/study"), (std::map<std::string, std::u16string>{{"desk", u"Desk"}}))
        << "another scene's names stay";
    // The vanished name is removed from the running skin as well as from the document.
    EXPECT_FALSE(skin.string_value_exists("root/object_names/hall/@gone"));
    EXPECT_TRUE(skin.string_value_exists("root/object_names/hall/attic/@box"));
}

// The scene has an item that would need a text, but build() must not create the document when
// there is none.
TEST_F(SceneObjectNamesTest, WithoutTheTextDocumentNothingIsWritten) {
    type("solo", "item_by_name");
    build();
    EXPECT_FALSE(platform::os::file_exists(wt::language_texts_path()));
}

TEST(SceneObjectsFactoryNames, NestedNamesAreDroppedAndPhantomsNumberedFromOne) {
    // Kept are plain names and pictures directly inside a sub-scene, the latter with their full
    // path. The sub-scene's own picture and anything one folder deeper are dropped, and the order
    // of the input is preserved.
    EXPECT_EQ(wt::object_resource_names({"a", "items/box", "sub_scenes/attic", "sub_scenes/attic/box",
                                         "sub_scenes/attic/inputs/box_input", "b"}),
              (std::vector<std::string>{"a", "sub_scenes/attic/box", "b"}));
    EXPECT_EQ(wt::phantom_names("lamp", 2), (std::vector<std::string>{"lamp_phantom_1", "lamp_phantom_2"}));
    EXPECT_TRUE(wt::phantom_names("lamp", 0).empty());
}

TEST(SceneObjectsFactoryNames, ExcludingATaskNodeLeavesTheTasksNodeSaved) {
    sunvale_test::PropertyDocuments documents;
    documents.create_manager("hall", "");
    const std::string object = "root/scenes/hall/objects/vase";
    // Reading a value with a default creates the node, which the find_node() calls below depend
    // on, since they use the result without a check.
    for (const std::string& node : {object + "/task", object + "/task/deep", object + "/tasks"})
        quill::kestrel::KestrelPropertyHolder(node, "hall").get_string("x", "1");
    // The path ending in "/tasks" begins with the same characters as the one ending in "/task". A
    // bare prefix comparison would exclude it too, so the match has to end at a slash or at the
    // end of the path.
    wt::exclude_nodes_from_save("hall", object + "/task");
    quill::kestrel::KestrelPropertyManager* manager = quill::kestrel::manager("hall");
    ASSERT_TRUE(manager);
    EXPECT_TRUE(manager->find_node(object + "/task")->transient());
    EXPECT_TRUE(manager->find_node(object + "/task/deep")->transient());
    EXPECT_FALSE(manager->find_node(object + "/tasks")->transient());
    // Removes the manager made above, so that a later test does not meet this test's nodes under
    // the same scene name.
    documents.erase("hall");
}

}  // namespace

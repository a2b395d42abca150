// The skin: keys of the skin file, values mirrored into the property documents, typed readers,
// resources, file caches and the strings document.
#include "kestrel/gui/skin/skin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../../data_folder.h"
#include "a3d_writer.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/resources/resource_manager.h"
#include "kestrel/a3d/animation_builders.h"
#include "kestrel/config/config.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/resources/animation_data.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"

namespace quill::kestrel {
namespace {

// Each element stands for one reading rule. "credits" writes its pairs with different separators,
// "spaced" and "three" hold lists of unexpected form, and "flags" holds odd booleans and numbers.
// The title appears both as an attribute of the root and as an element, so the two keys must not
// collide; "twice" repeats an element with one attribute in common.
constexpr char kSkinXml[] = R"(<?xml version="1.0" encoding="windows-1251"?>
<root title="Sun Vale">
  <credits back="menu" position="10; 20" dimensions="10;20" offset="10,20" color="255; 0; 0"/>
  <spaced position="10 20" color="255; 0; 0; 128; 7"/>
  <three position="1; 2; 3" color="255; 0"/>
  <flags on="TRUE" off="yes" width="2.9" depth="-2.9" blank=" 1.5" trailing="1.5x"/>
  <title>Welcome</title>
  <twice a="1" b="2"/>
  <twice a="3"/>
  <art path="images/$name$.png" id="main_font"/>
</root>
)";

// One string is kept as an attribute and one as element text, the two forms a string's key can
// address.
constexpr char kStringsXml[] = R"(<?xml version="1.0" encoding="utf-8"?>
<root>
  <app title="Sun Vale"/>
  <intro>Hello, $who$</intro>
</root>
)";

// Counts the image files the skin asks for.
class CountingHost : public Brio::ImageHost {
public:
    // The path is noted before the load is tried, so files that do not exist are listed too. The
    // caching tests depend on that.
    Brio::MemoryImage* ImageFromFile(const std::string& path, bool commit_bits) override {
        asked.push_back(path);
        return Brio::ImageHost::ImageFromFile(path, commit_bits);
    }
    std::vector<std::string> asked;
};

class SkinTest : public ::testing::Test {
protected:
    // Only writes files and names them; no skin exists yet. A test can therefore add or replace
    // files before it calls made().
    void SetUp() override {
        folder_.write("xml/en/skin_en.xml", kSkinXml);
        folder_.write("xml/en/en.xml", kStringsXml);
        folder_.write("xml/common_skin.xml", R"(<root><shared position="5; 6"/></root>)");
        set_skin_language("en");
        set_skin_file("xml/en/skin_en.xml");
        set_skin_strings_file("xml/en/en.xml");
        set_secondary_skin_file("xml/common_skin.xml");
        set_skin_resources_file("xml/resource.xml");
    }
    // The skins go first, while the resource manager they were given still exists. The settings
    // are process-wide, so each one is put back for the tests that follow.
    void TearDown() override {
        destroy_skin();
        destroy_secondary_skin();
        set_skin_language("");
        set_skin_file("");
        set_skin_strings_file("");
        set_secondary_skin_file("");
        set_skin_resources_file("properties/resources.xml");
    }
    // Builds the process's skin from the settings as they stand at the call. After changing them,
    // call it again and use the new reference.
    Skin& made() {
        create_skin(&resources_);
        return *skin();
    }
    static std::string property(properties::PropertyManager* document, const std::string& node,
                                const std::string& name) {
        const properties::Properties* found = document->find_node(node);
        const properties::Property* p = found ? found->own_property(name) : nullptr;
        return p ? p->value() : "<none>";
    }

    kestrel_test::DataFolder folder_;
    sunvale_test::PropertyDocuments registry_;
    CountingHost host_;
    // Takes the host's address, so it has to be declared after the host.
    Brio::ResourceManager resources_{&host_};
};

TEST_F(SkinTest, KeysFollowTheNestingOfTheElements) {
    Skin& s = made();
    EXPECT_EQ(s.skin_value("/root", "title", "-"), "Sun Vale") << "a top-level element's attributes start with /";
    EXPECT_EQ(s.skin_value("root/credits", "back", "-"), "menu");
    // Element text is stored under the element's own path, apart from the attribute of the same
    // name read above.
    EXPECT_EQ(s.values().at("root/title"), u"Welcome");
    EXPECT_EQ(s.skin_value("root/twice", "a", "-"), "3") << "a later element overwrites key by key";
    EXPECT_EQ(s.skin_value("root/twice", "b", "-"), "2");
    EXPECT_EQ(s.skin_value("root/none", "x", "fallback"), "fallback");
    // Must come after the reads above: the typed readers would have created this node, while
    // skin_value looks at the file's values alone.
    EXPECT_FALSE(lang_manager()->find_node("root/credits")) << "skin_value involves no property";
}

TEST_F(SkinTest, AValueReadOnceIsMirroredAndLaterReadsFollowTheProperty) {
    Skin& s = made();
    EXPECT_EQ(s.position("root/credits"), Skin::Point(10, 20));
    EXPECT_EQ(property(lang_manager(), "root/credits", "position"), "10; 20");
    // The first read has created this property, which is why it can be found and changed here.
    lang_manager()->find_node("root/credits")->own_property("position")->set_value("30; 40");
    EXPECT_EQ(s.position("root/credits"), Skin::Point(30, 40)) << "the skin file still says 10; 20";

    // The secondary skin mirrors into the common document.
    create_secondary_skin(&resources_);
    EXPECT_EQ(secondary_skin()->position("root/shared"), Skin::Point(5, 6));
    EXPECT_EQ(property(common_manager(), "root/shared", "position"), "5; 6");
    // Each skin writes to its own document; nothing of the shared one leaks into the language's.
    EXPECT_FALSE(lang_manager()->find_node("root/shared"));
}

TEST_F(SkinTest, TypedValuesReadAsTheSkinReadsNumberLists) {
    Skin& s = made();
    EXPECT_EQ(s.dimensions("root/credits"), (Skin::Dimensions{10, 20}));
    EXPECT_EQ(s.offset("root/credits"), Skin::Vector(10, 20));
    // In "10 20" the blank is passed over and the 2 goes as the separator, which leaves 0 for y.
    EXPECT_EQ(s.position("root/spaced"), Skin::Point(10, 0)) << "the digit 2 is taken as the separator";
    // Three numbers are not a point: the result is (0, 0), not the first two of them.
    EXPECT_EQ(s.position("root/three"), Skin::Point(0, 0));
    EXPECT_EQ(s.position("root/missing"), Skin::Point(0, 0));
    // A missing value is mirrored as well, so the default becomes a property that can be edited
    // later.
    EXPECT_EQ(property(lang_manager(), "root/missing", "position"), "0; 0");

    // Three numbers leave the alpha at 255. With "255; 0; 0; 128; 7" the fourth becomes the alpha
    // and the fifth is ignored.
    EXPECT_EQ(s.color("root/credits"), Brio::Color(255, 0, 0, 255));
    EXPECT_EQ(s.color("root/spaced"), Brio::Color(255, 0, 0, 128));
    EXPECT_EQ(s.color("root/three"), Brio::Color(0, 0, 0, 255)) << "fewer than three numbers give black";

    EXPECT_TRUE(s.bool_value("root/flags", "on", false));
    // The attribute is present, so the default of true plays no part: "yes" simply is not "true".
    EXPECT_FALSE(s.bool_value("root/flags", "off", true)) << "only true in any case is true";
    EXPECT_FALSE(s.bool_value("root/flags", "absent", false));
    EXPECT_EQ(property(lang_manager(), "root/flags", "absent"), "false");
    EXPECT_EQ(s.value("root/credits", "back", "-"), "menu");
    EXPECT_EQ(s.value("root/credits", "none", "given"), "given");
    EXPECT_EQ(property(lang_manager(), "root/credits", "none"), "given");
}

TEST_F(SkinTest, NumbersAreWholeTextsAndBadOnesNameTheirPlace) {
    Skin& s = made();
    EXPECT_EQ(s.int_value("root/flags", "width"), 2);
    // The fraction is cut off towards zero: -2.9 gives -2, not -3.
    EXPECT_EQ(s.int_value("root/flags", "depth"), -2);
    EXPECT_FLOAT_EQ(s.float_value("root/flags", "missing", 0.5f), 0.5f);
    EXPECT_EQ(s.int_value("root/flags", "missing_int", 7), 7);
    // A leading blank, a trailing letter and an absent attribute without a default all fail with
    // the same message.
    for (const char* attribute : {"blank", "trailing", "nothing"}) {
        try {
            s.float_value("root/flags", attribute);
            // Records the failure without leaving the loop, so the remaining attributes are still
            // tried.
            ADD_FAILURE() << attribute << " reads";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), "Attempt to read incorrect value of parameter '" + std::string(attribute) +
                                    "' on a path 'root/flags'");
        }
    }
    // A property that is not a number raises even with a default.
    lang_manager()->find_node("root/flags")->own_property("width")->set_value("wide");
    // The default stands in for an absent value only; text that is present but malformed still
    // raises.
    EXPECT_THROW(s.float_value("root/flags", "width", 1.0f), std::runtime_error);
}

TEST_F(SkinTest, ExistenceLooksAtTheDocumentThenTheFile) {
    Skin& s = made();
    // This node exists in the document alone; the skin file has no element for it.
    lang_manager()->create_node("a/b")->add_property(std::make_shared<properties::Property>("c", "x"));
    EXPECT_TRUE(s.value_exist("a/b/@c")) << "the document alone is enough";
    EXPECT_TRUE(s.value_exist("root/credits", "back"));
    // Even a question about existence changes the document: finding the value in the file copies
    // it over.
    EXPECT_EQ(property(lang_manager(), "root/credits", "back"), "menu") << "a file-only value is copied";
    EXPECT_FALSE(s.value_exist("root/credits/@nothing"));
    std::string out = "kept";
    // On failure the output is left as it was, so a caller can fill in its default beforehand.
    EXPECT_FALSE(s.try_value("root/credits", "nothing", out));
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(s.try_value("root/credits", "back", out));
    EXPECT_EQ(out, "menu");
    try {
        // A path given alone must end in "/@name"; without that part it raises instead of
        // answering false.
        s.value_exist("root/credits");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid path at attempt to check up existence of attribute");
    }
}

TEST_F(SkinTest, PathsTakeTheDataFolderAndTheReplacements) {
    Skin& s = made();
    // The data folder is put in front and $name$ replaced in the returned text only, so one
    // property can serve many names.
    EXPECT_EQ(s.path_value("root/art", {{"$name$", "tree"}}), "data/images/tree.png");
    EXPECT_EQ(property(lang_manager(), "root/art", "path"), "images/$name$.png") << "the property keeps its text";
    // A missing path still gets the folder, so the result is never empty and can't be tested that
    // way.
    EXPECT_EQ(s.path_value("root/none"), "data/");
}

TEST_F(SkinTest, FileImagesAreCachedMissesToo) {
    Skin& s = made();
    EXPECT_FALSE(s.get_image("data/late.png"));
    EXPECT_FALSE(s.get_image("data/late.png"));
    EXPECT_EQ(host_.asked, (std::vector<std::string>{"data/en/late.png", "data/late.png"}))
        << "the language's copy, then the path; a miss is not looked for again";
    host_.asked.clear();
    EXPECT_FALSE(s.get_image("data/other.png", true));
    EXPECT_FALSE(s.get_image("data/other.png", true));
    // Two calls with two candidate paths each make four requests.
    EXPECT_EQ(host_.asked.size(), 4u) << "no-cache tries every time";

    // The two pictures differ in width, 3 against 1, so the width tells which file was read.
    folder_.png("data/en/tree.png", 3, 1, 0xFF0000FFu);
    folder_.png("data/tree.png", 1, 1, 0xFF0000FFu);
    const std::shared_ptr<Brio::Image> tree = s.get_image("data/tree.png");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->GetWidth(), 3) << "the language's copy first";
    EXPECT_EQ(s.get_image("data/tree.png"), tree);
    s.clear_image_cache();
    // The old picture is still held here, so a fresh load can't land on the same address and the
    // comparison is sound.
    EXPECT_NE(s.get_image("data/tree.png"), tree);
}

TEST_F(SkinTest, FrameTablesComeFromTheFrameFileOrTheGrid) {
    Skin& s = made();
    folder_.png("data/a/b.png", 8, 8, 0xFF0000FFu);
    const std::shared_ptr<Brio::Image> image = s.get_image("data/a/b.png");
    ASSERT_TRUE(image);
    const std::shared_ptr<AnimationData> grid = s.animation_data(image.get());
    ASSERT_TRUE(grid);
    // No frame file was written for this picture, so the table falls back to the regular grid.
    EXPECT_TRUE(std::dynamic_pointer_cast<AnimationRegularData>(grid));
    EXPECT_EQ(s.animation_data(image.get()), grid) << "cached by the image's path";
    Brio::MemoryImage unnamed;
    unnamed.Create(4, 4);
    // Both results live until the comparison is done, so different pointers mean two separate
    // tables.
    EXPECT_NE(s.animation_data(&unnamed), s.animation_data(&unnamed)) << "an image without a path is not cached";
    EXPECT_FALSE(s.animation_data(nullptr));
}

// Pruned when a place is left: what no one holds goes and is read again when asked for; what a
// holder still draws stays the very object, and stays cached.
TEST_F(SkinTest, PruningDropsOnlyWhatNoOneHolds) {
    folder_.png("data/held.png", 4, 4, 0xFF0000FFu);
    folder_.png("data/left.png", 4, 4, 0xFF0000FFu);
    a3d::Animation walk;
    walk.objects().push_back(a3d_test::quad_object(0, 0, 4, 4));
    folder_.write("data/walk.a3d", a3d_writer::animation_file(walk));
    folder_.write("data/run.a3d", a3d_writer::animation_file(walk));
    Skin& s = made();
    const std::shared_ptr<Brio::Image> held = s.get_image("data/held.png");
    ASSERT_TRUE(held);
    // Loaded into the cache but held by nobody once this line is done, unlike the picture above
    // it.
    ASSERT_TRUE(s.get_image("data/left.png"));
    // A cached miss has no holder either, so pruning must forget it.
    EXPECT_FALSE(s.get_image("data/missing.png"));
    const auto held_animation = s.get_a3d_animation("data/walk.a3d");
    ASSERT_TRUE(held_animation);
    ASSERT_TRUE(s.get_a3d_animation("data/run.a3d"));
    const std::shared_ptr<AnimationData> held_frames = s.animation_data(held.get());
    // Gives the unheld picture a frame table too, so the prune also meets a table whose picture is
    // being dropped.
    s.animation_data(s.get_image("data/left.png").get());
    // From here on the list shows only what is read after the prune.
    host_.asked.clear();

    s.prune_caches();
    EXPECT_EQ(s.get_image("data/held.png"), held);
    EXPECT_EQ(held->GetWidth(), 4) << "a held picture is whole";
    EXPECT_EQ(s.get_a3d_animation("data/walk.a3d"), held_animation);
    EXPECT_EQ(s.animation_data(held.get()), held_frames);
    // Checked before anything that was dropped is asked for, as those requests would fill the
    // list.
    EXPECT_TRUE(host_.asked.empty()) << "held entries stay cached";

    const std::shared_ptr<Brio::Image> again = s.get_image("data/left.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetWidth(), 4);
    EXPECT_FALSE(s.get_image("data/missing.png"));
    // Two pictures with two candidates each, the language's copy first. The held picture is absent
    // from the list.
    EXPECT_EQ(host_.asked, (std::vector<std::string>{"data/en/left.png", "data/left.png", "data/en/missing.png",
                                                     "data/missing.png"}))
        << "pictures no one held, and misses, are read again";
    const auto animation_again = s.get_a3d_animation("data/run.a3d");
    ASSERT_TRUE(animation_again);
    EXPECT_EQ(animation_again->objects().size(), 1u);
}

TEST_F(SkinTest, ResourcesByIdAndTheLanguageManifest) {
    folder_.png("data/a.png", 2, 2, 0xFF0000FFu);
    folder_.png("data/b.png", 2, 2, 0xFF0000FFu);
    // The general manifest has only "Common". "Words" and "Broken" stand in the language's
    // manifest, named by adding "_en", so loading them shows that both files were read.
    folder_.write("xml/resource.xml",
                  R"(<ResourceManifest><Resources id="Common"><Image id="A" path="data/a.png"/></Resources>
</ResourceManifest>)");
    folder_.write("xml/resource_en.xml",
                  R"(<ResourceManifest><Resources id="Words"><Image id="B" path="data/b.png"/></Resources>
<Resources id="Broken"><Image id="C" path="data/none.png"/></Resources></ResourceManifest>)");
    Skin& s = made();
    s.load_resources("Common");
    s.load_resources("Words");
    EXPECT_TRUE(s.image("A"));
    EXPECT_TRUE(s.load_image("B"));
    // Two kinds of lookup: load_image answers null for a missing id, while image raises and names
    // it. The find_font and font pair below behaves the same way.
    EXPECT_FALSE(s.load_image("C"));
    try {
        s.image("C");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Image resource not found: C");
    }
    // One picture that can't be loaded makes the request for its whole group raise.
    EXPECT_THROW(s.load_resources("Broken"), std::runtime_error);
    EXPECT_FALSE(s.find_font("F"));
    EXPECT_THROW(s.font("F"), std::runtime_error);
    EXPECT_FALSE(s.node_font("root/credits")) << "no id, no font";
    // The node names "main_font", which no loaded group provides. That is an error, whereas a node
    // without an id just has no font.
    EXPECT_THROW(s.node_font("root/art"), std::runtime_error) << "an id that is not loaded";
    s.release_resources("Words");
    EXPECT_FALSE(s.load_image("B"));
}

TEST_F(SkinTest, StringsAnswerTheirKeyWhenMissing) {
    Skin& s = made();
    EXPECT_EQ(s.string_value("root/app/@title"), u"Sun Vale");
    EXPECT_EQ(s.string_value("root/intro"), u"Hello, $who$");
    EXPECT_EQ(s.string_value_or("root/intro", {{u"$who$", u"Anna"}}), u"Hello, Anna");
    // The key itself comes back, so a missing text shows on screen as its path. Only
    // string_value_exists tells the two apart.
    EXPECT_EQ(s.string_value("root/x/@y"), u"root/x/@y");
    EXPECT_EQ(s.string_value_or("root/x/@y", {{u"x", u"z"}}), u"root/x/@y") << "the key comes without replacements";
    EXPECT_FALSE(s.string_value_exists("root/x/@y"));

    s.set_string_value("root/app/@title", u"New");
    EXPECT_EQ(s.string_value("root/app/@title"), u"New");
    s.set_string_value("root/intro", u"Bye");
    EXPECT_EQ(s.string_value("root/intro"), u"Bye");
    // The attribute does not exist yet, and setting it to empty text creates it under its own name
    // instead.
    s.set_string_value("root/made/@name", u"");
    EXPECT_EQ(s.string_value("root/made/@name"), u"name") << "a created attribute takes its own name";
    s.remove_string_value("root/made/@name");
    EXPECT_FALSE(s.string_value_exists("root/made/@name"));
    // Backslashes are taken as path separators too, so this removes the same entry as
    // "root/intro".
    s.remove_string_value("root\\intro");
    EXPECT_FALSE(s.string_value_exists("root/intro"));

    // With this setting on, merely reading a missing key creates it: the attribute y takes its own
    // name as text, where the read above gave the whole path.
    app_config().set("debug/@create_path_in_language_xml", true);
    EXPECT_EQ(s.string_value("root/x/@y"), u"y");
    EXPECT_TRUE(s.string_value_exists("root/x/@y"));
    // Switched off again so that later reads of missing keys do not add entries.
    app_config().set("debug/@create_path_in_language_xml", false);

    s.save_strings();
    // A separate skin reads the saved file, so the changed title must have reached the disk and
    // not just the first skin's memory.
    Skin reread(&resources_, false, "en");
    reread.load("", "xml/en/en.xml");
    EXPECT_EQ(reread.string_value("root/app/@title"), u"New");
}

TEST_F(SkinTest, BrokenFilesGiveAnEmptySkin) {
    folder_.write("xml/en/skin_en.xml", "<root><a position=\"1; 2\"/><b");
    folder_.write("xml/en/en.xml", "<root><intro>Hi</intro><a b=\"1></root>");
    Skin& s = made();
    // The two files fail differently: the skin file keeps the elements read before the fault,
    // while the strings file loses even the intro that precedes its own.
    EXPECT_EQ(s.position("root/a"), Skin::Point(1, 2)) << "what came before the fault is kept";
    EXPECT_EQ(s.string_value("root/intro"), u"root/intro") << "a strings file that does not parse gives none";
    set_skin_file("xml/none.xml");
    set_skin_strings_file("xml/none.xml");
    // Files that do not exist raise nothing. The skin is simply empty, and strings answer with
    // their keys.
    Skin& empty = made();
    EXPECT_TRUE(empty.values().empty());
    EXPECT_EQ(empty.string_value("a"), u"a");
}

TEST_F(SkinTest, AnimationFilesLoadThroughTheAnimationSystemWithoutAnInstalledReader) {
    a3d::Animation walk;
    walk.objects().push_back(a3d_test::quad_object(0, 0, 4, 4));
    folder_.write("data/walk.a3d", a3d_writer::animation_file(walk));
    // Replaces the fixture's skin file, so it has to be written before made() reads it.
    folder_.write("xml/en/skin_en.xml", R"(<root><walker path="walk.a3d"/></root>)");
    Skin& s = made();
    const auto cached = s.get_a3d_animation("data/walk.a3d");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->objects().size(), 1u);
    EXPECT_EQ(s.get_a3d_animation("data/walk.a3d"), cached) << "read once, then cached";
    const auto node = s.node_animation("root/walker");
    ASSERT_TRUE(node) << "the node's path under the data folder";
    // A caller may change a node's animation without touching the cached one that others share.
    EXPECT_NE(node, cached) << "a node animation is a fresh copy";
}

TEST_F(SkinTest, AnimationsGoThroughTheInstalledReader) {
    Skin& s = made();
    std::vector<std::pair<std::string, int>> asked;
    // Notes each request and returns null, so every load through it is a miss.
    set_animation_file_loader([&asked](const std::string& path, int mode) {
        asked.emplace_back(path, mode);
        return boost::shared_ptr<a3d::Animation>();
    });
    EXPECT_FALSE(s.get_a3d_animation("data/x.a3d"));
    EXPECT_FALSE(s.get_a3d_animation("data/x.a3d"));
    EXPECT_FALSE(s.node_animation("root/art", {{"$name$", "fly"}}));
    EXPECT_FALSE(s.node_animation("root/credits")) << "no path, nothing read";
    // The reader is process-wide and refers to a local list, so it is removed before that list
    // goes.
    set_animation_file_loader(nullptr);
    // The first cached request tries the language's copy and then the path; the repeat asks
    // nothing. The node animation goes directly to its path with $name$ replaced, in another mode,
    // and the node without a path adds no entry.
    const std::vector<std::pair<std::string, int>> expected = {
        {"data/en/x.a3d", 2}, {"data/x.a3d", 2}, {"data/images/fly.png", 1}};
    EXPECT_EQ(asked, expected) << "the miss is cached; node animations are not";
}

}  // namespace
}  // namespace quill::kestrel

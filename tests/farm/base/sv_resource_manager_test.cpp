// The farm game's resource manager over the engine's threaded resource manager (without its worker
// unless the real set-up is tested): keys, group lists, loading and progress, the write-back,
// lookups, the skin, the font list, the loading animation and the sample content.
#include "farm/base/sv_resource_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../app/installed_thread_resources.h"
#include "farm/base/creature_animation_set.h"
#include "framework/graphics/image.h"
#include "framework/host/image_host.h"
#include "framework/resources/resource_manager.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/text/path_text.h"
#include "platform/os/file_system.h"
#include "platform/random.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_selecter.h"
#include "support/property_documents.h"
#include "support/scratch_folder.h"

using namespace sun_vale;

namespace {

// Exercises the game's resource manager on small group lists written into a scratch folder, with a
// substitute threaded manager that records requests and loads only when a test runs its worker. A
// test writes a list, looks resources up or loads a group, then compares the requests, counts and
// records left behind. Lookups also record uses under their group, and these can be written back
// into the lists when the manager is destroyed. The sample tests at the end use the real content
// folder instead, one of them with the real threaded manager.
std::string entry(const std::string& type, const std::string& filename) {
    return "<node type=\"" + type + "\" filename=\"" + filename + "\"/>";
}

// Each test works in a folder of its own as the current folder, where the lists are looked for.
class ResourceManager : public ::testing::Test {
protected:
    // The old folder is remembered in the initializer, before the body changes it. The "xml"
    // folder is created by relative name, so that must come after the change.
    ResourceManager() : previous_folder_(platform::os::current_folder()) {
        platform::os::set_current_folder(folder_.root());
        std::filesystem::create_directories("xml");
    }
    // A test may have switched designer mode on, which would make later managers write their
    // lists. The current folder is restored here, in the body, because the scratch folder is
    // removed only when the members are destroyed, and some platforms refuse to remove a current
    // folder.
    ~ResourceManager() override {
        quill::properties::destroy_property_selecters();
        platform::os::set_current_folder(previous_folder_);
    }

    // "more" goes after the group's closing tag, as a sibling section below the root. The path
    // comes from the manager's own rule, so the lists are where it looks for them.
    static void write_list(const std::string& group, const std::string& entries, const std::string& more = "") {
        sunvale_test::write_bytes(SVResourceManager::group_list_path(group),
                                  "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>\n  <" + group + ">" +
                                      entries + "</" + group + ">" + more + "\n</root>\n");
    }
    // Returns one line per request, "key kind priority", and leaves none behind, so each check
    // sees only what happened since the last call. In the texts compared below, kind 2 is a font,
    // 3 an image and 4 an animation.
    std::string take_requests() { return threaded_.take_requests(); }

    farm_test::InstalledThreadResources threaded_;

private:
    sunvale_test::ScratchFolder folder_;
    std::string previous_folder_;
};

}  // namespace

TEST(ResourceKey, NamesBecomeKeys) {
    // A key is the name in lower case with forward slashes and without white space at either end.
    // Differently spelled names of one file thus meet in one entry; blank names give an empty key.
    const struct {
        const char* name;
        const char* key;
    } cases[] = {{"Data\\Fonts\\Arial.TXT ", "data/fonts/arial.txt"},
                 {"\t data/Game/Rain_Drop\r\n", "data/game/rain_drop"},
                 {"data\\load_a3d\\LOAD_0.A3D", "data/load_a3d/load_0.a3d"},
                 {"  ", ""},
                 {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(SVResourceManager::resource_key(c.name), c.key) << c.name;
}

TEST_F(ResourceManager, TheCommonGroupIsReadNotQueued) {
    write_list("common", entry("image", "data/common/panel"));
    SVResourceManager manager;
    // The group is present without any lookup, so the constructor itself reads the common list.
    ASSERT_EQ(manager.groups().count("common"), 1u);
    EXPECT_TRUE(manager.groups().at("common").list);
    EXPECT_EQ(take_requests(), "");
}

TEST_F(ResourceManager, ListsKeepTheFirstOfEachResourceAndOnlyTheirOwnSection) {
    write_list("menu",
               entry("image", "data/Menu/Back") + entry("image", "DATA\\menu\\back ") +
                   entry("a3d_animation", "data/menu/birds.a3d") + entry("sound", "data/menu/click") +
                   "<node type=\"image\"/><node filename=\"data/menu/untyped\"/>",
               "<other>" + entry("image", "data/other/x") + "</other>");
    SVResourceManager manager;
    EXPECT_EQ(manager.group_resource_count("menu"), 0) << "a group not read yet has no entries";
    manager.load_group("menu", 0);
    // Of six nodes, the two spellings of "back" count once and the nodes without a file name or a
    // type are dropped. That leaves the image, the animation and the sound: three.
    EXPECT_EQ(manager.group_resource_count("menu"), 3);
    EXPECT_EQ(take_requests(), "data/menu/back 3 0\ndata/menu/birds.a3d 4 0\n")
        << "a sound entry and entries without a file or a type are never queued";
    // Nothing queued is loaded until the worker runs. It then loads the two requests, so the group
    // stands at two of three for good.
    threaded_.run_worker();
    EXPECT_EQ(manager.group_loaded_count("menu"), 2);
    EXPECT_FALSE(manager.is_group_loaded("menu")) << "the listed sound is never loaded";

    // Lowering the group: every resource takes priority 4, nothing is unloaded at once.
    manager.load_group("menu", 4);
    threaded_.run_worker();
    EXPECT_EQ(threaded_.record("data/menu/back").priority, 4);
    EXPECT_TRUE(threaded_.manager->is_loaded("data/menu/back"));
}

TEST_F(ResourceManager, AGroupWithoutAListIsCompleteAndLoadsOnlyItsExtraNames) {
    SVResourceManager manager;
    // With no list there are no entries to wait for, so zero of zero counts as complete. The
    // question alone also creates the group's record, as the next line shows.
    EXPECT_TRUE(manager.is_group_loaded("screen"));
    ASSERT_EQ(manager.groups().count("screen"), 1u);
    EXPECT_FALSE(manager.groups().at("screen").list);
    EXPECT_EQ(manager.group_resource_count("screen"), 0);
    EXPECT_EQ(manager.group_loaded_count("screen"), 0);

    manager.get_image("screen", "Data\\Screen\\Missing");
    manager.get_animation("screen", "data/screen/fly.a3d");
    // Discards whatever the two lookups requested, so the comparison below sees only what
    // load_group() queues.
    take_requests();
    manager.load_group("screen", 1);
    EXPECT_EQ(take_requests(), "data/screen/missing 3 1\ndata/screen/fly.a3d 4 1\n")
        << "an image that does not exist is queued again with its group";

    const std::vector<ThreadResources::Request> records = manager.group_resource_records("screen");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (ThreadResources::Request{1, thread_resources::image, "data/screen/missing"}));
    EXPECT_EQ(records[1], (ThreadResources::Request{1, thread_resources::animation, "data/screen/fly.a3d"}));

    // Releasing forgets the names recorded by lookups. This group has no list, so nothing is left
    // to queue.
    manager.release_group("screen");
    manager.load_group("screen", 1);
    EXPECT_EQ(take_requests(), "") << "a released group queues only its list";
    EXPECT_TRUE(manager.group_resource_records("screen").empty());
}

TEST_F(ResourceManager, ProgressCountsFollowTheWorker) {
    std::string entries;
    for (int i = 0; i < 5; ++i) entries += entry("image", "data/level/part_" + std::to_string(i));
    write_list("level", entries);
    SVResourceManager manager;
    EXPECT_EQ(manager.critical_resource_count(), 0);
    EXPECT_EQ(manager.critical_loaded_count(), 0);
    manager.get_image("level", "data/level/part_0");  // loaded at once, at priority 2
    // A lookup loads its image at once, without the worker, so two of the five parts are ready
    // before the group is queued.
    manager.get_image("level", "data/level/part_3");
    manager.load_group("level", 0);
    EXPECT_EQ(manager.group_resource_count("level"), 5);
    EXPECT_EQ(manager.group_loaded_count("level"), 2);
    EXPECT_FALSE(manager.is_group_loaded("level"));
    EXPECT_EQ(manager.critical_resource_count(), 0) << "the requests wait for the worker";
    // One pass takes in all five requests, which makes five critical resources. Two were loaded by
    // the lookups and the pass loads one more, giving three.
    threaded_.manager->run_pass();  // takes the requests in and loads one
    EXPECT_EQ(manager.critical_resource_count(), 5);
    EXPECT_EQ(manager.critical_loaded_count(), 3);
    EXPECT_EQ(manager.group_loaded_count("level"), 3);
    threaded_.run_worker();
    EXPECT_EQ(manager.group_loaded_count("level"), 5);
    EXPECT_TRUE(manager.is_group_loaded("level"));
    EXPECT_EQ(manager.critical_loaded_count(), 5);
}

TEST_F(ResourceManager, UsesAreWrittenBackIntoTheListsInDesignerModeOnly) {
    const std::string list_path = SVResourceManager::group_list_path("shop");
    write_list("shop", entry("image", "data/shop/counter"));
    write_list("plain", entry("image", "data/plain/one"));
    const std::string plain_before = sunvale_test::file_bytes(SVResourceManager::group_list_path("plain"));
    {
        SVResourceManager manager;
        // This use is already in the list. The two lookups after it name one shelf in different
        // spellings, so with the bird the group records three uses, not four.
        manager.get_image("shop", "data/shop/counter");
        manager.get_image("shop", "Data\\Shop\\Shelf");
        manager.get_image("shop", "data/shop/shelf");
        manager.get_animation("shop", "data/shop/bird.a3d");
        manager.get_image("plain", "data/plain/two");
        EXPECT_EQ(manager.groups().at("shop").uses.size(), 3u);
        // The lists are written when the manager is destroyed at the end of this block. Designer
        // mode therefore has to be on at that moment; whether it was on during the lookups makes
        // no difference.
        quill::properties::create_property_selecters();  // designer mode
    }
    const std::string saved = sunvale_test::file_bytes(list_path);
    EXPECT_NE(saved.find("filename=\"data/shop/counter\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("filename=\"data/shop/shelf\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("type=\"a3d_animation\""), std::string::npos) << saved;
    // The second search starts one character after the first match, so finding nothing means the
    // name occurs exactly once.
    EXPECT_EQ(saved.find("data/shop/counter", saved.find("data/shop/counter") + 1), std::string::npos)
        << "a use already listed is not listed twice";

    // A new manager has no recorded uses, so its count comes from the file alone: one entry listed
    // before plus the shelf and the bird.
    SVResourceManager reread;
    reread.load_group("shop", 0);
    EXPECT_EQ(reread.group_resource_count("shop"), 3);
    // The write-back covers each group with new uses, so the second list must have changed as
    // well.
    EXPECT_NE(sunvale_test::file_bytes(SVResourceManager::group_list_path("plain")), plain_before);
}

TEST_F(ResourceManager, WithoutDesignerModeNoListIsWritten) {
    write_list("shop", entry("image", "data/shop/counter"));
    const std::string before = sunvale_test::file_bytes(SVResourceManager::group_list_path("shop"));
    {
        SVResourceManager manager;
        // The shelf is a new use, just what designer mode would write back, so an unchanged file
        // shows that the mode decides.
        manager.get_image("shop", "data/shop/shelf");
    }
    EXPECT_EQ(sunvale_test::file_bytes(SVResourceManager::group_list_path("shop")), before);
}

TEST_F(ResourceManager, AListThatCannotBeReadIsAnEmptyGroupAndIsNeverOverwritten) {
    const std::string path = SVResourceManager::group_list_path("shop");
    // The text breaks off inside the closing tag, so it cannot be parsed, although a complete
    // entry stands before the break.
    sunvale_test::write_bytes(path, "<root><shop><node type=\"image\" filename=\"data/shop/counter\"/></sho");
    const std::string before = sunvale_test::file_bytes(path);
    {
        SVResourceManager manager;
        EXPECT_TRUE(manager.is_group_loaded("shop"));
        EXPECT_EQ(manager.group_resource_count("shop"), 0);
        manager.get_image("shop", "data/shop/shelf");
        // Designer mode and a new use would normally cause a write. Saving here would replace the
        // broken file with a list of that one use and lose the entries still in it.
        quill::properties::create_property_selecters();
    }
    EXPECT_EQ(sunvale_test::file_bytes(path), before) << "the designer's file stays for mending";
}

TEST_F(ResourceManager, FontsFallBackToTheDefaultFont) {
    const sunvale_test::ScratchFolder root;
    // Names that start with "data/" can now be served from this second folder, where "fonts/A.TXT"
    // stands in for "data/fonts/a.txt". The setting is global and has to be undone below.
    quill::kestrel::set_data_root(root.root());
    std::filesystem::create_directories("data/fonts");
    sunvale_test::write_bytes("data/fonts/a.txt", "");
    sunvale_test::write_bytes("data/fonts/Default.txt", "");
    // Only the last extension is removed, so this font is listed as "x.y". The folder named like a
    // text file must not be listed at all.
    sunvale_test::write_bytes("data/fonts/x.y.txt", "");
    std::filesystem::create_directories("data/fonts/folder.txt");
    std::filesystem::create_directories(root.at("fonts"));
    root.put("fonts/A.TXT", "");  // the relocated copy of "data/fonts"

    SVResourceManager manager;
    // The threaded manager loads a font only from a file that exists (found in any letter case).
    threaded_.loader->existing = {"data/fonts/default.txt"};
    // The loader knows only the default font's file, so this succeeds through the fallback and not
    // through the listed file of "a".
    EXPECT_TRUE(manager.get_font("a")) << "a lookup before the list was asked for fills it first";
    EXPECT_EQ(manager.font_list().size(), 3u);
    // Clearing drops the font list, so the next call has to search the folders again.
    manager.clear();
    const std::map<std::string, std::string> fonts = manager.font_list();
    // The list is filled by now and holds the relocated file with its full path, so later lookups
    // do not need the data root.
    quill::kestrel::set_data_root("");
    EXPECT_EQ(fonts, (std::map<std::string, std::string>{
                         {"a", root.at("fonts") + "/A.TXT"},
                         {"default", "data/fonts/Default.txt"},
                         {"x.y", "data/fonts/x.y.txt"},
                     }));

    FontHandle font = manager.get_font("Unlisted");
    EXPECT_TRUE(font) << "an unlisted name gives the default font";
    EXPECT_EQ(threaded_.record("data/fonts/default.txt").priority, 0);
    EXPECT_EQ(manager.get_font("DEFAULT"), font);
    EXPECT_EQ(manager.get_font("a"), font) << "a listed font that cannot be loaded falls back to the default";
    // A record for this file exists, so the listed font was tried before the default took its
    // place.
    EXPECT_EQ(threaded_.record(SVResourceManager::resource_key(root.at("fonts") + "/A.TXT")).kind,
              thread_resources::font);

    // Unlike get_font(), this takes a file path and not a font name, and it only queues the
    // request under the file's key.
    manager.queue_font("data/fonts/Default.txt", 0);
    EXPECT_EQ(take_requests(), "data/fonts/default.txt 2 0\n");
}

TEST_F(ResourceManager, ADefaultFontThatCannotBeLoadedGivesNothing) {
    std::filesystem::create_directories("data/fonts");
    sunvale_test::write_bytes("data/fonts/default.txt", "");
    SVResourceManager manager;
    manager.font_list();
    // The file is listed, but the loader knows no existing files, so the fallback fails as well.
    // The result is then an empty handle, even when the default font is asked for by name.
    EXPECT_FALSE(manager.get_font("missing"));
    EXPECT_FALSE(manager.get_font("default"));
}

namespace {

// The common property document with "root/loading", or without it.
class LoadingAnimation : public ResourceManager {
protected:
    // The registry is a member, so it is already constructed when this body makes it the global
    // one.
    LoadingAnimation() {
        quill::kestrel::set_property_managers(&registry_);
        registry_.create_manager(quill::kestrel::kCommonPropertyManagerId, "");
    }
    // The global pointer must be cleared here, before the registry it refers to is destroyed as a
    // member.
    ~LoadingAnimation() override {
        registry_.erase(quill::kestrel::kCommonPropertyManagerId);
        quill::kestrel::set_property_managers(nullptr);
    }
    // A fresh common document, with the count when one is given.
    void set_count(const std::string& count) {
        registry_.create_manager(quill::kestrel::kCommonPropertyManagerId, "");
        // An empty count leaves out the whole "root/loading" node, so the lookup meets a missing
        // node and not an empty value.
        if (count.empty()) return;
        quill::kestrel::common_manager()
            ->create_node("root/loading")
            ->add_property(std::make_shared<quill::properties::Property>("anim_count", count));
    }

private:
    quill::kestrel::PropertyManagers registry_;
};

}  // namespace

TEST_F(LoadingAnimation, ShownAnimationsAreDrawnFromTheCount) {
    set_count("3");
    write_list("loading", entry("image", "data/loading/background"));
    // A fixed seed repeats the same draws in each run, so the checks on drawn animations cannot
    // fail by chance.
    platform::srand(7);
    SVResourceManager manager;
    // Any of the three may be drawn, so the loader has to know all of them.
    for (int i = 0; i < 3; ++i) threaded_.loader->existing.insert(SVResourceManager::loading_animation_path(i));

    EXPECT_TRUE(manager.create_loading_animation());
    const int shown = manager.loading_animation_index();
    // The shown animation is loaded at once and so is not among the pending requests; the single
    // one left is the animation prefetched for next time.
    const std::vector<ThreadResources::Request> prefetched = threaded_.manager->pending_requests();
    ASSERT_EQ(prefetched.size(), 1u) << "the first creation prefetches one";
    EXPECT_EQ(prefetched[0].priority, 0);
    EXPECT_EQ(threaded_.loader->loaded.back(), SVResourceManager::loading_animation_path(shown));
    EXPECT_EQ(manager.groups().at("loading").uses.count(SVResourceManager::loading_animation_path(shown)), 1u)
        << "recorded under the group \"loading\"";
    // Drops the prefetch request, so the text taken below starts with the release of the shown
    // animation.
    take_requests();

    // A loading screen goes: the animation it showed becomes an ordinary resource, another is
    // loaded ahead.
    manager.release_group("loading");
    manager.prefetch_loading_animation();
    const std::string requests = take_requests();
    // rfind() with position 0 tests whether the text begins with the given line. The shown
    // animation is first requested again at priority 3, and the next one follows at priority 0.
    EXPECT_EQ(requests.rfind(SVResourceManager::loading_animation_path(shown) + " 4 3\n", 0), 0u) << requests;
    EXPECT_NE(requests.find(SVResourceManager::loading_animation_path(manager.loading_animation_index()) + " 4 0\n"),
              std::string::npos)
        << requests;

    std::set<int> drawn;
    // If the draws are even, the chance that 60 of them miss one of three numbers is about one in
    // ten billion, so all three must appear.
    for (int i = 0; i < 60; ++i) {
        manager.prefetch_loading_animation();
        drawn.insert(manager.loading_animation_index());
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

TEST_F(LoadingAnimation, AMissingOrUnusableCountUsesTheFirstAnimation) {
    // The empty text stands for no count at all; 0 and -4 give no range to draw from. In each case
    // the index has to stay 0.
    for (const char* count : {"", "0", "-4"}) {
        set_count(count);
        SVResourceManager manager;
        // A single draw could be 0 by luck, so the creation is repeated.
        for (int i = 0; i < 10; ++i) {
            manager.create_loading_animation();
            EXPECT_EQ(manager.loading_animation_index(), 0) << count;
        }
    }
    EXPECT_EQ(threaded_.loader->loaded.front(), "data/load_a3d/load_0.a3d");
}

TEST_F(ResourceManager, CreatureSetsAreKeptPerKindUntilReleased) {
    write_list("bugs", entry("a3d_animation", "data/bugs/beetle/walk.a3d"));
    SVResourceManager manager;
    // Sets are compared by address, since the point is that one kind keeps one object and another
    // kind gets its own.
    CreatureAnimationSet& beetle = manager.animation_set("beetle");
    EXPECT_EQ(&manager.animation_set("beetle"), &beetle);
    EXPECT_NE(&manager.animation_set("moth"), &beetle);
    manager.set_current_location("meadow");
    EXPECT_EQ(manager.current_location(), "meadow");
    manager.release_creature_animations();
    // Releasing works from the "bugs" list, which no lookup had named before. The first 4 is the
    // animation kind and the second the lowered priority.
    EXPECT_EQ(take_requests(), "data/bugs/beetle/walk.a3d 4 4\n");
}

// The sample content as the program finds it: the data folder is the current folder.
class SampleResources : public ::testing::Test {
protected:
    SampleResources() : previous_folder_(platform::os::current_folder()) {
        // SUNVALE_TEST_DATA has to be a string literal, because it is joined to the rest of the
        // path by literal concatenation.
        platform::os::set_current_folder(SUNVALE_TEST_DATA "/../../data");
    }
    ~SampleResources() override { platform::os::set_current_folder(previous_folder_); }

private:
    std::string previous_folder_;
};

TEST_F(SampleResources, TheRealSetUpLoadsTheSampleResources) {
    {
        // No substitute is installed in this test, so the shared instance works with the real
        // threaded manager and the game's own loader.
        SVResourceManager& manager = SVResourceManager::instance();
        EXPECT_EQ(manager.groups().count("common"), 1u);
        const ImageHandle panel = manager.get_image("common", "Data\\Common\\Panel");
        ASSERT_TRUE(panel) << "an image through the game's loader, on this thread";
        EXPECT_GT(panel->mWidth, 0);
        EXPECT_TRUE(thread_resources::instance()->is_loaded("data/common/panel"));
        EXPECT_TRUE(manager.get_animation("loading", SVResourceManager::loading_animation_path(0)));
        EXPECT_EQ(manager.font_list().count("main_font"), 1u);
        EXPECT_TRUE(manager.get_font("Main_Font"));
        // A missing image gives an empty handle, which callers have to test before using it.
        EXPECT_FALSE(manager.get_image("common", "data/common/none"));
    }
    // The block above has ended, so the panel's handle is already gone. The game's manager is
    // released before the threaded manager it uses, and the loader is taken away last.
    SVResourceManager::release_instance();
    thread_resources::release_instance();
    thread_resources::set_loader(nullptr);
}

// A skin's loaded image or font is handed out as it is: not recorded, not asked of the threaded
// manager, and left to the skin when the handle goes.
TEST_F(SampleResources, TheSkinServesItsOwnImagesAndFonts) {
    farm_test::InstalledThreadResources installed;
    sunvale_test::PropertyDocuments documents;
    Brio::ImageHost host;
    Brio::ResourceManager resources(&host);
    // The resource file is named before the skin is created. The setting is global, so the end of
    // the test sets it again.
    quill::kestrel::set_skin_resources_file("xml/resource.xml");
    quill::kestrel::create_skin(&resources);
    quill::kestrel::skin()->load_resources("Common");
    quill::kestrel::skin()->load_resources("Buttons");
    int width = 0;
    {
        SVResourceManager manager;
        Brio::Image* skin_image = quill::kestrel::skin()->load_image("IMAGE_PANEL");
        ASSERT_TRUE(skin_image);
        // The width is kept as a number because the pointer would be no use for comparison if the
        // image were deleted with the handles below.
        width = skin_image->mWidth;
        // The handle must hold the skin's own object and not a second copy, hence the comparison
        // of addresses.
        EXPECT_EQ(manager.get_image("menu", "IMAGE_PANEL").get(), skin_image);
        EXPECT_EQ(manager.groups().count("menu"), 0u) << "a skin image is not recorded";
        EXPECT_EQ(manager.get_group_font("menu", "Root\\Sample_Buttons\\String\\Font").get(),
                  quill::kestrel::skin()->find_font("root/sample_buttons/string/font"))
            << "fonts are asked of the skin by key";
        EXPECT_TRUE(installed.loader->loaded.empty()) << "nothing is asked of the threaded manager";
        // The handle from the earlier call was destroyed at the end of its statement. A second
        // lookup must still find the font in the skin.
        EXPECT_TRUE(manager.get_group_font("menu", "Root\\Sample_Buttons\\String\\Font"));
        EXPECT_FALSE(manager.get_image("menu", ""));
    }
    // The manager and its handles are gone by now. If a handle had owned the skin's image, the
    // image would have been deleted with it.
    ASSERT_TRUE(quill::kestrel::skin()->load_image("IMAGE_PANEL"));
    EXPECT_EQ(quill::kestrel::skin()->load_image("IMAGE_PANEL")->mWidth, width) << "the skin's image lives on";
    // The skin was created with a pointer to the local resource manager, so it is destroyed before
    // that object goes out of scope.
    quill::kestrel::destroy_skin();
    quill::kestrel::set_skin_resources_file("properties/resources.xml");
}

TEST_F(ResourceManager, TheSampleListsHoldTheirGroups) {
    // Leaves the fixture's scratch folder for the sample content. The fixture's destructor still
    // returns to the folder that was current before the test.
    platform::os::set_current_folder(SUNVALE_TEST_DATA "/../../data");
    SVResourceManager manager;
    for (const char* group : {"common", "main_menu", "common_interface", "loading", "cursor"}) {
        manager.load_group(group, 0);
        // Only a section named after its group is read, so a count of zero would reveal a missing
        // list or a section with another name.
        EXPECT_GT(manager.group_resource_count(group), 0) << group;
    }
}

// The farm game's resource manager over a threaded resource manager of the tests' own: keys,
// group lists, loading and progress, the write-back, lookups, the font list and the loading
// animation.
#include "farm/app/sv_resource_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fake_threaded_resources.h"
#include "farm/pests/creature_animation_set.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/text/path_text.h"
#include "platform/os/file_system.h"
#include "platform/random.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/scratch_folder.h"

using namespace sun_vale;
using farm_test::FakeThreadedResources;

namespace {

// Builds one node of a group list, with the attributes in the order type, filename. The strings go
// in unescaped, so test names must not hold quotes or other XML characters.
std::string entry(const std::string& type, const std::string& filename) {
    return "<node type=\"" + type + "\" filename=\"" + filename + "\"/>";
}

// Each test works in a folder of its own as the current folder, where the lists are looked for.
class ResourceManager : public ::testing::Test {
protected:
    // The services and the current folder are saved in the initializer list, before the body
    // replaces either. The scratch folder is a member, so it already exists when the body makes it
    // current. A SVResourceManager must be built after this body, as it asks the services for its
    // threaded manager and reads the common list from the current folder.
    ResourceManager() : saved_services_(resource_services()), previous_folder_(platform::os::current_folder()) {
        platform::os::set_current_folder(folder_.root());
        std::filesystem::create_directories("xml");
        // The same fake is handed to every manager a test builds, so the test can set it up
        // beforehand, inspect it while a manager lives and still read its records after the
        // manager is gone.
        resource_services().threaded_resources = [this](const std::shared_ptr<ResourcesLoader>& loader) {
            given_loader = loader;
            return fake;
        };
    }
    // A manager local to a test body is destroyed before this runs, so its destructor still sees
    // the test's services and folder. The folder is left here, before folder_ itself is destroyed.
    ~ResourceManager() override {
        // Assigning the whole struct also drops the hooks single tests set, such as designer_mode
        // or the skin lambdas, which capture locals of the finished test body.
        resource_services() = saved_services_;
        platform::os::set_current_folder(previous_folder_);
    }

    // The text in more lands after the group's own section but still inside the root, which lets a
    // test place a foreign section in the same file.
    static void write_list(const std::string& group, const std::string& entries, const std::string& more = "") {
        sunvale_test::write_bytes(SVResourceManager::group_list_path(group),
                                  "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>\n  <" + group + ">" +
                                      entries + "</" + group + ">" + more + "\n</root>\n");
    }
    // The requests queued since the last call, as "name kind priority" lines.
    std::string take_requests() {
        // The lines keep the order of queueing, and tests compare them as one string, so a change
        // in the order of requests fails them too.
        std::string out;
        for (const ResourceRecord& r : fake->requests)
            out += r.name + " " + std::to_string(r.kind) + " " + std::to_string(r.priority) + "\n";
        // A run of zero loads empties the request list without loading anything. What was queued
        // stays pending: a later run_worker() still loads it.
        fake->run_worker(0);
        return out;
    }

    std::shared_ptr<FakeThreadedResources> fake = std::make_shared<FakeThreadedResources>();
    // Filled when the manager under test asks for its threaded manager, so a null value means that
    // it never asked.
    std::shared_ptr<ResourcesLoader> given_loader;

private:
    ResourceServices saved_services_;
    // Declared before previous_folder_ and built before the constructor's body, which needs its
    // path. It is destroyed after the destructor's body has switched back to the old folder.
    sunvale_test::ScratchFolder folder_;
    std::string previous_folder_;
};

}  // namespace

// A key is the name in lower case, with backslashes turned into slashes and white space cut from
// both ends. A blank name gives the empty key. Group lists, recorded uses and font lookups in the
// tests below all meet through these keys, so two spellings of one file count as one resource.
TEST(ResourceKey, NamesBecomeKeys) {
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

// The list has to be on disk before the manager is built, because the constructor reads the common
// group. Reading a list fills the entry in groups(); queueing its resources takes a separate
// load_group call.
TEST_F(ResourceManager, TheManagerMakesTheThreadedManagerWithItsLoaderAndReadsCommon) {
    write_list("common", entry("image", "data/common/panel"));
    SVResourceManager manager;
    EXPECT_TRUE(given_loader) << "the loader is handed over when the threaded manager is made";
    // An ASSERT, since at() in the next line throws when the group is absent.
    ASSERT_EQ(manager.groups().count("common"), 1u);
    EXPECT_TRUE(manager.groups().at("common").list);
    EXPECT_TRUE(fake->requests.empty()) << "the common group is read, not queued";
}

// Of the six nodes three count: back, birds.a3d and click. The second image differs from the first
// in case, slashes and a trailing space and so has the same key. The node without a filename, the
// one without a type and the image in the section "other" are left out.
TEST_F(ResourceManager, ListsKeepTheFirstOfEachResourceAndOnlyTheirOwnSection) {
    write_list("menu",
               entry("image", "data/Menu/Back") + entry("image", "DATA\\menu\\back ") +
                   entry("a3d_animation", "data/menu/birds.a3d") + entry("sound", "data/menu/click") +
                   "<node type=\"image\"/><node filename=\"data/menu/untyped\"/>",
               "<other>" + entry("image", "data/other/x") + "</other>");
    SVResourceManager manager;
    // Asking for the count does not read the list; load_group does, so the same call answers 3 two
    // lines further on.
    EXPECT_EQ(manager.group_resource_count("menu"), 0) << "a group not read yet has no entries";
    manager.load_group("menu", 0);
    EXPECT_EQ(manager.group_resource_count("menu"), 3);
    // In these lines the first number is the kind, 3 for an image and 4 for an animation, and the
    // second is the priority given to load_group.
    EXPECT_EQ(take_requests(), "data/menu/back 3 0\ndata/menu/birds.a3d 4 0\n")
        << "a sound entry and entries without a file or a type are never queued";
    fake->run_worker();
    EXPECT_EQ(manager.group_loaded_count("menu"), 2);
    // The sound is part of the resource count but is not queued, so the group stays at 2 of 3
    // however long the worker runs.
    EXPECT_FALSE(manager.is_group_loaded("menu")) << "the listed sound is never loaded";

    // Lowering the group: every resource takes priority 4, nothing is unloaded at once.
    manager.load_group("menu", 4);
    fake->run_worker();
    EXPECT_EQ(fake->find("data/menu/back")->priority, 4);
    EXPECT_TRUE(fake->find("data/menu/back")->loaded);
}

// The group has no file in xml, so its list is null and its count 0. With 0 of 0 resources loaded
// it counts as complete, and a caller waiting for it is not held up.
TEST_F(ResourceManager, AGroupWithoutAListIsCompleteAndLoadsOnlyItsExtraNames) {
    SVResourceManager manager;
    EXPECT_TRUE(manager.is_group_loaded("screen"));
    // The query above has created the entry, even though there was nothing to read.
    ASSERT_EQ(manager.groups().count("screen"), 1u);
    EXPECT_FALSE(manager.groups().at("screen").list);
    EXPECT_EQ(manager.group_resource_count("screen"), 0);
    EXPECT_EQ(manager.group_loaded_count("screen"), 0);

    // Each lookup is recorded as a use of the group under its key, so "Data\\Screen\\Missing"
    // comes back below as "data/screen/missing". The record is made even when the lookup finds no
    // image.
    manager.get_image("screen", "Data\\Screen\\Missing");
    manager.get_animation("screen", "data/screen/fly.a3d");
    // Clears whatever the two lookups may have queued, so that the next comparison sees the
    // requests of load_group alone.
    take_requests();
    manager.load_group("screen", 1);
    EXPECT_EQ(take_requests(), "data/screen/missing 3 1\ndata/screen/fly.a3d 4 1\n")
        << "an image that does not exist is queued again with its group";

    // The records do not come sorted by name: "missing" stands before "fly.a3d".
    const std::vector<ResourceRecord> records = manager.group_resource_records("screen");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "data/screen/missing");
    EXPECT_EQ(records[0].kind, kind_image);
    EXPECT_EQ(records[1].kind, kind_animation);

    // Releasing forgets the recorded uses. As this group has no list either, loading it again has
    // nothing left to queue.
    manager.release_group("screen");
    manager.load_group("screen", 1);
    EXPECT_EQ(take_requests(), "") << "a released group queues only its list";
    EXPECT_TRUE(manager.group_resource_records("screen").empty());
}

// Two of the five parts are fetched directly and count as loaded at once, ahead of the queue. The
// worker then adds to them: 2 after a run of zero, 3 after a run of one, 5 after a full run. The
// critical counts start at 0 and match the group's once it is loaded at priority 0.
TEST_F(ResourceManager, ProgressCountsFollowTheWorker) {
    std::string entries;
    for (int i = 0; i < 5; ++i) entries += entry("image", "data/level/part_" + std::to_string(i));
    write_list("level", entries);
    SVResourceManager manager;
    EXPECT_EQ(manager.critical_resource_count(), 0);
    EXPECT_EQ(manager.critical_loaded_count(), 0);
    manager.get_image("level", "data/level/part_0");
    manager.get_image("level", "data/level/part_3");
    manager.load_group("level", 0);
    // Takes the queue over without loading, so the 2 below comes from the direct lookups alone.
    fake->run_worker(0);
    EXPECT_EQ(manager.group_resource_count("level"), 5);
    EXPECT_EQ(manager.group_loaded_count("level"), 2);
    EXPECT_FALSE(manager.is_group_loaded("level"));
    EXPECT_EQ(manager.critical_resource_count(), 5);
    EXPECT_EQ(manager.critical_loaded_count(), 2);
    // One more load moves the count from 2 to 3, so the worker did not spend its turn on a part
    // that was already there.
    fake->run_worker(1);
    EXPECT_EQ(manager.group_loaded_count("level"), 3);
    fake->run_worker();
    EXPECT_EQ(manager.group_loaded_count("level"), 5);
    EXPECT_TRUE(manager.is_group_loaded("level"));
    EXPECT_EQ(manager.critical_loaded_count(), 5);
}

// The manager writes its lists when it is destroyed, which is why each stage sits in a block of
// its own. The shop list starts with one entry, gains the shelf and the bird, and is read back
// with three.
TEST_F(ResourceManager, UsesAreWrittenBackIntoTheListsInDesignerModeOnly) {
    const std::string list_path = SVResourceManager::group_list_path("shop");
    write_list("shop", entry("image", "data/shop/counter"));
    write_list("plain", entry("image", "data/plain/one"));
    const std::string plain_before = sunvale_test::file_bytes(SVResourceManager::group_list_path("plain"));
    {
        SVResourceManager manager;
        manager.get_image("shop", "data/shop/counter");
        manager.get_image("shop", "Data\\Shop\\Shelf");
        // The same key as the line before in another spelling. The four shop lookups therefore
        // leave three uses: counter, shelf and bird.a3d.
        manager.get_image("shop", "data/shop/shelf");
        manager.get_animation("shop", "data/shop/bird.a3d");
        manager.get_image("plain", "data/plain/two");
        EXPECT_EQ(manager.groups().at("shop").uses.size(), 3u);
        // Set as the last step of the block, so the destructor is what sees it. The lookups above
        // ran before that, hence uses are recorded whatever the mode and the mode decides about
        // writing.
        resource_services().designer_mode = [] { return true; };
    }
    // Read after the block has closed, because the file changes when the manager goes.
    const std::string saved = sunvale_test::file_bytes(list_path);
    EXPECT_NE(saved.find("filename=\"data/shop/counter\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("filename=\"data/shop/shelf\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("type=\"a3d_animation\""), std::string::npos) << saved;
    // The second search starts one character past the first hit, so finding nothing proves a
    // single occurrence.
    EXPECT_EQ(saved.find("data/shop/counter", saved.find("data/shop/counter") + 1), std::string::npos)
        << "a use already listed is not listed twice";

    // A new manager parses the written file, which shows that it is still a valid list and not
    // merely text holding the right names.
    SVResourceManager reread;
    reread.load_group("shop", 0);
    EXPECT_EQ(reread.group_resource_count("shop"), 3);
    // The group "plain" gained data/plain/two, so its own file changed as well: each group's uses
    // go to that group's list.
    EXPECT_NE(sunvale_test::file_bytes(SVResourceManager::group_list_path("plain")), plain_before);
}

// The counterpart of the test above: a new use is recorded, the manager goes, and the file must
// stay the same byte for byte because this test does not switch designer mode on.
TEST_F(ResourceManager, WithoutDesignerModeNoListIsWritten) {
    write_list("shop", entry("image", "data/shop/counter"));
    const std::string before = sunvale_test::file_bytes(SVResourceManager::group_list_path("shop"));
    {
        SVResourceManager manager;
        manager.get_image("shop", "data/shop/shelf");
    }
    EXPECT_EQ(sunvale_test::file_bytes(SVResourceManager::group_list_path("shop")), before);
}

// The list breaks off inside a closing tag. The group then behaves like one without a list,
// complete with 0 resources, so a damaged file does not block loading.
TEST_F(ResourceManager, AListThatCannotBeReadIsAnEmptyGroupAndIsNeverOverwritten) {
    const std::string path = SVResourceManager::group_list_path("shop");
    sunvale_test::write_bytes(path, "<root><shop><node type=\"image\" filename=\"data/shop/counter\"/></sho");
    const std::string before = sunvale_test::file_bytes(path);
    {
        SVResourceManager manager;
        EXPECT_TRUE(manager.is_group_loaded("shop"));
        EXPECT_EQ(manager.group_resource_count("shop"), 0);
        manager.get_image("shop", "data/shop/shelf");
        // With a new use recorded and designer mode on, the destructor has every reason to write;
        // what holds it back is that the list could not be read.
        resource_services().designer_mode = [] { return true; };
    }
    EXPECT_EQ(sunvale_test::file_bytes(path), before) << "the designer's file stays for mending";
}

// The skin is asked first, and a hit ends the lookup before the group is touched: "menu" has a
// list on disk, yet it does not appear in groups(). Images are asked for by the name as given,
// "Panel" with its capital, while fonts are asked for by key.
TEST_F(ResourceManager, TheSkinServesItsOwnImagesAndFonts) {
    // The skin's objects live on the test's stack, so a handle that deleted its image on release
    // would break the test.
    Brio::MemoryImage skin_image;
    Brio::Font skin_font;
    std::string font_asked;
    resource_services().skin_image = [&](const std::string& id) { return id == "Panel" ? &skin_image : nullptr; };
    resource_services().skin_font = [&](const std::string& id) {
        font_asked = id;
        return id == "data/fonts/menu.txt" ? &skin_font : nullptr;
    };
    write_list("menu", entry("image", "data/menu/back"));
    SVResourceManager manager;
    {
        // The handle leaves the image to the skin when it goes.
        ImageHandle image = manager.get_image("menu", "Panel");
        EXPECT_EQ(image.get(), &skin_image);
    }
    EXPECT_EQ(manager.groups().count("menu"), 0u) << "a skin image is not recorded";
    EXPECT_TRUE(fake->records.empty()) << "nor asked of the threaded manager";
    EXPECT_EQ(manager.get_group_font("menu", "Data\\Fonts\\Menu.TXT").get(), &skin_font);
    EXPECT_EQ(font_asked, "data/fonts/menu.txt") << "fonts are asked of the skin by key";
    EXPECT_FALSE(manager.get_image("menu", ""));
}

// Two folders feed the font list: data/fonts under the current folder and the same path under the
// data root. Names are keyed in lower case without the last extension, so x.y.txt becomes "x.y".
// For "a" the file under the data root wins over the local one, and the directory folder.txt is
// skipped although its name fits.
TEST_F(ResourceManager, FontsFallBackToTheDefaultFont) {
    const sunvale_test::ScratchFolder root;
    quill::kestrel::set_data_root(root.root());
    std::filesystem::create_directories("data/fonts");
    sunvale_test::write_bytes("data/fonts/a.txt", "");
    sunvale_test::write_bytes("data/fonts/Default.txt", "");
    sunvale_test::write_bytes("data/fonts/x.y.txt", "");
    std::filesystem::create_directories("data/fonts/folder.txt");
    root.put("data/fonts/A.TXT", "");
    // Captures the local root by reference, which holds because the manager is used only inside
    // this test and the fixture puts the services back.
    resource_services().resolve_data_path = [&root](const std::string& path) { return root.at(path); };

    SVResourceManager manager;
    EXPECT_FALSE(manager.get_font("a")) << "a lookup before the list is filled finds nothing";
    EXPECT_EQ(manager.font_list().size(), 1u) << "and leaves an empty default, so the list counts as filled";
    // Drops the empty default left by the early lookup. Without this the list would count as
    // filled and the folders would not be scanned.
    manager.clear();
    const std::map<std::string, std::string> fonts = manager.font_list();
    // The data root is not among the things the fixture restores, so the test resets it itself, as
    // soon as the scan is done.
    quill::kestrel::set_data_root("");
    EXPECT_EQ(fonts, (std::map<std::string, std::string>{
                         {"a", root.at("data/fonts") + "/A.TXT"},
                         {"default", "data/fonts/Default.txt"},
                         {"x.y", "data/fonts/x.y.txt"},
                     }));

    // From here the default font is the one name that can be loaded, so any other lookup must take
    // the fallback.
    fake->existing = {"data/fonts/default.txt"};
    FontHandle font = manager.get_font("Unlisted");
    EXPECT_TRUE(font) << "an unlisted name gives the default font";
    EXPECT_EQ(fake->find("data/fonts/default.txt")->priority, 0);
    EXPECT_EQ(manager.get_font("DEFAULT"), font);
    EXPECT_EQ(manager.get_font("a"), font) << "a listed font that cannot be loaded falls back to the default";
    // The record shows that the listed file was really tried before the default was given.
    EXPECT_TRUE(fake->find(SVResourceManager::resource_key(root.at("data/fonts") + "/A.TXT")));

    // Takes a path rather than a font name. The output is this one request, kind 2, so none of the
    // get_font calls above queued anything.
    manager.queue_font("data/fonts/Default.txt", 0);
    EXPECT_EQ(take_requests(), "data/fonts/default.txt 2 0\n");
}

// The default is listed but cannot be loaded. The fallback has to end there with an empty handle,
// both for another name and for "default" itself, which would otherwise fall back to itself.
TEST_F(ResourceManager, ADefaultFontThatCannotBeLoadedGivesNothing) {
    std::filesystem::create_directories("data/fonts");
    sunvale_test::write_bytes("data/fonts/default.txt", "");
    SVResourceManager manager;
    // Fills the list first, so that the lookups fail in loading and not for want of a list.
    manager.font_list();
    EXPECT_FALSE(manager.get_font("missing"));
    EXPECT_FALSE(manager.get_font("default"));
}

namespace {

// The common property document with "root/loading", or without it.
class LoadingAnimation : public ResourceManager {
protected:
    // The registry is a member and so is complete here. It is installed as the process-wide one
    // before the common document is made in it.
    LoadingAnimation() {
        quill::kestrel::set_property_managers(&registry_);
        registry_.create_manager(quill::kestrel::kCommonPropertyManagerId, "");
    }
    // The global pointer is cleared before registry_ is destroyed, so nothing can reach the
    // registry after its end.
    ~LoadingAnimation() override {
        registry_.erase(quill::kestrel::kCommonPropertyManagerId);
        quill::kestrel::set_property_managers(nullptr);
    }
    // A fresh common document, with the count when one is given.
    void set_count(const std::string& count) {
        // Creating the manager again replaces the document, so a count from an earlier round of a
        // loop does not linger.
        registry_.create_manager(quill::kestrel::kCommonPropertyManagerId, "");
        // An empty count leaves the document without the node "root/loading" altogether, rather
        // than with an empty property.
        if (count.empty()) return;
        quill::kestrel::common_manager()
            ->create_node("root/loading")
            ->add_property(std::make_shared<quill::properties::Property>("anim_count", count));
    }

private:
    quill::kestrel::PropertyManagers registry_;
};

}  // namespace

// With a count of 3 the index is drawn from 0 to 2. The test follows one change of loading screen:
// the first creation queues an animation at priority 0, and the next prefetch lowers that one to
// priority 3 and queues the newly drawn one at 0.
TEST_F(LoadingAnimation, ShownAnimationsAreDrawnFromTheCount) {
    set_count("3");
    write_list("loading", entry("image", "data/loading/background"));
    // A fixed seed makes the draws, and so the result of the test, the same in every run.
    platform::srand(7);
    SVResourceManager manager;
    for (int i = 0; i < 3; ++i) fake->existing.insert(SVResourceManager::loading_animation_path(i));

    EXPECT_TRUE(manager.create_loading_animation());
    const int shown = manager.loading_animation_index();
    // Guards the indexing of requests[0] in the next line.
    ASSERT_GE(fake->requests.size(), 1u) << "the first creation prefetches one";
    EXPECT_EQ(fake->requests[0].priority, 0);
    EXPECT_EQ(fake->records.back().name, SVResourceManager::loading_animation_path(shown));
    EXPECT_EQ(manager.groups().at("loading").uses.count(SVResourceManager::loading_animation_path(shown)), 1u)
        << "recorded under the group \"loading\"";
    // Empties the queue so that the requests of the change of screen can be checked from their
    // first line.
    take_requests();

    // A loading screen goes: the animation it showed becomes an ordinary resource, another is
    // loaded ahead.
    manager.release_group("loading");
    manager.prefetch_loading_animation();
    const std::string requests = take_requests();
    // rfind with position 0 tests for a prefix: the lowering of the old animation must be the
    // first request. The new one may follow anywhere, and the check still holds if the same number
    // is drawn again.
    EXPECT_EQ(requests.rfind(SVResourceManager::loading_animation_path(shown) + " 4 3\n", 0), 0u) << requests;
    EXPECT_NE(requests.find(SVResourceManager::loading_animation_path(manager.loading_animation_index()) + " 4 0\n"),
              std::string::npos)
        << requests;

    std::set<int> drawn;
    for (int i = 0; i < 60; ++i) {
        manager.prefetch_loading_animation();
        drawn.insert(manager.loading_animation_index());
    }
    // Equality proves two things: each of the three numbers turns up within 60 draws, and no
    // number outside 0 to 2 does.
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

// No node, a count of 0 and a negative count all lead to index 0. Ten creations per case make it
// unlikely that a random draw passes by luck.
TEST_F(LoadingAnimation, AMissingOrUnusableCountUsesTheFirstAnimation) {
    for (const char* count : {"", "0", "-4"}) {
        set_count(count);
        SVResourceManager manager;
        for (int i = 0; i < 10; ++i) {
            manager.create_loading_animation();
            EXPECT_EQ(manager.loading_animation_index(), 0) << count;
        }
    }
    EXPECT_EQ(fake->records.front().name, "data/load_a3d/load_0.a3d");
}

// A set is made on first request and then returned by reference, so callers asking for the same
// folder share one object. Releasing the creatures' animations queues what the "bugs" list names
// at priority 4, here one animation.
TEST_F(ResourceManager, CreatureSetsAreKeptPerFolderUntilReleased) {
    write_list("bugs", entry("a3d_animation", "data/bugs/beetle/walk.a3d"));
    SVResourceManager manager;
    CreatureAnimationSet& beetle = manager.animation_set("beetle");
    EXPECT_EQ(&manager.animation_set("beetle"), &beetle);
    EXPECT_NE(&manager.animation_set("moth"), &beetle);
    manager.set_current_location("meadow");
    EXPECT_EQ(manager.current_location(), "meadow");
    manager.release_creature_animations();
    EXPECT_EQ(take_requests(), "data/bugs/beetle/walk.a3d 4 4\n");
}

// Runs on the sample data instead of the scratch folder. The switch must come before the manager
// is built, because its constructor already reads the common list; the fixture's destructor
// returns to the old folder.
TEST_F(ResourceManager, TheSampleListsHoldTheirGroups) {
    platform::os::set_current_folder(SUNVALE_TEST_DATA "/../../data");
    SVResourceManager manager;
    for (const char* group : {"common", "main_menu", "common_interface", "loading", "cursor"}) {
        manager.load_group(group, 0);
        EXPECT_GT(manager.group_resource_count(group), 0) << group;
    }
}

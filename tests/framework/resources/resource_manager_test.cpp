// Resource manifests: ids and paths, errors with their line and file, group loading and release,
// animations, purged bits, alpha images, sounds and fonts of every kind, and the lookups.
#include "framework/resources/resource_manager.h"

#include <gtest/gtest.h>

#include "support/scratch_folder.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/fonts/image_font.h"
#include "framework/fonts/sys_font.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/imagelib/image_lib.h"
#include "framework/services/pak_interface.h"
#include "framework/services/path_utils.h"
#include "framework/sound/dsound_manager.h"
#include "platform/audio/output.h"
#include "platform/os/path.h"
#include "sound_gen.h"

namespace Brio {
namespace {

namespace fs = std::filesystem;

// The manager's view of the application, cut down to what these tests need. A test sets is3D
// before loading a group to choose the display mode, and the host owns the sound manager that it
// lends out as a plain pointer, so sounds must outlive any use the manager makes of it.
class Host : public ImageHost {
public:
    bool Is3D() const override { return is3D; }
    SoundManager* GetSoundManager() override { return sounds.get(); }
    std::unique_ptr<DSoundManager> sounds;
    bool is3D = false;
};

// Every test runs in a fresh folder that holds its files; paths in manifests are relative to it.
class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the folder changes, so that TearDown can go back even when the chdir below
        // fails and SetUp returns early.
        old_ = fs::current_path();
        ASSERT_EQ(chdir(temp_.root().c_str()), 0);
        // The pak interface and the path cache are shared by the whole process. Both are reset so
        // that nothing remembered from an earlier test's folder answers for a file in this one.
        ResetPakInterface();
        platform::os::reset_path_cache();
        platform::audio::set_output_running(false);
        // The handle only has to be a nonnull value, as there is no window behind it.
        host_.sounds = std::make_unique<DSoundManager>(reinterpret_cast<void*>(1), false);
        SetAppDataFolder(temp_.at("user"));
    }
    // Takes things down in reverse order of use: the manager first, since it reaches the sound
    // manager through the host, then the sound manager. The old current folder is restored here
    // because temp_ is destroyed only after TearDown returns, and the process should not be
    // standing in its folder by then.
    void TearDown() override {
        manager_.reset();
        host_.sounds.reset();
        platform::audio::set_output_running(true);
        fs::current_path(old_);
        SetAppDataFolder("");
    }

    // Created on first use, so a test can finish its setup first. After manager_.reset() the next
    // call gives a new manager with no records, counts or recorded error.
    ResourceManager& manager() {
        if (!manager_) manager_ = std::make_unique<ResourceManager>(&host_);
        return *manager_;
    }
    // A manifest file with the sections given.
    std::string Manifest(const std::string& name, const std::string& sections) {
        temp_.put(name, "<ResourceManifest>\n" + sections + "</ResourceManifest>\n");
        return name;
    }
    // A PNG of one colour.
    void Png(const std::string& name, int width, int height, uint32_t pixel) {
        ImageLib::Image image;
        // A failed ASSERT leaves only this helper, not the test that called it, which then goes on
        // without the file.
        ASSERT_TRUE(image.Allocate(width, height));
        std::fill(image.mBits, image.mBits + size_t(width) * height, pixel);
        // The encoder gets a full path whose folder may not exist yet, as names may contain
        // subfolders.
        fs::create_directories(fs::path(temp_.at(name)).parent_path());
        ASSERT_TRUE(ImageLib::WritePngImage(temp_.at(name), &image));
    }
    void Tone(const std::string& name) {
        temp_.put(name, sound_gen::Wave(sound_gen::Tone(440, 0.05, 22050, 1, 0.5), 1, 22050));
    }
    // A glyph strip of 8 x 8 with "A" and "B" 4 pixels wide each.
    void WidthsFont(const std::string& image, const std::string& widths) {
        Png(image, 8, 8, 0xFFFFFFFF);
        // The widths make "AB" measure 4 + 4 = 8, which the font test checks for both the font and
        // its copy.
        temp_.put(widths, "4 8\nA 4\nB 4\n");
    }

    sunvale_test::ScratchFolder temp_;
    fs::path old_;
    // Declared before manager_, which holds its address, so that it is also destroyed after it.
    Host host_;
    std::unique_ptr<ResourceManager> manager_;
};

TEST_F(ResourceManagerTest, DefaultsAndPrefixesMakeIdsAndPaths) {
    Manifest("m.xml", R"(<Resources id="Common">
  <Image path="first.png"/>
  <SetDefaults path="images\" idprefix="IMG_/"/>
  <Image path="a/b.png"/>
  <Image path="c\d.x.png" id="named"/>
  <Sound path="!program"/>
</Resources>
<Resources id="Other">
  <Image path="e.png"/>
</Resources>
)");
    ASSERT_TRUE(manager().ReadManifest("m.xml")) << manager().ErrorText();
    const auto& images = manager().Images();
    // The four are first, b, named and e. This is an ASSERT because the at() lookups below throw
    // on a missing id.
    ASSERT_EQ(images.size(), 4u);
    EXPECT_EQ(images.at("first")->mPath, "first.png");
    // Without an id attribute the id is the file name without folder and extension, here b. Both
    // defaults lose their trailing separator before use: the folder is joined with a single slash
    // and the prefix adds just IMG_.
    EXPECT_EQ(images.at("IMG_b")->mPath, "images/a/b.png");
    // A given id gets the prefix as well. The backslash inside the image's own path is kept as
    // written; only the default folder's ending is normalised.
    EXPECT_EQ(images.at("IMG_named")->mPath, "images/c\\d.x.png");
    // Defaults outlive their section.
    EXPECT_EQ(images.at("IMG_e")->mResGroup, "Other");
    // The attributes keep the text from the manifest, without the default folder that mPath has.
    EXPECT_EQ(images.at("IMG_b")->mXMLAttributes.at(u"path"), u"a/b.png");

    // The program's own sound: counted only over every group, never loaded, never found.
    ASSERT_EQ(manager().Sounds().size(), 1u);
    EXPECT_TRUE(manager().Sounds().begin()->second->mFromProgram);
    // Four images and the program's sound make 5. Common alone has first, b and named, so 3: the
    // sound is left out when a group is named.
    EXPECT_EQ(manager().CountResources(""), 5);
    EXPECT_EQ(manager().CountResources("Common"), 3);
    EXPECT_EQ(manager().CountResources("common"), 3) << "one group however it is spelled";
}

TEST_F(ResourceManagerTest, EachManifestErrorNamesItsLineAndFile) {
    struct Case {
        std::string body;  // the file as a whole
        std::string message;
        int line;
    };
    // Each body is a complete file rather than the output of Manifest(), because some cases break
    // the root tag and the line numbers are counted from the body's own first line.
    const std::vector<Case> cases = {
        {"<Other/>\n", "Expecting ResourceManifest tag", 1},
        {R"(<ResourceManifest>
<Group id="a"/>
</ResourceManifest>)",
         "Invalid Section 'Group'", 2},
        // The parser hands the text over when the next tag begins.
        {"<ResourceManifest>\nloose\n</ResourceManifest>\n", "Element Not Expected 'loose'", 3},
        {"<ResourceManifest>\n<Resources>\n</Resources>\n</ResourceManifest>\n", "No id specified.", 2},
        {R"(<ResourceManifest><Resources id="a">
<Image path="x.png"><Sound path="y"/></Image>
</Resources></ResourceManifest>)",
         "Unexpected element found.", 2},
        {R"(<ResourceManifest><Resources id="a">
<Image id="x"/>
</Resources></ResourceManifest>)",
         "No path specified.", 2},
        {R"(<ResourceManifest><Resources id="a">
<Image path="x.png" anim="bounce"/>
</Resources></ResourceManifest>)",
         "Invalid animation type.", 2},
        {R"(<ResourceManifest><Resources id="a">

<Font path="!sys:Arial" size="0"/>
</Resources></ResourceManifest>)",
         "SysFont needs point size", 3},
        {R"(<ResourceManifest><Resources id="a">
<Image path="x.png"/><Image path="x.png"/>
</Resources></ResourceManifest>)",
         "Resource already defined.", 2},
        {R"(<ResourceManifest><Resources id="a">
<Frame path="x"/>
</Resources></ResourceManifest>)",
         "Invalid Section 'Frame'", 2},
    };
    for (const Case& c : cases) {
        temp_.put("bad.xml", c.body);
        // A new manager for each case, since the first failure stays recorded and would hide the
        // later messages.
        ResourceManager fresh(&host_);
        EXPECT_FALSE(fresh.ReadManifest("bad.xml")) << c.message;
        const std::string text = fresh.ErrorText();
        // rfind with position 0 can match only at the start, so this checks that the text begins
        // with the message.
        EXPECT_EQ(text.rfind(c.message, 0), 0u) << text;
        EXPECT_NE(text.find(" on Line " + std::to_string(c.line) + " in File 'bad.xml'"), std::string::npos) << text;
    }

    ResourceManager fresh(&host_);
    EXPECT_FALSE(fresh.ReadManifest("missing.xml"));
    // Nothing was parsed, so this text names the file but carries no line.
    EXPECT_EQ(fresh.ErrorText(), "Resource file not found: missing.xml");
}

TEST_F(ResourceManagerTest, AFailedSectionKeepsTheOnesBeforeIt) {
    Manifest("m.xml", R"(<Resources id="First"><Image path="a.png"/></Resources>
<Resources><Image path="b.png"/></Resources>
)");
    EXPECT_FALSE(manager().ReadManifest("m.xml"));
    EXPECT_EQ(manager().ErrorText(), "No id specified. on Line 3 in File 'm.xml'");
    EXPECT_EQ(manager().Images().count("a"), 1u);
    EXPECT_EQ(manager().Images().count("b"), 0u);

    // An id declared twice, also across groups, within one kind; kinds do not clash. (The first
    // failure stays recorded until a group load resets it.)
    manager().BeginGroup("First");
    // Both s.png and s give the id s, one as an image and one as a sound, and that is accepted.
    // The failure comes from a.png in Y, whose id a was already taken in group First by the
    // earlier manifest.
    Manifest("twice.xml", R"(<Resources id="X"><Image path="s.png"/><Sound path="s"/></Resources>
<Resources id="Y"><Image path="a.png"/></Resources>
)");
    EXPECT_FALSE(manager().ReadManifest("twice.xml"));
    EXPECT_EQ(manager().ErrorText(), "Resource already defined. on Line 3 in File 'twice.xml'");
    // The failed declaration must neither replace the record nor move it to group Y.
    EXPECT_EQ(manager().Images().at("a")->mResGroup, "First") << "the first record stays";
    EXPECT_EQ(manager().Sounds().count("s"), 1u);
}

TEST_F(ResourceManagerTest, GroupsCountLoadsAndReleaseAtZeroInAnyLetterCase) {
    Png("a.png", 4, 4, 0xFF102030);
    Png("b.png", 4, 4, 0xFF405060);
    Manifest("m.xml", R"(<Resources id="Common"><Image path="a.png"/></Resources>
<Resources id="COMMON"><Image path="b.png"/></Resources>
)");
    ASSERT_TRUE(manager().ReadManifest("m.xml"));
    // One load covers both sections, because group names are compared without regard to case and
    // Common and COMMON are the same group.
    ASSERT_TRUE(manager().LoadGroup("Common"));
    EXPECT_TRUE(manager().FindImage("a").GetImage());
    EXPECT_TRUE(manager().FindImage("b").GetImage()) << "both sections declare one group";
    EXPECT_TRUE(manager().IsGroupLoaded("common"));

    ASSERT_TRUE(manager().LoadGroup("COMMON"));
    // The count goes 1, 2 with the loads, then 1, 0 with the two unloads below. Images are
    // released only on the step to 0, whatever spelling each call uses.
    EXPECT_EQ(manager().LoadCount("common"), 2);
    manager().UnloadGroup("common");
    EXPECT_TRUE(manager().FindImage("a").GetImage()) << "one load is still counted";
    manager().UnloadGroup("cOmMoN");
    EXPECT_FALSE(manager().FindImage("a").GetImage());
    EXPECT_FALSE(manager().FindImage("b").GetImage());
    EXPECT_FALSE(manager().IsGroupLoaded("Common"));

    // An unload too many does not push the count below 0: the next load is released again.
    manager().UnloadGroup("Common");
    ASSERT_TRUE(manager().LoadGroup("Common"));
    // If the surplus unload had taken the count to -1, the load would have brought it only to 0
    // and this unload would not meet the 1 to 0 step that releases the image.
    manager().UnloadGroup("Common");
    EXPECT_FALSE(manager().FindImage("a").GetImage());
}

TEST_F(ResourceManagerTest, StepLoadingSkipsLoadedAndProgramRecords) {
    Png("a.png", 2, 2, 0xFF000000);
    Png("b.png", 2, 2, 0xFF000000);
    Manifest("m.xml", R"(<Resources id="G"><Image path="a.png"/><Image path="!program" id="p"/>
<Image path="b.png"/></Resources>)");
    ASSERT_TRUE(manager().ReadManifest("m.xml"));
    // Loads b ahead of its group, so that stepping through the group finds it already done.
    ASSERT_TRUE(manager().ImageOnDemand("b").GetImage());
    // Sets the position from which LoadNext walks the group. Each true means one record was
    // loaded: the first call loads a, and the second passes p and b, reaches the end and returns
    // false.
    manager().BeginGroup("G");
    EXPECT_TRUE(manager().LoadNext());
    EXPECT_FALSE(manager().LoadNext()) << "b was loaded already, p is the program's";
    // A program record and an unknown id both give an empty reference here, without an exception.
    EXPECT_FALSE(manager().ImageOnDemand("p").GetImage());
    EXPECT_FALSE(manager().ImageOnDemand("unknown").GetImage());
}

TEST_F(ResourceManagerTest, AnimationsAndRowsComeFromTheAttributes) {
    Png("strip.png", 12, 8, 0xFF112233);
    Manifest("m.xml", R"(<Resources id="G">
<Image path="strip.png" id="loop" rows="2" cols="3" anim="LOOP" framedelay="5" begindelay="20"/>
<Image path="strip.png" id="pp" cols="3" anim="pingpong"/>
<Image path="strip.png" id="mapped" cols="4" anim="once" framemap="3,2,1" perframedelay="7,0" enddelay="9"/>
<Image path="strip.png" id="still" cols="2" anim="none" framemap="1"/>
<Image path="strip.png" id="huge" rows="2000000000" anim="pingpong" framedelay="2000000000"/>
</Resources>)");
    ASSERT_TRUE(manager().ReadManifest("m.xml"));
    // The cast is unchecked, so this may be used only with ids from Images(). The animation data
    // is ready after reading the manifest; no image has to be loaded for these checks.
    const auto info = [&](const std::string& id) {
        return static_cast<ResourceManager::ImageRes*>(manager().Images().at(id).get())->mAnimInfo;
    };
    EXPECT_EQ(info("loop").mAnimType, CelAnimation::ANIM_LOOP);
    // With two rows of three columns the animation runs along the columns, so it has 3 frames and
    // not 6.
    EXPECT_EQ(info("loop").mFrameCount, 3);
    // framedelay gives 5 to each frame and begindelay then replaces the first: 20 + 5 + 5 = 30.
    EXPECT_EQ(info("loop").mPerFrameDelay, (std::vector<int32_t>{20, 5, 5}));
    EXPECT_EQ(info("loop").mTotalTime, 30);
    // The way back leaves out both end frames, so that neither shows twice in a row when the cycle
    // repeats: 3 frames become 2 * 3 - 2 = 4.
    EXPECT_EQ(info("pp").mFrameMap, (std::vector<int32_t>{0, 1, 2, 1}));
    EXPECT_EQ(info("pp").mFrameCount, 4);
    // The frame map decides the count, so its three entries win over the four columns.
    EXPECT_EQ(info("mapped").mFrameCount, 3);
    // The list gives 7 and 0. The 0 comes out as 1, and the last frame, which the list does not
    // reach, takes enddelay.
    EXPECT_EQ(info("mapped").mPerFrameDelay, (std::vector<int32_t>{7, 1, 9}));
    EXPECT_EQ(info("still").mAnimType, CelAnimation::ANIM_NONE);
    // With anim="none" the frame map is dropped, and further down the loaded image has no
    // animation object.
    EXPECT_TRUE(info("still").mFrameMap.empty());
    // Counts and times from a damaged manifest stay within bounds.
    EXPECT_EQ(info("huge").mFrameCount, 2 * CelAnimation::kMostFrames - 2);
    // Two frames of 2000000000 already pass the 32-bit limit of 2147483647, so the sum has to stop
    // at that limit instead of wrapping to a negative time.
    EXPECT_EQ(info("huge").mTotalTime, INT32_MAX);

    ASSERT_TRUE(manager().LoadGroup("G"));
    Image* loop = manager().FindImage("loop").GetImage();
    // Stops the test before the lines below would follow a null pointer.
    ASSERT_TRUE(loop && loop->mCelAnimation);
    EXPECT_EQ(loop->mRows, 2);
    EXPECT_EQ(loop->mColumns, 3);
    EXPECT_EQ(loop->mCelAnimation->mFrameCount, 3);
    EXPECT_FALSE(manager().FindImage("still").GetImage()->mCelAnimation);
}

TEST_F(ResourceManagerTest, NoBitsPurgesInTheModesItNames) {
    Png("flat.png", 64, 64, 0xFF336699);
    Manifest("m.xml", R"(<Resources id="G">
<Image path="flat.png" id="all" nobits="" nopal=""/>
<Image path="flat.png" id="two" nobits2d="" nopal=""/>
<Image path="flat.png" id="three" nobits3d="" nopal=""/>
<Image path="flat.png" id="kept" nopal=""/>
</Resources>)");
    // Purged means that the pixel array is gone but a packed form remains from which it can be
    // rebuilt. Checking mBits alone would also accept an image that had lost its pixels for good.
    const auto purged = [&](const std::string& id) {
        auto* image = static_cast<MemoryImage*>(manager().FindImage(id).GetImage());
        return image->mBits == nullptr && image->mPackedBits != nullptr;
    };
    for (bool is3D : {false, true}) {
        host_.is3D = is3D;
        // Drops the images of the previous mode. The manifest is read and loaded again after is3D
        // has changed, so purging is decided under the new mode.
        manager_.reset();
        ASSERT_TRUE(manager().ReadManifest("m.xml"));
        ASSERT_TRUE(manager().LoadGroup("G")) << manager().ErrorText();
        EXPECT_TRUE(purged("all")) << is3D;
        // nobits2d applies only when the host is not 3D and nobits3d only when it is, while plain
        // nobits applies in both modes and an image with none of them keeps its bits.
        EXPECT_EQ(purged("two"), !is3D);
        EXPECT_EQ(purged("three"), is3D);
        EXPECT_FALSE(purged("kept"));
        // Purged bits come back unchanged.
        EXPECT_EQ(static_cast<MemoryImage*>(manager().FindImage("all").GetImage())->GetBits()[100], 0xFF336699u);
    }
}

TEST_F(ResourceManagerTest, AlphaImagesAndGridsGiveTheAlpha) {
    Png("pic.png", 4, 2, 0xFF808080);
    // The mask's lowest byte, 0x40, becomes the alpha of the picture; the mask's own alpha of 0xFF
    // is not what is used. The picture's colour 808080 stays, giving 0x40808080.
    Png("mask.png", 4, 2, 0xFF000040);
    // The 4 x 2 picture split into 2 columns and 2 rows has cells of 2 x 1, the exact size of this
    // image, which is applied again in each cell.
    Png("cell.png", 2, 1, 0xFF000010);
    Png("small.png", 3, 2, 0xFF000000);
    Manifest("m.xml", R"(<Resources id="G">
<Image path="pic.png" id="masked" alphaimage="mask.png" nopal=""/>
<Image path="pic.png" id="grid" variant="g" alphagrid="cell.png" rows="2" cols="2" nopal=""/>
</Resources>
<Resources id="Bad1"><Image path="pic.png" id="b1" variant="1" alphaimage="small.png"/></Resources>
<Resources id="Bad2"><Image path="pic.png" id="b2" variant="2" alphagrid="small.png" cols="2"/></Resources>
<Resources id="Bad3"><Image path="nothing.png" id="b3"/></Resources>
<Resources id="Bad4"><Image path="pic.png" id="b4" variant="4" alphaimage="gone.png"/></Resources>
)");
    ASSERT_TRUE(manager().ReadManifest("m.xml"));
    ASSERT_TRUE(manager().LoadGroup("G")) << manager().ErrorText();
    auto* masked = static_cast<MemoryImage*>(manager().FindImage("masked").GetImage());
    EXPECT_EQ(masked->GetBits()[5], 0x40808080u);
    auto* grid = static_cast<MemoryImage*>(manager().FindImage("grid").GetImage());
    // Index 7 is the last pixel, (3, 1), in the bottom right cell, so the grid must have been
    // repeated both across and down.
    EXPECT_EQ(grid->GetBits()[7], 0x10808080u);

    // Bad1 sets a 3 x 2 mask against a 4 x 2 picture. In Bad2 two columns and one row make cells
    // of 2 x 2, which the 3 x 2 grid image does not fit.
    const std::vector<std::pair<std::string, std::string>> failures = {
        {"Bad1", "AlphaImage size mismatch between pic.png and small.png"},
        {"Bad2", "GridAlphaImage size mismatch between pic.png and small.png"},
        {"Bad3", "Failed to load image: nothing.png"},
        {"Bad4", "Failed to load image: gone.png"},
    };
    for (const auto& [group, message] : failures) {
        EXPECT_FALSE(manager().LoadGroup(group));
        // All the groups go through one manager, so this also shows that each group load clears
        // the failure recorded by the one before.
        EXPECT_EQ(manager().ErrorText(), message);
    }
}

TEST_F(ResourceManagerTest, SoundsLoadWithTheirSettingsAndReportMisses) {
    // The manifest names the sound without its extension, and the file is still found as
    // click.wav. The id is the last part of the path, click.
    Tone("sounds/click.wav");
    Manifest("m.xml", R"(<Resources id="G"><Sound path="sounds/click" volume="0.5" pan="-300"/></Resources>
<Resources id="Bad"><Sound path="sounds/none"/></Resources>)");
    ASSERT_TRUE(manager().ReadManifest("m.xml"));
    // The settings are on the record as soon as the manifest is read, before any sound is loaded.
    auto* record = static_cast<ResourceManager::SoundRes*>(manager().Sounds().at("click").get());
    EXPECT_DOUBLE_EQ(record->mVolume, 0.5);
    EXPECT_EQ(record->mPanning, -300);
    ASSERT_TRUE(manager().LoadGroup("G")) << manager().ErrorText();
    // Kept as a number across the unload, so that the sound manager can be asked about the same
    // slot afterwards.
    const int32_t id = manager().SoundOrThrow("click");
    EXPECT_GT(host_.sounds->GetSoundLength(id), 0.0f);
    manager().UnloadGroup("G");
    EXPECT_EQ(host_.sounds->GetSoundLength(id), 0.0f) << "released with its group";

    EXPECT_FALSE(manager().LoadGroup("Bad"));
    // The message repeats the path from the manifest, without an extension.
    EXPECT_EQ(manager().ErrorText(), "Failed to load sound: sounds/none");
}

TEST_F(ResourceManagerTest, FontsOfEveryKind) {
    WidthsFont("glyphs.png", "glyphs.txt");
    std::string tags;
    // The 300 names with their separators come to 60 + 630 + 1600 = 2290 characters. LAST follows
    // them, so it would be lost if the text were cut at 1023.
    for (int i = 0; i < 300; ++i) tags += "tag" + std::to_string(i) + ", ";
    tags += "LAST";
    // The raw string is closed and reopened around the tags so that the generated text can be
    // inserted. In Early the reference stands before the font it names; that order is what makes
    // the group fail.
    Manifest("m.xml", R"(<Resources id="G">
<Font path="glyphs.txt" image="glyphs.png" id="strip" tags=")" +
                          tags + R"("/>
<Font path="!ref:strip" id="copy"/>
<Font path="!sys:DejaVu Sans" size="12" bold="" id="system"/>
</Resources>
<Resources id="Early"><Font path="!ref:Other" id="early"/><Font path="glyphs.txt" image="glyphs.png" id="Other"/></Resources>
<Resources id="NoImage"><Font path="glyphs.txt" image="none.png" id="f1"/></Resources>
<Resources id="NoDescriptor"><Font path="none.txt" id="f2"/></Resources>
)");
    ASSERT_TRUE(manager().ReadManifest("m.xml")) << manager().ErrorText();
    ASSERT_TRUE(manager().LoadGroup("G")) << manager().ErrorText();
    // The dynamic_cast gives null for a font of another class, so the ASSERT after it checks both
    // that the font was found and that its kind is right.
    auto* strip = dynamic_cast<ImageFont*>(manager().FindFont("strip"));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->StringWidth(u"AB"), 8);
    EXPECT_TRUE(strip->HasTag("LAST")) << "a tags text past 1023 characters is read whole";
    EXPECT_TRUE(strip->HasTag("tag0"));
    auto* copy = dynamic_cast<ImageFont*>(manager().FindFont("copy"));
    ASSERT_TRUE(copy);
    // The reference makes a font object of its own with the same metrics, not a second name for
    // the first object.
    EXPECT_NE(copy, strip);
    EXPECT_EQ(copy->StringWidth(u"AB"), 8);
    auto* system = dynamic_cast<SysFont*>(manager().FindFont("system"));
    ASSERT_TRUE(system);
    EXPECT_TRUE(system->IsValid());

    EXPECT_FALSE(manager().LoadGroup("Early"));
    // Fonts load in the order they are declared, so Other has a record at this point but no font
    // yet.
    EXPECT_EQ(manager().ErrorText(), "Ref font not found: Other");
    EXPECT_FALSE(manager().LoadGroup("NoImage"));
    // The descriptor exists here, so the failure is reported as the image's; with no descriptor at
    // all, the next group reports the font's path instead.
    EXPECT_EQ(manager().ErrorText(), "Failed to load image: none.png");
    EXPECT_FALSE(manager().LoadGroup("NoDescriptor"));
    EXPECT_EQ(manager().ErrorText(), "Failed to load font: none.txt");

    manager().UnloadGroup("G");
    EXPECT_FALSE(manager().FindFont("strip"));
    EXPECT_FALSE(manager().FindFont("copy"));
}

TEST_F(ResourceManagerTest, LookupsThrowTheirOwnMessage) {
    // The file is never created, so the record missing exists while its image cannot load. That
    // leaves a recorded failure against which the lookups below can be compared.
    Manifest("m.xml", R"(<Resources id="G"><Image path="missing.png"/></Resources>)");
    ASSERT_TRUE(manager().ReadManifest("m.xml"));
    EXPECT_FALSE(manager().LoadGroup("G"));
    const std::string first = manager().ErrorText();
    // Returns the text of the exception that a lookup throws, or a marker that matches none of the
    // expected messages when it returns normally. Exceptions of other types are not caught, so
    // they fail the test.
    const auto message = [](auto lookup) {
        try {
            lookup();
        } catch (const ResourceManagerException& e) {
            return std::string(e.what());
        }
        return std::string("no throw");
    };
    // This id is declared but failed to load, while x and y were never declared; the lookups throw
    // the same form of message in both situations.
    EXPECT_EQ(message([&] { manager().ImageOrThrow("missing"); }), "Image resource not found: missing");
    EXPECT_EQ(message([&] { manager().SoundOrThrow("x"); }), "Sound resource not found: x");
    EXPECT_EQ(message([&] { manager().FontOrThrow("y"); }), "Font resource not found: y");
    // The lookups report only through their exceptions and leave the recorded error alone, so the
    // cause of the failed load can still be read afterwards.
    EXPECT_EQ(manager().ErrorText(), first) << "the recorded text is still the first failure's";
}

}  // namespace
}  // namespace Brio

// Property files: the element format, list items, the safe save with its ".bak", and
// the registry of documents.
#include "kestrel/properties/kestrel_property_manager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "../log_capture.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "platform/os/debug_output.h"
#include "platform/os/file.h"
#include "platform/os/file_system.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/scratch_folder.h"

using namespace quill::kestrel;
using quill::properties::Properties;
using quill::properties::Property;
using sunvale_test::file_bytes;
using sunvale_test::write_bytes;

namespace {

// Saved documents start with this text, and the exact comparisons below put it in front of the
// expected elements.
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n";

void add(Properties* node, const std::string& name, const std::string& value) {
    node->add_property(std::make_shared<Property>(name, value));
}

// Every node with its properties, as "node: a=1 b=2" lines.
std::string dump(const KestrelPropertyManager& m) {
    std::string out;
    for (const auto& entry : m.nodes()) {
        out += entry.first + ":";
        // Nodes and properties are printed in the order the manager and node give them, so a
        // comparison of dumps checks the order as well as the values.
        for (const Property* p : entry.second->order()) out += " " + p->name() + "=" + p->value();
        out += "\n";
    }
    return out;
}

// The names of the save temporaries left in a folder.
std::string temporaries_in(const std::string& folder) {
    // An empty result means that no temporary is left; otherwise the names appear in the failure
    // message.
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp") != std::string::npos) names += name + " ";
    }
    return names;
}

class PropertyFiles : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(temp_.at("xml")); }
    sunvale_test::ScratchFolder temp_;
    // Initialised from temp_, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    const std::string path_ = temp_.at("xml/properties.xml");
};

}  // namespace

TEST_F(PropertyFiles, SaveWritesTheElementTreeAndKeepsABackup) {
    KestrelPropertyManager m;
    add(m.create_node("root/app"), "title", "Sun Vale");
    add(m.create_node("root/gui"), "scale", "2");
    ASSERT_TRUE(m.save(path_));
    const std::string first = file_bytes(path_);
    EXPECT_EQ(first, std::string(kDeclaration) +
                         "\r\n<root>"
                         "\r\n  <app\r\n    title=\"Sun Vale\"\r\n  />"
                         "\r\n  <gui\r\n    scale=\"2\"\r\n  />"
                         "\r\n</root>");

    // The added property makes the second document differ from the first, so the backup check can
    // tell the old text from the new.
    add(m.find_node("root/gui"), "alpha", "0.5");
    ASSERT_TRUE(m.save(path_));
    EXPECT_EQ(file_bytes(path_ + ".bak"), first);
    EXPECT_EQ(temporaries_in(temp_.at("xml")), "");

    KestrelPropertyManager reread;
    reread.open(path_);
    // Scale was added first, yet alpha is expected before it: properties come back in name order,
    // not in the order they were added.
    EXPECT_EQ(dump(reread), "root/app: title=Sun Vale\nroot/gui: alpha=0.5 scale=2\n");
    EXPECT_FALSE(reread.modified());
}

TEST_F(PropertyFiles, ListItemsNamesAndValuesRoundTrip) {
    write_bytes(path_,
                "<root>\n"
                "  <item. n=\"1\"/>\n"
                "  <item. n=\"2\"/>\n"
                "  <level.2 x=\"a &quot;q&quot; &lt;b&gt; &amp;lt; &apos;s&apos;&cr;next\" />\n"
                "  <group>\n"
                "    <item. n=\"3\"/>\n"
                "  </group>\n"
                "  <same k=\"first\"/>\n"
                "  <same k=\"second\"/>\n"
                "</root>");
    KestrelPropertyManager m;
    m.open(path_);
    const std::string loaded = dump(m);
    // An element name ending in a dot is a list item and gets a five-digit number, counted
    // separately under each parent, so the group starts again at 00001. In "level.2" the dot is
    // not at the end and the name stays. Of two equal names the first one wins.
    EXPECT_EQ(loaded,
              "root/group/item.00001: n=3\n"
              "root/item.00001: n=1\n"
              "root/item.00002: n=2\n"
              "root/level.2: x=a \"q\" <b> &lt; 's'\nnext\n"
              "root/same: k=first\n");
    m.set_modified();
    ASSERT_TRUE(m.save(path_));
    const std::string text = file_bytes(path_);
    EXPECT_NE(text.find("<level.2\r\n"), std::string::npos) << text;
    // Escapes are decoded exactly once: &amp;lt; is read as the text &lt; and not as a bracket.
    // Writing has to give the same characters back, with the line break as &cr; again.
    EXPECT_NE(text.find("x=\"a &quot;q&quot; &lt;b&gt; &amp;lt; &apos;s&apos;&cr;next\""), std::string::npos) << text;
    KestrelPropertyManager reread;
    reread.open(path_);
    EXPECT_EQ(dump(reread), loaded);
}

TEST_F(PropertyFiles, OnlySavedPropertiesAreWritten) {
    KestrelPropertyManager m;
    // This node has no properties of its own but a child that has one, so it is still written, as
    // a plain enclosing element.
    Properties* empty = m.create_node("root/empty");
    add(m.create_node("root/empty/child"), "a", "1");
    (void)empty;
    Properties* transient = m.create_node("root/transient");
    add(transient, "t", "1");
    // Marks the whole node, which then leaves no element in the text at all.
    transient->set_transient();
    Properties* flagged = m.create_node("root/flagged");
    add(flagged, "hidden", "1");
    add(flagged, "shown", "2");
    // The flag works on one property only: "hidden" is left out while "shown" on the same node is
    // still written.
    flagged->own_property("hidden")->set_flag(true);
    // Paths with an empty part, from a doubled or a leading slash, exist in memory but are missing
    // from the saved text.
    add(m.create_node("root//doubled"), "d", "1");
    add(m.create_node("/leading"), "d", "1");
    const std::string text = m.file_text();
    EXPECT_EQ(text, std::string(kDeclaration) +
                        "\r\n<root>"
                        "\r\n  <empty>"
                        "\r\n    <child\r\n      a=\"1\"\r\n    />"
                        "\r\n  </empty>"
                        "\r\n  <flagged\r\n    shown=\"2\"\r\n  />"
                        "\r\n</root>");
}

TEST_F(PropertyFiles, TemplateMirrorsAreTheTemplatesToSave) {
    PropertyManagers registry;
    // The holders below find their documents through this global pointer, so it is set before the
    // first holder and cleared while the registry still exists.
    set_property_managers(&registry);
    registry.create_manager(kCommonPropertyManagerId, "");
    {
        KestrelPropertyHolder item("root/item", true);
        item.set_template("root/base", kCommonPropertyManagerId);
        // Reading the missing color stores "red" on the template, and the item's own default
        // "blue" on the next line then loses to it.
        item.get_template()->get_string("color", "red");
        EXPECT_EQ(item.get_string("color", "blue"), "red");
        KestrelPropertyManager* m = common_manager();
        EXPECT_EQ(m->file_text().find("<item"), std::string::npos);
        // The item's node has a color property of its own that mirrors the template and is not
        // saved. Giving it a value turns it into the item's own property, and from then on the
        // element is written.
        m->find_node("root/item")->own_property("color")->set_value("green");
        EXPECT_NE(m->file_text().find("<item\r\n    color=\"green\""), std::string::npos);
    }
    set_property_managers(nullptr);
}

// Saves that fail midway: at the backup, or at the replace of a document still being written.
TEST_F(PropertyFiles, AFailedSaveLeavesThePreviousFileAndBackupInPlace) {
    KestrelPropertyManager m;
    add(m.create_node("root/a"), "v", "old");
    ASSERT_TRUE(m.save(path_));
    ASSERT_TRUE(m.save(path_));  // now there is a backup as well
    const std::string previous = file_bytes(path_);
    // The change exists in memory only, so any "new" found in the file would come from a save that
    // reported failure.
    m.find_node("root/a")->own_property("v")->set_value("new");
    kestrel_test::LogCapture log(temp_);

    const struct {
        const char* fault;
        std::function<std::function<void()>()> make;  // makes the fault, answers its undoing
    } faults[] = {
        {"the backup's place is taken by a folder",
         [this] {
             std::filesystem::remove(path_ + ".bak");
             // The folder inside keeps the backup's place from being an empty directory, which a
             // simple remove could clear away.
             std::filesystem::create_directories(path_ + ".bak/inside");
             return [this] { std::filesystem::remove_all(path_ + ".bak"); };
         }},
        {"the document is open for writing",
         [this] {
             auto writer = std::make_shared<platform::os::File>();
             EXPECT_TRUE(
                 writer->open(path_, platform::os::FileAccess::write, platform::os::FileCreation::open_existing));
             // The undo function holds the shared pointer, which keeps the file open until it is
             // called. As a plain local, the writer would end with this lambda, before the save is
             // tried.
             return [writer] { writer->close(); };
         }},
    };
    for (const auto& fault : faults) {
        const std::function<void()> undo = fault.make();
        EXPECT_FALSE(m.save(path_)) << fault.fault;
        // The fault is undone before anything is checked, so the document can be read again and
        // the next case starts without it.
        undo();
        EXPECT_EQ(file_bytes(path_), previous) << fault.fault;
        KestrelPropertyManager reread;
        reread.open(path_);
        EXPECT_EQ(dump(reread), "root/a: v=old\n") << fault.fault;
        EXPECT_EQ(temporaries_in(temp_.at("xml")), "") << fault.fault;
    }
    EXPECT_NE(log.text().find("Properties was not saved: " + path_), std::string::npos);

    // A document whose save failed stays modified, so a later save still writes it; the backup
    // then holds the last document saved. (The file name is set by open.)
    m.open(path_);
    m.find_node("root/a")->own_property("v")->set_value("newer");
    // An empty folder is enough to block the backup here, and unlike a filled one it can be taken
    // away with a plain remove.
    std::filesystem::create_directories(path_ + ".bak");
    EXPECT_FALSE(m.save_if_modified());
    EXPECT_TRUE(m.modified());
    std::filesystem::remove(path_ + ".bak");
    // Nothing was edited since the failed attempt, so this save happens only because the modified
    // mark was kept.
    EXPECT_TRUE(m.save_if_modified());
    EXPECT_FALSE(m.modified());
    EXPECT_NE(file_bytes(path_).find("v=\"newer\""), std::string::npos);
    // The failed attempts never touched the document, so the file that moves to the backup is
    // still the one from the second save.
    EXPECT_EQ(file_bytes(path_ + ".bak"), previous);
}

TEST_F(PropertyFiles, ReadOnlyFilesSaveAndDisabledSavingWritesNothing) {
    {
        KestrelPropertyManager m;
        add(m.create_node("root/a"), "v", "1");
        ASSERT_TRUE(m.save(path_));
    }
    // With mode 0444 nobody has write permission, and the save in the destructor below has to
    // succeed all the same.
    ASSERT_EQ(chmod(path_.c_str(), 0444), 0);
    {
        KestrelPropertyManager m;
        m.open(path_);
        m.find_node("root/a")->own_property("v")->set_value("2");
    }  // saved when destroyed
    EXPECT_NE(file_bytes(path_).find("v=\"2\""), std::string::npos);
    struct stat st;
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    // After the save the owner may write again: the read-only mode is not carried over to the
    // saved file.
    EXPECT_TRUE(st.st_mode & S_IWUSR);

    const std::string before = file_bytes(path_);
    {
        PropertyManagers registry;
        // Called before create_manager, so the document created next starts with saving disabled.
        registry.disable_saving();
        registry.create_manager("bugs", path_);
        ASSERT_TRUE(registry.find_manager("bugs")->saving_disabled());
        // This edit would be written when the registry destroys the document, as in the block
        // above, if saving were not disabled.
        registry.find_manager("bugs")->find_node("root/a")->own_property("v")->set_value("3");
    }
    EXPECT_EQ(file_bytes(path_), before);
    EXPECT_EQ(temporaries_in(temp_.at("xml")), "");
}

// Property documents are the game's content: a damaged one is reported and stays as it is, even
// where the document would be saved (the designer's), and no default is written over it.
TEST_F(PropertyFiles, ADamagedDocumentStaysWhereItIsAndIsNeverSavedOver) {
    kestrel_test::LogCapture log(temp_);
    // The closing tag of the second element does not match. The first element is well formed, yet
    // no nodes are expected after open, so a document is taken as a whole or not at all.
    const std::string damaged = "<root>\n  <a v=\"1\"/>\n  <b v=\"2\"></c>\n</root>";
    write_bytes(path_, damaged);
    {
        KestrelPropertyManager m;
        m.open(path_);
        EXPECT_TRUE(m.nodes().empty());
        EXPECT_TRUE(m.saving_disabled());
        // Gives the destructor something to save: without the disabled saving this default would
        // replace the damaged file.
        add(m.create_node("root/a"), "v", "default");
    }
    EXPECT_EQ(file_bytes(path_), damaged);
    // The file is not moved aside under another name either.
    EXPECT_FALSE(std::filesystem::exists(path_ + ".damaged"));
    EXPECT_NE(log.text().find("The property file " + path_ + " is damaged"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("it stays in place"), std::string::npos) << log.text();

    {
        PropertyManagers registry;
        registry.disable_saving();
        registry.create_manager("bugs", path_);
        EXPECT_TRUE(registry.find_manager("bugs")->nodes().empty());
    }
    EXPECT_EQ(file_bytes(path_), damaged);
    EXPECT_FALSE(std::filesystem::exists(path_ + ".damaged"));

    // The player's box (headless, the debugger output) names the file with the content folder it
    // lies in, as the game names its documents from there.
    const std::string folder = platform::os::current_folder();
    // The current folder belongs to the whole process, so the old one is put back below for the
    // tests that follow.
    ASSERT_TRUE(platform::os::set_current_folder(temp_.at("")));
    std::string told;
    const platform::os::DebugSink previous =
        platform::os::set_debug_sink([&](const std::string& text) { told += text; });
    KestrelPropertyManager().open("xml/properties.xml");
    // The sink writes into a local string by reference, so the previous one is restored before
    // that string goes out of scope.
    platform::os::set_debug_sink(previous);
    platform::os::set_current_folder(folder);
    // The document was opened by a relative name, but the message must show the full path.
    EXPECT_NE(told.find("The game's file " + path_ + " is damaged and could not be read."), std::string::npos) << told;
}

TEST_F(PropertyFiles, TheRegistryReachesDocumentsAndCachesHolders) {
    write_bytes(path_, "<root>\n  <screen title=\"common\"/>\n</root>");
    PropertyManagers registry;
    // Until a registry is set, the global lookups answer null instead of failing.
    EXPECT_FALSE(common_manager());
    set_property_managers(&registry);
    registry.create_manager(kCommonPropertyManagerId, path_);
    registry.create_manager(kLangPropertyManagerId, "");
    ASSERT_TRUE(common_manager());
    EXPECT_EQ(manager(true), common_manager());
    EXPECT_EQ(manager(kLangPropertyManagerId), lang_manager());
    EXPECT_FALSE(manager("bugs"));

    const auto& holder = registry.holder("root/screen", kCommonPropertyManagerId);
    ASSERT_TRUE(holder);
    // Comparing addresses shows that the second call returns the same cache entry, not just an
    // equal holder.
    EXPECT_EQ(&registry.holder("root/screen", kCommonPropertyManagerId), &holder);
    EXPECT_EQ(holder->get_string("title", "x"), "common");
    // An id without a document gives a null holder, so callers have to test the result before
    // using it.
    EXPECT_FALSE(registry.holder("root/screen", "bugs"));

    std::vector<std::shared_ptr<KestrelPropertyManager>> all;
    registry.managers(all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].get(), common_manager());

    // Replacing a document drops the holders cached for the old one first.
    registry.create_manager(kCommonPropertyManagerId, path_);
    // The lookup is made anew. The reference taken above belongs to a cache entry dropped with the
    // old document and must not be used after the replacement.
    EXPECT_NE(registry.holder("root/screen", kCommonPropertyManagerId).get(), nullptr);
    registry.erase(kLangPropertyManagerId);
    registry.erase(kCommonPropertyManagerId);
    EXPECT_FALSE(common_manager());
    set_property_managers(nullptr);
    // With no registry set, even the common document is answered with null.
    EXPECT_FALSE(manager(true));
}

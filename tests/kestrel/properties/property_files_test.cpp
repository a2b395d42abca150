// Property files: the element format, list items, the safe save through ".tmp" and ".bak", and
// the registry of documents.
#include "kestrel/properties/kestrel_property_manager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "../log_capture.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/scratch_folder.h"

using namespace quill::kestrel;
using quill::properties::Properties;
using quill::properties::Property;
using sunvale_test::file_bytes;
using sunvale_test::write_bytes;

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n";

void add(Properties* node, const std::string& name, const std::string& value) {
    node->add_property(std::make_shared<Property>(name, value));
}

// Every node with its properties, as "node: a=1 b=2" lines.
std::string dump(const KestrelPropertyManager& m) {
    std::string out;
    for (const auto& entry : m.nodes()) {
        out += entry.first + ":";
        for (const Property* p : entry.second->order()) out += " " + p->name() + "=" + p->value();
        out += "\n";
    }
    return out;
}

class PropertyFiles : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(temp.at("xml")); }
    void TearDown() override { set_property_save_fault(nullptr); }
    sunvale_test::ScratchFolder temp;
    const std::string path = temp.at("xml/properties.xml");
};

}  // namespace

TEST_F(PropertyFiles, SaveWritesTheElementTreeAndKeepsABackup) {
    KestrelPropertyManager m;
    add(m.create_node("root/app"), "title", "Sun Vale");
    add(m.create_node("root/gui"), "scale", "2");
    ASSERT_TRUE(m.save(path));
    const std::string first = file_bytes(path);
    EXPECT_EQ(first, std::string(kDeclaration) +
                         "\r\n<root>"
                         "\r\n  <app\r\n    title=\"Sun Vale\"\r\n  />"
                         "\r\n  <gui\r\n    scale=\"2\"\r\n  />"
                         "\r\n</root>");

    add(m.find_node("root/gui"), "alpha", "0.5");
    ASSERT_TRUE(m.save(path));
    EXPECT_EQ(file_bytes(path + ".bak"), first);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    KestrelPropertyManager reread;
    reread.open(path);
    EXPECT_EQ(dump(reread), "root/app: title=Sun Vale\nroot/gui: alpha=0.5 scale=2\n");
    EXPECT_FALSE(reread.modified());
}

TEST_F(PropertyFiles, ListItemsNamesAndValuesRoundTrip) {
    write_bytes(path,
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
    m.open(path);
    const std::string loaded = dump(m);
    EXPECT_EQ(loaded,
              "root/group/item.00001: n=3\n"
              "root/item.00001: n=1\n"
              "root/item.00002: n=2\n"
              "root/level.2: x=a \"q\" <b> &lt; 's'\nnext\n"
              "root/same: k=first\n");
    m.set_modified();
    ASSERT_TRUE(m.save(path));
    const std::string text = file_bytes(path);
    EXPECT_NE(text.find("<level.2\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("x=\"a &quot;q&quot; &lt;b&gt; &amp;lt; &apos;s&apos;&cr;next\""), std::string::npos) << text;
    KestrelPropertyManager reread;
    reread.open(path);
    EXPECT_EQ(dump(reread), loaded);
}

TEST_F(PropertyFiles, OnlySavedPropertiesAreWritten) {
    KestrelPropertyManager m;
    Properties* empty = m.create_node("root/empty");
    add(m.create_node("root/empty/child"), "a", "1");
    (void)empty;
    Properties* transient = m.create_node("root/transient");
    add(transient, "t", "1");
    transient->set_transient();
    Properties* flagged = m.create_node("root/flagged");
    add(flagged, "hidden", "1");
    add(flagged, "shown", "2");
    flagged->own_property("hidden")->set_flag(true);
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
    set_property_managers(&registry);
    registry.create_manager(kCommonPropertyManagerId, "");
    {
        KestrelPropertyHolder item("root/item", true);
        item.set_template("root/base", kCommonPropertyManagerId);
        item.get_template()->get_string("color", "red");
        EXPECT_EQ(item.get_string("color", "blue"), "red");
        KestrelPropertyManager* m = common_manager();
        EXPECT_EQ(m->file_text().find("<item"), std::string::npos);
        m->find_node("root/item")->own_property("color")->set_value("green");
        EXPECT_NE(m->file_text().find("<item\r\n    color=\"green\""), std::string::npos);
    }
    set_property_managers(nullptr);
}

TEST_F(PropertyFiles, AFailedStepLeavesThePreviousFileInPlace) {
    KestrelPropertyManager m;
    add(m.create_node("root/a"), "v", "old");
    ASSERT_TRUE(m.save(path));
    ASSERT_TRUE(m.save(path));  // now there is a backup as well
    const std::string previous = file_bytes(path);
    m.find_node("root/a")->own_property("v")->set_value("new");
    kestrel_test::LogCapture log(temp);

    for (const PropertySaveStep failing : {PropertySaveStep::write_temporary, PropertySaveStep::delete_backup,
                                           PropertySaveStep::keep_backup, PropertySaveStep::replace}) {
        set_property_save_fault([failing](PropertySaveStep step) { return step == failing; });
        EXPECT_FALSE(m.save(path)) << int(failing);
        EXPECT_EQ(file_bytes(path), previous) << int(failing);
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << int(failing);
        KestrelPropertyManager reread;
        reread.open(path);
        EXPECT_EQ(dump(reread), "root/a: v=old\n") << int(failing);
    }
    EXPECT_NE(log.text().find("Properties was not saved: " + path), std::string::npos);

    // A document whose save failed stays modified, so a later save still writes it.
    set_property_save_fault([](PropertySaveStep) { return true; });
    m.open(path);
    m.find_node("root/a")->own_property("v")->set_value("newer");
    const std::string file = path;
    {
        // The file name is set by open; saving at destruction fails, then works on the next try.
        EXPECT_FALSE(m.save_if_modified());
        EXPECT_TRUE(m.modified());
        set_property_save_fault(nullptr);
        EXPECT_TRUE(m.save_if_modified());
        EXPECT_FALSE(m.modified());
    }
    EXPECT_NE(file_bytes(file).find("newer"), std::string::npos);
}

TEST_F(PropertyFiles, ReadOnlyFilesSaveAndDisabledSavingWritesNothing) {
    {
        KestrelPropertyManager m;
        add(m.create_node("root/a"), "v", "1");
        ASSERT_TRUE(m.save(path));
    }
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    {
        KestrelPropertyManager m;
        m.open(path);
        m.find_node("root/a")->own_property("v")->set_value("2");
    }  // saved when destroyed
    EXPECT_NE(file_bytes(path).find("v=\"2\""), std::string::npos);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWUSR);

    const std::string before = file_bytes(path);
    {
        PropertyManagers registry;
        registry.disable_saving();
        registry.create_manager("bugs", path);
        ASSERT_TRUE(registry.find_manager("bugs")->saving_disabled());
        registry.find_manager("bugs")->find_node("root/a")->own_property("v")->set_value("3");
    }
    EXPECT_EQ(file_bytes(path), before);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(PropertyFiles, ADamagedFileIsSetAsideNotOverwritten) {
    kestrel_test::LogCapture log(temp);
    const std::string damaged = "<root>\n  <a v=\"1\"/>\n  <b v=\"2\"></c>\n</root>";
    write_bytes(path, damaged);
    {
        KestrelPropertyManager m;
        m.open(path);
        EXPECT_TRUE(m.nodes().empty());
        add(m.create_node("root/a"), "v", "default");
    }  // saves its defaults to the path
    EXPECT_EQ(file_bytes(path + ".damaged"), damaged);
    EXPECT_NE(file_bytes(path).find("default"), std::string::npos);
    EXPECT_NE(log.text().find("Damaged property file " + path), std::string::npos) << log.text();
}

TEST_F(PropertyFiles, TheRegistryReachesDocumentsAndCachesHolders) {
    write_bytes(path, "<root>\n  <screen title=\"common\"/>\n</root>");
    PropertyManagers registry;
    EXPECT_FALSE(common_manager());
    set_property_managers(&registry);
    registry.create_manager(kCommonPropertyManagerId, path);
    registry.create_manager(kLangPropertyManagerId, "");
    ASSERT_TRUE(common_manager());
    EXPECT_EQ(manager(true), common_manager());
    EXPECT_EQ(manager(kLangPropertyManagerId), lang_manager());
    EXPECT_FALSE(manager("bugs"));

    const auto& holder = registry.holder("root/screen", kCommonPropertyManagerId);
    ASSERT_TRUE(holder);
    EXPECT_EQ(&registry.holder("root/screen", kCommonPropertyManagerId), &holder);
    EXPECT_EQ(holder->get_string("title", "x"), "common");
    EXPECT_FALSE(registry.holder("root/screen", "bugs"));

    std::vector<std::shared_ptr<KestrelPropertyManager>> all;
    registry.managers(all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].get(), common_manager());

    // Replacing a document drops the holders cached for the old one first.
    registry.create_manager(kCommonPropertyManagerId, path);
    EXPECT_NE(registry.holder("root/screen", kCommonPropertyManagerId).get(), nullptr);
    registry.erase(kLangPropertyManagerId);
    registry.erase(kCommonPropertyManagerId);
    EXPECT_FALSE(common_manager());
    set_property_managers(nullptr);
    EXPECT_FALSE(manager(true));
}

// Node tree and documents: paths, attributes, load/save round trips, patches, broken files.
#include "kestrel/xml/document.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_folder.h"

using namespace quill::kestrel::xml;
using sunvale_test::file_bytes;
using sunvale_test::write_bytes;

namespace {

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override { clear_patches(); }
    void TearDown() override { clear_patches(); }
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = folder + "/" + name;
        write_bytes(path, bytes);
        return path;
    }
    sunvale_test::ScratchFolder temp;
    const std::string folder = temp.root();
};

std::u16string get(const Container& c, const std::string& path, const std::string& name) {
    std::u16string value = u"<missing>";
    get_attribute(c, path, name, value);
    return value;
}

void expect_equal(const Node& a, const Node& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.value, b.value) << a.name;
    EXPECT_EQ(a.attributes, b.attributes) << a.name;
    ASSERT_EQ(a.children.size(), b.children.size()) << a.name;
    for (size_t i = 0; i < a.children.size(); ++i) expect_equal(*a.children[i], *b.children[i]);
}

}  // namespace

TEST_F(DocumentTest, PathsFindFirstNodesAndCreateMissingOnes) {
    Container roots;
    const NodePtr b = obtain_node(roots, "a//b/");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name, "b");
    EXPECT_EQ(roots.size(), 1u);
    EXPECT_EQ(find_node(roots, "a/b"), b);
    EXPECT_EQ(find_node(roots, "a\\b"), b);
    for (const char* bad : {"a//b", "/a", "a/", "", "a/c"}) EXPECT_FALSE(find_node(roots, bad)) << bad;

    const NodePtr second = add_child(roots[0], "b");
    EXPECT_EQ(find_node(roots, "a/b"), b);  // only the first of a name is reached
    EXPECT_NE(second, b);

    set_attribute(roots, "a/b", "x", u"1");
    set_attribute(roots, "a/b", "x", u"2");  // an existing value stays
    EXPECT_EQ(get(roots, "a/b", "x"), u"1");
    remove_attribute(roots, "a/b", "x");
    set_attribute(roots, "a/b", "x", u"2");
    EXPECT_EQ(get(roots, "a/b", "x"), u"2");
    EXPECT_EQ(get(roots, "a/nothing", "x"), u"<missing>");
    EXPECT_EQ(obtain_node(roots, "//"), nullptr);
}

TEST_F(DocumentTest, AttributeConversions) {
    struct Case {
        std::u16string text;
        int as_int;
        float as_float;
        bool is_true;
    };
    const Case cases[] = {
        {u"  -12abc", -12, -12.0f, false},
        {u"3.75", 3, 3.75f, false},
        {u"", 0, 0.0f, false},
        {u"true", 0, 0.0f, true},
        {u"True", 0, 0.0f, false},
        {u"99999999999", 2147483647, 1e11f, false},
        {u"-99999999999", -2147483647 - 1, -1e11f, false},
    };
    for (const Case& c : cases) {
        const Attribute attribute{"a", c.text};
        EXPECT_EQ(attribute_as_int(attribute), c.as_int);
        EXPECT_FLOAT_EQ(attribute_as_float(attribute), c.as_float);
        EXPECT_EQ(attribute_is_true(attribute), c.is_true);
        EXPECT_EQ(attribute_text(attribute), c.text);
    }
}

TEST_F(DocumentTest, SaveWritesTheLayoutAndRoundTrips) {
    Document doc;
    const NodePtr root = obtain_node(doc.roots, "root");
    set_attribute(doc.roots, "root", "b", u"say \"hi\" <now> & 'then'\nnext");
    set_attribute(doc.roots, "root", "a", u"data/");
    obtain_node(doc.roots, "root/empty");
    const NodePtr text = add_child(root, "text");
    text->value = u"&lt; stays\nline two";
    add_child(root, "");  // not written
    obtain_node(doc.roots, "second");

    const std::string path = folder + "/sub/dir/out.xml";
    ASSERT_TRUE(doc.save(path));
    EXPECT_EQ(file_bytes(path),
              "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n\n"
              "<root\n"
              "  a=\"data/\"\n"
              "  b=\"say &quot;hi&quot; &lt;now&gt; &amp; &apos;then&apos;&cr;next\"\n"
              ">\n"
              "  <empty/>\n"
              "  <text>\n"
              "    &amp;lt; stays&cr;line two\n"
              "  </text>\n"
              "\n"
              "</root><second/>");

    Document back(path);
    ASSERT_EQ(back.roots.size(), 2u);
    root->children.pop_back();  // the unnamed node was not written
    expect_equal(*back.roots[0], *doc.roots[0]);
    expect_equal(*back.roots[1], *doc.roots[1]);
    EXPECT_EQ(back.encoding(), Document::kWindows1251);
}

TEST_F(DocumentTest, Utf8DocumentsStayUtf8) {
    const std::string path = write("u.xml", "\xEF\xBB\xBF<\xD0\xB0 v=\"\xE2\x82\xAC \xD0\x96\">x</\xD0\xB0>");
    Document doc(path);
    ASSERT_EQ(doc.roots.size(), 1u);
    EXPECT_EQ(doc.encoding(), Document::kUtf8);
    EXPECT_EQ(doc.roots[0]->name, "\xE0");  // the name in windows-1251
    EXPECT_EQ(get(doc.roots, "\xE0", "v"), u"\u20AC \u0416");

    const std::string copy = folder + "/copy.xml";
    ASSERT_TRUE(doc.save(copy));
    EXPECT_EQ(file_bytes(copy).substr(0, 3), "\xEF\xBB\xBF");
    Document back(copy);
    ASSERT_EQ(back.roots.size(), 1u);
    expect_equal(*back.roots[0], *doc.roots[0]);

    doc.set_encoding(7);
    EXPECT_FALSE(doc.save(copy));
}

TEST_F(DocumentTest, BrokenFilesLoadAsEmptyAndFailedSavesKeepTheOldFile) {
    const std::string broken = write("broken.xml", "<a>\n<b x=\"1\"/>\n</c>");
    Document doc;
    EXPECT_FALSE(doc.load(broken));
    EXPECT_TRUE(doc.roots.empty());
    EXPECT_NE(doc.error_text().find("End 'c' Doesn't Match Start 'a' on Line 3"), std::string::npos)
        << doc.error_text();
    EXPECT_FALSE(doc.load(folder + "/missing.xml"));
    EXPECT_FALSE(doc.load(""));

    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    EXPECT_FALSE(doc.load(write("deep.xml", deep)));
    EXPECT_TRUE(doc.roots.empty());

    const std::string good = write("good.xml", "<keep/>");
    obtain_node(doc.roots, "x");
    std::filesystem::create_directory(good + ".tmp");  // the temporary cannot be written
    EXPECT_FALSE(doc.save(good));
    EXPECT_EQ(file_bytes(good), "<keep/>");
}

TEST_F(DocumentTest, PatchesAddListItemsAndPatchElements) {
    const std::string path = write("doc.xml",
                                   "<game>\n"
                                   "  <level. id=\"1\"/>\n"
                                   "  <shop price=\"10\" name=\"old\"><item a=\"1\"/><item a=\"2\"/></shop>\n"
                                   "</game>");
    const std::string patch = write("patch.xml",
                                    "<game>\n"
                                    "  <level. id=\"2\"/>\n"
                                    "  <shop price=\"20\"><item a=\"9\" b=\"1\"/><extra/></shop>\n"
                                    "  <new x=\"1\"/>\n"
                                    "</game>");
    register_patch(path, patch);
    register_patch(path, "");
    register_patch(path, folder + "/missing.xml");

    Document doc(path);
    ASSERT_EQ(doc.roots.size(), 1u);
    const NodePtr game = doc.roots[0];
    ASSERT_EQ(game->children.size(), 4u);
    EXPECT_EQ(game->children[0]->name, "level.");
    EXPECT_EQ(game->children[1]->name, "shop");
    EXPECT_EQ(game->children[2]->name, "level.");
    EXPECT_EQ(get(game->children, "level.", "id"), u"1");
    EXPECT_EQ(*game->children[2]->attribute("id"), (Attribute{"id", u"2"}));
    EXPECT_EQ(get(doc.roots, "game/shop", "price"), u"20");
    EXPECT_EQ(get(doc.roots, "game/shop", "name"), u"old");
    const NodePtr shop = find_node(doc.roots, "game/shop");
    ASSERT_EQ(shop->children.size(), 3u);  // the first item patched, "extra" added
    EXPECT_EQ(get(shop->children, "item", "a"), u"9");
    EXPECT_EQ(get(shop->children, "item", "b"), u"1");
    EXPECT_EQ(shop->children[2]->name, "extra");
    EXPECT_TRUE(find_node(doc.roots, "game/new"));

    // The patched tree survives a save and a reload, values with markup characters included.
    set_attribute(doc.roots, "game/new", "text", u"\" < > & ' \n &amp;");
    const std::string saved = folder + "/saved.xml";
    ASSERT_TRUE(doc.save(saved));
    Document back(saved);
    ASSERT_EQ(back.roots.size(), 1u);
    expect_equal(*back.roots[0], *game);

    // A patch whose root has another name replaces the document's root.
    const std::string other = write("other.xml", "<other/>");
    register_patch(path, other);
    Document replaced(path);
    ASSERT_EQ(replaced.roots.size(), 1u);
    EXPECT_EQ(replaced.roots[0]->name, "other");
}

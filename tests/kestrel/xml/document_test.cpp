// Node tree and documents: paths, attributes, load/save round trips, patches, broken files.
#include "kestrel/xml/document.h"

#include "framework/services/text_utils.h"
#include "framework/services/xml_parser.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iterator>

#include "support/scratch_folder.h"

using namespace quill::kestrel::xml;
using sunvale_test::file_bytes;
using sunvale_test::write_bytes;

namespace {

class DocumentTest : public ::testing::Test {
protected:
    // Patches are registered for the whole process, so they are cleared on both sides of a test;
    // one left behind would change what a later load of the same path returns.
    void SetUp() override { clear_patches(); }
    void TearDown() override { clear_patches(); }
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = folder + "/" + name;
        write_bytes(path, bytes);
        return path;
    }
    sunvale_test::ScratchFolder temp;
    // Initialised from temp, so it has to stay declared after it.
    const std::string folder = temp.root();
};

std::u16string get(const Container& c, const std::string& path, const std::string& name) {
    // A failed lookup leaves the value untouched, so this marker tells a missing attribute from an
    // empty one.
    std::u16string value = u"<missing>";
    get_attribute(c, path, name, value);
    return value;
}

void expect_equal(const Node& a, const Node& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.value, b.value) << a.name;
    EXPECT_EQ(a.attributes, b.attributes) << a.name;
    // Stops this call when the counts differ, since the loop below indexes both lists by the
    // length of the first.
    ASSERT_EQ(a.children.size(), b.children.size()) << a.name;
    for (size_t i = 0; i < a.children.size(); ++i) expect_equal(*a.children[i], *b.children[i]);
}

}  // namespace

TEST_F(DocumentTest, PathsFindFirstNodesAndCreateMissingOnes) {
    Container roots;
    // Creating skips empty path parts, so this makes a and b. Looking up does not: the same
    // doubled, leading or trailing slashes find nothing in the loop below.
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

    // The first call creates the attribute and the second leaves it alone, so changing a value
    // this way takes a remove_attribute first, as the next lines do.
    set_attribute(roots, "a/b", "x", u"1");
    set_attribute(roots, "a/b", "x", u"2");  // an existing value stays
    EXPECT_EQ(get(roots, "a/b", "x"), u"1");
    remove_attribute(roots, "a/b", "x");
    set_attribute(roots, "a/b", "x", u"2");
    EXPECT_EQ(get(roots, "a/b", "x"), u"2");
    EXPECT_EQ(get(roots, "a/nothing", "x"), u"<missing>");
    // A path of separators alone names no node, so there is nothing to create and the result is
    // null.
    EXPECT_EQ(obtain_node(roots, "//"), nullptr);
}

TEST_F(DocumentTest, AttributeConversions) {
    struct Case {
        std::u16string text;
        int as_int;
        float as_float;
        bool is_true;
    };
    // Numbers are read after leading spaces and up to the first character that does not fit, so
    // "3.75" is 3 as an integer. Text without a number gives 0, integers out of range stop at the
    // 32-bit limits, and true is matched with its exact case.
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

// Loaded nodes share their document's memory: every one must stay whole after the document
// and the other nodes are gone, and change like any other node (the sanitizer checks).
TEST_F(DocumentTest, LoadedNodesOutliveTheirDocument) {
    std::string xml = "<root>";
    for (int i = 0; i < 300; ++i) {
        xml += "<item name=\"item " + std::to_string(i) + "\" path=\"data/images/a long path.png\">text of item " +
               std::to_string(i) + "</item>";
    }
    xml += "</root>";
    const std::string path = write("many.xml", xml);
    NodePtr item;
    Node copy;
    AttributeMap taken;
    {
        Document doc(path);
        ASSERT_EQ(doc.roots.size(), 1u);
        ASSERT_EQ(doc.roots[0]->children.size(), 300u);
        // Four ways of touching loaded nodes follow: sharing one, copying one, moving the
        // attributes out of one, and growing a map in place. The first three results are used
        // after the block has destroyed the document.
        item = doc.roots[0]->children[150];
        copy = *doc.roots[0]->children[7];
        taken = std::move(doc.roots[0]->children[8]->attributes);
        doc.roots[0]->children[9]->attributes["added"] = u"grows past the first array";
    }
    EXPECT_EQ(item->name, "item");
    EXPECT_EQ(item->value, u"text of item 150");
    EXPECT_EQ(item->attributes, (AttributeMap{{"name", u"item 150"}, {"path", u"data/images/a long path.png"}}));
    for (int i = 0; i < 20; ++i) item->attributes["extra " + std::to_string(i)] = u"a value that needs the heap";
    item->attributes.erase("name");
    // Two loaded attributes plus 20 new ones, less the erased name, leave 21.
    EXPECT_EQ(item->attributes.size(), 21u);
    add_child(item, "child");
    EXPECT_EQ(copy.attributes.at("name"), u"item 7");
    EXPECT_EQ(taken.at("name"), u"item 8");
    // Drops the shared node as well. The map moved out of item 8 must still read correctly, as it
    // may not lean on the life of any node.
    item.reset();
    EXPECT_EQ(taken.at("path"), u"data/images/a long path.png");
}

// A loaded node's attributes sit in memory the document's nodes share; whatever way they leave
// a node, they stay readable after every node of the document is gone.
TEST_F(DocumentTest, AttributesTakenFromLoadedNodesOutliveTheDocument) {
    const std::string path = write("four.xml",
                                   "<r><a k=\"value of a, long enough for the heap\"/><b k=\"b value, also long\"/>"
                                   "<c k=\"c value, also long\" j=\"1\"/><d k=\"d value, also long\"/></r>");
    AttributeMap swapped{{"x", u"put into the node"}};
    AttributeMap std_swapped;
    AttributeMap assigned;
    Node moved;
    {
        Document doc(path);
        ASSERT_EQ(doc.roots.at(0)->children.size(), 4u);
        Container& nodes = doc.roots[0]->children;
        // Each node loses its attributes by another route: the member swap, std::swap, move
        // assignment and a move of the whole node. The member swap also puts an ordinary map into
        // a loaded node, which is checked before the document goes.
        nodes[0]->attributes.swap(swapped);
        std::swap(std_swapped, nodes[1]->attributes);
        assigned = std::move(nodes[2]->attributes);
        moved = std::move(*nodes[3]);
        EXPECT_EQ(nodes[0]->attributes, (AttributeMap{{"x", u"put into the node"}}));
    }
    EXPECT_EQ(swapped, (AttributeMap{{"k", u"value of a, long enough for the heap"}}));
    EXPECT_EQ(std_swapped, (AttributeMap{{"k", u"b value, also long"}}));
    EXPECT_EQ(assigned, (AttributeMap{{"j", u"1"}, {"k", u"c value, also long"}}));
    EXPECT_EQ(moved.name, "d");
    EXPECT_EQ(moved.attributes, (AttributeMap{{"k", u"d value, also long"}}));
    moved.attributes["more"] = u"grows the moved map";
    EXPECT_EQ(moved.attributes.size(), 2u);
}

// Attributes keep the parser's rules whatever order they are written in: byte-wise name order,
// a name written twice keeps its later value, a closing "/" closes the element.
TEST_F(DocumentTest, AttributesInAnyOrderAndWrittenTwice) {
    const std::string path = write("order.xml",
                                   "<r><a z=\"1\" b=\"2\" B=\"3\" z=\"4\" a=\"5\" b=\"6\"/>"
                                   "<c y=\"&amp;lt;\" x=\"a/\">t</c><d k=\"v\" /></r>");
    Document doc(path);
    ASSERT_EQ(doc.roots.size(), 1u);
    const Container& nodes = doc.roots[0]->children;
    ASSERT_EQ(nodes.size(), 3u);
    // z is written as 1 and then 4, b as 2 and then 6, and the later values win. B sorts before a
    // because its byte, 0x42, is lower than 0x61.
    EXPECT_EQ(nodes[0]->attributes, (AttributeMap{{"B", u"3"}, {"a", u"5"}, {"b", u"6"}, {"z", u"4"}}));
    // The slash inside the quotes belongs to the value and does not close the element. Entities
    // are decoded once: "&amp;lt;" becomes "&lt;" and is not turned into "<".
    EXPECT_EQ(nodes[1]->attributes, (AttributeMap{{"x", u"a/"}, {"y", u"&lt;"}}));
    EXPECT_EQ(nodes[1]->value, u"t");
    EXPECT_EQ(nodes[2]->name, "d");
    EXPECT_TRUE(nodes[2]->children.empty());
}

TEST_F(DocumentTest, SaveWritesTheLayoutAndRoundTrips) {
    Document doc;
    const NodePtr root = obtain_node(doc.roots, "root");
    // Set before "a" but written after it, because the map keeps names in order. The value holds
    // each character that needs an entity, and a line feed, which is written as "&cr;".
    set_attribute(doc.roots, "root", "b", u"say \"hi\" <now> & 'then'\nnext");
    set_attribute(doc.roots, "root", "a", u"data/");
    obtain_node(doc.roots, "root/empty");
    const NodePtr text = add_child(root, "text");
    text->value = u"&lt; stays\nline two";
    add_child(root, "");  // not written
    obtain_node(doc.roots, "second");

    // Neither "sub" nor "dir" exists yet; save creates the missing folders.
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
    // The unnamed child was added last, so removing the last one makes the tree in memory match
    // what the file can give back.
    root->children.pop_back();  // the unnamed node was not written
    expect_equal(*back.roots[0], *doc.roots[0]);
    expect_equal(*back.roots[1], *doc.roots[1]);
    EXPECT_EQ(back.encoding(), Document::kWindows1251);
}

TEST_F(DocumentTest, Utf8DocumentsStayUtf8) {
    // The file has no XML header; its leading byte order mark alone makes the document UTF-8.
    // Names are kept as windows-1251 bytes in the tree, while values stay UTF-16.
    const std::string path = write("u.xml", "\xEF\xBB\xBF<\xD0\xB0 v=\"\xE2\x82\xAC \xD0\x96\">x</\xD0\xB0>");
    Document doc(path);
    ASSERT_EQ(doc.roots.size(), 1u);
    EXPECT_EQ(doc.encoding(), Document::kUtf8);
    EXPECT_EQ(doc.roots[0]->name, "\xE0");  // the name in windows-1251
    EXPECT_EQ(get(doc.roots, "\xE0", "v"), u"\u20AC \u0416");

    const std::string copy = folder + "/copy.xml";
    ASSERT_TRUE(doc.save(copy));
    // The encoding found at the load is used for the save, so the mark is written again.
    EXPECT_EQ(file_bytes(copy).substr(0, 3), "\xEF\xBB\xBF");
    Document back(copy);
    ASSERT_EQ(back.roots.size(), 1u);
    expect_equal(*back.roots[0], *doc.roots[0]);

    // Setting an unknown encoding raises nothing; the save is what refuses it.
    doc.set_encoding(7);
    EXPECT_FALSE(doc.save(copy));
}

TEST_F(DocumentTest, Utf8NamesGoThroughWindows1251BothWays) {
    struct Case {
        const char* utf8;    // the name in the file
        const char* narrow;  // the name in the tree
        const char* saved;   // the name in the saved file
    };
    // A letter that windows-1251 lacks turns into "?" at the load and stays so in the saved file.
    // Cyrillic letters and signs such as the guillemets survive both ways, one byte each in the
    // tree.
    const Case cases[] = {
        {"caf\xC3\xA9", "caf?", "caf?"},                                                   // no e-acute in windows-1251
        {"\xD0\xB0\xD0\x96", "\xE0\xC6", "\xD0\xB0\xD0\x96"},                              // Cyrillic
        {"\xC2\xAB\xE2\x84\x96\xC2\xBB", "\xAB\xB9\xBB", "\xC2\xAB\xE2\x84\x96\xC2\xBB"},  // both code pages
    };
    for (const Case& c : cases) {
        const std::string name = c.utf8;
        const std::string path = write("names.xml", "\xEF\xBB\xBF<" + name + " " + name + "=\"v\"/>");
        Document doc(path);
        ASSERT_EQ(doc.roots.size(), 1u) << c.utf8;
        EXPECT_EQ(doc.roots[0]->name, c.narrow);
        EXPECT_EQ(get(doc.roots, c.narrow, c.narrow), u"v");

        const std::string copy = folder + "/names_copy.xml";
        ASSERT_TRUE(doc.save(copy));
        EXPECT_EQ(file_bytes(copy), std::string("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n<") +
                                        c.saved + "\n  " + c.saved + "=\"v\"\n/>");
        Document back(copy);
        ASSERT_EQ(back.roots.size(), 1u);
        expect_equal(*back.roots[0], *doc.roots[0]);
    }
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
    // 5000 elements opened and none closed: the load must end in a plain false, without exhausting
    // the stack and without leaving a partial tree.
    EXPECT_FALSE(doc.load(write("deep.xml", deep)));
    EXPECT_TRUE(doc.roots.empty());

    // A name with a slash could not be saved (its end tag closes only the part after the
    // slash), so it is refused at the load; in a patch such an element is passed over.
    EXPECT_FALSE(doc.load(write("slash.xml", "<r><a/b x=\"1\">t</b></r>")));
    EXPECT_TRUE(doc.roots.empty());
    EXPECT_NE(doc.error_text().find("Element Name Holds A '/' on Line 1"), std::string::npos) << doc.error_text();
    EXPECT_FALSE(doc.load(write("unnamed.xml", "<r>t <><a/></></r>")));  // never written
    EXPECT_NE(doc.error_text().find("Element Without A Name on Line 1"), std::string::npos) << doc.error_text();
    const std::string patched = write("patched.xml", "<r><a/></r>");
    register_patch(patched, write("slash_patch.xml", "<r><x/y><a z=\"1\"/></y><><a v=\"3\"/></><a w=\"2\"/></r>"));
    ASSERT_TRUE(doc.load(patched)) << doc.error_text();
    ASSERT_EQ(doc.roots.size(), 1u);
    ASSERT_EQ(doc.roots[0]->children.size(), 1u);
    // An element passed over takes its content with it: the z and v inside the two refused
    // elements are not applied, and just the w of the directly placed element reaches the node.
    EXPECT_EQ(doc.roots[0]->children[0]->attributes, (AttributeMap{{"w", u"2"}}));
    EXPECT_TRUE(doc.save(folder + "/patched_saved.xml"));

    const std::string good = write("good.xml", "<keep/>");
    // Adds a second root to the patched tree, so the save below has more to write than the limit
    // allows.
    obtain_node(doc.roots, "x");
    // A file-size limit in a child process stands in for a full disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal would kill the child when the limit is reached. Ignored, it lets
        // the write fail with an error that save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4, 4};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Leaves without running destructors or exit handlers, so the child does not delete the
        // scratch folder the parent still needs. A failed save gives exit code 0.
        _exit(doc.save(good) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);  // the save reported its failure
    // The old content is whole, although the limit would have cut a direct write to the file after
    // 4 bytes.
    EXPECT_EQ(file_bytes(good), "<keep/>");
}

TEST_F(DocumentTest, SavingClearsTemporariesThatEarlierSavesLeftBehind) {
    const std::string path = write("doc.xml", "<old/>");
    const std::string leftover = write("doc.xml.tmp-qwerty", "half a save");
    Document doc;
    obtain_node(doc.roots, "new");
    ASSERT_TRUE(doc.save(path));
    EXPECT_FALSE(std::filesystem::exists(leftover));
    // One entry left in the folder means that neither the old temporary nor one from this save
    // remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    EXPECT_EQ(file_bytes(path), "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n\n<new/>");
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
    // An empty patch path and a missing patch file are both passed over: the load below still
    // succeeds with the first patch applied.
    register_patch(path, "");
    register_patch(path, folder + "/missing.xml");

    Document doc(path);
    ASSERT_EQ(doc.roots.size(), 1u);
    const NodePtr game = doc.roots[0];
    // A name ending in a dot marks a list item, so the second "level." is added beside the first.
    // "shop" has no dot and is patched in place, and "new" has no counterpart and is added at the
    // end.
    ASSERT_EQ(game->children.size(), 4u);
    EXPECT_EQ(game->children[0]->name, "level.");
    EXPECT_EQ(game->children[1]->name, "shop");
    EXPECT_EQ(game->children[2]->name, "level.");
    EXPECT_EQ(get(game->children, "level.", "id"), u"1");
    // Read by index because a path reaches just the first "level.".
    EXPECT_EQ(*game->children[2]->attribute("id"), (Attribute{"id", u"2"}));
    EXPECT_EQ(get(doc.roots, "game/shop", "price"), u"20");
    EXPECT_EQ(get(doc.roots, "game/shop", "name"), u"old");
    const NodePtr shop = find_node(doc.roots, "game/shop");
    // Within shop the patch goes one level deeper: its item changes the first of the two items,
    // setting a to 9 and adding b, and the second item stays.
    ASSERT_EQ(shop->children.size(), 3u);  // the first item patched, "extra" added
    EXPECT_EQ(get(shop->children, "item", "a"), u"9");
    EXPECT_EQ(get(shop->children, "item", "b"), u"1");
    EXPECT_EQ(shop->children[2]->name, "extra");
    EXPECT_TRUE(find_node(doc.roots, "game/new"));

    // The patched tree survives a save and a reload, values with markup characters included.
    set_attribute(doc.roots, "game/new", "text", u"\" < > & ' \n &amp;");
    // No patch is registered for this new path, so the reload shows what was written and nothing
    // is applied a second time.
    const std::string saved = folder + "/saved.xml";
    ASSERT_TRUE(doc.save(saved));
    Document back(saved);
    ASSERT_EQ(back.roots.size(), 1u);
    expect_equal(*back.roots[0], *game);

    // A patch whose root has another name replaces the document's root.
    const std::string other = write("other.xml", "<other/>");
    // The earlier patches for this path are still registered; this one comes after them and
    // replaces the root they have already changed.
    register_patch(path, other);
    Document replaced(path);
    ASSERT_EQ(replaced.roots.size(), 1u);
    EXPECT_EQ(replaced.roots[0]->name, "other");
}

TEST_F(DocumentTest, PatchedListItemsMeetTheSiblingsAddedBeforeThem) {
    const std::string path = write("list.xml", "<list><item. a=\"1\"/><x/></list>");
    const std::string patch = write("list_patch.xml",
                                    "<list>\n"
                                    "  <item. a=\"2\"/>\n"          // added
                                    "  <item. b=\"3\"/>\n"          // dropped: the items have a, it lacks it
                                    "  <item. a=\"4\" b=\"5\"/>\n"  // added; the items now have b too
                                    "  <item. a=\"6\"/>\n"          // dropped: lacks b
                                    "  <y n=\"1\"/><y m=\"2\"/>\n"  // the second patches the first, now existing
                                    "  <x k=\"1\"/>\n"              // patches the existing x
                                    "</list>");
    register_patch(path, patch);
    Document doc(path);
    ASSERT_EQ(doc.roots.size(), 1u);
    std::vector<std::string> items;
    for (const NodePtr& child : doc.roots[0]->children) {
        std::string line = child->name;
        for (const auto& attribute : child->attributes)
            line += " " + attribute.first + "=" + std::string(attribute.second.begin(), attribute.second.end());
        items.push_back(line);
    }
    // x is patched where it stands, ahead of the added items, which follow in patch order. The two
    // y elements end as one with both attributes, listed by name.
    EXPECT_EQ(items, (std::vector<std::string>{"item. a=1", "x k=1", "item. a=2", "item. a=4 b=5", "y m=2 n=1"}));
}

// What the reader took from a file, a save gives back character for character: spaces that
// bare text would fold or drop, and white space or control characters the file held between
// double quotes.
TEST_F(DocumentTest, TextReadFromAFileRoundTripsAsItWasRead) {
    const std::string body =
        "<r>\n"
        "  <spaces>a&nbsp;&nbsp; b&nbsp;</spaces>\n"
        "  <one>&nbsp;</one>\n"
        "  <quoted>x &quot;q&quot; \"a\tb  \x01\r\" y</quoted>\n"
        "  <mixed>\"&amp;\t\" &lt; \"\t\"</mixed>\n"
        "</r>";
    // The entity for a hard space is read as an ordinary space: two of them and a bare one make
    // three between a and b. Between double quotes the tab, the control character and the carriage
    // return stay as they are, and the quotes remain part of the text.
    const std::u16string read[] = {u"a   b ", u" ", u"x \"q\" \"a\tb  \x01\r\" y", u"\"&\t\" < \"\t\""};
    // Both encodings are tried, each with the header that selects it, and the expected values are
    // the same because the text is plain ASCII.
    for (const char* header : {"<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n",
                               "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"}) {
        Document doc(write("text.xml", header + body));
        ASSERT_EQ(doc.roots.size(), 1u) << doc.error_text();
        const Container& items = doc.roots[0]->children;
        ASSERT_EQ(items.size(), std::size(read));
        for (size_t i = 0; i < std::size(read); ++i) EXPECT_EQ(items[i]->value, read[i]) << items[i]->name;
        ASSERT_TRUE(doc.save(folder + "/saved.xml"));
        Document back(folder + "/saved.xml");
        ASSERT_EQ(back.roots.size(), 1u) << back.error_text();
        expect_equal(*back.roots[0], *doc.roots[0]);
    }
}

TEST_F(DocumentTest, SavedDocumentsLoadAgainWhateverTheyHold) {
    // Each value as an attribute and as an element's text; what comes back from a UTF-8 file
    // (a windows-1251 file gives the same through that code page).
    struct Value {
        std::u16string value;
        std::u16string attribute;
        std::u16string text;
    };
    const Value values[] = {
        {u"plain", u"plain", u"plain"},
        {u"a\x01"
         u"b\x1F",
         u"a\x01"
         u"b\x1F",
         u"a\uFFFD"
         u"b\uFFFD"},  // control characters
        {std::u16string(u"nul\0!", 5), std::u16string(u"nul\0!", 5), u"nul\uFFFD!"},
        // Without double quotes around it a tab has no written form in text: it becomes a space.
        {u"  lead  and\ttrail  ", u"  lead  and\ttrail  ", u"  lead  and trail  "},
        {u"line\nfeed\r\nend", u"line\nfeed\r\nend", u"line\nfeed \nend"},
        {u"\"q\" <t> & 'a' x/", u"\"q\" <t> & 'a' x/", u"\"q\" <t> & 'a' x/"},
        {u"&lt; &amp; &cr; &#65;", u"&lt; &amp; &cr; &#65;", u"&lt; &amp; &cr; &#65;"},
        {u"\uFFFE\uFFFF \xD800 \xDC00", u"\uFFFD\uFFFD \uFFFD \uFFFD", u"\uFFFD\uFFFD \uFFFD \uFFFD"},
        {u"\x7F \u20AC", u"\x7F \u20AC", u"\x7F \u20AC"},
    };
    // Names as code or a file may hold them (windows-1251 bytes), of elements and attributes.
    const std::string names[] = {"a  b", " x<y> ", "q\"", "amp&lt;", "?q", "t\tab", "c\x01", "e=q", "!--x", "\xE0\xA0"};

    for (const int32_t encoding : {Document::kUtf8, Document::kWindows1251}) {
        Document doc;
        doc.set_encoding(encoding);
        const NodePtr root = obtain_node(doc.roots, "root");
        for (size_t i = 0; i < std::size(values); ++i) {
            const NodePtr item = add_child(root, "v" + std::to_string(i));
            // The same value goes in as an attribute and as text, since the two have different
            // limits: a control character comes back from an attribute but becomes U+FFFD in text.
            item->attributes["value"] = values[i].value;
            item->value = values[i].value;
        }
        for (const std::string& name : names) {
            const NodePtr item = add_child(root, name);
            // Each awkward name is tried in three places: on the element, on its attribute and on
            // a child.
            item->attributes[name] = u"1";
            add_child(item, name);
        }
        // A slash is no trouble in attribute names; "/" alone is how the parser reads a stray
        // slash in a tag, so it is never an attribute.
        const NodePtr slashes = add_child(root, "slashes");
        for (const char* name : {"/lead", "z/", "/"}) slashes->attributes[name] = u"x";
        const std::string path = folder + "/awkward.xml";
        ASSERT_TRUE(doc.save(path));
        Document back;
        ASSERT_TRUE(back.load(path)) << back.error_text();
        ASSERT_EQ(back.roots.size(), 1u);
        const Container& items = back.roots[0]->children;
        // One element for each value and each name, plus "slashes". A name that broke the markup
        // would change this count or make the load fail.
        ASSERT_EQ(items.size(), std::size(values) + std::size(names) + 1);
        EXPECT_EQ(items.back()->attributes, (AttributeMap{{"/lead", u"x"}, {"z/", u"x"}}));
        const auto expected = [encoding](const std::u16string& utf8_form) {
            // A windows-1251 file can hold just what that code page has, so the expected text
            // makes the same trip to narrow and back. One table then serves both encodings.
            return encoding == Document::kUtf8 ? utf8_form : Brio::NarrowToWide(Brio::WideToNarrow(utf8_form));
        };
        for (size_t i = 0; i < std::size(values); ++i) {
            EXPECT_EQ(items[i]->attributes["value"], expected(values[i].attribute)) << encoding << " value " << i;
            EXPECT_EQ(items[i]->value, expected(values[i].text)) << encoding << " value " << i;
        }
        for (size_t i = 0; i < std::size(names); ++i) {
            const Node& item = *items[std::size(values) + i];
            EXPECT_EQ(item.name, names[i]) << encoding;
            EXPECT_EQ(item.attributes, (AttributeMap{{names[i], u"1"}})) << encoding << " " << names[i];
            ASSERT_EQ(item.children.size(), 1u) << encoding << " " << names[i];
            EXPECT_EQ(item.children[0]->name, names[i]) << encoding;
        }
    }

    // Trees that have no written form are not saved.
    const std::string kept = write("kept.xml", "<kept/>");
    Document deep;
    NodePtr node = obtain_node(deep.roots, "d");
    // The loop starts at 1 because the root is already one level, so the tree ends exactly
    // kMaxDepth deep and can be saved. The child added after that makes it one level too deep, and
    // the save is refused.
    for (int i = 1; i < Brio::XMLParser::kMaxDepth; ++i) node = add_child(node, "d");
    ASSERT_TRUE(deep.save(kept));
    add_child(node, "d");
    EXPECT_FALSE(deep.save(kept));
    for (const char* name : {"a/b", "/a", "a/"}) {
        Document slash;
        add_child(obtain_node(slash.roots, "root"), name);  // never closed when read
        EXPECT_FALSE(slash.save(kept)) << name;
    }
    // The name "!--x" was written and read back above; "!--" alone is refused, because the space
    // or line break after it would start a comment.
    Document comment;
    set_attribute(comment.roots, "root/!--", "x", u"1");  // would open a comment
    EXPECT_FALSE(comment.save(kept));
    // The deepest allowed tree was saved here and replaced "<kept/>". The refused saves after it
    // have left that file in place.
    EXPECT_EQ(file_bytes(kept).substr(0, 5), "<?xml");
}

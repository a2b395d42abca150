// Flat documents: keys and numbering of elements, look-ups, extraction and unreadable files.
#include "kestrel/xml/flat_document.h"

#include "kestrel/text/number_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/scratch_folder.h"

using quill::kestrel::xml::FlatDocument;
using FlatEntries = std::map<std::string, std::string>;

namespace {

// Checks how an XML file becomes a flat map from element path and attribute name to value. Each
// document test writes its bytes to a scratch file, loads that file into a FlatDocument, then
// compares the whole entries() map or queries single keys. Comparing whole maps also catches
// entries that should not be there. The tests share a fixture that names the files, and the last
// test checks number padding on its own, without a document.
class FlatDocumentTest : public sunvale_test::ScratchFolderTest {
protected:
    // The counter goes up before use, giving settings1.xml, settings2.xml and so on, so several
    // documents in one test never overwrite each other or take the name missing.xml.
    std::string write(const std::string& bytes) {
        const std::string path = at("settings" + std::to_string(++files_) + ".xml");
        sunvale_test::write_bytes(path, bytes);
        return path;
    }

private:
    int files_ = 0;
};

// A trailing dot in an element name asks for numbering, and the dot stays in the key: the second
// item. becomes item.00002. Its entry. children count from 00001 again.
const char kFlatItems[] =
    "<root><item. id=\"a\"><entry. v=\"1\"/><entry. v=\"2\"/></item.>"
    "<item. id=\"b\"><entry. v=\"3\"/></item.></root>";

}  // namespace

// The g. case: the second g. has no attributes, so the count stays at 1 and its child is keyed
// g.00001/e. The ab. case: closing a also resets the counter of ab., so the second ab. is 00001
// again and replaces the first value.
TEST_F(FlatDocumentTest, KeysFollowTheElementPathsAndTheirNumbers) {
    struct Case {
        const char* what;
        const char* xml;
        FlatEntries entries;
    };
    const Case cases[] = {
        {"numbered elements",
         kFlatItems,
         {{"item.00001/@id", "a"},
          {"item.00001/entry.00001/@v", "1"},
          {"item.00001/entry.00002/@v", "2"},
          {"item.00002/@id", "b"},
          {"item.00002/entry.00001/@v", "3"}}},
        {"root keeps its name only for its own attributes",
         "<config mode=\"m\"><path folder=\"x\"/></config>",
         {{"config/@mode", "m"}, {"path/@folder", "x"}}},
        {"an element without attributes gives nothing", "<r><a><b c=\"1\"/></a></r>", {{"a/b/@c", "1"}}},
        {"unnumbered repeats share a key, the later wins", "<r><p v=\"1\"/><p v=\"2\"/></r>", {{"p/@v", "2"}}},
        {"a numbered element without attributes takes no number",
         "<r><g. n=\"1\"/><g.><e v=\"2\"/></g.></r>",
         {{"g.00001/@n", "1"}, {"g.00001/e/@v", "2"}}},
        {"closing a path restarts paths that merely begin with it",
         "<r><ab. v=\"1\"/><a/><ab. v=\"2\"/></r>",
         {{"ab.00001/@v", "2"}}},
        {"a numbered root", "<cfg. a=\"1\"><x b=\"2\"/></cfg.>", {{"cfg.00001/@a", "1"}, {"x/@b", "2"}}},
        {"empty value, text, comments and instructions",
         "<?xml version=\"1.0\"?><r><!-- c --><p v=\"\">text</p></r>",
         {{"p/@v", ""}}},
        {"a syntax error keeps what came before", "<r><p v=\"1\"/><q v=\"2\" <</r>", {{"p/@v", "1"}}},
    };
    for (const Case& c : cases) {
        FlatDocument document;
        // Loading succeeds even for the case with the syntax error: p is kept, while q is dropped
        // because its start tag never completes.
        EXPECT_TRUE(document.load(write(c.xml).c_str())) << c.what;
        EXPECT_EQ(document.entries(), c.entries) << c.what;
    }
}

TEST_F(FlatDocumentTest, LookUpsNeitherInsertNorConfuseEmptyWithMissing) {
    // The document is const, so look-ups have to work without adding keys; the size check at the
    // end confirms that two entries remain.
    const FlatDocument document(write("<config><path folder=\"x\" empty=\"\"/></config>").c_str());
    EXPECT_TRUE(document.has_key("path/@folder"));
    EXPECT_FALSE(document.has_key("config/path/@folder"));
    // The 17 characters are the 12 of the key, a NUL and junk; the key counts only up to the NUL.
    EXPECT_TRUE(document.has_key(std::string("path/@folder\0junk", 17)));
    EXPECT_TRUE(document.has_key("path/@empty"));
    EXPECT_EQ(document.value("path/@empty", "default"), "");
    EXPECT_EQ(document.value("path/@missing"), "");
    EXPECT_EQ(document.value("path/@missing", "default"), "default");
    EXPECT_FALSE(document.has_key("path/@missing"));
    EXPECT_EQ(document.entries().size(), 2u);
}

TEST_F(FlatDocumentTest, ExtractElementTakesOneElementsAttributes) {
    FlatDocument document(write(kFlatItems).c_str());
    FlatDocument target(write("<r><old v=\"1\"/></r>").c_str());
    // The target's old entry goes, and the result holds only the element's own attributes, without
    // path or @ sign; the nested entry. is left out.
    document.extract_element("item.00002", target);
    EXPECT_EQ(target.entries(), (FlatEntries{{"id", "b"}}));
    // Source and target are the same object here, so the attributes must be collected before the
    // old entries are cleared.
    document.extract_element("item.00001/entry.00002", document);
    EXPECT_EQ(document.entries(), (FlatEntries{{"v", "2"}}));
}

TEST_F(FlatDocumentTest, AFileThatCannotBeOpenedEmptiesTheDocument) {
    FlatDocument document(write("<r><p v=\"1\"/></r>").c_str());
    // Makes sure there is an entry to lose; otherwise the emptiness checks below would prove
    // nothing.
    ASSERT_TRUE(document.has_key("p/@v"));
    EXPECT_FALSE(document.load(at("missing.xml").c_str()));
    EXPECT_TRUE(document.entries().empty());
    EXPECT_EQ(document.value("p/@v"), "");
    EXPECT_FALSE(document.load(nullptr));
    EXPECT_TRUE(FlatDocument(at("missing.xml").c_str()).entries().empty());
    EXPECT_TRUE(FlatDocument(root().c_str()).entries().empty());  // a folder
}

TEST_F(FlatDocumentTest, CyrillicComesOutAsWindows1251) {
    // Byte for byte without a byte-order mark; through the code page from UTF-8.
    const std::string cp1251 = "<r><\xEF\xF3\xF2\xFC folder=\"\xCF\xE0\xEF\xEA\xE0\"/></r>";
    // The element name takes eight bytes here and four in the expected key, so both inputs must
    // end in the same entries.
    const std::string utf8 =
        "\xEF\xBB\xBF<r><\xD0\xBF\xD1\x83\xD1\x82\xD1\x8C folder=\"\xD0\x9F\xD0\xB0\xD0\xBF"
        "\xD0\xBA\xD0\xB0\"/></r>";
    for (const std::string& bytes : {cp1251, utf8}) {
        const FlatDocument document(write(bytes).c_str());
        EXPECT_EQ(document.entries(), (FlatEntries{{"\xEF\xF3\xF2\xFC/@folder", "\xCF\xE0\xEF\xEA\xE0"}}));
    }
}

// Five digits is a minimum width, not a limit: 7 gains four zeros, while 123456 keeps all six
// digits.
TEST(PaddedNumber, PadsToFiveDigits) {
    EXPECT_EQ(quill::kestrel::padded_number(7), "00007");
    EXPECT_EQ(quill::kestrel::padded_number(0), "00000");
    EXPECT_EQ(quill::kestrel::padded_number(100000), "100000");
    EXPECT_EQ(quill::kestrel::padded_number(123456), "123456");
}

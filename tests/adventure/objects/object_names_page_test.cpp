// The translators' page of the objects collected by name: a table per section with its title
// and header rows, a row per object, texts in the documents' code page and every value escaped.
#include "adventure/objects/object_names_page.h"

#include <gtest/gtest.h>

#include "support/scratch_folder.h"

namespace {

namespace wt = quill::wander_trail;

class ObjectNamesPage : public sunvale_test::ScratchFolderTest {
protected:
    // The placeholder file puts the folder in place before the page is written. The result is the
    // file's raw bytes, not decoded text, so a test can check the code page too.
    std::string page(const std::vector<wt::ObjectNamesGroup>& groups) {
        const std::string path = at("object_names/object_names.html");
        put("object_names/.keep", "");
        EXPECT_TRUE(wt::write_object_names_page(path, groups));
        return sunvale_test::file_bytes(path);
    }
};

TEST_F(ObjectNamesPage, ATablePerSectionWithTitleAndHeaderRowsThenImageNameAndKey) {
    // A row's fields are image path, object name, XML key and display text. The page shows the
    // image, the text and the key; the plain object name gets no cell of its own.
    const std::vector<wt::ObjectNamesGroup> groups = {
        {"hall",
         {{"images/hall/key.png", "key", "root/object_names/hall/@key", u"Key"},
          {"images/hall/vase.png", "vase", "root/object_names/hall/@vase", u"\u0412\u0430\u0437\u0430"}}},
        {"hall::cupboard", {}},
    };
    // The comparison covers the whole file, so a change to any space or line break in the markup
    // fails it. The vase's four Cyrillic letters become four bytes, one each.
    EXPECT_EQ(page(groups),
              "<HTML><BODY BGCOLOR=EEEEFF>"
              "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>\n"
              "<TR> <TD colspan=\"3\"><b align=\"center\"> hall: </b></TD></TR>"
              "<TR>\n<TD> Object Image </TD><TD> Object Name </TD><TD> XML key </TD></TR>"
              "<TR>\n<TD><IMG SRC=\"images/hall/key.png\"></TD><TD>Key</TD><TD>root/object_names/hall/@key</TD></TR>"
              "<TR>\n<TD><IMG SRC=\"images/hall/vase.png\"></TD><TD>\xC2\xE0\xE7\xE0</TD>"
              "<TD>root/object_names/hall/@vase</TD></TR>"
              "</TABLE>"
              "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>\n"
              "<TR> <TD colspan=\"3\"><b align=\"center\"> hall::cupboard: </b></TD></TR>"
              "<TR>\n<TD> Object Image </TD><TD> Object Name </TD><TD> XML key </TD></TR>"
              "</TABLE>"
              "</BODY></HTML>")
        << "the display name in windows-1251, as the level texts; a section without rows keeps its two rows";
    // This second call writes to the same path, so it also shows that a new page replaces the old
    // one instead of being added to it.
    EXPECT_EQ(page({}), "<HTML><BODY BGCOLOR=EEEEFF></BODY></HTML>");
}

// Each kind of value carries a character that needs escaping: the section title, the image path,
// the display text and the key. The path sits inside a quoted attribute, so its quotes must become
// &quot; or they would end the attribute early.
TEST_F(ObjectNamesPage, NamesFromTheDocumentsNeverBecomeMarkUp) {
    const std::string written = page({{"a<b>", {{"images/\"x\".png", "x", "k&<", u"<script>"}}}});
    EXPECT_NE(written.find("a&lt;b&gt;: "), std::string::npos);
    EXPECT_NE(written.find("SRC=\"images/&quot;x&quot;.png\""), std::string::npos);
    EXPECT_NE(written.find("<TD>&lt;script&gt;</TD><TD>k&amp;&lt;</TD>"), std::string::npos);
    EXPECT_EQ(written.find("<script>"), std::string::npos);
}

}  // namespace

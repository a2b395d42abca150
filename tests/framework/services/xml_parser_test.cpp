// XML pull parser: encodings, tags, attributes, comments, entities and the error texts.
#include "framework/services/xml_parser.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <string_view>
#include <vector>

using namespace Brio;

namespace {

// Writes whole documents to scratch files, reads them with the pull parser and compares the items,
// flattened to lines of text. The early tests spell out the expected lines by hand. The later ones
// read the same bytes with two parsers, one free to use its quick paths and one held to the
// general reader, and require equal traces. Those traces also record line numbers and how reading
// ended, so a difference in error reporting fails just as a wrong value does.
std::string Narrow(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out.push_back(c < 128 ? static_cast<char>(c) : '#');
    return out;
}

// Every item of a document as one line: "S name a=1 b=2", "E name", "T text", "I target|body";
// a failure ends the list with "! error @line".
std::vector<std::string> Items(const std::string& bytes, bool* utf8 = nullptr) {
    sunvale_test::ScratchFolder temp;
    const std::string path = temp.put("doc.xml", bytes);
    XMLParser parser;
    std::vector<std::string> out;
    if (!parser.Open(path)) {
        out.push_back("! open");
        return out;
    }
    // Asked only after a successful Open; when the file can't be opened, the caller's flag keeps
    // its old value.
    if (utf8) *utf8 = parser.UsesUtf8Reader();
    XMLItem item;
    // ReadItem returns false at the end of the document and on an error alike, so HasFailed must
    // be asked after the loop to tell them apart.
    while (parser.ReadItem(item)) {
        std::string line;
        switch (item.mKind) {
        case XMLItemKind::StartTag:
            line = "S " + Narrow(item.mValue);
            // The order list refers to entries of the attribute map. An attribute can be listed
            // there more than once, and each mention then prints the value the map holds.
            for (auto it : item.mAttributeOrder) line += " " + Narrow(it->first) + "=" + Narrow(it->second);
            break;
        case XMLItemKind::EndTag: line = "E " + Narrow(item.mValue); break;
        case XMLItemKind::Text: line = "T " + Narrow(item.mValue); break;
        case XMLItemKind::Instruction: line = "I " + Narrow(item.mValue) + "|" + Narrow(item.mInstruction); break;
        default: line = "?"; break;
        }
        out.push_back(line);
    }
    if (parser.HasFailed())
        out.push_back("! " + Narrow(parser.ErrorText()) + " @" + std::to_string(parser.LineNumber()));
    return out;
}

using Lines = std::vector<std::string>;

}  // namespace

// Fixes the parser's own dialect, which is looser than standard XML, so a change that makes it
// stricter fails here. Apostrophes don't quote and stay in the value, a bare name becomes an
// attribute with an empty value, and elements still open at the end of the file are no error.
TEST(XMLParser, DocumentTable) {
    // The expected lines include the failure line, so a row checks which items come out before an
    // error as well as the error itself.
    struct Case {
        const char* name;
        std::string bytes;
        Lines expected;
    };
    const Case cases[] = {
        {"declaration", "<?xml version=\"1.0\"?><a/>", {"I xml| version=\"1.0\"", "S a", "E a"}},
        {"self-closing forms", "<a/><b /><c x=\"1\"/>", {"S a", "E a", "S b", "E b", "S c x=1 x=1", "E c"}},
        {"self-closing decodes once",
         "<d x=\"&amp;lt;\"/><e x=&amp;lt;/>",
         {"S d x=&lt; x=&lt;", "E d", "S e x=&lt; x=&lt;", "E e"}},
        {"quoted slash stays in the value", "<a path=\"data/\"><b/></a>", {"S a path=data/", "S b", "E b", "E a"}},
        {"unquoted and apostrophes", "<a x='1' y=2 z></a>", {"S a x='1' y=2 z=", "E a"}},
        {"nested", "<r>\n <k v=\"a b\">t</k>\n</r>", {"S r", "S k v=a b", "T t", "E k", "E r"}},
        {"comments skipped", "<a><!-- c --><b/></a>", {"S a", "S b", "E b", "E a"}},
        {"comment needs a space", "<a><!--c--></a>", {"S a", "S !--c--", "! End 'a' Doesn't Match Start '!--c--' @1"}},
        {"text collapses", "<a>  a   b  </a>", {"S a", "T a b", "E a"}},
        {"quoted text keeps spaces", "<a>x \"  \" y</a>", {"S a", "T x \"  \" y", "E a"}},
        {"entities", "<a v=\"&lt;&amp;lt;&foo;&quot;&cr;\">&gt;&nbsp;&apos;</a>", {"S a v=<&lt;&\"\n", "T > '", "E a"}},
        {"markup inside quoted text",
         "<a>say \"hi</a><b>\"x</b>",
         {"S a", "T say \"hi</a><b>\"x", "! End 'b' Doesn't Match Start 'a' @1"}},
        {"gt in text", "<a>a > b</a>", {"S a", "! Unexpected '>' @1"}},
        {"gt in quoted text", "<a>\"a > b\"</a>", {"S a", "T \"a > b\"", "E a"}},
        {"end at top level", "</a>", {"! Unexpected End @1"}},
        {"mismatch", "<a>\n\n</b>", {"S a", "! End 'b' Doesn't Match Start 'a' @3"}},
        {"lt inside a tag", "<a <b>", {"! Unexpected '<' @1"}},
        {"control character", "<a>\x01</a>", {"S a", "! Illegal Character @1"}},
        {"eof inside a tag", "<a><b x=\"1", {"S a", "! Unexpected End of File @1"}},
        {"eof with elements open", "<a><b>", {"S a", "S b"}},
        {"bytes read one by one", "<a v=\"\xC0\xFF\"/>", {"S a v=## v=##", "E a"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Items(c.bytes), c.expected) << c.name;
}

TEST(XMLParser, EncodingsFromTheByteOrderMark) {
    bool utf8 = false;
    // The bytes D0 96 are one character in UTF-8, U+0416, so Narrow prints a single "#". Read byte
    // by byte they would give two.
    EXPECT_EQ(Items("\xEF\xBB\xBF<a v=\"\xD0\x96\"/>", &utf8), (Lines{"S a v=# v=#", "E a"}));
    EXPECT_TRUE(utf8);
    EXPECT_EQ(Items("<a/>", &utf8), (Lines{"S a", "E a"}));
    // Without a mark the single-byte reader is chosen, even though this plain ASCII text would
    // read the same either way.
    EXPECT_FALSE(utf8);

    // Builds the bytes by hand so that the mark and the order within each pair agree. U+0416
    // splits into lo 0x16 and hi 0x04, written as 16 04 after FF FE and as 04 16 after FE FF.
    const auto utf16 = [](const std::u16string& text, bool big) {
        std::string bytes = big ? std::string("\xFE\xFF") : std::string("\xFF\xFE");
        for (char16_t c : text) {
            const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
            bytes += big ? std::string{hi, lo} : std::string{lo, hi};
        }
        return bytes;
    };
    EXPECT_EQ(Items(utf16(u"<a v=\"\u0416\"/>", false)), (Lines{"S a v=# v=#", "E a"}));
    EXPECT_EQ(Items(utf16(u"<b>t</b>", true)), (Lines{"S b", "T t", "E b"}));

    // A broken UTF-8 sequence between items is an illegal character.
    EXPECT_EQ(Items("\xEF\xBB\xBF<a/>\xC0\x80"), (Lines{"S a", "E a", "! Illegal Character @1"}));
    // Inside an item it reads as the end of the file.
    EXPECT_EQ(Items("\xEF\xBB\xBF<a>x\xC0\x80</a>"), (Lines{"S a", "! Unexpected End of File @1"}));
}

TEST(XMLParser, WideCharactersAreDecoded) {
    sunvale_test::ScratchFolder temp;
    const std::string path = temp.put("w.xml", "\xEF\xBB\xBF<a v=\"\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80\"/>");
    XMLParser parser;
    ASSERT_TRUE(parser.Open(path));
    XMLItem item;
    ASSERT_TRUE(parser.ReadItem(item));
    // The three-byte sequence E2 82 AC becomes U+20AC. The four-byte one lies beyond 16 bits and
    // is replaced by a single U+FFFD, not by a surrogate pair.
    EXPECT_EQ(item.mAttributes[u"v"], u"\u0416\u20AC\uFFFD");
    // The section names the elements open when the item began: none for the root's start tag, and
    // "a" itself for its end tag, since a is still open there.
    EXPECT_EQ(item.mSection, u"");
    ASSERT_TRUE(parser.ReadItem(item));
    EXPECT_EQ(item.mKind, XMLItemKind::EndTag);
    EXPECT_EQ(item.mSection, u"a");
}

TEST(XMLParser, MissingFileAndEntities) {
    XMLParser parser;
    EXPECT_FALSE(parser.Open("/no/such/file.xml"));
    EXPECT_TRUE(parser.HasFailed());
    EXPECT_EQ(parser.ErrorText(), u"Unable to open file /no/such/file.xml");
    // Nothing was read, so the line number is 0; errors inside a document count from 1.
    EXPECT_EQ(parser.LineNumber(), 0);

    EXPECT_EQ(DecodeXMLEntities(u"&amp;lt;"), u"&lt;");
    // An unknown entity loses its name and leaves a bare "&". The numeric form below is treated
    // the same way, while an "&" with no ";" is copied along with the text after it.
    EXPECT_EQ(DecodeXMLEntities(u"&foo;"), u"&");
    EXPECT_EQ(DecodeXMLEntities(u"a&b"), u"a&b");
    EXPECT_EQ(DecodeXMLEntities(u"&#65;"), u"&");
}

// Runs of plain characters before, between and after entities, of lengths around the eight
// characters the decoder moves at a time, including an "&" with no ";" after it.
TEST(XMLParser, EntitiesBetweenRunsOfEveryLength) {
    // Yields letters only, for example "abc" for length 3, so the sole "&" and ";" characters are
    // the ones the checks insert.
    const auto run = [](size_t length) {
        std::u16string text;
        for (size_t i = 0; i < length; ++i) text += static_cast<char16_t>(u'a' + i % 26);
        return text;
    };
    // The three lists combine to 7 * 5 * 4 = 140 layouts, which place the entities at many offsets
    // within and across the decoder's blocks.
    for (size_t before : {0, 1, 7, 8, 9, 16, 17}) {
        for (size_t between : {0, 1, 7, 8, 15}) {
            for (size_t after : {0, 3, 8, 9}) {
                const std::u16string a = run(before), b = run(between), c = run(after);
                SCOPED_TRACE(testing::Message() << before << "/" << between << "/" << after);
                EXPECT_EQ(DecodeXMLEntities(a + u"&lt;" + b + u"&quot;" + c), a + u"<" + b + u"\"" + c);
                // The second "&" has no ";" anywhere after it, because the runs hold letters only.
                // It must come through unchanged although the first one was decoded.
                EXPECT_EQ(DecodeXMLEntities(a + u"&amp;" + b + u"&" + c), a + u"&" + b + u"&" + c);
                EXPECT_EQ(DecodeXMLEntities(a + b + c), a + b + c);
            }
        }
    }
}

TEST(XMLParser, NestingStopsAtTheLimitAndItemsKeepTheirSections) {
    std::string deep;
    for (int i = 0; i < XMLParser::kMaxDepth; ++i) deep += "<a>";
    std::string ok = deep;
    for (int i = 0; i < XMLParser::kMaxDepth; ++i) ok += "</a>";
    const Lines read_ok = Items(ok);
    // One start and one end for each element, so reaching the limit exactly is still allowed.
    ASSERT_EQ(read_ok.size(), 2u * XMLParser::kMaxDepth);
    EXPECT_EQ(read_ok.back(), "E a");

    const Lines too_deep = Items(deep + "\n<b/>");
    ASSERT_EQ(too_deep.size(), XMLParser::kMaxDepth + 1u);
    EXPECT_EQ(too_deep.back(), "! Elements Nested Too Deeply @2");

    // An item read earlier still tells where it began after the parser has moved on, also
    // when an element name holds a "/" (its end tag names only the last part).
    sunvale_test::ScratchFolder temp;
    XMLParser parser;
    ASSERT_TRUE(parser.Open(temp.put("s.xml", "<r><x/y><k/></y><z/></x></r>")));
    std::vector<XMLItem> items;
    // The loop reuses one item, and push_back copies it. The copies are looked at only after
    // reading has ended, so a section that depended on the parser's current position would come
    // out wrong.
    for (XMLItem item; parser.ReadItem(item);) items.push_back(item);
    EXPECT_FALSE(parser.HasFailed());
    std::vector<std::u16string> sections;
    for (const XMLItem& item : items) sections.push_back(item.mSection);
    // Opening "x/y" adds both parts to the section, and </y> takes only the last away. That leaves
    // "r/x", so z sits under it and </x> closes the rest.
    EXPECT_EQ(sections,
              (std::vector<std::u16string>{u"", u"r", u"r/x/y", u"r/x/y/k", u"r/x/y", u"r/x", u"r/x/z", u"r/x", u"r"}));
}

namespace {

// Reads with the general reader alone.
class GeneralParser : public XMLParser {
public:
    // Set at construction, before any file is opened, so no item goes through the quick path. This
    // parser is the yardstick for the comparisons below.
    GeneralParser() { mQuickReading = false; }
};

std::string Hex(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) {
        if (c >= 0x20 && c < 0x7F) out.push_back(static_cast<char>(c));
        else out += "\\u" + std::to_string(c) + ";";
    }
    return out;
}

// Everything each item holds, the line after it, and how reading ended.
Lines Trace(XMLParser& parser, const std::string& path) {
    Lines out;
    if (!parser.Open(path)) return {"! open"};
    XMLItem item;
    while (parser.ReadItem(item)) {
        std::string line = std::to_string(static_cast<int>(item.mKind)) + " " + Hex(item.mValue) + " [" +
                           Hex(item.mSection) + "] " + Hex(item.mInstruction) + " @" +
                           std::to_string(parser.LineNumber());
        for (auto it : item.mAttributeOrder) line += " " + Hex(it->first) + "=" + Hex(it->second);
        // The size of the map is recorded beside the order list, since a repeated name lengthens
        // the list but not the map.
        line += " {" + std::to_string(item.mAttributes.size()) + "}";
        out.push_back(line);
    }
    // Written for clean endings too, so two parsers that deliver the same items but stop for
    // different reasons don't compare equal.
    out.push_back(std::string(parser.HasFailed() ? "! " : "end ") + Hex(parser.ErrorText()) + " @" +
                  std::to_string(parser.LineNumber()));
    return out;
}

}  // namespace

TEST(XMLParser, QuickAndGeneralReadersAgree) {
    std::string items;
    // About 40 bytes an item makes some 230 KB, well past the 64 KB the parser buffers, so tags,
    // values and text get split at buffer ends.
    for (int i = 0; i < 6000; ++i)
        items += "<item a=\"" + std::to_string(i) + "\" b=\"x y\">text " + std::to_string(i) + "</item>\n";
    // No expected output is listed: the readers only have to agree. The malformed documents count
    // as much as the good ones, because a quick path must give up at the same item, line and error
    // text.
    const std::string documents[] = {
        "<a x=\"1\"/><b/><c x=\"1\" /><d x=\"&amp;lt;\"/><e x=\"\"/>",
        "<a/ ><a/ x=\"1\"><b x=\"1\" x=\"2\">text  with   spaces </b></a/>",
        "<r>\n <k v=\"a\nb\" w=\"&quot;&cr;\">t &amp; u&foo;</k>\n</r>",
        "<!-- c --><!--\nmulti\nline --><a><!-- x--><!-- -- > --></a><!--x-->",
        "<a>say \"hi</a><b>\"x</b>",
        "<a>a > b</a>",
        "<a&amp;b c&lt;d=\"1\" e=\"&gt;&nbsp;&apos;&cr;&x;&\">x&amp;  y &lt;&gt;&z &</a&amp;b>",
        "</a>",
        "<a <b>",
        "<a>\x01</a>",
        "<a><b x=\"1",
        "<a><b>",
        "<a>text",
        "<a x='1' y=2 z></a>",
        "<?xml version=\"1.0\"?>\n<a/>",
        "<a path=\"data/\"/><b p=\"q\" / ><c p=\"q\"/ >",
        "<a\tx=\"1\"\r\n y=\"2\">\r\n</a >",
        "<x/y></y><a></a/b>",
        "<a =1 b=2><b \"c d\"=1>",
        "<a x=\"1\"y=\"2\"><b x = \"1\"></b></a>",
        "<\xE0 \xE1=\"\xC0\xFF\">\xA0text\x85 \xFF</\xE0>",
        "<\xD0\xB0 v=\"\xE2\x82\xAC\">\xD0\x96 \xF0\x9F\x98\x80 \xE3\x80\x80 x</\xD0\xB0>",
        "<a>\xC0\x80</a>",
        "<a v=\"\xED\xA0\x80\"/>",
        "<a>" + std::string(100000, 'x') + "</a>",
        "<a>" + items + "</a>",
    };
    sunvale_test::ScratchFolder temp;
    for (const std::string& document : documents) {
        // Without the mark a document goes through the single-byte reader, with it through the
        // UTF-8 one. The same bytes past ASCII are thus plain characters in one round and
        // sequences, some of them broken, in the other.
        for (const std::string& mark : {std::string(), std::string("\xEF\xBB\xBF")}) {
            const std::string path = temp.put("d.xml", mark + document);
            XMLParser quick;
            GeneralParser general;
            // The message shows just the first 80 bytes, as some documents run to 100,000 and
            // more.
            EXPECT_EQ(Trace(quick, path), Trace(general, path)) << mark << document.substr(0, 80);
        }
    }
}

namespace {

// The cast to unsigned char matters where char is signed: byte E0 would otherwise widen to FFE0
// instead of 00E0 and no longer match the decoded name.
std::string HexBytes(std::string_view s) {
    std::u16string wide;
    for (char c : s) wide.push_back(static_cast<unsigned char>(c));
    return Hex(wide);
}

// What a tree builder keeps of each item: kind, name or text, the attributes a map keeps (in
// name order, a name written twice with its later value), the line after it; a closed start
// tag is listed with the end tag it stands for. Read with ReadByteItem when `bytes`, else with
// ReadItem; `values_as_bytes` asks for plain values as their bytes.
Lines TreeTrace(XMLParser& parser, const std::string& path, bool bytes, bool values_as_bytes = false) {
    Lines out;
    if (!parser.Open(path)) return {"! open"};
    // Prints from the attribute map rather than the order list, so the double mention in
    // self-closing tags doesn't show. The line number is taken from the parser at the moment of
    // the call, so this must run before the next read.
    const auto item_line = [&](const XMLItem& item) {
        std::string line = std::to_string(static_cast<int>(item.mKind)) + " " + Hex(item.mValue);
        for (const auto& attribute : item.mAttributes) line += " " + Hex(attribute.first) + "=" + Hex(attribute.second);
        return line + " @" + std::to_string(parser.LineNumber());
    };
    XMLItem item;
    XMLByteItem byte_item;
    // A request made once before the first read. The parser still decides for each value, and
    // mAsBytes tells which form it chose.
    byte_item.mValuesAsBytes = values_as_bytes;
    while (bytes ? parser.ReadByteItem(byte_item, item) : parser.ReadItem(item)) {
        // A byte item of kind None means that the parser left this one to the other readers and
        // filled `item` instead.
        if (!bytes || byte_item.mKind == XMLItemKind::None) {
            out.push_back(item_line(item));
            continue;
        }
        const std::string at = " @" + std::to_string(parser.LineNumber());
        if (byte_item.mKind == XMLItemKind::Text) {
            // The literal 3 stands where item_line prints the kind, so it has to equal the number
            // of XMLItemKind::Text. The "2" for end tags below is bound in the same way.
            out.push_back("3 " + Hex(std::u16string(byte_item.mText)) + at);
            continue;
        }
        std::string line = std::to_string(static_cast<int>(byte_item.mKind)) + " " + HexBytes(byte_item.mName);
        // Byte items list attributes as written. Storing them in a map sorts them and lets the
        // later value win: x="1" x="2" y="3" x="4" leaves x=4 and y=3.
        std::map<std::string, std::u16string> attributes;
        for (size_t i = 0; i < byte_item.mAttributeCount; ++i) {
            const XMLByteItem::Attribute& attribute = byte_item.mAttributes[i];
            std::u16string value(attribute.mValue);
            // Widens each byte to one character, which is right only if the value needed no
            // decoding. Had the parser passed E2 82 AC this way under UTF-8, three characters
            // would appear instead of U+20AC and the comparison would fail.
            if (attribute.mAsBytes) {
                value.clear();
                for (const char c : attribute.mBytes) value.push_back(static_cast<unsigned char>(c));
            }
            attributes[std::string(attribute.mName)] = value;
        }
        for (const auto& [name, value] : attributes) line += " " + HexBytes(name) + "=" + Hex(value);
        out.push_back(line + at);
        // The byte reader reports a self-closed element as one item, the general reader as two.
        // The missing end line is added with the same line number.
        if (byte_item.mClosed) out.push_back("2 " + HexBytes(byte_item.mName) + at);
    }
    out.push_back(std::string(parser.HasFailed() ? "! " : "end ") + Hex(parser.ErrorText()) + " @" +
                  std::to_string(parser.LineNumber()));
    return out;
}

}  // namespace

// The byte items a tree builder reads give the same tree as the general reader's items, over
// the forms they take on and the ones they leave to the other readers.
TEST(XMLParser, ByteItemsAgreeWithTheGeneralReader) {
    std::string items;
    // Each round mixes empty, self-closed and attributed elements with text and entities, repeated
    // until the document is far larger than the parser's buffer.
    for (int i = 0; i < 3000; ++i) {
        items += "<item a=\"" + std::to_string(i) + "\" b=\"x y\" c=\"&quot;\"><k/><k v=\"1\"/><k v=\"2\" />text " +
                 std::to_string(i) + " &amp;  more</item>\n";
    }
    const std::string documents[] = {
        "<a x=\"1\"/><b/><c x=\"1\" /><d x=\"&amp;lt;\"/><e x=\"\"/><f x=\"a/\"/><g x=\"a/\">t</g>",
        "<a/ ><a/ x=\"1\"><b x=\"1\" x=\"2\" y=\"3\" x=\"4\">text  with   spaces </b></a/>",
        "<r>\n <k v=\"a\nb\" w=\"&quot;&cr;\">t &amp; u&foo;</k>\n</r>",
        "<!-- c --><!--\nmulti\nline --><a><!-- x--><!-- -- > --></a><!--x-->",
        "<a>say \"hi</a><b>\"x</b>",
        "<a>a > b</a>",
        "<a&amp;b c&lt;d=\"1\" e=\"&gt;&nbsp;&apos;&cr;&x;&\">x</a&amp;b><c x&amp;=\"1\"/>",
        "</a>",
        "<a><b></a>",
        "<a <b>",
        "<a>\x01</a>",
        "<a><b x=\"1",
        "<a><b x=\"1\"",
        "<a>text",
        "<a x='1' y=2 z></a>",
        "<?xml version=\"1.0\"?>\n<a/>",
        "<a\tx=\"1\"\r\n y=\"2\">\r\n</a >",
        "<x/y></y><a></a/b>",
        "<x=y></x=y><a b=\"1\"/ >",
        "<a x=\"1\"y=\"2\"><b x = \"1\"></b></a>",
        "<\xE0 \xE1=\"\xC0\xFF\" b=\"\xE0\">\xA0text\x85 \xFF</\xE0><\xE0\xE1/>",
        "<\xD0\xB0 v=\"\xE2\x82\xAC\">\xD0\x96 \xF0\x9F\x98\x80 \xE3\x80\x80 x</\xD0\xB0><b v=\"\xD0\x96\"/>",
        "<a>\xC0\x80</a>",
        "<a v=\"\xED\xA0\x80\"/>",
        "<a>" + std::string(100000, 'x') + "</a>",
        "<a v=\"" + std::string(70000, 'y') + "\"/>",
        "<a>" + items + "</a>",
        // Text in runs of sixteen bytes and more: single and doubled spaces, one at the end of a
        // run, other white space, entities, characters past ASCII.
        "<a>words and more words, all in single spaces &amp; then  two\tand a tab 123456789012345 x"
        "1234567890123456  y \xC3\xA9t\xC3\xA9 and so on and so on\x7F and so on and so on </a>"
        "<b v=\"a long value of more than sixteen bytes &amp; \n a line feed, and \xC3\xA9t\xC3\xA9\"/>",
    };
    sunvale_test::ScratchFolder temp;
    for (const std::string& document : documents) {
        for (const std::string& mark : {std::string(), std::string("\xEF\xBB\xBF")}) {
            const std::string path = temp.put("d.xml", mark + document);
            XMLParser bytes;
            GeneralParser general;
            // The two sides differ in the read call as well as in the parser: ReadByteItem on the
            // left, ReadItem with the general reader on the right.
            EXPECT_EQ(TreeTrace(bytes, path, true), TreeTrace(general, path, false)) << mark << document.substr(0, 80);
        }
    }

    // Elements closed by "/>" count against the nesting limit as the others do.
    std::string deep;
    for (int i = 0; i < XMLParser::kMaxDepth; ++i) deep += "<d>";
    const std::string path = temp.put("deep.xml", deep + "<e/>");
    XMLParser bytes;
    GeneralParser general;
    const Lines read = TreeTrace(bytes, path, true);
    EXPECT_EQ(read, TreeTrace(general, path, false));
    EXPECT_EQ(read.back(), "! Elements Nested Too Deeply @1");
}

// Values handed over as their bytes read as the decoded ones do: plain ASCII, bytes past ASCII
// under the single-byte reader (decoded under UTF-8), entities, line feeds (the line count),
// and values that run past the parser's 64 KB of buffered bytes.
TEST(XMLParser, PlainValuesAsBytesAgreeWithTheGeneralReader) {
    std::string many;
    for (int i = 0; i < 4000; ++i) {
        many += "<k v=\"value number " + std::to_string(i) + "\" w=\"\" x=\"line\nfeed\" y=\"&lt;" + std::to_string(i) +
                "\"/>\n";
    }
    const std::string documents[] = {
        "<a v=\"1\" w=\"\" x=\"a/\" y=\"sixteen bytes and more\" z=\"\xC0\xE9\xFF past ASCII\"/>",
        "<a v=\"two\n line\nfeeds in a long value\" w=\"&amp;\"/>\n<b v=\"x\"/>",
        "<\xD0\xB0 v=\"\xE2\x82\xAC\" w=\"\xD0\x96 and some more bytes\"/>",
        "<a>" + many + "</a>",
    };
    sunvale_test::ScratchFolder temp;
    for (const std::string& document : documents) {
        for (const std::string& mark : {std::string(), std::string("\xEF\xBB\xBF")}) {
            const std::string path = temp.put("d.xml", mark + document);
            XMLParser bytes;
            GeneralParser general;
            // Only the left side asks for bytes; the general trace is always decoded text.
            EXPECT_EQ(TreeTrace(bytes, path, true, true), TreeTrace(general, path, false))
                << mark << document.substr(0, 80);
        }
    }
}

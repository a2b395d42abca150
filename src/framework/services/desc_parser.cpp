// Descriptor scripts: ";"-separated commands of words, numbers, quoted texts and nested lists.
#include "framework/services/desc_parser.h"

#include "framework/services/pak_interface.h"
#include "framework/services/text_utils.h"

namespace Brio {

// Turns script text into commands and resolves their arguments. LoadScript decodes a file,
// RunCommands cuts it at semicolons, ParseLine has Tokenize build a tree of values, and the
// subclass's ExecuteCommand receives that tree. The conversion methods then replace names by the
// values in mDefineMap and strip quotes. A false result travels up through these calls and ends
// the script at the first failing command, with any reported text left in mError. mBuiltElements
// is the element budget that list conversions share across one script.
bool DescParserW::ReportError(const std::u16string& text) {
    mError = text;
    return false;
}

DataElement* DescParserW::Dereference(const std::u16string& name) {
    // The name is upper-cased before the lookup, so keys must be stored in upper case. The map
    // keeps ownership of the returned element.
    const auto found = mDefineMap.find(ToUpperWide(name));
    return found == mDefineMap.end() ? nullptr : found->second.get();
}

bool DescParserW::LoadScript(const std::string& path) {
    mError.clear();
    mCurrentLineNum = 0;
    // The budget starts anew with each script, while the defines of earlier scripts stay in the
    // map.
    mBuiltElements = 0;
    PakFile* file = PakFileOpen(path, "rb");
    if (!file) return false;

    PakFileSeek(file, 0, SEEK_END);
    const int size = PakFileTell(file);
    PakFileSeek(file, 0, SEEK_SET);
    std::string bytes(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    const int got = bytes.empty() ? 0 : PakFileRead(&bytes[0], 1, size, file);
    // A short or failed read leaves just the bytes that arrived.
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    PakFileClose(file);

    std::u16string text;
    const auto byte = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // The two bytes of a UTF-16 mark, 0xFE and 0xFF in either order, add up to 509 (254 + 255),
    // and no other pair of bytes does. The first byte then tells the byte order.
    if (bytes.size() >= 2 && byte(0) + byte(1) == 509) {
        const bool big_endian = byte(0) == 0xFE;
        text.reserve(bytes.size() / 2);
        // Starts behind the mark and drops an odd last byte. With FF FE 41 00 the loop yields the
        // single character 0x0041, "A".
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            text.push_back(big_endian ? static_cast<char16_t>((byte(i) << 8) | byte(i + 1))
                                      : static_cast<char16_t>(byte(i) | (byte(i + 1) << 8)));
        }
    } else {
        text = NarrowToWide(bytes);
    }
    const bool ok = RunCommands(text);
    mCurrentLine.clear();
    mCurrentLineNum = 0;
    return ok;
}

// Quotes and backslashes are tracked here just to find the semicolons that end commands. They stay
// in the command text, because Tokenize interprets them again.
bool DescParserW::RunCommands(const std::u16string& text) {
    std::u16string command;
    bool single = false;
    bool dbl = false;
    bool escaped = false;
    bool skipping = true;  // at a command's or a line's start: white space and "#" comments
    bool comment = false;
    int32_t line = 1;

    const auto run = [&]() {
        bool ok = true;
        if (!command.empty()) {
            mCurrentLine = command;
            ok = ParseLine(command);
        }
        command.clear();
        single = dbl = escaped = false;
        skipping = true;
        return ok;
    };
    const auto append = [&](char16_t c) {
        // The line number is taken at a command's first character, so a command spread over
        // several lines is known by the line it starts on.
        if (command.empty()) mCurrentLineNum = line;
        command.push_back(c);
    };

    for (const char16_t c : text) {
        // Dropping carriage returns lets "\r\n" count as one line end.
        if (c == u'\r') continue;
        if (comment) {
            if (c == u'\n') {
                ++line;
                comment = false;
            }
            continue;
        }
        const bool quoted = single || dbl;
        // A "#" opens a comment just at the start of a command or line; in "a #b" it is ordinary
        // text. Inside quotes nothing is skipped, so a quoted text keeps its leading blanks and
        // "#" after a line break.
        if (skipping && !quoted) {
            if (c == u' ' || c == u'\t') continue;
            if (c == u'\n') {
                ++line;
                continue;
            }
            if (c == u'#') {
                comment = true;
                continue;
            }
            skipping = false;
        }
        if (escaped) {
            escaped = false;
            // The backslash goes back in with its character, so an escaped quote does not end the
            // quoted text here and Tokenize still sees the escape.
            append(u'\\');
            append(c);
            if (c == u'\n') ++line;
            continue;
        }
        if (quoted && c == u'\\') {
            escaped = true;
            continue;
        }
        if (c == u'\'' && !dbl) {
            single = !single;
        } else if (c == u'"' && !single) {
            dbl = !dbl;
        } else if (c == u';' && !quoted) {
            if (!run()) return false;
            continue;
        }
        append(c);
        if (c == u'\n') {
            ++line;
            // A line break outside quotes does not end the command; it stays in the text, where
            // Tokenize treats it as a separator.
            if (!single && !dbl) skipping = true;
        }
    }
    // The last command needs no semicolon. An unclosed quote also ends up here, and Tokenize
    // reports it.
    return run();
}

bool DescParserW::ParseLine(const std::u16string& text) {
    ListDataElement list;
    if (!Tokenize(text, list, false)) return false;
    // A command of nothing but separators is accepted and does nothing.
    if (list.mElements.empty()) return true;
    if (list.mElements.front()->mIsList) return ReportError(u"Missing Command");
    return ExecuteCommand(list);
}

bool DescParserW::Tokenize(const std::u16string& text, ListDataElement& list, bool expect_list_end, size_t* position) {
    size_t local = 0;
    // Nested calls share one position, so after a sublist the outer call goes on right behind its
    // closing parenthesis.
    size_t& pos = position ? *position : local;
    bool single = false;
    bool dbl = false;
    bool escaped = false;
    // Points at the value being extended, which the list already owns. Growing the vector moves
    // the owning pointers, not the value, so this stays valid.
    SingleDataElementW* current = nullptr;

    const auto literal = [&](char16_t c) {
        if (!current) {
            current = new SingleDataElementW;
            list.mElements.emplace_back(current);
        }
        current->mValue.push_back(c);
    };

    while (pos < text.size()) {
        const char16_t c = text[pos++];
        if (escaped) {
            escaped = false;
            literal(c);
        } else if (c == u'\'' && !dbl) {
            single = !single;
            // Quote characters stay in the value; they later tell a quoted text from the name of a
            // define.
            literal(c);
        } else if (c == u'"' && !single) {
            dbl = !dbl;
            literal(c);
        } else if (c == u'\\') {
            escaped = true;
        } else if (single || dbl) {
            literal(c);
        } else if (c == u')') {
            if (expect_list_end) return true;
            return ReportError(u"Unexpected List End");
        } else if (c == u'(') {
            // A list must be set off from the word before it: "a(b)" fails, "a (b)" gives a word
            // and a list.
            if (current) return ReportError(u"Unexpected List Start");
            // Each level is one call deeper; a damaged file must not run the stack out.
            if (mListDepth >= kMaxListDepth) return ReportError(u"Lists Nested Too Deeply");
            auto sublist = std::make_unique<ListDataElement>();
            ++mListDepth;
            const bool ok = Tokenize(text, *sublist, true, &pos);
            // Lowered before the result is checked, so a failed parse leaves the depth balanced
            // for the next one.
            --mListDepth;
            if (!ok) return false;
            list.mElements.push_back(std::move(sublist));
        } else if (c == u' ' || c == u'\t' || c == u'\n' || c == u',') {
            // Runs of separators add no empty elements: "a, b" gives two values.
            current = nullptr;
        } else {
            literal(c);
        }
    }
    if (single) return ReportError(u"Unterminated Single Quotes");
    if (dbl) return ReportError(u"Unterminated Double Quotes");
    if (expect_list_end) return ReportError(u"Unterminated List");
    return true;
}

bool DescParserW::IsLiteral(const std::u16string& text) {
    if (text.empty()) return false;
    const char16_t c = text[0];
    // The first character alone decides, so a define whose name starts with a digit, a sign or a
    // quote is not reached by Evaluate.
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'\'' || c == u'"';
}

std::u16string DescParserW::StripQuotes(const std::u16string& text) {
    if (text.empty() || (text[0] != u'\'' && text[0] != u'"')) return text;
    const char16_t quote = text[0];
    std::u16string out;
    out.reserve(text.size());
    bool after_quote = false;
    for (const char16_t c : text) {
        if (c == quote) {
            // A quote directly after another stands for one quote character: 'it''s' becomes it's.
            // The other kind of quote passes through unchanged.
            if (after_quote) out.push_back(quote);
            after_quote = true;
        } else {
            out.push_back(c);
            after_quote = false;
        }
    }
    return out;
}

std::u16string DescParserW::DereferenceMessage(const std::u16string& name) const {
    return u"Unable to Dereference \"" + name + u"\"";
}

namespace {

struct ListSize {
    size_t elements = 0;
    int depth = 0;
};

// Elements of a value and the levels of lists inside it, counting no further than `limit`
// elements.
void Measure(const DataElement& element, size_t limit, int depth, ListSize& size) {
    ++size.elements;
    if (!element.mIsList) return;
    if (depth > size.depth) size.depth = depth;
    for (const auto& item : static_cast<const ListDataElement&>(element).mElements) {
        // Checked before each item, so counting ends at limit + 1 at the latest. A total above the
        // limit therefore means "too many", not the exact size.
        if (size.elements > limit) return;
        Measure(*item, limit, depth + 1, size);
    }
}

}  // namespace

bool DescParserW::EvaluateList(const ListDataElement& source, ListDataElement& target) {
    size_t count = mBuiltElements;
    const bool ok = Evaluate(source, target, count, 0);
    // Stored on failure too, so the work of a failed evaluation still counts against the script.
    // The target is cleared first and must not be the source itself.
    mBuiltElements = count;
    return ok;
}

bool DescParserW::CountCopy(const DataElement& define) {
    // A failed evaluation can leave the count above the maximum; without this test the unsigned
    // subtraction below would wrap to a huge limit.
    if (mBuiltElements > mMaxListElements) return ReportError(u"Too Many List Elements");
    ListSize size;
    Measure(define, mMaxListElements - mBuiltElements, 0, size);
    mBuiltElements += size.elements;
    if (mBuiltElements > mMaxListElements) return ReportError(u"Too Many List Elements");
    return true;
}

// `depth` is the number of lists around `target`.
bool DescParserW::Evaluate(const ListDataElement& source, ListDataElement& target, size_t& count, int depth) {
    target.mElements.clear();
    for (const auto& element : source.mElements) {
        if (++count > mMaxListElements) return ReportError(u"Too Many List Elements");
        if (element->mIsList) {
            if (depth + 1 > kMaxListDepth) return ReportError(u"Lists Nested Too Deeply");
            auto sublist = std::make_unique<ListDataElement>();
            if (!Evaluate(static_cast<const ListDataElement&>(*element), *sublist, count, depth + 1)) return false;
            target.mElements.push_back(std::move(sublist));
            continue;
        }
        const std::u16string& text = static_cast<const SingleDataElementW&>(*element).mValue;
        // Empty values are left out of the result, though they have been counted.
        if (text.empty()) continue;
        if (text[0] == u'\'' || text[0] == u'"') {
            target.mElements.push_back(std::make_unique<SingleDataElementW>(StripQuotes(text)));
        } else if (IsLiteral(text)) {
            target.mElements.push_back(std::make_unique<SingleDataElementW>(text));
        } else {
            DataElement* define = Dereference(text);
            if (!define) return ReportError(DereferenceMessage(text));
            // Measured before it is copied: the copy is what could be too large.
            ListSize size;
            // The name itself is already in the count, hence the + 1 here and the - 1 below. With
            // a maximum of 10 and a count of 8, a define of 3 elements ends at 10 and fits; one of
            // 4 ends at 11 and fails.
            Measure(*define, mMaxListElements - count + 1, 0, size);
            count += size.elements - 1;
            if (count > mMaxListElements) return ReportError(u"Too Many List Elements");
            // Adds the levels around the target, the define's own level and those inside it. At
            // depth 998 a define holding one nested list reaches 998 + 1 + 1 = 1000 and still
            // passes.
            if (define->mIsList && depth + 1 + size.depth > kMaxListDepth) {
                return ReportError(u"Lists Nested Too Deeply");
            }
            // A copy is needed because the target owns its elements while the define stays in the
            // map.
            target.mElements.emplace_back(define->Duplicate());
        }
    }
    return true;
}

bool DescParserW::ToString(const DataElement* element, std::u16string& out) {
    out.clear();
    if (!element || element->mIsList) return false;
    const std::u16string& text = static_cast<const SingleDataElementW*>(element)->mValue;
    const DataElement* define = Dereference(text);
    if (define) {
        if (define->mIsList) return false;
        out = StripQuotes(static_cast<const SingleDataElementW*>(define)->mValue);
    } else {
        // A name without a define stands for its own text here, whereas Evaluate reports it as an
        // error.
        out = StripQuotes(text);
    }
    return true;
}

bool DescParserW::ToList(const DataElement* element, ListDataElement& target) {
    if (!element) return false;
    if (element->mIsList) return EvaluateList(static_cast<const ListDataElement&>(*element), target);
    const DataElement* define = Dereference(static_cast<const SingleDataElementW*>(element)->mValue);
    // A missing define or one that is not a list fails without an error text; CountCopy reports
    // its own failure.
    if (!define || !define->mIsList || !CountCopy(*define)) return false;
    target = static_cast<const ListDataElement&>(*define);
    return true;
}

bool DescParserW::ToStringList(const DataElement* element, std::vector<std::u16string>& out) {
    out.clear();
    if (!element) return false;
    ListDataElement evaluated;
    const ListDataElement* values = nullptr;
    if (element->mIsList) {
        if (!EvaluateList(static_cast<const ListDataElement&>(*element), evaluated)) return false;
        values = &evaluated;
    } else {
        const std::u16string& text = static_cast<const SingleDataElementW*>(element)->mValue;
        const DataElement* define = Dereference(text);
        if (!define) return ReportError(DereferenceMessage(text));
        if (!define->mIsList || !CountCopy(*define)) return false;
        // Reads the define's list in place, yet it has been charged to the budget like a copy.
        values = static_cast<const ListDataElement*>(define);
    }
    for (const auto& value : values->mElements) {
        if (value->mIsList) {
            // A nested list has no single text, so the partial result is discarded.
            out.clear();
            return false;
        }
        out.push_back(static_cast<const SingleDataElementW&>(*value).mValue);
    }
    return true;
}

bool DescParserW::ToIntList(const DataElement* element, std::vector<int32_t>& out) {
    out.clear();
    std::vector<std::u16string> texts;
    if (!ToStringList(element, texts)) return false;
    for (const std::u16string& text : texts) {
        int value = 0;
        // Numbers converted before the failing one remain in the output, so it is complete only
        // when the result is true.
        if (!TextToInt(text, value)) return false;
        out.push_back(value);
    }
    return true;
}

bool DescParserW::ToNumberList(const DataElement* element, std::vector<double>& out) {
    out.clear();
    std::vector<std::u16string> texts;
    if (!ToStringList(element, texts)) return false;
    for (const std::u16string& text : texts) {
        double value = 0;
        if (!TextToNumber(text, value)) return false;
        out.push_back(value);
    }
    return true;
}

}  // namespace Brio

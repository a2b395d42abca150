// Descriptor scripts: ";"-separated commands of words, numbers, quoted texts and nested lists.
#pragma once

#include "framework/services/data_element.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Brio {

// Splits a script into commands and hands each, tokenised, to the subclass's ExecuteCommand.
class DescParserW {
public:
    DescParserW() = default;
    virtual ~DescParserW() = default;
    DescParserW(const DescParserW&) = delete;
    DescParserW& operator=(const DescParserW&) = delete;

    // Stores the text as the error text; false, so the caller stops.
    virtual bool ReportError(const std::u16string& text);
    // The define of that name (compared in upper case), or none.
    virtual DataElement* Dereference(const std::u16string& name);
    // The command's name is the first element; true on success.
    virtual bool ExecuteCommand(ListDataElement& parameters) = 0;

    // Reads the file (bytes, or UTF-16 after a byte-order mark) and runs every command.
    bool LoadScript(const std::string& path);
    bool ParseLine(const std::u16string& text);
    bool Tokenize(const std::u16string& text, ListDataElement& list, bool expect_list_end, size_t* position = nullptr);

    static bool IsLiteral(const std::u16string& text);
    static std::u16string StripQuotes(const std::u16string& text);
    // Fails ("Too Many List Elements", "Lists Nested Too Deeply") rather than build a list past
    // kMaxListDepth levels, or go past mMaxListElements elements built by the whole script.
    bool EvaluateList(const ListDataElement& source, ListDataElement& target);
    bool ToString(const DataElement* element, std::u16string& out);
    bool ToList(const DataElement* element, ListDataElement& target);
    bool ToStringList(const DataElement* element, std::vector<std::u16string>& out);
    bool ToIntList(const DataElement* element, std::vector<int32_t>& out);
    bool ToNumberList(const DataElement* element, std::vector<double>& out);
    static std::u16string ElementText(const DataElement* element) { return DataElementToString(element); }

    const std::u16string& ErrorText() const { return mError; }

protected:
    std::u16string mError;
    int32_t mCurrentLineNum = 0;
    std::u16string mCurrentLine;
    // Defines by upper-case name.
    std::map<std::u16string, std::unique_ptr<DataElement>> mDefineMap;

    // Most elements (single values and lists, nested ones included) that the evaluations and
    // list conversions of one script may build together, counted as they are built. Defines
    // copy lists into lists, so a short script could otherwise ask for gigabytes, one define
    // after another; a font of tens of thousands of characters, each with its rectangle, width
    // and offset, still fits.
    static constexpr size_t kMaxListElements = size_t(1) << 20;
    size_t mMaxListElements = kMaxListElements;
    // Elements built so far by the script being run.
    size_t mBuiltElements = 0;

private:
    static constexpr int kMaxListDepth = 1000;

    bool RunCommands(const std::u16string& text);
    std::u16string DereferenceMessage(const std::u16string& name) const;
    bool Evaluate(const ListDataElement& source, ListDataElement& target, size_t& count, int depth);
    // Counts a define about to be copied whole; false (reported) when it would pass the budget.
    bool CountCopy(const DataElement& define);

    int mListDepth = 0;
};

}  // namespace Brio

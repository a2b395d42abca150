// Fuzzes descriptor scripts: every command's parameters go through each conversion, and
// "Define" adds defines as font descriptors do.
#include "framework/services/desc_parser.h"

#include "framework/services/text_utils.h"
#include "fuzz_folder.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class Script : public Brio::DescParserW {
public:
    // Element 0 names the command; comparing it in upper case lets "Define" and "define" both
    // reach Define. The conversions cannot make a command fail, since their results are dropped.
    bool ExecuteCommand(Brio::ListDataElement& parameters) override {
        std::u16string command;
        if (!ToString(parameters.mElements[0].get(), command)) return false;
        if (Brio::ToUpperWide(command) == u"DEFINE") return Define(parameters);
        for (size_t i = 1; i < parameters.mElements.size(); ++i) {
            // Each conversion gets a fresh output, so nothing left by one parameter reaches the
            // next.
            const Brio::DataElement* element = parameters.mElements[i].get();
            std::u16string text;
            ToString(element, text);
            Brio::ListDataElement list;
            ToList(element, list);
            std::vector<std::u16string> strings;
            ToStringList(element, strings);
            std::vector<int32_t> ints;
            ToIntList(element, ints);
            std::vector<double> numbers;
            ToNumberList(element, numbers);
            ElementText(element);
        }
        return true;
    }

private:
    bool Define(Brio::ListDataElement& parameters) {
        // Exactly command, name and value. The list test must come before the cast below, which is
        // valid only for a single element.
        if (parameters.mElements.size() != 3 || parameters.mElements[1]->mIsList) return false;
        const std::u16string& name = static_cast<Brio::SingleDataElementW&>(*parameters.mElements[1]).mValue;
        if (IsLiteral(name)) return false;
        const Brio::DataElement& value = *parameters.mElements[2];
        // The value is built completely before the map is touched, so a list that fails to
        // evaluate leaves an earlier define of that name in place.
        std::unique_ptr<Brio::DataElement> copy;
        if (value.mIsList) {
            auto list = std::make_unique<Brio::ListDataElement>();
            if (!EvaluateList(static_cast<const Brio::ListDataElement&>(value), *list)) return false;
            copy = std::move(list);
        } else if (const Brio::DataElement* define =
                       Dereference(static_cast<const Brio::SingleDataElementW&>(value).mValue)) {
            // A value naming a define takes a duplicate of what it stands for, so the new entry
            // owns its element and shares none with the one found.
            copy.reset(define->Duplicate());
        } else {
            copy.reset(value.Duplicate());
        }
        // The upper-case key makes "Foo" and "FOO" one define, and the later one replaces the
        // earlier.
        mDefineMap[Brio::ToUpperWide(name)] = std::move(copy);
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = fuzz_support::run_folder();

    const std::string path = folder + "/script.txt";
    {
        // The inner scope closes the stream, so the bytes are flushed before LoadScript opens the
        // path; truncation drops the previous input's script.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Script script;
    script.LoadScript(path);
    return 0;
}

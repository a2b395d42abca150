// The designer's chooser of language texts: reads a text of the main skin's strings and stores an
// edited one straight into the strings file.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "quill/properties/property_value_selecter.h"

namespace quill::kestrel {

class SkinTextPropertyValueSelecter : public properties::TextPropertyValueSelecter {
public:
    using Callback = std::function<void(const std::u16string&)>;

    explicit SkinTextPropertyValueSelecter(Callback callback) : callback_(std::move(callback)) {}

    // The main skin's text of the key (windows-1251), valid until the next call.
    virtual const char* text(const std::string& key);
    // Line breaks (CR LF) become the two characters "\n" the strings files keep them as; unless
    // `no_store`, the text is stored and the strings file saved at once. The callback sees it in
    // either case.
    virtual void apply(const std::string& key, const std::string& text, bool no_store);

private:
    Callback callback_;
    std::string current_;
};

std::shared_ptr<SkinTextPropertyValueSelecter> make_skin_text_selecter(
    SkinTextPropertyValueSelecter::Callback callback);

}  // namespace quill::kestrel

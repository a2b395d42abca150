// The skin text selecter.
#include "kestrel/gui/skin/skin_text_selecter.h"

#include "framework/fonts/font_data.h"
#include "framework/services/text_utils.h"
#include "kestrel/gui/skin/skin.h"

namespace quill::kestrel {

// Connects a text property editor to the main skin's strings, converting between the skin's wide
// text and narrow text in both directions. The returned pointer refers to current_, which the next
// read replaces. Without a main skin, reading gives an empty string.
const char* SkinTextPropertyValueSelecter::text(const std::string& key) {
    Skin* main = skin();
    current_ = main ? Brio::WideToNarrow(main->string_value(key)) : std::string();
    return current_.c_str();
}

void SkinTextPropertyValueSelecter::apply(const std::string& key, const std::string& text, bool no_store) {
    std::u16string wide;
    wide.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the pair is replaced; a CR or LF on its own goes through the per-character
        // conversion. "a", CR, LF, "b" becomes the four characters a, \, n, b.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            wide += u"\\n";
            ++i;
        } else {
            wide.push_back(Brio::UnicodeOf1251(static_cast<std::uint8_t>(text[i])));
        }
    }
    if (!no_store) {
        if (Skin* main = skin()) {
            main->set_string_value(key, wide);
            main->save_strings();
        }
    }
    if (callback_) callback_(wide);
}

std::shared_ptr<SkinTextPropertyValueSelecter> make_skin_text_selecter(
    SkinTextPropertyValueSelecter::Callback callback) {
    return std::make_shared<SkinTextPropertyValueSelecter>(std::move(callback));
}

}  // namespace quill::kestrel

// The running game's money display.
#include "farm/screens/global_money_holder_control.h"

#include "farm/base/visuals/delimiter_int.h"
#include "farm/rules/game.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

// Builds one text from the money held in five locations. The constructor reads each location's
// mark-up from the skin once, money_text() joins the amounts with placeholder keys and swaps in
// the mark-up, and on_attached() sets the result from the amounts held at that moment.
constexpr int kMoneyHolderLocations = 5;

std::string money_holder_location(int n) { return "location_" + std::to_string(n); }

}  // namespace

GlobalMoneyHolderControl::GlobalMoneyHolderControl(const std::string& path, Game& game)
    : Control(path, quill::kestrel::kLangPropertyManagerId),
      game_(&game),
      background_(this, path),
      text_(this, path + "/money_text", quill::kestrel::kLangPropertyManagerId) {
    set_solid(true);
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    for (int n = 1; n <= kMoneyHolderLocations; ++n) {
        const std::string location = money_holder_location(n);
        // The name is plain ASCII, so widening it char by char loses nothing: n = 2 gives
        // "%location_2%".
        const std::u16string key = u"%" + std::u16string(location.begin(), location.end()) + u"%";
        // Without a skin the key still gets an entry, an empty one.
        placeholders_[key] = skin ? skin->string_value("root/" + location + "/money/@text") : std::u16string();
    }
}

GlobalMoneyHolderControl::~GlobalMoneyHolderControl() = default;

std::u16string GlobalMoneyHolderControl::money_text() const {
    std::u16string text;
    for (int n = 1; n <= kMoneyHolderLocations; ++n) {
        const std::string location = money_holder_location(n);
        const std::int32_t money = game_->location_money(location);
        if (money <= 0) continue;
        text += delimiter_int(money) + u" %" + std::u16string(location.begin(), location.end()) + u"% ";
    }
    // One pass over the joined text resolves the keys of every part; with no money anywhere the
    // text is empty.
    quill::kestrel::replace_placeholders(text, placeholders_);
    return text;
}

void GlobalMoneyHolderControl::on_attached() { text_.set_text(money_text()); }

}  // namespace sun_vale

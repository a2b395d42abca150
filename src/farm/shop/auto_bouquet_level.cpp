// The player's automatic bouquet level on one location.
#include "farm/shop/auto_bouquet_level.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

// Turns a running total of items into a level, using thresholds read from an editable property.
// parse_number_list cuts the property's text into numbers, set_levels stores them, and recompute
// spends total_ on them in order. Each change of the total or of the thresholds ends in recompute,
// so level_ and done_ are derived values and only the total is saved.
std::vector<std::int32_t> parse_number_list(const std::string& text) {
    std::vector<std::int32_t> numbers;
    std::size_t i = 0;
    while (i < text.size()) {
        // A minus counts as a sign only right before a digit, so "5-10" gives 5 and -10 while "5 -
        // 10" gives 5 and 10.
        const bool negative =
            text[i] == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (!negative && !std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        if (negative) ++i;
        std::int64_t value = 0;
        // Held at 2147483647, so a long run of digits cannot overflow.
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::numeric_limits<std::int32_t>::max());
        numbers.push_back(static_cast<std::int32_t>(negative ? -value : value));
    }
    return numbers;
}

AutoBouquetLevel::AutoBouquetLevel(const std::string& name) : name_(name), path_("root/auto_bouquet_level/" + name) {
    holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(path_, true);
    set_levels(holder_->get_string("levels_array", "",
                                   quill::properties::make_property_value_updater<const std::string&>(
                                       [this](const std::string& text) { set_levels(text); })));
}

AutoBouquetLevel::~AutoBouquetLevel() = default;

void AutoBouquetLevel::inc(std::int32_t count) {
    total_ += count;
    recompute();
}

void AutoBouquetLevel::set_levels(const std::string& text) {
    thresholds_ = parse_number_list(text);
    recompute();
}

void AutoBouquetLevel::recompute() {
    level_ = 0;
    done_ = 0;
    std::int64_t rest = total_;
    for (const std::int32_t threshold : thresholds_) {
        // With thresholds 10, 20, 30 and a total of 35, the first two are spent: level_ is 2,
        // done_ is 30 and 5 remain. progress() is then 5/30 and left_to_next_level() is 30 + 30 -
        // 35 = 25.
        if (rest < threshold) break;
        done_ += threshold;
        ++level_;
        rest -= threshold;
    }
}

float AutoBouquetLevel::progress() const {
    if (is_completed()) return 0.0f;
    const std::int32_t threshold = thresholds_[std::size_t(level_)];
    if (threshold <= 0) return 0.0f;
    return std::clamp(static_cast<float>(total_ - done_) / static_cast<float>(threshold), 0.0f, 1.0f);
}

std::int32_t AutoBouquetLevel::left_to_next_level() const {
    if (is_completed()) return 0;
    return thresholds_[std::size_t(level_)] + done_ - total_;
}

void AutoBouquetLevel::save(quill::io::OStream& out) const {
    out.write_int(static_cast<std::int32_t>(0));
    out.write_int(total_);
}

void AutoBouquetLevel::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_int(total_);
    recompute();
}

}  // namespace sun_vale

// The farm game's common settings.
#include "farm/base/common_param.h"

#include <memory>

#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

// The constructor copies four values out of the property document into plain members, and one
// lazily built instance serves every caller of common_param(). Resetting destroys that instance,
// and the next call builds another from the document.
CommonParam::CommonParam()
    : holder_(std::make_unique<quill::kestrel::KestrelPropertyHolder>("root/common",
                                                                      quill::kestrel::kCommonPropertyManagerId)) {
    bouquet_price_k_ = holder_->get_float("bouquet_price_k", 1.3f);
    gold_at_start_ = holder_->get_int("gold_at_start", 0);
    water_at_start_ = holder_->get_int("water_at_start", 5);
    split_semicolon_list(vegetations_at_start_, holder_->get_string("vegetations_at_start", "").c_str());
    // Must follow the last read, since the reads above go through the holder.
    release_holder();
}

CommonParam::~CommonParam() = default;

void CommonParam::release_holder() { holder_.reset(); }

namespace {

std::unique_ptr<const CommonParam>& common_param_slot() {
    static std::unique_ptr<const CommonParam> settings;
    return settings;
}

}  // namespace

const CommonParam& common_param() {
    std::unique_ptr<const CommonParam>& settings = common_param_slot();
    if (!settings) settings = std::make_unique<const CommonParam>();
    return *settings;
}

// References obtained from common_param() before this call dangle afterwards, so fetch the
// settings again instead of keeping one across a reset.
void reset_common_param() { common_param_slot().reset(); }

}  // namespace sun_vale

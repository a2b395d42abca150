// The helper creature.
#include "farm/pests/helper.h"

#include <cstdint>

#include "farm/field/farm.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "kestrel/sound/sound_functions.h"
#include "quill/io/stream.h"

namespace sun_vale {

Helper::Helper(const StopwatchClock& clock) : call_stopwatch_(clock), click_stopwatch_(clock) {}

Helper::~Helper() = default;

void Helper::whistle() {
    call_stopwatch_.restart();
    quill::kestrel::play_sound_by_name("data/sounds/whistle_to_helper", false, false);
}

bool Helper::ready_for_click() const {
    if (wants_water_) return false;
    float decrease = 0.0f;
    if (farm_ && farm_->game() && farm_->game()->bonuses())
        decrease = farm_->game()->bonuses()->percent_decreas_time_to_robin_candle;
    const std::int64_t wait = 15000 - static_cast<std::int64_t>(15000.0f * decrease + 0.5f);
    return click_stopwatch_.elapsed_ms() > wait;
}

void Helper::take_click() {
    quill::kestrel::play_sound_by_name("data/sounds/helper_click", false, false);
    click_stopwatch_.restart();
}

void Helper::drink() {
    quill::kestrel::play_sound_by_name("data/sounds/helper_click", false, false);
    wants_water_ = false;
}

void Helper::save(quill::io::OStream& out) const { out.write_int(std::int32_t{0}); }

void Helper::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
}

}  // namespace sun_vale

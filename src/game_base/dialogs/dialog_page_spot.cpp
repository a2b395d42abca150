// The dialog spot base: fades and the generic timed commands.
#include "game_base/dialogs/dialog_page_spot.h"

#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "game_base/gui/spot_property_binding.h"

namespace quill::kestrel_game::gui {

// Runs a spot's opacity over time and sorts its timed commands. A "show" or "hide" that carries
// both of its values starts a fade from the current opacity, and on_update then moves it step by
// step until the target is reached; other commands go on to the spot's own kind. The free
// functions at the end give the screen size and the blank images that spots render into.
DialogPageSpot::~DialogPageSpot() = default;

void DialogPageSpot::fade_alpha(float from, float to, float seconds) {
    // Written as a negation so that a NaN time also takes the instant path; a stored fade thus has
    // a duration above zero, which on_update divides by.
    if (!(seconds > 0.0f)) {
        alpha_ = to;
        fade_.reset();
        return;
    }
    alpha_ = from;
    fade_ = std::make_unique<AlphaFade>(AlphaFade{seconds, seconds, from, to});
}

void DialogPageSpot::apply_command(const logic::Action& command) {
    const std::string& kind = command.name();
    if (kind == "show" || kind == "hide") {
        float time = 0.0f;
        float target = 0.0f;
        if (command.get_float_parameter(kind == "show" ? "show_time" : "hide_time", time) &&
            command.get_float_parameter("alpha", target)) {
            // Starting from the present opacity lets a "hide" that comes halfway through a "show"
            // go on without a jump.
            fade_alpha(alpha_, target, time);
        }
        return;
    }
    on_command(command);
}

void DialogPageSpot::bind_page_keys(kestrel::KestrelPropertyHolder& holder, unsigned& die_on_page,
                                    bool* common_resource, bool common_default) {
    using namespace spot_binding;
    bind_int(holder, "die_on_page", 1, [&die_on_page](int page) { die_on_page = static_cast<unsigned>(page); });
    if (common_resource) {
        bind_bool(holder, "common_resource", common_default,
                  [common_resource](bool common) { *common_resource = common; });
    }
    bind_int(holder, "deep_level", 0, [this](int level) { set_deep_level(level); });
}

void DialogPageSpot::on_update(float seconds) {
    if (!fade_) return;
    fade_->remaining -= seconds;
    // A step longer than the time left ends here too, so the opacity lands exactly on `to` and
    // never overshoots.
    if (fade_->remaining <= 0.0f) {
        alpha_ = fade_->to;
        fade_.reset();
        return;
    }
    // From 0.2 to 1.0 over 2 seconds with 0.5 left: 0.8 * (1 - 0.25) + 0.2 = 0.8.
    alpha_ = (fade_->to - fade_->from) * (1.0f - fade_->remaining / fade_->duration) + fade_->from;
}

math::Dimensions2<int> dialog_screen_size() {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return host ? math::Dimensions2<int>{host->GetAppWidth(), host->GetAppHeight()} : math::Dimensions2<int>{1024, 768};
}

boost::shared_ptr<Brio::MemoryImage> make_dialog_canvas(const math::Dimensions2<int>& size) {
    constexpr long long kLargestDialogCanvas = 1LL << 26;
    if (size.width <= 0 || size.height <= 0) return {};
    // Widened before multiplying, since 65536 x 65536 would overflow an int; 8192 x 8192 is
    // exactly the limit and still passes.
    if (static_cast<long long>(size.width) * size.height > kLargestDialogCanvas) return {};
    boost::shared_ptr<Brio::MemoryImage> canvas(new Brio::MemoryImage());
    canvas->Create(size.width, size.height);
    canvas->Clear();
    return canvas;
}

}  // namespace quill::kestrel_game::gui

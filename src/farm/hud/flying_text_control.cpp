// The game's flying texts.
#include "farm/hud/flying_text_control.h"

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "farm/app/game_session.h"
#include "farm/rules/game.h"
#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"
#include "kestrel/gui/text/string_spot.h"
#include "quill/profile/profiler.h"

namespace sun_vale {

namespace {

std::string top_screen_of(const Game& game) {
    App* app = game.session() ? game.session()->app() : nullptr;
    return app && app->screen_system() ? app->screen_system()->top_screen_name() : std::string();
}

}  // namespace

FlyingTextControl::FlyingTextControl(Game* game) : game_(game) {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    if (host) set_dimensions(Dimensions{host->GetAppWidth(), host->GetAppHeight()});
}

void FlyingTextControl::add_text(const boost::shared_ptr<quill::kestrel::StringSpot>& text) {
    if (!text) return;
    FlyingText flying;
    flying.spot = text;
    add_text(flying);
}

void FlyingTextControl::add_text(const FlyingText& text) {
    quill::ProfileScope profile("FlyingTextControl::add_text");
    if (!text.spot) return;
    FlyingText added = text;
    correct_flying_text(added);
    added.life = kLifeSeconds;
    added.fade_in_end = kLifeSeconds - kFadeSeconds;
    added.fade_out = kFadeSeconds;
    added.life_total = kLifeSeconds;
    added.alpha = 0.0f;
    texts_.push_back(added);
}

void FlyingTextControl::correct_flying_text(FlyingText& text) const {
    quill::ProfileScope profile("FlyingTextControl::correct_flying_text");
    quill::kestrel::StringSpot& spot = *text.spot;
    const auto size = spot.cached_size();
    // Every move puts the text lower than before (below a text it overlapped), so the scan ends.
    for (bool moved = true; moved;) {
        moved = false;
        const auto at = spot.position();
        for (const FlyingText& shown : texts_) {
            const auto other = shown.spot->position();
            const auto other_size = shown.spot->cached_size();
            if (at.x < other.x + other_size.width && other.x < at.x + size.width &&
                at.y < other.y + other_size.height && other.y < at.y + size.height) {
                spot.set_position({other.x + (other_size.width - size.width) / 2, other.y + other_size.height});
                moved = true;
                break;
            }
        }
    }
    // Kept inside horizontally; a text near the left edge goes to 0, not to its own width.
    const int width = spot.dimensions().width;
    const auto at = spot.position();
    if (at.x + width >= dimensions().width) spot.set_position({dimensions().width - width, at.y});
    else if (at.x < 0) spot.set_position({0, at.y});
}

void FlyingTextControl::on_update(float seconds) {
    quill::ProfileScope profile("FlyingTextControl::on_update");
    if (game_ && game_->is_paused()) return;
    if (game_ && top_screen_of(*game_) == "town_screen") texts_.clear();
    if (!is_on_top_screen()) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        FlyingText& text = *it;
        text.rise += kRiseSpeed * seconds;
        while (text.rise > 1.0f) {
            const auto at = text.spot->position();
            text.spot->set_position({at.x, at.y - 1});
            text.rise -= 1.0f;
        }
        text.life -= seconds;
        if (text.life > text.fade_in_end)
            text.alpha = (text.life_total - text.life) / (text.life_total - text.fade_in_end);
        else if (text.life < text.fade_in_end) text.alpha = 1.0f;
        if (text.fade_out > text.life) text.alpha = text.life / text.fade_out;
        if (text.life <= 0.0f) it = texts_.erase(it);
        else ++it;
    }
}

void FlyingTextControl::on_draw(Brio::Graphics& g) {
    quill::ProfileScope profile("FlyingTextControl::on_draw");
    const Brio::Color saved = g.GetColor();
    if (is_on_top_screen()) {
        for (const FlyingText& text : texts_) {
            const Brio::Color colour = text.spot->color();
            const int alpha = static_cast<int>(text.alpha * 255.0f + 0.5f);
            text.spot->set_color(Brio::Color(colour.mRed, colour.mGreen, colour.mBlue, alpha));
            text.spot->draw(g);
            text.spot->set_color(colour);
        }
    }
    g.SetColor(saved);
}

}  // namespace sun_vale

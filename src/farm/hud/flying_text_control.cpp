// The game's flying texts.
#include "farm/hud/flying_text_control.h"

#include <algorithm>

#include "farm/hud/gui_host.h"
#include "farm/rules/game.h"
#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"
#include "kestrel/gui/text/string_spot.h"
#include "quill/profile/profiler.h"

namespace sun_vale {

namespace {

constexpr int kCellWidth = 64;
constexpr int kCellHeight = 32;

int floor_div(int value, int step) { return value >= 0 ? value / step : -((-value + step - 1) / step); }

std::int64_t cell_key(int column, int row) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32) |
                                     static_cast<std::uint32_t>(row));
}

// The cells a rectangle covers; an empty side still covers the cell of its edge.
struct CellRange {
    int first_column, last_column, first_row, last_row;
};
CellRange cells_of(const quill::kestrel::BasicSpot::Point& at, int width, int height) {
    return {floor_div(at.x, kCellWidth), floor_div(at.x + std::max(width, 1) - 1, kCellWidth),
            floor_div(at.y, kCellHeight), floor_div(at.y + std::max(height, 1) - 1, kCellHeight)};
}

std::string top_screen_of(const Game& game) { return top_screen_name(game.session()); }

}  // namespace

FlyingTextControl::FlyingTextControl(Game* game) : game_(game) {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    if (host) set_dimensions(Dimensions{host->GetAppWidth(), host->GetAppHeight()});
    // The layer covers the window over every screen it is raised on: clicks go to what lies beneath.
    quill::kestrel::set_mouse_transparent(*this, true);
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
    added.order = next_order_++;
    texts_.push_back(added);
    if (cells_built_) index_text(texts_.back());
}

void FlyingTextControl::index_text(const FlyingText& text) {
    const auto size = text.spot->cached_size();
    const auto at = text.spot->position();
    const Placed placed{at.x, at.y, size.width, size.height, text.order};
    const CellRange range = cells_of(at, size.width, size.height);
    for (int row = range.first_row; row <= range.last_row; ++row)
        for (int column = range.first_column; column <= range.last_column; ++column)
            cells_[cell_key(column, row)].push_back(placed);
}

void FlyingTextControl::correct_flying_text(FlyingText& text) {
    quill::ProfileScope profile("FlyingTextControl::correct_flying_text");
    quill::kestrel::StringSpot& spot = *text.spot;
    const auto size = spot.cached_size();
    if (!cells_built_) {
        // The cells keep their storage from frame to frame; a map grown far past the texts
        // shown is dropped.
        if (cells_.size() > 8 * texts_.size() + 256) cells_.clear();
        for (auto& cell : cells_) cell.second.clear();
        for (const FlyingText& shown : texts_) index_text(shown);
        cells_built_ = true;
    }
    // The oldest shown text the new one overlaps, until none: every move puts the text lower than
    // before (below a text it overlapped, a gap apart, so stacked lines never touch), so the
    // search ends.
    // A cell lists its texts oldest first, so its first overlap is its oldest and the walk stops at
    // texts younger than the oldest found so far.
    auto at = spot.position();
    for (;;) {
        const CellRange range = cells_of(at, size.width, size.height);
        const Placed* oldest = nullptr;
        for (int row = range.first_row; row <= range.last_row; ++row) {
            for (int column = range.first_column; column <= range.last_column; ++column) {
                const auto cell = cells_.find(cell_key(column, row));
                if (cell == cells_.end()) continue;
                for (const Placed& o : cell->second) {
                    if (oldest && o.order >= oldest->order) break;
                    if (at.x < o.x + o.width && o.x < at.x + size.width && at.y < o.y + o.height &&
                        o.y < at.y + size.height) {
                        oldest = &o;
                        break;
                    }
                }
            }
        }
        if (!oldest) break;
        at = {oldest->x + (oldest->width - size.width) / 2, oldest->y + oldest->height + kStackGap};
    }
    spot.set_position(at);
    // Kept inside horizontally; a text near the left edge goes to 0, not to its own width.
    const int width = spot.dimensions().width;
    if (at.x + width >= dimensions().width) spot.set_position({dimensions().width - width, at.y});
    else if (at.x < 0) spot.set_position({0, at.y});
}

void FlyingTextControl::on_update(float seconds) {
    quill::ProfileScope profile("FlyingTextControl::on_update");
    if (game_ && game_->is_paused()) return;
    if (game_ && top_screen_of(*game_) == "town_screen") {
        texts_.clear();
        cells_built_ = false;
    }
    if (!is_on_top_screen()) return;
    cells_built_ = false;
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

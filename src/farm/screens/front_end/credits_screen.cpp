// The credits screen.
#include "farm/screens/front_end/credits_screen.h"

#include <exception>
#include <memory>

#include "farm/base/game_config_values.h"
#include "farm/base/visuals/animation3d_spot.h"
#include "farm/hud/gui_host.h"
#include "farm/screens/farm_screen_system.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/random.h"

namespace sun_vale {

namespace {

// Runs the credits as batches of text lines crossing a black screen. The constructor reads the
// lines and loads the animation group; after that calculate does the pacing, turning the next line
// into a chunk when the timer allows and moving the chunks, while draw paints the result. A chunk
// computes its own path and reports when it has left the screen, and a full batch is cleared only
// once all its chunks have. The single screen is owned by a function-local static; the screen
// system gets a plain pointer.
constexpr char kCreditsGroup[] = "credits";
constexpr char kCreditsFont[] = "default";
constexpr char kPestsManagerId[] = "bugs";
constexpr int kCreditsLogicalWidth = 1024;
constexpr int kBackTextY = 718;
constexpr std::int64_t kLineIntervalMs = 1000;

std::unique_ptr<CreditsScreen>& credits_instance() {
    static std::unique_ptr<CreditsScreen> instance;
    return instance;
}

FontHandle credits_font() {
    return SVResourceManager::has_instance() ? SVResourceManager::instance().get_font(kCreditsFont) : FontHandle();
}

// One of the pests of "root/loading/bugs", or none when it names none.
std::string credits_pest() {
    quill::kestrel::KestrelPropertyHolder loading("root/loading", kLangPropertyManagerId);
    const std::string list = loading.get_string("bugs", "snail");
    std::vector<std::string> pests;
    split_semicolon_list(pests, list.c_str());
    // An empty name is a valid answer: the chunk then builds no walker and its text travels alone.
    // The check also keeps the modulo below from dividing by zero.
    if (pests.empty()) return std::string();
    return pests[static_cast<std::size_t>(platform::effects_rand()) % pests.size()];
}

}  // namespace

// Every part of the walker is optional: without a pest name, a resource manager or an animation,
// walker_ stays null and the text still moves by walker_place_.
CreditsScreen::Chunk::Chunk(int direction, const std::u16string& text, int y, int app_width)
    : direction_(direction), app_width_(app_width) {
    const std::string pest = credits_pest();
    quill::kestrel::KestrelPropertyHolder loading("root/loading", kLangPropertyManagerId);
    const int walker_y = loading.get_int("pos_y", 300);
    walker_place_ = quill::math::Point2<int>(app_width, walker_y);
    if (!pest.empty()) {
        quill::kestrel::KestrelPropertyHolder move("root/bugs/" + pest + "/anims/move", kPestsManagerId);
        const float play_time = move.get_float("play_time", 1.0f);
        if (SVResourceManager::has_instance())
            animation_ =
                SVResourceManager::instance().get_animation(kCreditsGroup, "data/bugs/" + pest + "/move_right.a3d");
        if (animation_) {
            walker_ = std::make_shared<Animation3dSpot>();
            walker_->set_animation(animation_);
            walker_->set_play_duration(play_time);
            walker_->set_looped(true);
            // Facing left on the way left.
            walker_->set_mirrored(direction == 0);
            walker_->set_position(quill::kestrel::BasicSpot::Point(walker_place_.x, walker_place_.y));
            walker_->restart();
        }
    }
    font_ = credits_font();
    text_.set_font(font_.get());
    text_.set_color(Brio::Color(255, 255, 255, 255));
    text_.set_text(text);
    text_.set_dimensions({app_width, 10000});
    text_.fit();
    position_ = quill::math::Point2<float>(direction == 0 ? 900.0f : -100.0f, static_cast<float>(y));
    // Brings walker_place_ in line with position_. Because update places the text before it
    // refreshes walker_place_, this call still uses app_width and pos_y; the text reaches its row
    // with the next update, which calculate makes in the same call that adds the chunk.
    update(0);
}

CreditsScreen::Chunk::~Chunk() = default;

void CreditsScreen::Chunk::update(float seconds) {
    const float d = seconds * kSpeed;
    const int text_width = text_.dimensions().width;
    if (direction_ == 0) {
        position_.x -= d;
        text_.set_position({walker_place_.x + 100, walker_place_.y});
        // Gone once the text's left edge is a whole text width past the screen's left side. A text
        // 400 wide ends when the walker passes x = -500, which from 900 at 100 pixels a second
        // takes about 14 seconds.
        if (text_.left() < -text_width) finished_ = true;
    } else {
        position_.x += d;
        text_.set_position({walker_place_.x - text_width - 100, walker_place_.y});
        // The mirror case, measured from the right side: with a text 400 wide on a 1024 screen,
        // the text's left edge must pass 1424, so the walker must pass 1924.
        if (text_.left() - app_width_ > text_width) finished_ = true;
    }
    // Without a walker the text follows the chunk's own place, as it would the pest.
    walker_place_ = quill::math::Point2<int>(static_cast<int>(position_.x), static_cast<int>(position_.y));
    if (walker_) {
        walker_->update(seconds);
        walker_->set_position(quill::kestrel::BasicSpot::Point(walker_place_.x, walker_place_.y));
    }
}

void CreditsScreen::Chunk::draw(Brio::Graphics& g) {
    text_.draw(g);
    if (walker_) walker_->draw(g);
}

std::vector<std::u16string> CreditsScreen::read_lines() {
    std::vector<std::u16string> lines;
    quill::kestrel::Skin* main = quill::kestrel::skin();
    if (!main) return lines;
    // Gaps in the numbering do not end the list; only "%end%" or the upper bound does. With @t0,
    // @t2 and "%end%" in @t3 the result holds two lines.
    for (int n = 0; n <= 10000; ++n) {
        const std::string key = "root/credits/@t" + std::to_string(n);
        if (!main->string_value_exists(key)) continue;
        std::u16string text = main->string_value(key);
        if (text == u"%end%") break;
        lines.push_back(std::move(text));
    }
    return lines;
}

CreditsScreen::CreditsScreen(GuiHost& session, const StopwatchClock& clock)
    : SVBasicScreen(*session.screen_system(), std::string(), kName), session_(&session), line_timer_(clock) {
    GuiHost& host = session;
    control().set_dimensions(host.app_size());
    lines_ = read_lines();
    if (quill::kestrel::Skin* main = quill::kestrel::skin()) {
        // The skin logs a group it cannot load; the credits run without it.
        try {
            main->load_resources(kCreditsGroup);
        } catch (const std::exception&) {
        }
    }
    // As if the last line started long ago: the first starts on the first frame.
    line_timer_.restart(100 * line_timer_.frequency());
    back_font_ = credits_font();
    back_text_.set_font(back_font_.get());
    back_text_.set_color(Brio::Color(255, 255, 255, 255));
    quill::kestrel::Skin* main = quill::kestrel::skin();
    back_text_.set_text(main ? main->string_value("root/credits/@back") : std::u16string());
    // The measured size: the spot draws its text 10 pixels in and keeps as much again after it.
    const quill::kestrel::BasicSpot::Dimensions size = back_text_.cached_size();
    back_text_.set_dimensions(size);
    back_text_.set_position({(kCreditsLogicalWidth - size.width) / 2, kBackTextY});
}

CreditsScreen::~CreditsScreen() = default;

void CreditsScreen::on_focus_lost() {
    SVBasicScreen::on_focus_lost();
    if (SVResourceManager::has_instance()) SVResourceManager::instance().release_group(kCreditsGroup);
}

// True for no chunks at all, so an empty list of lines just resets an already empty state each
// frame.
bool CreditsScreen::all_chunks_finished() const {
    for (const auto& chunk : chunks_)
        if (!chunk->finished()) return false;
    return true;
}

void CreditsScreen::calculate(float seconds) {
    if (next_line_ < static_cast<int>(lines_.size())) {
        if (line_timer_.elapsed_ms() > kLineIntervalMs) {
            const int count = static_cast<int>(chunks_.size());
            // Chunks are not removed one by one, so their count is also the next free row: row 0
            // goes left at y 50, row 1 right at 140, and so on to row 6, left at 590.
            if (count < kRows) {
                line_timer_.restart();
                chunks_.push_back(std::make_shared<Chunk>(count % 2, lines_[static_cast<std::size_t>(next_line_)],
                                                          count * kRowHeight + kFirstRowY, session_->app_size().width));
                ++next_line_;
            } else if (all_chunks_finished()) {
                // The timer is not restarted here, so the next batch's first line starts on the
                // following frame.
                chunks_.clear();
            }
        }
    } else if (all_chunks_finished()) {
        next_line_ = 0;
        chunks_.clear();
    }
    control().mark_dirty();
    for (const auto& chunk : chunks_) chunk->update(seconds);
    SVBasicScreen::calculate(seconds);
}

void CreditsScreen::on_escape() { pop_self(*this); }

void CreditsScreen::draw(Brio::Graphics& g) {
    // The base goes first because the black rectangle then covers the whole application area;
    // chunks and back text come after it to stay visible.
    SVBasicScreen::draw(g);
    const Brio::Color former = g.GetColor();
    g.SetColor(Brio::Color(0, 0, 0, 255));
    g.FillRect(0, 0, session_->app_size().width, session_->app_size().height);
    g.SetColor(former);
    for (const auto& chunk : chunks_) chunk->draw(g);
    back_text_.draw(g);
}

void show_credits(GuiHost& session, const StopwatchClock& clock) {
    std::unique_ptr<CreditsScreen>& instance = credits_instance();
    // Destroys the former screen before the new one is constructed, so the two never overlap.
    instance.reset();
    instance = std::make_unique<CreditsScreen>(session, clock);
    session.screen_system()->push_screen(instance.get());
}

CreditsScreen* credits_screen() { return credits_instance().get(); }

void destroy_credits() { credits_instance().reset(); }

}  // namespace sun_vale

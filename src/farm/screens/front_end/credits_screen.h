// The credits: the game's credit lines pulled across a black screen by walking pests, up to seven
// rows at a time, alternately leftwards and rightwards, starting over after the last line, with
// a fixed back text at the bottom. Escape leaves. One credits screen exists at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/text/string_spot.h"
#include "kestrel/gui/text/text_spot.h"
#include "quill/math/point2.h"
#include "quill/profile/stopwatch.h"

namespace sun_vale {

class Animation3dSpot;
class GuiHost;

class CreditsScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "credits_screen";
    static constexpr int kRows = 7;
    static constexpr int kFirstRowY = 50;
    static constexpr int kRowHeight = 90;
    static constexpr float kSpeed = 100.0f;  // pixels a second

    // One line on its way, pulled by its pest.
    class Chunk {
    public:
        // direction 0 moves left, 1 right; `y` is the row's height.
        Chunk(int direction, const std::u16string& text, int y, int app_width);
        ~Chunk();

        void update(float seconds);
        void draw(Brio::Graphics& g);

        bool finished() const { return finished_; }
        int direction() const { return direction_; }
        const quill::math::Point2<float>& position() const { return position_; }
        // Null when the pest has no walking animation.
        Animation3dSpot* walker() const { return walker_.get(); }
        quill::kestrel::TextSpot& text() { return text_; }

    private:
        std::shared_ptr<Animation3dSpot> walker_;
        quill::kestrel::TextSpot text_;
        int direction_;
        quill::math::Point2<float> position_;
        // Where the walker stands (or would stand): the text follows it one step behind.
        quill::math::Point2<int> walker_place_;
        bool finished_ = false;
        int app_width_;
        AnimationHandle animation_;
        FontHandle font_;
    };

    // The timer reads the clock; tests give their own.
    explicit CreditsScreen(GuiHost& session, const StopwatchClock& clock = StopwatchClock::performance_counter());
    ~CreditsScreen() override;

    // The group "credits" goes.
    void on_focus_lost() override;
    // A new line at most once a second while rows are free; the chunks move.
    void calculate(float seconds) override;
    void on_escape() override;
    void draw(Brio::Graphics& g) override;

    bool all_chunks_finished() const;
    const std::vector<std::u16string>& lines() const { return lines_; }
    const std::vector<std::shared_ptr<Chunk>>& chunks() const { return chunks_; }
    int next_line() const { return next_line_; }
    quill::kestrel::StringSpot& back_text() { return back_text_; }

    // The lines "root/credits/@t<n>" for n = 0 to 10000, missing ones skipped, up to "%end%".
    static std::vector<std::u16string> read_lines();

private:
    GuiHost* session_;
    Stopwatch line_timer_;
    int next_line_ = 0;
    std::vector<std::u16string> lines_;
    FontHandle back_font_;
    quill::kestrel::StringSpot back_text_;
    std::vector<std::shared_ptr<Chunk>> chunks_;
};

// A new credits screen replaces the earlier one (which is destroyed only now, never while its
// screen system still works on it) and is pushed onto the application's screen system.
void show_credits(GuiHost& session, const StopwatchClock& clock = StopwatchClock::performance_counter());
// The credits screen of the moment, or null.
CreditsScreen* credits_screen();
// At exit, before the screen system goes.
void destroy_credits();

}  // namespace sun_vale

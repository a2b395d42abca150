// The designer picks a position by clicking in the game window; a named holder's "position"
// follows the cursor meanwhile.
#pragma once

#include <memory>
#include <string>

#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/events.h"
#include "quill/properties/property_value_selecter.h"

namespace Brio {
class SysFont;
}

namespace quill::kestrel {

class KestrelPropertyHolder;

class PositionOnWindowPropertyValueSelecter : public properties::CustomPropertyValueSelecter {
public:
    using Point = math::Point2<int>;

    // The full-window control that runs one selection.
    class ObjectSelecterControl : public Control {
    public:
        ObjectSelecterControl(const std::string& text, const Point& origin,
                              std::shared_ptr<KestrelPropertyHolder> holder);
        ~ObjectSelecterControl() override;

        // Moves follow the cursor (and the live holder's "position"), a select press gives the
        // result, Escape cancels; every event counts as handled.
        void on_cursor_move(int x, int y) override;
        void on_select_press(int x, int y) override;
        // Takes every event while the selection runs; Escape cancels it.
        VotingResult consumes_event(const events::Event& event) override;
        HandlingResult on_event(const events::Event& event) override;
        void on_draw(Brio::Graphics& g) override;

        Point cursor;
        Point start;
        Point origin;
        std::string result;
        bool cancelled = false;
        bool selected = false;
        std::shared_ptr<KestrelPropertyHolder> holder;

    private:
        // The cursor relative to the origin, as a point's text.
        std::string relative_text() const;

        std::unique_ptr<Brio::SysFont> font_;
    };

    // Positions are stored relative to `origin`; `holder_name`, when not empty, names the holder
    // whose "position" moves live (in the common document when `common`).
    PositionOnWindowPropertyValueSelecter(const Point& origin, const std::string& holder_name, bool common);
    ~PositionOnWindowPropertyValueSelecter() override;

    void begin_select(const std::string& current) override;
    void end_select() override;
    bool has_result() override;
    std::string result() override;
    // Gives the keyboard focus back to the application window first.
    bool cancelled() override;

    ObjectSelecterControl* control() const { return control_.get(); }

private:
    std::shared_ptr<ObjectSelecterControl> control_;
    Point origin_;
    std::string holder_name_;
    bool saved_cursor_mode_ = true;
    bool common_;
};

std::shared_ptr<PositionOnWindowPropertyValueSelecter> make_position_on_window_selecter(const math::Point2<int>& origin,
                                                                                        const std::string& holder_name,
                                                                                        bool common);

}  // namespace quill::kestrel

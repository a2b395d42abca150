// Picking a position in the game window.
#include "kestrel/gui/controls/position_on_window_selecter.h"

#include <algorithm>

#include "framework/fonts/sys_font.h"
#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"
#include "framework/services/text_utils.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace quill::kestrel {

namespace {

constexpr std::int32_t kAnsiCharset = 0;

std::u16string wide(const std::string& text) { return Brio::NarrowToWide(text); }

// A diagonal cross reaching 5 pixels each way: at (20, 30) the first stroke runs from (15, 25) to
// (25, 35).
void cross(Brio::Graphics& g, const math::Point2<int>& at, const Brio::Color& color) {
    g.SetColor(color);
    g.DrawLine(at.x - 5, at.y - 5, at.x + 5, at.y + 5);
    g.DrawLine(at.x + 5, at.y - 5, at.x - 5, at.y + 5);
}

}  // namespace

PositionOnWindowPropertyValueSelecter::ObjectSelecterControl::ObjectSelecterControl(
    const std::string& text, const Point& origin, std::shared_ptr<KestrelPropertyHolder> holder)
    : start(KestrelPropertyHolder::parse_point(text)), origin(origin), holder(std::move(holder)) {
    cursor = start;
}

// With the cursor at (130, 90) and the origin at (100, 50), the text describes the point (30, 40).
std::string PositionOnWindowPropertyValueSelecter::ObjectSelecterControl::relative_text() const {
    return KestrelPropertyHolder::point_text(cursor.x - origin.x, cursor.y - origin.y);
}

// The arguments are relative to the control, so its absolute position is added. The property is
// written on every move, before any click; without a holder, a node or a "position" property only
// the cursor changes.
void PositionOnWindowPropertyValueSelecter::ObjectSelecterControl::on_cursor_move(int x, int y) {
    const Point at = absolute_position();
    cursor = Point(at.x + x, at.y + y);
    if (holder && holder->node()) {
        if (properties::Property* p = holder->node()->find_property("position")) p->set_value(relative_text());
    }
}

void PositionOnWindowPropertyValueSelecter::ObjectSelecterControl::on_select_press(int x, int y) {
    const Point at = absolute_position();
    cursor = Point(at.x + x, at.y + y);
    // Taken at the press, so later moves shift the cursor and the label but not the result.
    // Another press replaces it.
    result = relative_text();
    selected = true;
}

// Wants every event, so key presses reach on_event, where Escape is looked for.
VotingResult PositionOnWindowPropertyValueSelecter::ObjectSelecterControl::consumes_event(const events::Event&) {
    return VotingResult(true);
}

// Only sets a flag; the control stays in place until the selecter's end_select. Answering yes to
// everything makes it the recorded handler unless an earlier receiver has already answered yes.
HandlingResult PositionOnWindowPropertyValueSelecter::ObjectSelecterControl::on_event(const events::Event& event) {
    if (const auto* key = dynamic_cast<const KeyPressEvent*>(&event)) {
        if (key->key_code() == KeyEvent::kEscape) cancelled = true;
    }
    return HandlingResult(true);
}

PositionOnWindowPropertyValueSelecter::ObjectSelecterControl::~ObjectSelecterControl() = default;

void PositionOnWindowPropertyValueSelecter::ObjectSelecterControl::on_draw(Brio::Graphics& g) {
    // Made on the first drawing and kept with the control: its images belong to the application
    // of the selection, which a process-wide font could outlive.
    if (!font_)
        font_ = std::make_unique<Brio::SysFont>(Brio::ImageHost::GetProcessHost(), "Courier New", 12, kAnsiCharset,
                                                false, false, false);
    Brio::Font& font = *font_;
    // The colour and font are saved here and put back at the end, so the drawing that follows is
    // not affected.
    const Brio::Color saved = g.GetColor();
    Brio::Font* saved_font = g.GetFont();
    g.SetFont(&font);
    const Dimensions size = dimensions();
    const std::u16string label = wide(relative_text());
    const int label_width = font.StringWidth(label);
    // Centres the label on the cursor and keeps it inside the control. With a width of 800 and a
    // label of 60, a cursor at x 10 gives 0 rather than -20, and one at 790 gives 740 rather than
    // 760. A label wider than the control gets a negative x.
    const int x = std::min(std::max(cursor.x - label_width / 2, 0), size.width - label_width);
    // y is the text baseline, normally 10 pixels above the cursor. If the top of the text would
    // leave the control, the label moves below: with an ascent of 12 and the cursor at 15, y is
    // first 5, then 37, putting the top at 27.
    int y = cursor.y - 10;
    if (y - font.GetAscent() < 0) y = cursor.y + 10 + font.GetAscent();

    // The translucent white covers the whole control, so it has to be drawn before the caption,
    // label and crosses.
    g.SetColor(Brio::Color(255, 255, 255, 100));
    g.FillRect(0, 0, size.width, size.height);
    const std::u16string caption = u"Select Position Mode";
    g.SetColor(Brio::Color(0, 0, 0));
    g.DrawString(caption, (size.width - font.StringWidth(caption)) / 2, (size.height - font.GetHeight()) / 2);
    g.SetColor(Brio::Color(255, 255, 255));
    g.FillRect(x, y - font.GetAscent(), label_width, font.GetHeight());
    g.SetColor(Brio::Color(0, 0, 0));
    g.DrawString(label, x, y);
    cross(g, Point(start.x + origin.x, start.y + origin.y), Brio::Color(0, 0, 0));
    // Drawn last, so the red cross stays visible where it meets the black one.
    cross(g, cursor, Brio::Color(255, 0, 0));
    g.SetFont(saved_font);
    g.SetColor(saved);
}

// Only stores the settings; the control is created by begin_select.
PositionOnWindowPropertyValueSelecter::PositionOnWindowPropertyValueSelecter(const Point& origin,
                                                                             const std::string& holder_name,
                                                                             bool common)
    : origin_(origin), holder_name_(holder_name), common_(common) {}

PositionOnWindowPropertyValueSelecter::~PositionOnWindowPropertyValueSelecter() { end_select(); }

void PositionOnWindowPropertyValueSelecter::begin_select(const std::string& current) {
    // Closes a selection still open, so at most one control is in the widget tree. It also
    // restores the cursor mode before that mode is saved again below; otherwise the disabled state
    // would be saved as the one to restore.
    end_select();
    std::shared_ptr<KestrelPropertyHolder> holder;
    // An empty name leaves the holder null: a position can still be picked, but no property
    // follows the cursor.
    if (!holder_name_.empty()) holder = std::make_shared<KestrelPropertyHolder>(holder_name_, common_);
    control_ = std::make_shared<ObjectSelecterControl>(current, origin_, holder);
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    const int width = host ? host->GetAppWidth() : 0;
    const int height = host ? host->GetAppHeight() : 0;
    control_->impl()->Resize(0, 0, width, height);
    if (Brio::WidgetManager* widgets = host ? host->GetWidgetManager() : nullptr) {
        widgets->AddWidget(control_->impl());
        widgets->SetFocus(control_->impl());
    }
    if (host) {
        // Read before custom cursors are turned off, because end_select restores this value.
        saved_cursor_mode_ = host->GetCustomCursorsEnabled();
        host->SetCursorId(0);
        host->SetCustomCursorsEnabled(false);
    }
}

void PositionOnWindowPropertyValueSelecter::end_select() {
    // Makes repeated calls harmless, and keeps the destructor from touching the cursor mode when
    // no selection is open.
    if (!control_) return;
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    // The manager gets a raw widget pointer, so the widget is removed before the reset below gives
    // up the control that owns it.
    if (Brio::WidgetManager* widgets = host ? host->GetWidgetManager() : nullptr)
        widgets->RemoveWidget(control_->impl());
    control_.reset();
    if (host) host->SetCustomCursorsEnabled(saved_cursor_mode_);
}

bool PositionOnWindowPropertyValueSelecter::has_result() { return control_ && control_->selected; }

// The text lives in the control, so it must be read before end_select. It is empty until a
// position has been pressed.
std::string PositionOnWindowPropertyValueSelecter::result() { return control_ ? control_->result : std::string(); }

// Also takes the focus from whichever widget holds it, on every call. With no selection open the
// answer is true, so a caller polling it sees an ended selection as cancelled.
bool PositionOnWindowPropertyValueSelecter::cancelled() {
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    if (Brio::WidgetManager* widgets = host ? host->GetWidgetManager() : nullptr) widgets->SetFocus(nullptr);
    return !control_ || control_->cancelled;
}

std::shared_ptr<PositionOnWindowPropertyValueSelecter> make_position_on_window_selecter(const math::Point2<int>& origin,
                                                                                        const std::string& holder_name,
                                                                                        bool common) {
    return std::make_shared<PositionOnWindowPropertyValueSelecter>(origin, holder_name, common);
}

}  // namespace quill::kestrel

// The layout editor's widget: hover, drag, nudge, align, wheel cycling, undo and redo.
#include "kestrel/designer/kestrel_visual_holders_manager.h"

#include <algorithm>
#include <iterator>

#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/config/config_value.h"
#include "kestrel/designer/property_wnd.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"

namespace quill::kestrel {

namespace {

const ConfigValueReadOnly<bool> use_visual_holders("app/@use_visual_property_holders", false);

constexpr int kShiftKey = 16;
constexpr int kControlKey = 17;
constexpr int kLeftKey = 37;
constexpr int kUpKey = 38;
constexpr int kRightKey = 39;
constexpr int kDownKey = 40;
constexpr char16_t kCtrlZ = 26;

using Holder = RectanglePropertyHolderBase;
using Point = KestrelPropertyHolder::Point;
using Vector = KestrelPropertyHolder::Vector;

struct FrameStyle {
    Brio::Color fill;
    Brio::Color outline;
};

const FrameStyle kHoveredFrame{Brio::Color(255, 255, 255, 25), Brio::Color(255, 0, 0, 255)};
const FrameStyle kGrabbedFrame{Brio::Color(255, 255, 155, 25), Brio::Color(255, 0, 0, 255)};
const FrameStyle kSelectedFrame{Brio::Color(155, 155, 255, 25), Brio::Color(0, 0, 255, 255)};

bool contains(Holder* holder, int x, int y) {
    const Point at = holder->screen_position();
    const KestrelPropertyHolder::Dimensions size = holder->dimensions();
    return x >= at.x && x < at.x + size.width && y >= at.y && y < at.y + size.height;
}

void move_by(Holder* holder, const Vector& delta) {
    const Point at = holder->position();
    holder->set_position(Point(at.x + delta.x, at.y + delta.y));
}

}  // namespace

class KestrelVisualHoldersManager::Impl : public Brio::Widget {
public:
    using Move = KestrelVisualHoldersManager::Move;

    Impl() { wantsFocus = true; }

    // --- registry ---

    void register_holder(Holder* holder) {
        holders_.remove(holder);
        holders_.push_back(holder);
    }

    void unregister_holder(Holder* holder) {
        const auto found = std::find(holders_.begin(), holders_.end(), holder);
        if (found == holders_.end()) return;
        if (grabbed_ == holder) grabbed_ = nullptr;
        if (hovered_ == holder) hovered_ = nullptr;
        for (std::list<Move>* moves : {&undo_, &redo_}) {
            for (auto it = moves->begin(); it != moves->end();) {
                it->holders.erase(holder);
                it = it->holders.empty() ? moves->erase(it) : std::next(it);
            }
        }
        if (current_) current_->holders.erase(holder);
        listeners_.erase(holder);
        holders_.erase(found);
    }

    void add_event_listener(Holder* holder, const KestrelVisualHoldersEventListenerPtr& listener) {
        if (!listener) return;
        listener->set_ctrl_down(ctrl_down_);
        listeners_[holder].push_back(listener);
    }

    // --- editing ---

    void begin_editing() {
        if (editing_) return;
        Brio::ImageHost* app = Brio::ImageHost::GetProcessHost();
        Brio::WidgetManager* manager = app ? app->GetWidgetManager() : nullptr;
        Resize(0, 0, app ? app->GetAppWidth() : 0, app ? app->GetAppHeight() : 0);
        if (manager) {
            manager->AddWidget(this);
            manager->BringToFront(this);
            manager->SetFocus(this);
        }
        editing_ = true;
        for (Holder* holder : selected_holders()) notify(holder, &KestrelVisualHoldersEventListener::on_selected);
        // The application shows the system arrow for cursor 0 without image cursors, and shows
        // what it showed before once both settings are back.
        if (app) {
            saved_custom_cursors_ = app->GetCustomCursorsEnabled();
            saved_cursor_id_ = app->GetCursorId();
            app->SetCursorId(Brio::ImageHost::kCursorArrow);
            app->SetCustomCursorsEnabled(false);
        }
    }

    void end_editing() {
        if (!editing_) return;
        if (parent) parent->RemoveWidget(this);
        editing_ = false;
        if (Brio::ImageHost* app = Brio::ImageHost::GetProcessHost()) {
            app->SetCursorId(saved_cursor_id_);
            app->SetCustomCursorsEnabled(saved_custom_cursors_);
        }
        for (Holder* holder : selected_holders()) notify(holder, &KestrelVisualHoldersEventListener::on_deselected);
        undo_.clear();
        redo_.clear();
        current_.reset();
        grabbed_ = nullptr;
    }

    // --- input ---

    void MouseMove(int32_t x, int32_t y) override {
        mouse_x_ = x;
        mouse_y_ = y;
        hovered_ = hit_test(x, y);
    }

    using Brio::Widget::MouseDown;
    void MouseDown(int32_t x, int32_t y, int32_t button, int32_t /*clickCount*/) override {
        if (button == kRightButton) {
            right_click(x, y);
            return;
        }
        if (button != kLeftButton || current_) return;
        last_x_ = x;
        last_y_ = y;
        if (!key_held(kShiftKey)) grabbed_ = hit_test(x, y);
        if (grabbed_) {
            current_ = std::make_unique<Move>();
            current_->holders.insert(grabbed_);
            current_->vector = Vector(x, y);
        }
    }

    void MouseDrag(int32_t x, int32_t y) override {
        mouse_x_ = x;
        mouse_y_ = y;
        const bool shift = manager_key(kShiftKey);
        if (grabbed_ && !shift) {
            move_by(grabbed_, Vector(x - last_x_, y - last_y_));
            last_x_ = x;
            last_y_ = y;
        } else if (shift) {
            const Vector delta(x - last_x_, y - last_y_);
            last_x_ = x;
            last_y_ = y;
            if (delta != Vector() && !grabbed_) move_selected(delta);
        }
    }

    using Brio::Widget::MouseUp;
    void MouseUp(int32_t /*x*/, int32_t /*y*/, int32_t button, int32_t /*clickCount*/) override {
        if (button != kLeftButton) return;
        if (current_ && grabbed_) {
            // What the drags moved the holder by, so that undo puts it exactly back.
            current_->vector = Vector(last_x_ - current_->vector.x, last_y_ - current_->vector.y);
            if (current_->vector != Vector()) commit();
            current_.reset();
        }
        grabbed_ = nullptr;
    }

    void MouseWheel(int32_t delta) override {
        if (delta > 0) {
            for (auto it = holders_.rbegin(); it != holders_.rend(); ++it) {
                if (pickable(*it, mouse_x_, mouse_y_)) {
                    Holder* holder = *it;
                    holders_.erase(std::next(it).base());
                    holders_.push_front(holder);
                    break;
                }
            }
        } else if (delta < 0) {
            for (auto it = holders_.begin(); it != holders_.end(); ++it) {
                if (pickable(*it, mouse_x_, mouse_y_)) {
                    Holder* holder = *it;
                    holders_.erase(it);
                    holders_.push_back(holder);
                    break;
                }
            }
        }
        hovered_ = hit_test(mouse_x_, mouse_y_);
    }

    void KeyDown(int32_t key) override {
        if (key == kControlKey) {
            ctrl_down_ = true;
            for_each_listener([](KestrelVisualHoldersEventListener& l) { l.set_ctrl_down(true); });
        }
        const bool shift = manager_key(kShiftKey);
        for_each_listener([shift](KestrelVisualHoldersEventListener& l) { l.set_shift_down(shift); });
        Vector delta;
        if (key >= kLeftKey && key <= kDownKey) {
            if (ctrl_down_) {
                if (!grabbed_) align(key);
            } else if (shift) {
                static const Vector kSteps[] = {Vector(-1, 0), Vector(0, -1), Vector(1, 0), Vector(0, 1)};
                delta = kSteps[key - kLeftKey];
            }
        }
        if (shift && delta != Vector() && !grabbed_) move_selected(delta);
        for (Holder* holder : selected_holders()) {
            notify(holder, [key](KestrelVisualHoldersEventListener& l, Holder* h) { l.on_key_down(h, key); });
        }
    }

    void KeyUp(int32_t key) override {
        if (!grabbed_ && current_) {
            if (current_->vector != Vector()) commit();
            current_.reset();
        }
        if (key == kControlKey) {
            ctrl_down_ = false;
            for_each_listener([](KestrelVisualHoldersEventListener& l) { l.set_ctrl_down(false); });
        }
    }

    void KeyChar(char16_t character) override {
        if (character == kCtrlZ) {
            if (manager_key(kShiftKey)) {
                replay(redo_, undo_, 1);
            } else {
                replay(undo_, redo_, -1);
            }
        }
        for (Holder* holder : selected_holders()) {
            notify(holder,
                   [character](KestrelVisualHoldersEventListener& l, Holder* h) { l.on_key_char(h, character); });
        }
    }

    void Draw(Brio::Graphics* g) override {
        const Brio::Color saved = g->GetColor();
        for (Holder* holder : selected_holders()) frame(g, holder, kSelectedFrame);
        if (grabbed_) {
            frame(g, grabbed_, kGrabbedFrame);
        } else if (hovered_) {
            frame(g, hovered_, kHoveredFrame);
        }
        g->SetColor(saved);
    }

    // --- state ---

    std::list<Holder*> holders_;
    std::map<Holder*, std::vector<KestrelVisualHoldersEventListenerPtr>> listeners_;
    bool editing_ = false;
    bool ctrl_down_ = false;
    bool saved_custom_cursors_ = false;
    int32_t saved_cursor_id_ = 0;
    int32_t mouse_x_ = 0;
    int32_t mouse_y_ = 0;
    Holder* grabbed_ = nullptr;
    Holder* hovered_ = nullptr;
    int32_t last_x_ = 0;
    int32_t last_y_ = 0;
    std::list<Move> undo_;
    std::list<Move> redo_;
    std::unique_ptr<Move> current_;

private:
    static bool pickable(Holder* holder, int x, int y) { return holder->is_editable() && contains(holder, x, y); }

    // The top editable holder at the point, or none.
    Holder* hit_test(int x, int y) const {
        for (auto it = holders_.rbegin(); it != holders_.rend(); ++it)
            if (pickable(*it, x, y)) return *it;
        return nullptr;
    }

    // For each node the window has selected, in its order, the holders of that node.
    std::vector<Holder*> selected_holders() const {
        std::vector<properties::Properties*> nodes;
        std::vector<Holder*> selected;
        if (!PropertyWnd::instance().selected_nodes(nodes)) return selected;
        for (properties::Properties* node : nodes)
            for (Holder* holder : holders_)
                if (holder->node() == node) selected.push_back(holder);
        return selected;
    }

    // The key as the system holds it now.
    bool key_held(int key) const {
        Brio::ImageHost* app = Brio::ImageHost::GetProcessHost();
        return app && app->IsKeyHeld(key);
    }

    // The key as the widget manager saw its messages.
    bool manager_key(int key) const { return manager && manager->keyDown[key]; }

    template <class Call>
    void notify(Holder* holder, Call call) {
        const auto found = listeners_.find(holder);
        if (found == listeners_.end()) return;
        // Copied: a listener may add listeners or unregister holders.
        const std::vector<KestrelVisualHoldersEventListenerPtr> listeners = found->second;
        for (const auto& listener : listeners) call(*listener, holder);
    }

    void notify(Holder* holder, void (KestrelVisualHoldersEventListener::*hook)(Holder*)) {
        notify(holder, [hook](KestrelVisualHoldersEventListener& l, Holder* h) { (l.*hook)(h); });
    }

    template <class Call>
    void for_each_listener(Call call) {
        for (auto& entry : listeners_)
            for (const auto& listener : entry.second) call(*listener);
    }

    void right_click(int x, int y) {
        for (Holder* holder : selected_holders()) notify(holder, &KestrelVisualHoldersEventListener::on_deselected);
        PropertyWnd& wnd = PropertyWnd::instance();
        if (Holder* hit = hit_test(x, y)) {
            if (key_held(kControlKey)) {
                wnd.select_more(hit->node());
            } else {
                wnd.select(hit->node());
                int32_t sx = 0;
                int32_t sy = 0;
                if (Brio::ImageHost* app = Brio::ImageHost::GetProcessHost()) app->ClientToScreen(sx, sy);
                const Brio::Point at = GetAbsPos();
                wnd.edit(hit->node(), sx + at.mX + x, sy + at.mY + y);
            }
        } else {
            wnd.clear_selection();
        }
        for (Holder* holder : selected_holders()) notify(holder, &KestrelVisualHoldersEventListener::on_selected);
    }

    void move_selected(const Vector& delta) {
        const bool fresh = !current_;
        if (fresh) current_ = std::make_unique<Move>();
        for (Holder* holder : selected_holders()) {
            if (fresh) current_->holders.insert(holder);
            move_by(holder, delta);
        }
        current_->vector += delta;
    }

    // The first selected holder stays; the others line their edge up with its edge. Not undone.
    void align(int key) {
        const bool fresh = !current_;
        if (fresh) current_ = std::make_unique<Move>();
        const std::vector<Holder*> selected = selected_holders();
        if (selected.empty()) return;
        const Point r = selected.front()->position();
        const KestrelPropertyHolder::Dimensions rs = selected.front()->dimensions();
        for (std::size_t i = 0; i < selected.size(); ++i) {
            Holder* holder = selected[i];
            if (fresh) current_->holders.insert(holder);
            if (i == 0) continue;
            const Point p = holder->position();
            const KestrelPropertyHolder::Dimensions s = holder->dimensions();
            switch (key) {
            case kLeftKey: holder->set_position(Point(r.x, p.y)); break;
            case kRightKey: holder->set_position(Point(r.x + rs.width - s.width, p.y)); break;
            case kUpKey: holder->set_position(Point(p.x, r.y)); break;
            default: holder->set_position(Point(p.x, r.y + rs.height - s.height)); break;
            }
        }
    }

    void commit() {
        undo_.push_back(*current_);
        redo_.clear();
    }

    // Takes the newest move of `from`, moves its holders by sign × its vector, files it in `to`.
    void replay(std::list<Move>& from, std::list<Move>& to, int sign) {
        if (from.empty()) return;
        Move move = std::move(from.back());
        from.pop_back();
        for (Holder* holder : move.holders) {
            if (std::find(holders_.begin(), holders_.end(), holder) != holders_.end())
                move_by(holder, Vector(sign * move.vector.x, sign * move.vector.y));
        }
        to.push_back(std::move(move));
    }

    static void frame(Brio::Graphics* g, Holder* holder, const FrameStyle& style) {
        const Point at = holder->screen_position();
        const KestrelPropertyHolder::Dimensions size = holder->dimensions();
        g->SetColor(style.fill);
        g->FillRect(at.x, at.y, size.width - 1, size.height - 1);
        g->SetColor(style.outline);
        g->DrawRect(at.x, at.y, size.width - 1, size.height - 1);
    }
};

KestrelVisualHoldersManager::KestrelVisualHoldersManager() : impl_(std::make_unique<Impl>()) {}

KestrelVisualHoldersManager::~KestrelVisualHoldersManager() {
    if (impl_->parent) impl_->parent->RemoveWidget(impl_.get());
}

void KestrelVisualHoldersManager::register_holder(RectanglePropertyHolderBase* holder) {
    impl_->register_holder(holder);
}

void KestrelVisualHoldersManager::unregister_holder(RectanglePropertyHolderBase* holder) {
    impl_->unregister_holder(holder);
}

bool KestrelVisualHoldersManager::add_event_listener(RectanglePropertyHolderBase* holder,
                                                     const KestrelVisualHoldersEventListenerPtr& listener) {
    impl_->add_event_listener(holder, listener);
    return true;
}

Brio::Widget& KestrelVisualHoldersManager::widget() { return *impl_; }

bool KestrelVisualHoldersManager::editing() const { return impl_->editing_; }
void KestrelVisualHoldersManager::begin_editing() { impl_->begin_editing(); }
void KestrelVisualHoldersManager::end_editing() { impl_->end_editing(); }

const std::list<RectanglePropertyHolderBase*>& KestrelVisualHoldersManager::holders() const { return impl_->holders_; }
RectanglePropertyHolderBase* KestrelVisualHoldersManager::hovered() const { return impl_->hovered_; }
RectanglePropertyHolderBase* KestrelVisualHoldersManager::grabbed() const { return impl_->grabbed_; }
const std::list<KestrelVisualHoldersManager::Move>& KestrelVisualHoldersManager::undo_list() const {
    return impl_->undo_;
}
const std::list<KestrelVisualHoldersManager::Move>& KestrelVisualHoldersManager::redo_list() const {
    return impl_->redo_;
}

bool use_visual_property_holders() { return use_visual_holders.value(); }

bool visual_holders_editing() {
    const VisualHoldersRegistry* editor = visual_holders_manager();
    return editor && editor->editing();
}

}  // namespace quill::kestrel

// Edit boxes, their registry by id and their shared listener.
#include "kestrel/gui/controls/edit_box.h"

#include <map>

#include "framework/graphics/graphics.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/gui/skin/skin.h"

namespace quill::kestrel {

namespace {

// Ids run from 1 and are never handed out twice.
struct EditBoxRegistry {
    // The pointers are raw and own nothing: a box enters itself in its constructor and erases
    // itself in its destructor.
    std::map<int32_t, EditBox*> boxes;
    int32_t last_id = 0;
    // One listener serves all boxes. It lives beside the map it searches, so the pointer given to
    // each box stays valid as long as the registry does.
    impl::EBListener listener;
};

// The registry is built on first use, so a box created during static initialisation still finds it
// ready.
EditBoxRegistry& edit_boxes() {
    static EditBoxRegistry registry;
    return registry;
}

// The increment comes first, so the first box gets 1 and 0 stays free. Destroying a box does not
// lower the counter, so a late call with an old id cannot reach a newer box.
int32_t next_edit_box_id() { return ++edit_boxes().last_id; }

}  // namespace

namespace impl {

// Uses find rather than indexing, which would insert a null entry for an unknown id.
EditBox* find_edit_box(int32_t id) {
    const auto found = edit_boxes().boxes.find(id);
    return found == edit_boxes().boxes.end() ? nullptr : found->second;
}

void EBListener::EditWidgetText(int32_t /*id*/, const std::u16string& /*text*/) {}

bool EBListener::AllowKey(int32_t id, int32_t key) {
    EditBox* box = find_edit_box(id);
    return box && box->accepts_key(id, key);
}

bool EBListener::AllowChar(int32_t /*id*/, char16_t /*ch*/) { return true; }

bool EBListener::AllowText(int32_t /*id*/, const std::u16string& /*text*/) { return true; }

void EBListener::entered(int32_t id, const std::u16string& /*text*/) {
    EditBox* box = find_edit_box(id);
    if (!box || !box->impl().entered_action) return;
    // The action may destroy the box.
    const auto action = box->impl().entered_action;
    // The argument refers to the box's live string, not to a snapshot of it.
    action(box->text());
}

bool EBListener::allows_char(int32_t id, int32_t value) {
    EditBox* box = find_edit_box(id);
    return box && box->accepts_char(id, value);
}

bool EBListener::allows_value(int32_t id, int32_t value) {
    EditBox* box = find_edit_box(id);
    return box && box->accepts_value(id, value);
}

}  // namespace impl

// The id is drawn while the base is being built, but the box is registered only in the body. A
// listener call made during base construction would therefore find no box.
EditBox::EditBox(Brio::WidgetContainer* parent, const std::string& skin_path)
    : Brio::EditWidget(next_edit_box_id(), &edit_boxes().listener), impl_(std::make_unique<Impl>()) {
    edit_boxes().boxes[id] = this;
    impl_->skin_path = skin_path;
    impl_->parent = parent;
    impl_->box = this;
    apply_skin();
}

EditBox::EditBox(Brio::WidgetContainer* parent)
    : Brio::EditWidget(next_edit_box_id(), &edit_boxes().listener), impl_(std::make_unique<Impl>()) {
    edit_boxes().boxes[id] = this;
    impl_->parent = parent;
    impl_->box = this;
    if (parent) parent->AddWidget(this);
}

// The registry entry goes first, so a listener call made while the parent removes the widget finds
// null instead of a half-destroyed box. The parent is held as a raw pointer and must outlive the
// box.
EditBox::~EditBox() {
    edit_boxes().boxes.erase(id);
    if (impl_->parent) impl_->parent->RemoveWidget(this);
}

// Without a skin the box keeps its default place and look but still joins the parent.
void EditBox::apply_skin() {
    if (Skin* s = skin()) {
        const std::string& path = impl_->skin_path;
        const Skin::Point at = s->position(path);
        const Skin::Dimensions size = s->dimensions(path);
        Resize(at.x, at.y, size.width, size.height);
        // Cleared first, so a skin without a font entry leaves the box with none.
        SetFont(nullptr, nullptr);
        if (Brio::Font* skin_font = s->find_font(path + "/font")) SetFont(skin_font, nullptr);
        impl_->background = s->load_image(path);
        // Both start fully transparent. With a background image they stay so, which lets the image
        // drawn beneath show through.
        SetColor(EditBackgroundColor, Brio::Color(0, 0, 0, 0));
        SetColor(EditOutlineColor, Brio::Color(0, 0, 0, 0));
        // A background image is the whole background: the skin's colours for it are not read.
        if (!impl_->background) {
            if (s->value_exist(path + "/background", "color"))
                SetColor(EditBackgroundColor, s->color(path + "/background"));
            if (s->value_exist(path + "/border", "color")) SetColor(EditOutlineColor, s->color(path + "/border"));
        }
        // These three are read with or without an image; a missing entry leaves the widget's
        // present colour.
        if (s->value_exist(path + "/text", "color")) SetColor(EditTextColor, s->color(path + "/text"));
        if (s->value_exist(path + "/hilite", "color")) SetColor(EditHiliteColor, s->color(path + "/hilite"));
        if (s->value_exist(path + "/hilite_text", "color"))
            SetColor(EditHiliteTextColor, s->color(path + "/hilite_text"));
    }
    if (impl_->parent) impl_->parent->AddWidget(this);
}

// Changes are found by comparing once per update, so typing a letter and deleting it between two
// updates goes unnoticed. The remembered text starts empty, so text set before the first update
// counts as a change.
void EditBox::Update() {
    Brio::EditWidget::Update();
    if (text() == impl_->last_text) return;
    if (impl_->changed_action) impl_->changed_action();
    // Recorded after the action, so a text the action itself sets is not reported again: if it
    // turns "abc" into "ABC", "ABC" is stored and the next update stays silent.
    impl_->last_text = text();
}

void EditBox::Draw(Brio::Graphics* g) {
    if (impl_->background) g->DrawImage(impl_->background, 0, 0);
    Brio::EditWidget::Draw(g);
}

void EditBox::KeyChar(char16_t ch) { ProcessKey(0, ch); }

bool EditBox::accepts_key(int32_t /*id*/, int32_t /*key*/) { return true; }
bool EditBox::accepts_char(int32_t /*id*/, int32_t /*value*/) { return true; }
bool EditBox::accepts_value(int32_t /*id*/, int32_t /*value*/) { return true; }

void EditBox::set_font(Brio::Font* new_font) { SetFont(new_font, nullptr); }

// A box that has no manager yet ignores the request.
void EditBox::set_focus() {
    if (manager) manager->SetFocus(this);
}

// Does not call the changed action itself; the next Update notices the difference.
void EditBox::set_text(const std::u16string& new_text) { SetText(new_text, true); }

void EditBox::set_background_color(const Brio::Color& color) { SetColor(EditBackgroundColor, color); }
void EditBox::set_border_color(const Brio::Color& color) { SetColor(EditOutlineColor, color); }
void EditBox::set_text_color(const Brio::Color& color) { SetColor(EditTextColor, color); }
void EditBox::set_hilite_color(const Brio::Color& color) { SetColor(EditHiliteColor, color); }
void EditBox::set_hilite_text_color(const Brio::Color& color) { SetColor(EditHiliteTextColor, color); }

}  // namespace quill::kestrel

// Slide bars, their registry by id and their shared listener.
#include "kestrel/gui/controls/slidebar.h"

#include <map>

#include "framework/widgets/widget_container.h"
#include "kestrel/gui/skin/skin.h"
#include "quill/assertion.h"

namespace quill::kestrel {

namespace {

// Counted apart from the edit boxes' ids: both run from 1, never handed out twice.
struct SlidebarRegistry {
    std::map<int32_t, Slidebar*> slidebars;
    int32_t last_id = 0;
    impl::Listener listener;
};

SlidebarRegistry& slidebars() {
    static SlidebarRegistry registry;
    return registry;
}

int32_t next_slidebar_id() { return ++slidebars().last_id; }

}  // namespace

namespace impl {

Slidebar* find_slidebar(int32_t id) {
    const auto found = slidebars().slidebars.find(id);
    return found == slidebars().slidebars.end() ? nullptr : found->second;
}

void Listener::SliderValueChanged(int32_t id, double value) {
    Slidebar* slidebar = find_slidebar(id);
    if (!slidebar || !slidebar->impl().value_action) return;
    // The action may destroy the slide bar.
    const auto action = slidebar->impl().value_action;
    action(whole_percent(value));
}

}  // namespace impl

Slidebar::SkinImages Slidebar::skin_images(const std::string& skin_path) {
    Skin* s = skin();
    if (!s) raise_runtime_error(QUILL_HERE, "Image resource not found: " + skin_path + "/thumb");
    SkinImages images;
    images.thumb = s->image(skin_path + "/thumb");
    images.track = s->load_image(skin_path + "/track");
    return images;
}

Slidebar::Slidebar(Brio::WidgetContainer* parent, const std::string& skin_path)
    : Slidebar(parent, skin_path, skin_images(skin_path)) {}

Slidebar::Slidebar(Brio::WidgetContainer* parent, const std::string& skin_path, const SkinImages& images)
    : Brio::Slider(images.track, images.thumb, next_slidebar_id(), &slidebars().listener),
      impl_(std::make_unique<Impl>()) {
    slidebars().slidebars[id] = this;
    impl_->skin_path = skin_path;
    impl_->parent = parent;
    impl_->slidebar = this;
    if (Skin* s = skin()) {
        const Skin::Point at = s->position(skin_path);
        const Skin::Dimensions size = s->dimensions(skin_path);
        Resize(at.x, at.y, size.width, size.height);
    }
    if (parent) parent->AddWidget(this);
}

Slidebar::Slidebar(Brio::WidgetContainer* parent, Brio::Image* track, Brio::Image* thumb)
    : Brio::Slider(track, thumb, next_slidebar_id(), &slidebars().listener), impl_(std::make_unique<Impl>()) {
    slidebars().slidebars[id] = this;
    impl_->parent = parent;
    impl_->slidebar = this;
    if (parent) parent->AddWidget(this);
}

Slidebar::~Slidebar() {
    slidebars().slidebars.erase(id);
    if (impl_->parent) impl_->parent->RemoveWidget(this);
}

void Slidebar::Draw(Brio::Graphics* g) { Brio::Slider::Draw(g); }

}  // namespace quill::kestrel

// Zoomed views: frame, close button, fader, and their closing.
#include "adventure/objects/zoom_objects_manager.h"

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/fader_control.h"
#include "adventure/objects/zoomed_content_factory.h"
#include "framework/graphics/image.h"
#include "framework/host/image_host.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/buttons/image_buttons.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/text/tooltip.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

// Builds a zoomed view in one pass, stores it under its path and hands its controls to the scene's
// action dispatcher. Buttons and faders don't destroy anything themselves: they queue the path,
// and the update empties the queue by erasing views. A view owns its controls jointly through
// shared pointers, while the dispatcher is given raw ones.
constexpr char kZoomFrameStylePath[] = "root/common/tooltips/zoomable_object";

// Walks the game's objects in index order and returns the first factory found, or null.
boost::shared_ptr<ZoomedContentFactory> find_zoomed_content_factory(const kestrel_game::logic::BaseGame& game) {
    for (std::int32_t i = 0; i < game.object_count(); ++i)
        if (auto factory = boost::dynamic_pointer_cast<ZoomedContentFactory>(game.object_at(i))) return factory;
    return nullptr;
}

}  // namespace

ZoomObjectsManager::ZoomObjectsManager(WanderTrailScene* scene) : scene_(scene) {}

ZoomObjectsManager::~ZoomObjectsManager() = default;

// The checks that can give up all come before the map is touched, so a failed attempt leaves a
// view already open at this path as it was.
void ZoomObjectsManager::zoom_object(const std::string& zoom_path) {
    if (!scene_ || !scene_->game()) return;
    const auto factory = find_zoomed_content_factory(*scene_->game());
    if (!factory) return;
    auto node = std::make_shared<kestrel::KestrelPropertyHolder>(zoom_path, scene_->name());
    const std::shared_ptr<kestrel::Control> content = factory->create(node->get_string("content_type", ""), zoom_path);
    if (!content) return;

    auto view = std::make_shared<ZoomedObject>();
    view->content = content;
    view->node = node;
    view->frame = std::make_shared<kestrel::Tooltip>(kZoomFrameStylePath, content, kestrel::kCommonPropertyManagerId);
    kestrel::KestrelPropertyHolder style(kZoomFrameStylePath, kestrel::kCommonPropertyManagerId);
    const auto resources = scene_->game_resources();
    const std::string frame_image = style.get_string("frame_image", "data/gui/tooltips/zoomed_object_frame");
    // The image is held by a boost pointer but the frame takes a std one. The deleter frees
    // nothing; it captures the boost pointer, so the image lives until the last std copy is gone.
    if (resources)
        if (const boost::shared_ptr<Brio::Image> image = resources->image(frame_image))
            view->frame->set_image(std::shared_ptr<Brio::Image>(image.get(), [image](Brio::Image*) {}));
    // The node is the zoomed object's own, whose "dimensions" (its picture's, or a default the
    // object's reading left there) are no measure of the close-up: the frame keeps the size the
    // tooltip laid itself out at, written back into the node.
    const kestrel::Control::Dimensions laid_out = view->frame->dimensions();
    // The size has to be copied before this holder ties the frame to the node, then set again
    // through it.
    view->frame_holder = std::make_shared<kestrel::PropertyControlHolder>(view->frame.get(), zoom_path, scene_->name());
    view->frame_holder->set_dimensions(laid_out);

    view->close_button = std::make_shared<kestrel::ImagePushButton>();
    const char* const looks[] = {"buttons/close_normal", "buttons/close_active", "buttons/close_selected",
                                 "buttons/close_disabled"};
    boost::shared_ptr<Brio::Image> images[4];
    // Without resources the array keeps its nulls, and the button's size is then left alone.
    for (int i = 0; i < 4 && resources; ++i) images[i] = resources->image(looks[i]);
    view->close_button->set_normal_image(images[0].get());
    view->close_button->set_active_image(images[1].get());
    view->close_button->set_selected_image(images[2].get());
    view->close_button->set_disabled_image(images[3].get());
    if (images[0]) view->close_button->set_dimensions({images[0]->GetWidth(), images[0]->GetHeight()});
    // Queues the close instead of erasing here, since erasing could destroy the button while its
    // own handler is running. The path is captured by value because the argument ends with this
    // call.
    view->close_button->set_click_handler([this, zoom_path]() { close_zoomed(zoom_path); });
    const kestrel::Control::Point offset = style.get_point("close_button_right_offset", {0, 0});
    view->frame->add_child(view->close_button.get());
    // The offset counts from the frame's right edge: with a frame 300 wide and an offset of (-20,
    // 5), the button sits at (280, 5).
    view->close_button->set_position({view->frame->dimensions().width + offset.x, offset.y});

    // A raw pointer, because capturing the shared one would make the updater an owner of the view.
    ZoomedObject* held = view.get();
    view->allow_hint = node->get_bool(
        "allow_hint", false, properties::make_property_value_updater<bool>([held](bool on) { held->allow_hint = on; }));

    kestrel_game::logic::ActionDispatcher* dispatcher = scene_->find_action_dispatcher();
    if (node->get_bool("fader", false)) {
        view->fader = std::make_shared<FaderControl>([this, zoom_path]() { close_zoomed(zoom_path); });
        const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
        // Covers the whole application area, or 640 by 480 when there is no host to ask.
        view->fader->set_dimensions({host ? host->GetAppWidth() : 640, host ? host->GetAppHeight() : 480});
        if (dispatcher) dispatcher->dispatch(kestrel_game::logic::AttachControlAction(view->fader.get(), 0, 0));
    }
    if (dispatcher) {
        dispatcher->dispatch(kestrel_game::logic::SetCursorAction("normal"));
        dispatcher->dispatch(kestrel_game::logic::AttachControlAction(view->frame.get(), 0, 0));
    }
    // Assigning drops the map's hold on an earlier view at the same path.
    zoomed_[zoom_path] = view;
}

void ZoomObjectsManager::hide_all_zoomed() {
    // The views stay in the map for now, so this is fine to call from a view's own handler.
    for (const auto& entry : zoomed_) close_queue_.push_back(entry.first);
}

void ZoomObjectsManager::close_zoomed(const std::string& zoom_path) { close_queue_.push_back(zoom_path); }

void ZoomObjectsManager::update(float /*seconds*/) {
    while (!close_queue_.empty()) {
        // Copied before pop_front, which destroys the string in the list.
        const std::string path = close_queue_.front();
        close_queue_.pop_front();
        // A path queued twice or no longer open is harmless: erasing an absent key does nothing.
        zoomed_.erase(path);
    }
}

void ZoomObjectsManager::detach() {
    zoomed_.clear();
    // Drops the waiting paths as well, or one of them could close a view opened later under the
    // same path.
    close_queue_.clear();
}

bool ZoomObjectsManager::all_allow_hint() const {
    for (const auto& entry : zoomed_)
        if (!entry.second->allow_hint) return false;
    return true;
}

}  // namespace quill::wander_trail

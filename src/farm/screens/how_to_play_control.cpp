// The how-to-play control: its pages, their spots and the page switch.
#include "farm/screens/how_to_play_control.h"

#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/animation_render_control.h"
#include "farm/hud/sv_static_text_markup.h"
#include "framework/graphics/image.h"
#include "game_base/gui/spot_alignment.h"
#include "game_base/gui/spot_property_binding.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/helpers/utils.h"
#include "kestrel/gui/controls/basic_static.h"
#include "quill/properties/property_value_selecter.h"

namespace sun_vale {

namespace {

// Builds help pages from property nodes and shows one of them by attaching its spot controls as
// children. The bound page count creates the pages, each page's bound spot list creates its
// controls, and on_update() swaps the children when the wanted page differs from the shown one.
// The pages own the controls, so these are detached before a page's map is cleared. A rebuild sets
// shown_page_ to -1, which makes the next on_update() attach the wanted page afresh.
constexpr char kHowToPlayGroup[] = "how_to_play";

}  // namespace

HowToPlayControl::HowToPlayControl(const std::string& path, const std::string& manager_id)
    : Control(path, manager_id), path_(path), manager_id_(manager_id), holder_(path, manager_id) {
    // Bound in the body because set_pages_count() writes shown_page_, a member declared after
    // holder_ and so initialised later.
    quill::kestrel_game::gui::spot_binding::bind_int(holder_, "pages_count", 0,
                                                     [this](int count) { set_pages_count(count); });
    on_update(0);
}

// The page map is destroyed after this body, so the children are let go while the control is still
// whole.
HowToPlayControl::~HowToPlayControl() { detach_spots(); }

void HowToPlayControl::detach_spots() {
    for (auto& [index, page] : pages_) {
        for (auto& [name, spot] : page.spots) {
            // Spots of pages not on show have no parent here, and the check passes over them.
            if (spot->parent() == this) spot->detach_from_parent();
        }
    }
}

void HowToPlayControl::set_pages_count(int count) {
    detach_spots();
    pages_.clear();
    shown_page_ = -1;
    pages_count_ = count;
    for (int i = 0; i < count; ++i) {
        const std::string page_path = path_ + "/pages/page_" + std::to_string(i + 1);
        // The map index counts from 0 and the node names from 1, so pages_[0] reads "page_1".
        Page& page = pages_[i];
        page.holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(page_path, manager_id_);
        // The selecter offers the same three kinds that set_page_spots() can build.
        if (quill::properties::property_selecters()) {
            quill::properties::set_selecter(
                page_path, "spots", quill::properties::make_strings_selecter("text; image; a3d", true, false, false));
        }
        // The page's holder must already be set, since set_page_spots() takes the node path from
        // it. The index is captured rather than the page, which is looked up again at each call.
        quill::kestrel_game::gui::spot_binding::bind_text(
            *page.holder, "spots", "", [this, i](const std::string& list) { set_page_spots(i, list); });
    }
}

void HowToPlayControl::set_page_spots(int index, const std::string& list) {
    Page& page = pages_[index];
    // Must come before the clear, because detach_spots() finds the controls through the pages'
    // maps.
    detach_spots();
    page.spots.clear();
    page.spot_holders.clear();
    shown_page_ = -1;
    const std::string page_path = page.holder->name();
    std::vector<std::string> names;
    split_semicolon_list(names, list.c_str());
    using namespace quill::kestrel_game::gui::spot_binding;
    for (const std::string& name : names) {
        std::string kind = name;
        // The number tells apart several spots of one kind; the full name remains the node's name
        // and the map key.
        quill::kestrel_game::utils::strip_name_number(kind);
        const std::string spot_path = page_path + "/" + name;
        if (kind != "text" && kind != "image" && kind != "a3d") continue;
        const auto held = std::make_shared<quill::kestrel::KestrelPropertyHolder>(spot_path, manager_id_);
        page.spot_holders.push_back(held);
        quill::kestrel::KestrelPropertyHolder& spot_holder = *held;
        if (kind == "text") {
            auto text = std::make_shared<SVStaticTextMarkup>(spot_path, manager_id_);
            // The document keeps its updaters; a rebuilt page's controls must still go.
            const std::weak_ptr<SVStaticTextMarkup> weak = text;
            bind_text(spot_holder, "text_key", "", [weak](const std::string& key) {
                if (const auto shown = weak.lock()) shown->set_text(quill::kestrel_game::gui::spot_skin_text(key));
            });
            // A name listed twice keeps the later control; the earlier one is freed and its
            // callback then finds an expired pointer.
            page.spots[name] = text;
        } else if (kind == "image") {
            auto image = std::make_shared<quill::kestrel::StaticImage>(spot_path, manager_id_);
            const std::weak_ptr<quill::kestrel::StaticImage> weak = image;
            bind_text(spot_holder, "image_name", "", [weak](const std::string& file) {
                const auto shown = weak.lock();
                if (!shown) return;
                const ImageHandle picture = SVResourceManager::instance().get_image(kHowToPlayGroup, file);
                // The handle keeps the picture while the control shows it.
                shown->set_image(picture ? std::shared_ptr<Brio::Image>(picture.get(), [picture](Brio::Image*) {})
                                         : std::shared_ptr<Brio::Image>());
            });
            page.spots[name] = image;
        } else if (kind == "a3d") {
            auto animation =
                std::make_shared<AnimationRenderControl>(this, spot_path, "", kHowToPlayGroup, true, manager_id_);
            // Only the shown page's spots stay attached, so a page not shown yet draws nothing.
            animation->detach_from_parent();
            const std::weak_ptr<AnimationRenderControl> weak = animation;
            bind_text(spot_holder, "a3d_name", "", [weak](const std::string& file) {
                if (const auto shown = weak.lock()) shown->set_animation(file);
            });
            page.spots[name] = animation;
        }
    }
}

void HowToPlayControl::on_update(float /*seconds*/) {
    // With no pages nothing is marked as shown, so pages that arrive later are still attached.
    if (pages_count_ == 0 || wanted_page_ == shown_page_) return;
    if (shown_page_ < 0) {
        detach_spots();
    } else if (auto shown = pages_.find(shown_page_); shown != pages_.end()) {
        for (auto& [name, spot] : shown->second.spots) spot->detach_from_parent();
    }
    // A wanted page outside the range attaches nothing but still counts as shown, which leaves the
    // control empty until another page is asked for.
    if (auto wanted = pages_.find(wanted_page_); wanted != pages_.end()) {
        for (auto& [name, spot] : wanted->second.spots) add_child(spot.get());
    }
    shown_page_ = wanted_page_;
}

}  // namespace sun_vale

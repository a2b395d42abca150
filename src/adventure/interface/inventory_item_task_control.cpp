// The inventory-item task's panel.
#include "adventure/interface/inventory_item_task_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/core/debug_values.h"
#include "adventure/interface/inventory_item_task_game_object.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/gui/arrangers.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/render/image_renderable.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/spots/animation_spot.h"
#include "kestrel/math/sizes.h"
#include "kestrel/properties/property_managers.h"

namespace quill::wander_trail {

namespace {

// Shows what the task still wants collected. The constructor reads the layout from properties and
// the background from the game's resources; the entries themselves are read from the task in
// rebuild, which runs inside on_update after mark_dirty has been called. Rebuild makes a picture
// for each unfinished entry, gives it to the arranger for its place and to the layers for drawing.
// After that, on_update moves both along and on_draw paints the layers over the background.
constexpr char kItemTaskPath[] = "root/gui/inventory_item_task";

// Null when there is no task or the task has no game; the panel then goes without background, font
// and item pictures.
boost::shared_ptr<kestrel_game::GameResources> item_task_resources(const InventoryItemTaskGameObject* task) {
    kestrel_game::logic::BaseGame* game = task ? task->game() : nullptr;
    return game ? game->resources() : nullptr;
}

}  // namespace

InventoryItemTaskControl::InventoryItemTaskControl(InventoryItemTaskGameObject* task)
    : task_(task),
      holder_(
          std::make_unique<kestrel::PropertyControlHolder>(this, kItemTaskPath, kestrel::kCommonPropertyManagerId)) {
    // These values are read once, so a rebuild reuses the same layout each time. The defaults
    // leave an empty content box at the origin with no gaps.
    content_pos_ = holder_->get_point("content_pos", Point(0, 0));
    content_dim_ = holder_->get_dimensions("content_dim", Dimensions(0, 0));
    items_offset_ = holder_->get_dimensions("items_offset", Dimensions(0, 0));
    columns_ = holder_->get_int("columns", 4);
    items_font_ = holder_->get_string("items_font", "");
    item_image_height_ = holder_->get_int("item_image_height", 50);
    const auto resources = item_task_resources(task_);
    background_ = resources ? resources->image("interface/inventory_item_task") : nullptr;
    // Only in design mode does the background picture decide the size of the panel.
    if (is_design_mode() && background_)
        holder_->set_dimensions(Dimensions(background_->GetWidth(), background_->GetHeight()));
}

InventoryItemTaskControl::~InventoryItemTaskControl() {
    // The holder was built with a raw pointer to this panel. Clearing the layers here makes the
    // renderables leave them while the holder still exists; by declaration order alone the holder
    // would go first.
    layers_.clear();
    holder_.reset();
}

kestrel::VotingResult InventoryItemTaskControl::consumes_event(const kestrel::events::Event& event) {
    // The vote looks at the kind of event only; whether the cursor is over the panel is decided in
    // on_event.
    return dynamic_cast<const kestrel::CursorEvent*>(&event) != nullptr;
}

kestrel::HandlingResult InventoryItemTaskControl::on_event(const kestrel::events::Event& event) {
    const auto* cursor = dynamic_cast<const kestrel::CursorEvent*>(&event);
    // An event that already has a handler is left to it, even when the cursor is over the panel.
    if (event.handler() || !cursor) return false;
    // The hit test takes the cursor where it stands on the screen.
    return hit_test(cursor->position());
}

void InventoryItemTaskControl::rebuild() {
    // The arranger goes first because its items reach the renderables through raw pointers, and
    // the next two lines let those renderables go. The method reads task_ without a test, so the
    // caller checks it.
    arranger_.reset();
    shown_entries_.clear();
    layers_.clear();
    const math::Box2<int> content(content_pos_, content_dim_);
    const math::Point2<int> gaps(items_offset_.width, items_offset_.height);
    // Pictures flow through a rectangle arranger; names go into a grid with a set number of
    // columns.
    if (task_->view_type() != 0) {
        auto rows = boost::make_shared<kestrel_game::gui::RectangleArranger>();
        rows->set_layout(content, gaps, true, 2);
        arranger_ = rows;
    } else {
        auto grid = boost::make_shared<kestrel_game::gui::ColumnArranger>();
        // A negative column count is raised to 0 before the cast, since -1 would turn into
        // 4294967295 columns.
        grid->set_layout(content, gaps, static_cast<unsigned>(std::max(columns_, 0)), true);
        arranger_ = grid;
    }
    const auto resources = item_task_resources(task_);
    const auto font = resources ? resources->font(items_font_) : nullptr;
    kestrel::Skin* skin = kestrel::skin();
    for (std::size_t i = 0; i < task_->entries_count(); ++i) {
        // A finished entry gets no item at all, so the ones after it move up into its place.
        if (task_->is_entry_done(i)) continue;
        const std::string& name = task_->entry_name(i);
        auto renderable = boost::make_shared<kestrel_game::ImageRenderable>(nullptr, 0);
        // The item's functions hold this raw pointer and do not keep the renderable alive. Storing
        // both as a pair in shown_entries_ makes them live equally long.
        kestrel_game::ImageRenderable* shown = renderable.get();
        auto item = boost::make_shared<kestrel_game::gui::SimpleArrangerItem>(
            [shown](const math::Point2<int>& at) { shown->set_position(at); }, [shown] { return shown->position(); },
            [shown] { return shown->dimensions(); });
        if (task_->view_type() != 0) {
            const auto picture = resources ? resources->image("inventory/" + name) : nullptr;
            if (picture) {
                // Each picture is drawn into a cleared square of the same side, so that pictures
                // of different shapes take up equal room in the layout.
                auto square = boost::make_shared<Brio::MemoryImage>();
                square->Create(item_image_height_, item_image_height_);
                square->Clear();
                math::Dimensions2<int> size(picture->GetWidth(), picture->GetHeight());
                math::Point2<int> offset;
                // The call takes the picture's own size in size and leaves there the size to draw,
                // with the offset inside the square in offset.
                kestrel::fit_size(math::Dimensions2<int>(item_image_height_, item_image_height_), size, offset);
                Brio::Graphics g(square.get());
                kestrel::draw_image_stretched(picture.get(), &g, offset.x, offset.y, size.width, size.height);
                renderable->set_image(square);
            }
        } else if (font) {
            std::u16string text = skin ? skin->string_value("root/inventory_item_task/@" + name) : std::u16string();
            const InventoryItemTaskGameObject::Entry entry{name, task_->entry_remaining(i), task_->entry_total(i)};
            // With one item left, the plain name is enough. For 3 wanted and 2 left, the text is
            // built with total 3, current 1 and left 2.
            if (entry.remaining > 1 && skin) {
                const auto number = [](std::uint32_t value) {
                    const std::string digits = std::to_string(value);
                    // Copying char by char is enough because decimal digits are ASCII.
                    return std::u16string(digits.begin(), digits.end());
                };
                text = skin->string_value_or("root/inventory_item_task/@multi_item_slot",
                                             {{u"%item%", text},
                                              {u"%total%", number(entry.total)},
                                              {u"%current%", number(entry.total - entry.remaining)},
                                              {u"%left%", number(entry.remaining)}});
            }
            auto picture = boost::make_shared<Brio::MemoryImage>();
            // The picture is made to the measure of the text, so the arranger sees the true width
            // of the name.
            picture->Create(font->StringWidth(text), font->GetHeight());
            picture->Clear();
            Brio::Graphics g(picture.get());
            const math::Dimensions2<int> screen = kestrel::screen_size();
            // The text is placed by its baseline, so drawing at the ascent puts the top of the
            // line at the top of the picture.
            font->DrawString(&g, 0, font->GetAscent(), text, Brio::Color(255, 255, 255),
                             Brio::Rect(0, 0, screen.width, screen.height));
            renderable->set_image(picture);
        }
        // set_task makes one entry per name, so its entries do not overwrite each other here. An
        // entry whose picture or font was not found is still added, with no image set.
        shown_entries_[name] = Shown(item, renderable);
        arranger_->add(item);
        layers_.add(renderable, 0);
    }
    // Places are worked out once, after the last item is in.
    arranger_->arrange();
}

void InventoryItemTaskControl::on_update(float seconds) {
    // Several changes between two updates cost one rebuild. The flag starts true, so the first
    // update builds the list, and it is cleared beforehand so that a mark made during the rebuild
    // is kept for the next update.
    if (dirty_ && task_) {
        dirty_ = false;
        rebuild();
    }
    // There is no arranger before the first rebuild.
    if (arranger_) arranger_->update(seconds);
    layers_.update(seconds);
}

void InventoryItemTaskControl::on_draw(Brio::Graphics& g) {
    if (background_) g.DrawImage(background_.get(), 0, 0);
    layers_.draw(g);
}

}  // namespace quill::wander_trail

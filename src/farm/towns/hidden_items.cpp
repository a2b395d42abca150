// The town's hidden items.
#include "farm/towns/hidden_items.h"

#include <algorithm>
#include <set>

#include "farm/rules/game_types.h"
#include "farm/towns/hidden_item.h"
#include "farm/towns/town_views.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/io/pointer_io.h"
#include "quill/io/stream.h"
#include "quill/log/log_channel.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

// Builds a town's hidden items from its layer table and "object_names", saves and restores them,
// and offers them presses. The control is made first because each item is given its raw pointer.
// With a town, the holder follows and bind_object_names leads to on_object_names_changed, which
// creates the items. Reading a record repeats that build for the saved town, uses the result as
// the list of accepted names, then swaps in the saved items and binds them.
HiddenItems::HiddenItems(const std::string& town, const quill::kestrel_game::logic::ActionListReader& read_actions,
                         Game& game)
    : town_(town), read_actions_(read_actions), game_(&game) {
    if (TownViews* views = town_views()) control_ = views->make_hidden_items_control(game, *this);
    if (!town_.empty()) {
        holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(node_name(), manager_id());
        bind_object_names();
    }
}

HiddenItems::~HiddenItems() {
    // The items' nodes go before the holder of their parent node.
    items_.clear();
    holder_.reset();
}

std::string HiddenItems::node_name() const { return "root/locations/" + town_ + "/town/hidden_items"; }

std::string HiddenItems::manager_id() const { return "hidden_items_" + town_; }

void HiddenItems::bind_object_names() {
    // The folder ends in "/"; the reader adds "/layer_positions.xml" and the file layer takes the
    // doubled separator as one.
    quill::kestrel_game::load_layer_positions(layers_, "data/game/towns/hidden_items/" + town_ + "/", false);
    std::string names;
    // The fallback for "object_names" is the whole table: layers "shell" and "coin" give "shell;
    // coin".
    for (const auto& layer : layers_) {
        if (!names.empty()) names += "; ";
        names += layer.first;
    }
    holder_->get_string("object_names", names,
                        quill::properties::make_property_value_updater<std::string>(
                            [this](const std::string& text) { on_object_names_changed(text); }));
}

// Rebuilds from nothing, so every new item starts as not found, and the earlier ones live on only
// where a counted pointer still holds them.
void HiddenItems::on_object_names_changed(const std::string& text) {
    items_.clear();
    std::vector<std::string> names;
    split_semicolon_list(names, text.c_str());
    for (const std::string& name : names) {
        if (name.empty()) continue;
        float alpha = 1.0f;
        std::int32_t deep_level = 0;
        quill::math::Dimensions2<int> dimensions{0, 0};
        quill::math::Point2<int> position{0, 0};
        bool visible = true;
        quill::kestrel_game::logic::Action layer;
        // A listed name without a layer still becomes an item, with opacity 1, zero size and
        // position, and visible, unless its own node says otherwise.
        if (quill::kestrel_game::find_layer_position(layers_, name, layer)) {
            layer.get_float_parameter("alpha", alpha);
            layer.get_int("deep_level", deep_level);
            layer.get_bool_param("visible", visible);
            std::string text_value;
            if (layer.get_string_param("dimensions", text_value))
                dimensions = quill::kestrel::KestrelPropertyHolder::parse_dimensions(text_value, dimensions);
            if (layer.get_string_param("position", text_value))
                position = quill::kestrel::KestrelPropertyHolder::parse_point(text_value, position);
        }
        items_.push_back(quill::SharedRef<HiddenItem>(
            new HiddenItem(node_name(), name, town_, manager_id(), deep_level, alpha, dimensions.width,
                           dimensions.height, position.x, position.y, visible, read_actions_, game_, control_.get())));
    }
}

void HiddenItems::write(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(town_);
    out.write_int(static_cast<std::int32_t>(items_.size()));
    for (const auto& item : items_) quill::io::write_item(out, item);
}

void HiddenItems::read(quill::io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version)) return;
    if (version != 0) {
        in.fail_logged("hidden items record: unknown version");
        return;
    }
    std::string town;
    if (!in.read_string(town)) return;
    // The town names the document and the picture folder. An empty town is a town without items.
    if (!town.empty() && !is_plain_saved_name(town)) {
        in.fail_logged("hidden items record: the town is not a plain name");
        return;
    }
    // Nothing has changed up to here, so a bad version or town leaves the old list intact. The
    // items go before the holder of their parent node, and town_ is set before node_name and
    // manager_id use it.
    items_.clear();
    holder_.reset();
    town_ = town;
    if (!town_.empty()) {
        holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(node_name(), manager_id());
        bind_object_names();
    }
    std::int32_t count = 0;
    if (!in.read_count(count, true)) return;
    if (count > kMostSavedItems) {
        in.fail_logged("hidden items record: too many items");
        return;
    }
    std::set<std::string> known;
    for (const auto& item : items_) known.insert(item->name());
    // Gathered apart, so a failure midway leaves the freshly built list in place, not half of the
    // saved one.
    Items read;
    for (std::int32_t i = 0; i < count; ++i) {
        quill::SharedRef<HiddenItem> item;
        quill::io::read_item(in, item);
        if (!in) return;
        if (!item) continue;
        // The item's own town is part of its picture path, so it must match the record's. With an
        // empty town no name is known and every saved item is dropped.
        if (item->town() != town_ || !known.count(item->name())) {
            quill::log_warning().open() << "hidden items record: the saved item \"" << item->name()
                                        << "\" is not listed; dropped\n";
            continue;
        }
        read.push_back(item);
    }
    // The list becomes just the accepted items: with a, b and c listed and a and d saved, only a
    // remains. This also releases the fresh items, and their bindings with them, before the saved
    // ones bind the same nodes.
    items_ = read;
    for (const auto& item : items_) {
        item->set_parent_path(node_name(), manager_id());
        // A found item is neither drawn nor hit, so it needs no binding. For the others the reader
        // and container must be set before bind_properties, which uses both.
        if (item->found()) continue;
        item->set_read_actions(read_actions_);
        item->set_game(game_);
        item->set_container(control_.get());
        item->bind_properties();
    }
}

bool HiddenItems::take_at(const Point& point) {
    // Copied: a found item's actions may rebuild the list.
    const Items items = items_;
    for (const auto& item : items)
        if (item->try_take(point)) return true;
    return false;
}

}  // namespace sun_vale

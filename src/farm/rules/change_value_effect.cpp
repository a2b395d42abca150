// The flying text of a money or experience change.
#include "farm/rules/change_value_effect.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/delimiter_int.h"
#include "farm/rules/game.h"
#include "farm/rules/game_views.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/string_spot.h"
#include "kestrel/text/placeholders.h"

namespace sun_vale {

namespace {

const std::string change_value_effects_root = "root/common/change_value_effects/";

}  // namespace

ChangeValueEffect::Point last_mouse_point() {
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    Brio::WidgetManager* widgets = host ? host->GetWidgetManager() : nullptr;
    return widgets ? ChangeValueEffect::Point(widgets->lastMouseX, widgets->lastMouseY) : ChangeValueEffect::Point();
}

ChangeValueEffect::ChangeValueEffect(Game& game, const std::string& name, std::int32_t previous)
    : game_(&game),
      value_(previous),
      holder_(change_value_effects_root + name, true),
      lang_holder_(change_value_effects_root + name, false) {}

void ChangeValueEffect::show_change(std::int32_t value, bool at_point, const Point& point) {
    if (value == value_) return;
    const std::int32_t difference = value - value_;
    const bool increase = difference > 0;
    quill::kestrel::PlaceholderMap placeholders;
    placeholders[u"%value%"] = delimiter_int(difference);
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    if (skin) placeholders[u"%money%"] = skin->string_value("root/" + game_->current_location() + "/money/@text");

    const std::string font_name = lang_holder_.get_string(increase ? "font_add" : "font_take", "default");
    const Brio::Color color = increase ? lang_holder_.get_color("add_font_color", Brio::Color(0, 255, 0, 255))
                                       : lang_holder_.get_color("take_font_color", Brio::Color(255, 0, 0, 255));
    const std::string base = holder_.get_string(increase ? "add_text_base" : "take_text_base", "");
    std::u16string text = skin && !base.empty() ? skin->string_value(base) : std::u16string();
    quill::kestrel::replace_placeholders(text, placeholders);

    auto spot = boost::make_shared<quill::kestrel::StringSpot>();
    // The spot does not own its font: the resource manager keeps it.
    if (SVResourceManager::has_instance()) spot->set_font(SVResourceManager::instance().get_font(font_name).get());
    spot->set_color(color);
    spot->set_text(text);
    const auto size = spot->cached_size();
    spot->set_dimensions(size);
    const Point centre = at_point ? point : last_mouse_point();
    spot->set_position(quill::kestrel::BasicSpot::Point(centre.x - size.width / 2, centre.y - size.height / 2));
    if (const boost::shared_ptr<FlyingTextSink> texts = game_->flying_text_control()) texts->add_text(spot);
    value_ = value;
}

}  // namespace sun_vale

// The adventure's dialog control and its skip-page cursor.
#include "adventure/interface/wt_dialog_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>

#include "adventure/objects/dialog_resources.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/objects/wt_dialog_control_creator.h"
#include "framework/app/brio_app_base.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/host/image_host.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/base_scene.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace quill::wander_trail {

namespace {

// Swaps the cursor for the skip-page one and back as a dialog runs. Each advance works out whether
// the page may be skipped now and passes the answer to set_skip_cursor, which acts only on a
// change from its shown flag. Switching on installs a new DialogCursorDrawer under a fixed cursor
// number; switching off removes it and asks for the normal cursor through the dispatcher of the
// scene object behind the dialog. That object must still be in a scene and a game for either step.
constexpr int kSkipCursorNumber = 12;

// The scene object behind adventure dialog resources, while it is in a scene that is in a game.
SceneResourcesObject* dialog_opener(const kestrel_game::gui::DialogControl& control) {
    // The cast yields null both for missing resources and for resources of another kind.
    auto* resources = dynamic_cast<DialogResources*>(control.resources().get());
    if (!resources || !resources->resources()) return nullptr;
    SceneResourcesObject* opener = resources->resources().get();
    if (!opener->scene() || !opener->scene()->game()) return nullptr;
    return opener;
}

}  // namespace

// All arguments go on to the constructor inherited from DialogControl. Callers hold the base
// pointer and reach the skip cursor through the virtual advance and destructor.
boost::shared_ptr<kestrel_game::gui::DialogControl> make_wt_dialog_control(
    const boost::shared_ptr<kestrel_game::gui::DialogSpotFactory>& spot_factory,
    const boost::shared_ptr<kestrel_game::gui::DialogResources>& resources,
    const boost::shared_ptr<kestrel_game::gui::DialogPageActionDispatcher>& action_dispatcher,
    const std::string& dialog_path, const std::string& manager_id,
    const kestrel_game::logic::ActionListReader& read_actions,
    const kestrel_game::gui::DialogPage::SoundPlayer& play_sound, bool design_mode, int start_page) {
    return boost::make_shared<WTDialogControl>(spot_factory, resources, action_dispatcher, dialog_path, manager_id,
                                               read_actions, play_sound, design_mode, start_page);
}

DialogCursorDrawer::DialogCursorDrawer(kestrel_game::gui::DialogResources& resources) {
    image_ = resources.get_image("cursors/skip_dialog_page", true);
    // Without the picture the rest stays at its defaults, and Draw stops at the same test.
    if (!image_) return;
    if (kestrel::Skin* main = kestrel::skin())
        caption_.set_text(main->string_value("root/dialog/@skip_page_cursor_text"));
    const std::string node = kestrel_game::logic::shared_names::skip_page_cursor_node;
    // Both holders are local, so the values are read once per drawer. The picture's offset is
    // common to all languages, while the caption's offset, font and colour come from the
    // language's own properties.
    kestrel::KestrelPropertyHolder common(node, kestrel::kCommonPropertyManagerId);
    kestrel::KestrelPropertyHolder language(node, kestrel::kLangPropertyManagerId);
    cursor_offset_ = common.get_point("cursor_offset", math::Point2<int>(0, 0));
    text_offset_ = language.get_point("text_offset", math::Point2<int>(0, 0));
    const std::string font_name = language.get_string("font", "arial12");
    const Brio::Color color = language.get_color("color", Brio::Color(0, 0, 0, 255));
    font_ = resources.get_font(font_name, true);
    // The caption gets a raw pointer, so font_ has to hold the font for the drawer's lifetime.
    caption_.set_font(font_.get());
    caption_.set_color(color);
    caption_.set_dimensions({1024, 0});
    // Comes last, once the text, the font and the box width are set.
    caption_.fit();
}

void DialogCursorDrawer::Draw(Brio::Graphics* g, int32_t x, int32_t y) {
    if (!image_) return;
    const bool colourised = g->GetColorizeImages();
    g->SetColorizeImages(false);
    g->DrawImage(image_.get(), x + cursor_offset_.x, y + cursor_offset_.y);
    g->SetColorizeImages(colourised);
    int left = x + text_offset_.x;
    // Near the screen's right edge the caption moves left of its place, so that it reads whole.
    if (const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost()) {
        const int width = caption_.text_dimensions().width;
        // With a caption 300 wide on a screen 1024 wide, left = 900 becomes 724. A caption wider
        // than the screen starts at 0, so its beginning is what stays visible.
        if (left + width > host->GetAppWidth()) left = std::max(0, host->GetAppWidth() - width);
    }
    caption_.set_position({left, y + text_offset_.y});
    caption_.draw(*g);
}

// Runs while the base class is still whole, so the dialog's resources can still be reached. It
// does nothing if the skip cursor is not shown.
WTDialogControl::~WTDialogControl() { set_skip_cursor(false); }

void WTDialogControl::advance(float seconds) {
    // The base goes first, so the timer and the current page read below are those after this step.
    DialogControl::advance(seconds);
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    const bool cursors = host && host->GetCustomCursorsEnabled();
    // A page that cannot be skipped (a question waiting for its answer) keeps the normal cursor.
    const bool page_skips = !pages().empty() && pages().front()->can_skip();
    // Evaluated on every step, so turning image cursors off or blocking the dialog's input brings
    // the normal cursor back at the next one.
    set_skip_cursor(deny_skip_timer() <= 0.0f && !input_transparency() && page_skips && cursors);
}

void WTDialogControl::set_skip_cursor(bool on) {
    if (on == skip_cursor_shown_) return;
    SceneResourcesObject* opener = dialog_opener(*this);
    // The flag is left unchanged, so a later advance tries again.
    if (!opener) return;
    auto* host = dynamic_cast<Brio::BrioAppBase*>(Brio::ImageHost::GetProcessHost());
    if (on) {
        if (host && host->GetCustomCursorsEnabled()) {
            // The drawer is installed before its number becomes current. resources() cannot be
            // null here, because dialog_opener has already found the scene object through it.
            host->SetCursorDrawer(kSkipCursorNumber, std::make_shared<DialogCursorDrawer>(*resources()));
            host->SetCursorId(kSkipCursorNumber);
        }
        skip_cursor_shown_ = true;
        return;
    }
    if (host) host->SetCursorDrawer(kSkipCursorNumber, nullptr);
    // The cursor is asked for by its shared name through an action, not set as a number on the
    // host. The flag below is cleared even when no dispatcher is found.
    if (kestrel_game::logic::ActionDispatcher* dispatcher = opener->find_action_dispatcher())
        dispatcher->dispatch(kestrel_game::logic::SetCursorAction(kestrel_game::logic::shared_names::normal_cursor));
    skip_cursor_shown_ = false;
}

}  // namespace quill::wander_trail

// The adventure's dialog control: while the current page may be skipped (its "deny_skip" time is
// over, the dialog takes input and image cursors are on), the cursor is the skip-page cursor, a
// picture with a caption beside it; otherwise, and when the dialog goes, the normal one.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "framework/graphics/cursor_drawer.h"
#include "game_base/dialogs/dialog_control.h"
#include "kestrel/gui/text/text_spot.h"
#include "quill/math/point2.h"

namespace Brio {
class Font;
class Image;
}  // namespace Brio

namespace quill::wander_trail {

class DialogCursorDrawer : public Brio::BaseCursorDrawer {
public:
    // The picture "cursors/skip_dialog_page" of the dialog's resources, and, when it exists, the
    // caption "root/dialog/@skip_page_cursor_text" with its offsets, font and colour from
    // "root/gui/dialog/skip_page_cursor".
    explicit DialogCursorDrawer(kestrel_game::gui::DialogResources& resources);

    // Nothing without the picture; else its top-left at the mouse plus the cursor offset, and
    // the caption at the mouse plus the text offset.
    void Draw(Brio::Graphics* g, int32_t x, int32_t y) override;

    const boost::shared_ptr<Brio::Image>& image() const { return image_; }
    const kestrel::TextSpot& caption() const { return caption_; }
    math::Point2<int> cursor_offset() const { return cursor_offset_; }
    math::Point2<int> text_offset() const { return text_offset_; }

private:
    boost::shared_ptr<Brio::Image> image_;
    boost::shared_ptr<Brio::Font> font_;
    kestrel::TextSpot caption_;
    math::Point2<int> cursor_offset_;
    math::Point2<int> text_offset_;
};

class WTDialogControl : public kestrel_game::gui::DialogControl {
public:
    using DialogControl::DialogControl;
    // The normal cursor comes back.
    ~WTDialogControl() override;

    // The base's page timing, then the skip cursor shown exactly while the page may be skipped.
    void advance(float seconds) override;
    // Nothing for the current state, or when the scene object that opened the dialog has left its
    // scene or game.
    void set_skip_cursor(bool on);

    bool skip_cursor_shown() const { return skip_cursor_shown_; }

private:
    bool skip_cursor_shown_ = false;
};

// The dialog control the scenes' dialog managers make, through the maker the adventure's wiring
// fills.
boost::shared_ptr<kestrel_game::gui::DialogControl> make_wt_dialog_control(
    const boost::shared_ptr<kestrel_game::gui::DialogSpotFactory>& spot_factory,
    const boost::shared_ptr<kestrel_game::gui::DialogResources>& resources,
    const boost::shared_ptr<kestrel_game::gui::DialogPageActionDispatcher>& action_dispatcher,
    const std::string& dialog_path, const std::string& manager_id,
    const kestrel_game::logic::ActionListReader& read_actions,
    const kestrel_game::gui::DialogPage::SoundPlayer& play_sound, bool design_mode, int start_page);

}  // namespace quill::wander_trail

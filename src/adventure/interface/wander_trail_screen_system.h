// The adventure's screen system: it makes the adventure's session and game screen and decides
// how a named cursor is drawn. Beyond images and animations it draws text cursors ("text(style,
// key[, pointer])": a caption from the language document, with or without a pointer picture),
// and a cursor whose node asks for it ("force_custom") switches the image cursors on by itself
// until the next cursor. The hidden-object and farm screen systems inherit all of it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game_base/gui/game_screen_system.h"
#include "quill/math/point2.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::wander_trail {

class WanderTrailScreenSystem : public kestrel_game::gui::GameScreenSystem {
public:
    struct CursorParams {
        bool force_custom = false;
        // Pointer text cursors only: where the caption lies beside the mouse.
        math::Vector2<int> offset;
        std::string h_align = "left";
        std::string v_align = "top";
        // Feeds the fields above and keeps them following the designer's edits; none for "text".
        std::shared_ptr<kestrel::KestrelPropertyHolder> holder;
    };

    explicit WanderTrailScreenSystem(kestrel_game::gui::App* app);
    ~WanderTrailScreenSystem() override;

    // The base step, then the end of forced image cursors once another cursor number is current.
    void on_calculate(float seconds) override;
    // Ends forced image cursors; the number is kept as the last one asked for.
    int map_cursor_id(int id) override;
    // Empty while image cursors are off (unless the cursor forces them); text cursors get their
    // drawers here, other names the base's image or animation drawer.
    std::shared_ptr<Brio::BaseCursorDrawer> make_cursor_drawer(const std::string& name) override;
    boost::shared_ptr<kestrel_game::logic::BaseGameSession> create_game_session() override;
    // A WanderTrailGameScreen.
    boost::shared_ptr<kestrel_game::gui::BaseGameScreen> create_game_screen() override;

    bool custom_cursors_forced() const { return custom_cursors_forced_; }
    int last_cursor_id() const { return last_cursor_id_; }
    // The parameters kept for a key ("text", a cursor name, or "text_" + pointer name); null when
    // none was asked for.
    std::shared_ptr<const CursorParams> cursor_params(const std::string& key) const;

private:
    std::shared_ptr<CursorParams> params_of(const std::string& name);
    std::shared_ptr<CursorParams> pointer_params_of(const std::string& pointer);
    boost::shared_ptr<Brio::Image> caption_image(const std::string& name, const std::string& style,
                                                 const std::string& key);

    std::map<std::string, std::shared_ptr<CursorParams>> cursor_params_;
    bool custom_cursors_forced_ = false;
    int last_cursor_id_ = 0;
};

}  // namespace quill::wander_trail

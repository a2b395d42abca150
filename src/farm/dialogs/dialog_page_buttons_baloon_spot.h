// The dialog spot of kind "buttons_baloon": a speech balloon pointing at a person with the page's
// text and a column of answer buttons under it. Each button shows while its conditions hold,
// stands by its sort index and, when clicked, sends its quest or script actions and usually asks
// for the next page.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/color.h"
#include "game_base/dialogs/dialog_page_spot.h"
#include "game_base/logic/action.h"
#include "game_base/quests/properties_base_quest.h"
#include "kestrel/gui/spots/basic_spot.h"
#include "kestrel/gui/text/text_spot.h"
#include "kestrel/gui/text/text_spot_prop.h"

namespace Brio {
class Font;
class Graphics;
class MemoryImage;
}  // namespace Brio

namespace quill::kestrel {
class Control;
class KestrelPropertyHolder;
class PropertySpotHolder;
}  // namespace quill::kestrel

namespace quill::kestrel_game::gui {
class ButtonWithSpots;
class DialogControl;
class DialogResources;
}  // namespace quill::kestrel_game::gui

namespace sun_vale {

class DialogPageButtonsBaloonSpot;
class Game;
class QuestDialogHost;
class SVBaloonPropertySpotHolder;

// The font loader of the buttons balloon's in-place text editor (design mode): keeps the last
// common font it loaded, and drops the balloon's image so it is rendered with it.
class DialogPageButtonsBaloonSpotFontLoader : public quill::kestrel::TextSpotProp::FontLoader {
public:
    DialogPageButtonsBaloonSpotFontLoader(const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources,
                                          DialogPageButtonsBaloonSpot* balloon)
        : resources_(resources), balloon_(balloon) {}

    Brio::Font* load_font(const std::string& name) override;

private:
    boost::shared_ptr<quill::kestrel_game::gui::DialogResources> resources_;
    DialogPageButtonsBaloonSpot* balloon_;
    boost::shared_ptr<Brio::Font> font_;
};

class DialogPageButtonsBaloonSpot : public quill::kestrel_game::gui::DialogPageSpot {
public:
    using Dimensions = quill::math::Dimensions2<int>;
    using Vector = quill::math::Vector2<int>;
    using GenericActionsReader = quill::kestrel::properties_quests::GenericActionsReader;
    using QuestActionsReader = quill::kestrel::properties_quests::QuestActionsReader;

    // One answer, read from "<balloon>/buttons/button.<n>". The list holds records by pointer, so
    // sorting moves them while their updaters and click handler keep pointing at their own.
    struct Button {
        quill::kestrel_game::logic::ActionList actions;
        quill::kestrel_game::logic::Action conditions;
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> actions_holder;
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> conditions_holder;
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> button_holder;
        std::shared_ptr<quill::kestrel_game::gui::ButtonWithSpots> button;
        std::string caption_path;
        bool auto_apply = false;
        int sort_index = 0;
    };

    // Keys of the spot's node: "common_resource" (true), "deep_level", "text_key" (the parent
    // node; "default_text_base" true keeps it so), "tooltip_base", "pointer_offset",
    // "button_count", "person" (a placement name; empty: the spot's own node is the
    // placement), "die_on_page" (1); of the placement node: "min_width" (200), "max_width" (the
    // min width), "dimensions", "position", "flip_horizontal", "flip_vertical",
    // "pointer_offset"; of the spot's node in the language document: "font" ("dialog_text"),
    // "color" (black). The texts are the skin's "<text key>/@caption" and "@button_<n>".
    // `game` and `screen` may be null. In design mode the text is edited in place on
    // "for_remove/<path>/text_fake".
    DialogPageButtonsBaloonSpot(const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources,
                                quill::kestrel::Control* owner, const std::string& path, const std::string& manager_id,
                                bool design_mode, const GenericActionsReader& read_actions,
                                const QuestActionsReader& read_quest_actions, Game* game, QuestDialogHost* screen,
                                const std::string& quest_path);
    ~DialogPageButtonsBaloonSpot() override;

    unsigned die_on_page() const override { return die_on_page_; }
    bool contains(const Point& point) override;

    // Renders when stale; empty without a tooltip base.
    const boost::shared_ptr<Brio::MemoryImage>& balloon_image();
    void invalidate() { image_.reset(); }
    void place_balloon();

    void set_person(const std::string& placement_name);
    void set_text_key(const std::string& key);
    void set_tooltip_base(const std::string& base);
    void set_min_width(int width);
    void set_max_width(int width);

    // Replaces the records, the container and the text, and lays the buttons out.
    void build_buttons(unsigned count);
    // Sorts by sort index and stacks the shown buttons under the text, centred.
    void layout_buttons();
    // Runs the button at that place of the sorted list; one outside it does nothing.
    void click_button(unsigned position);
    void run_button_actions(const Button& record);
    // Exactly one auto-apply button whose conditions hold.
    bool has_single_auto_apply_button();
    // Its place in the sorted list; -1 for none or several.
    int auto_apply_button_index();

    // The records in their sorted order.
    const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }
    quill::kestrel::Control* buttons_container() const { return container_.get(); }
    const std::string& text_key() const { return text_key_; }
    const std::string& placement_path() const { return placement_path_; }
    const quill::kestrel::BasicSpot& anchor() const { return anchor_; }
    int min_width() const { return min_width_; }
    int max_width() const { return max_width_; }
    quill::kestrel::TextSpot& text_spot() { return text_spot_; }
    bool next_page_requested() const { return next_page_request_; }
    // Design mode only: the text edited in place over the balloon.
    quill::kestrel::TextSpotProp* text_overlay() const { return text_overlay_.get(); }

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    class Anchor : public quill::kestrel::BasicSpot {
    public:
        explicit Anchor(DialogPageButtonsBaloonSpot& owner) : owner_(owner) {}
        void on_position_changed() override { owner_.place_balloon(); }
        void on_dimensions_changed() override { owner_.place_balloon(); }

    private:
        DialogPageButtonsBaloonSpot& owner_;
    };

    void render_balloon();
    void set_font_name(const std::string& name);
    void rebuild_buttons() { build_buttons(static_cast<unsigned>(buttons_.size())); }
    void set_button_sort_index(int value, Button& record);
    void set_button_actions(const std::string& value, Button& record);
    void set_button_conditions(const std::string& value, Button& record, const std::string& button_node);
    bool conditions_hold(const quill::kestrel_game::logic::Action& record);

    quill::kestrel::Control* owner_;
    boost::shared_ptr<quill::kestrel_game::gui::DialogResources> resources_;
    Anchor anchor_{*this};
    int min_width_ = 200;
    int max_width_ = 200;
    Vector pointer_offset_;
    bool flip_horizontal_ = false;
    bool flip_vertical_ = false;
    boost::shared_ptr<Brio::Font> font_;
    Brio::Color text_color_{0, 0, 0, 255};
    std::string text_key_;
    bool next_page_request_ = false;
    Dimensions balloon_size_{0, 0};
    std::string tooltip_base_;
    bool common_resource_ = true;
    std::unique_ptr<quill::kestrel::PropertySpotHolder> own_holder_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> language_holder_;
    std::shared_ptr<quill::kestrel::Control> container_;
    std::vector<std::shared_ptr<Button>> buttons_;
    quill::kestrel::TextSpot text_spot_;
    std::unique_ptr<quill::kestrel::TextSpotProp> text_overlay_;
    // The fitted text's height, where the buttons begin.
    int text_height_ = 0;
    boost::shared_ptr<Brio::MemoryImage> image_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> text_holder_;
    std::shared_ptr<SVBaloonPropertySpotHolder> placement_holder_;
    std::string placement_path_;
    Game* game_;
    GenericActionsReader read_actions_;
    QuestActionsReader read_quest_actions_;
    QuestDialogHost* screen_;
    unsigned die_on_page_ = 1;
    bool design_mode_;
    std::string quest_path_;
    bool buttons_laid_out_ = false;
    std::string manager_id_;
    std::string path_;
};

}  // namespace sun_vale

// A quest card: one active task with its title, the quest holder's mini picture and one picture
// per requirement, with a check mark once met and, for counted requirements, a counter. The quest
// panel's cards also carry the values the counters change to after a delay.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

#include "farm/towns/quests_info.h"
#include "framework/graphics/color.h"
#include "kestrel/gui/controls/control.h"

namespace Brio {
class Font;
class Image;
}  // namespace Brio

namespace quill::kestrel {
class ImageSpot;
class KestrelPropertyHolder;
class TextSpot;
}  // namespace quill::kestrel

namespace sun_vale {

class Game;
class SVStaticTextMarkup;

class QuestsInfoControl : public quill::kestrel::Control {
public:
    using Requirements = std::vector<QuestInfoEntry>;

    // One row of the card.
    struct TaskRow {
        std::shared_ptr<quill::kestrel::ImageSpot> picture;
        // Only for a counted requirement.
        std::shared_ptr<quill::kestrel::TextSpot> counter;
        std::int32_t shown_count = 0;
        // -1 when there is no new value.
        std::int32_t new_count = -1;
        std::int32_t required_count = 0;
        QuestInfoEntry requirement;
        // Carries the tooltip over the picture; only with a tooltip text key.
        std::unique_ptr<quill::kestrel::Control> tooltip_holder;
        boost::shared_ptr<Brio::Font> counter_font;
        bool done = false;
        // Where a met row's tick stands: after its picture and its count, so it hides neither.
        Point tick;
    };

    // A card of the quest screen's list.
    QuestsInfoControl(quill::kestrel::Control* parent, Game& game, const std::string& mini_picture,
                      const std::string& title_key, const std::string& location, const Requirements& requirements,
                      const std::string& path, int index);
    // A card of the quest panel: the counters move from the previous values to the new ones once
    // the change delay has run out, on the first update while the card is visible. `index`, the
    // card's place in its list, changes nothing in its layout.
    QuestsInfoControl(quill::kestrel::Control* parent, Game& game, const std::string& mini_picture,
                      const std::string& title_key, const std::string& location, const Requirements& previous,
                      const Requirements& next, const std::string& path, int index);
    ~QuestsInfoControl() override;

    // The picture of a requirement's row: "data/game/towns/quests/miniimages/need/" and the name
    // it goes by (a decoration's level after "_"); money has its location's coin.
    static std::string requirement_picture(const QuestInfoEntry& requirement);

    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    const std::vector<TaskRow>& rows() const { return rows_; }
    SVStaticTextMarkup& title() const { return *title_; }
    float change_delay() const { return change_delay_; }

private:
    void lay_out();
    void show_count(TaskRow& row, std::int32_t count, bool recolour);

    std::unique_ptr<quill::kestrel::ImageSpot> mini_picture_;
    std::unique_ptr<SVStaticTextMarkup> title_;
    std::string path_;
    Requirements shown_requirements_;
    Requirements new_requirements_;
    std::vector<TaskRow> rows_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> count_text_holder_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> layout_holder_;
    boost::shared_ptr<Brio::Image> check_image_;
    boost::shared_ptr<Brio::Image> mini_image_;
    Game* game_;
    Brio::Color complete_color_{0, 255, 0, 255};
    Brio::Color count_color_{255, 255, 255, 255};
    float change_delay_ = 0.0f;
    std::string title_key_;
    std::string mini_picture_name_;
    std::string location_;
    boost::shared_ptr<Brio::Font> title_font_;
};

}  // namespace sun_vale

// The open diary: two sides, each showing one record laid out from the property documents
// (pictures and marked-up texts), two buttons that turn the pages, and a press elsewhere that
// closes it. It reads the records and moves the reading positions of the diary game object.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/spots/basic_spot.h"
#include "kestrel/gui/text/text_markup.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
class PropertyControlHolder;
class PropertySpotHolder;
}  // namespace quill::kestrel

namespace quill::kestrel_game::gui {
class ButtonWithSpots;
}

namespace quill::wander_trail {

class DiaryGameObject;

// One piece of a record's page.
class DiarySpot {
public:
    virtual ~DiarySpot() = default;
    virtual void draw(Brio::Graphics& g, int x, int y) = 0;
    virtual math::Dimensions2<int> dimensions() = 0;
};

class TextDiarySpot : public DiarySpot {
public:
    explicit TextDiarySpot(const kestrel::TextMarkup::FontLoaderPtr& fonts);
    void draw(Brio::Graphics& g, int x, int y) override;
    math::Dimensions2<int> dimensions() override;

    void set_font(const std::string& font_id);
    void set_color(const Brio::Color& color) { markup_.set_color(color); }
    void set_line_offset(int offset) { markup_.set_line_offset(offset); }
    void set_max_width(unsigned int width) { markup_.set_max_width(static_cast<int>(width)); }
    void set_text(const std::u16string& text) { markup_.set_text(text); }
    const kestrel::TextMarkup& markup() const { return markup_; }

private:
    kestrel::TextMarkup markup_;
};

class ImageDiarySpot : public DiarySpot {
public:
    void draw(Brio::Graphics& g, int x, int y) override;
    math::Dimensions2<int> dimensions() override;
    void set_image(const boost::shared_ptr<Brio::Image>& image) { image_ = image; }
    const boost::shared_ptr<Brio::Image>& image() const { return image_; }

private:
    boost::shared_ptr<Brio::Image> image_;
};

class DiaryControl : public kestrel::Control {
public:
    struct SpotData {
        std::shared_ptr<DiarySpot> spot;
        kestrel::BasicSpot placement;
        std::shared_ptr<kestrel::KestrelPropertyHolder> holder;
        std::shared_ptr<kestrel::PropertySpotHolder> placement_holder;
    };
    using SpotList = std::vector<std::shared_ptr<SpotData>>;
    struct SideData {
        std::string name;
        std::shared_ptr<SpotList> spots;
        std::shared_ptr<kestrel::KestrelPropertyHolder> holder;
    };

    class SideControl : public kestrel::Control {
    public:
        SideControl(DiaryControl* owner, const std::string& node_name, const std::string& manager_id);
        ~SideControl() override;
        void set_record(std::int32_t index) { record_ = index; }
        std::int32_t record() const { return record_; }
        void on_draw(Brio::Graphics& g) override;

    private:
        std::unique_ptr<kestrel::PropertyControlHolder> holder_;
        DiaryControl* owner_;
        std::int32_t record_ = -1;
    };

    // Opens on the first pair after the furthest one seen when that holds a record not seen yet,
    // else where the player left it; the first opening starts at 0.
    explicit DiaryControl(DiaryGameObject* diary);
    ~DiaryControl() override;

    bool close_requested() const { return close_requested_; }
    std::int32_t first_record() const { return first_record_; }
    const SideControl& side(std::size_t index) const { return *sides_[index]; }
    kestrel_game::gui::ButtonWithSpots& prev_button() const { return *prev_button_; }
    kestrel_game::gui::ButtonWithSpots& next_button() const { return *next_button_; }
    // The record's layout, built on its first display.
    const std::shared_ptr<SideData>& record_data(std::size_t index) const { return records_[index]; }

    void create_side(std::size_t index);
    void prev_page();
    void next_page();
    void show_records();

    // The diary takes every event; a press that no button took closes it.
    kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
    void on_draw(Brio::Graphics& g) override;

private:
    std::shared_ptr<kestrel_game::gui::ButtonWithSpots> make_button(const std::string& node);
    void on_spots_changed(const std::string& value, std::size_t index);

    DiaryGameObject* diary_;
    std::int32_t first_record_ = 0;
    boost::shared_ptr<Brio::Image> background_;
    std::vector<std::shared_ptr<SideData>> records_;
    bool close_requested_ = false;
    std::vector<std::shared_ptr<SideControl>> sides_;
    std::unique_ptr<kestrel::KestrelPropertyHolder> holder_;
    std::shared_ptr<kestrel_game::gui::ButtonWithSpots> prev_button_;
    std::shared_ptr<kestrel_game::gui::ButtonWithSpots> next_button_;
    kestrel::TextMarkup::FontLoaderPtr fonts_;
};

}  // namespace quill::wander_trail

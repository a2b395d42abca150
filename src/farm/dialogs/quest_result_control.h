// A row of a quest's results: for each result name a plate with the result's picture and a
// caption under it, laid out from one property node.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/color.h"
#include "kestrel/gui/controls/control.h"

namespace Brio {
class Font;
class Image;
}  // namespace Brio

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

// Keys of the layout node: "items" (the ";" list of result names, each with a child node holding
// "count" and "text_path"), "text_postion", "icon_offset", "slot_dimensions" (200; 150), "font"
// and "text_color". Playing "data/sounds/result_screen" (one of its variants) when made.
class QuestResultControl : public quill::kestrel::Control {
public:
    struct QuestResult {
        std::int32_t count = 0;
        std::string text_path;
        std::string name;
        boost::shared_ptr<Brio::Image> image;
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
    };
    using ResultPtr = std::shared_ptr<QuestResult>;

    QuestResultControl(const std::string& path, const std::string& manager_id);
    ~QuestResultControl() override;

    // Rebuilds the results from the names; empty names are skipped.
    void set_results(const std::string& list);
    // Where the result pictures are looked up (before set_results).
    void set_image_folder(const std::string& folder) { image_folder_ = folder; }
    const std::string& image_folder() const { return image_folder_; }
    // The count a result shows when its node gives none.
    void set_count(const std::string& name, std::int32_t count) { counts_[name] = count; }
    // One slot per result.
    void fit_size();

    const std::vector<ResultPtr>& results() const { return results_; }
    const Dimensions& slot_size() const { return slot_size_; }
    // The result's caption: its skin text with "%count%" replaced by its count (the node's when
    // above 0, else the one set); without either the key goes ("%count% coins" reads "coins").
    std::u16string caption(const QuestResult& result) const;

    void on_update(float /*seconds*/) override {}
    void on_draw(Brio::Graphics& g) override;

private:
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
    std::vector<ResultPtr> results_;
    Point text_position_;
    Point icon_offset_;
    Dimensions slot_size_{200, 150};
    boost::shared_ptr<Brio::Image> back_image_;
    std::string image_folder_ = "data/game/towns/quests/result_images";
    std::map<std::string, std::int32_t> counts_;
    std::string font_name_;
    boost::shared_ptr<Brio::Font> font_;
    Brio::Color text_color_{255, 255, 255, 255};
};

}  // namespace sun_vale

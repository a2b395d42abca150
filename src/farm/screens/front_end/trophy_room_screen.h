// The player's trophy room: every enabled trophy stands as the picture of its current level in an
// animated room, at the place the room's layout gives it. Pointing at a trophy's opaque pixels
// outlines it with a glowing contour and opens a balloon tooltip with its name, description and
// what the next level needs. Back, Escape and Enter leave it.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <list>
#include <memory>
#include <string>

#include "farm/base/sv_resource_manager.h"
#include "farm/screens/sv_basic_screen.h"
#include "game_base/render/layer_positions.h"
#include "kestrel/gui/controls/events.h"
#include "quill/math/point2.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
class Tooltip;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace Brio {
class MemoryImage;
}

namespace sun_vale {

class GuiHost;
class SVStaticTextMarkup;
class SVStringButton;
class Trophy;

class TrophyRoomScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "trophy_room_screen";
    static constexpr char kSkinPath[] = "root/trophy_room_screen";
    using Point = quill::math::Point2<int>;
    using Dimensions = quill::math::Dimensions2<int>;

    struct TrophyImage {
        std::string name;
        int level = 0;
        Point position;
        Dimensions dimensions{50, 50};
        ImageHandle picture;
        std::shared_ptr<quill::kestrel::Control> hover_area;
        std::shared_ptr<quill::kestrel::Tooltip> tooltip;
        std::shared_ptr<SVStaticTextMarkup> text;
        bool hovered = false;
    };
    using TrophyImages = std::list<std::shared_ptr<TrophyImage>>;

    explicit TrophyRoomScreen(GuiHost& session);
    ~TrophyRoomScreen() override;

    // Builds the trophy pictures anew each time the screen shows.
    void on_focus_gained() override;
    void calculate(float seconds) override;
    void on_escape() override;
    void on_enter() override;
    void draw(Brio::Graphics& g) override;

    void build_trophies();
    // The tooltip's text of the trophy at its current level.
    std::u16string tooltip_text(Trophy& trophy) const;
    // Places the trophy's tooltip for the cursor, flipping it when it would leave the window;
    // a flip stays for later hovers.
    void place_tooltip(TrophyImage& image, int x, int y);
    // The hover handler of a trophy's area.
    quill::kestrel::HandlingResult on_trophy_event(const std::weak_ptr<TrophyImage>& image,
                                                   const quill::kestrel::events::Event& event);
    // The contour of the picture, kept for the last picture asked.
    const boost::shared_ptr<Brio::MemoryImage>& contour(const ImageHandle& picture);

    GuiHost& session() const { return *session_; }
    const TrophyImages& trophies() const { return trophies_; }
    int contours_made() const { return contours_made_; }

private:
    void read_layout(const std::string& name, int level, Point& position, Dimensions& dimensions);

    GuiHost* session_;
    std::shared_ptr<SVStringButton> back_button_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
    ImageHandle contour_source_;
    boost::shared_ptr<Brio::MemoryImage> contour_;
    TrophyImages trophies_;
    int balloon_offset_ = 38;
    Dimensions tooltip_offset_{10, 10};
    Dimensions flipped_offset_{10, 10};
    quill::math::Point2<int> contour_offset_;
    int contour_alpha_ = 255;
    std::unique_ptr<quill::kestrel::a3d::AnimationRender> room_;
    std::unique_ptr<quill::kestrel_game::LayerPositions> layout_;
    int contours_made_ = 0;
};

}  // namespace sun_vale

// The star sky's view, clicks, completion animations, hints and titles.
#include "adventure/minigames/star_sky/star_sky_mini_game_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "adventure/core/debug_values.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/interface/delay_load_image_renderables.h"
#include "adventure/minigames/star_sky/star_sky_renderables.h"
#include "adventure/objects/hint_renderables.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/controllers/controllers.h"
#include "game_base/render/image_renderable.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

// Draws the star puzzle and turns clicks into connections between stars. create() fills the
// picture layers from properties and from the owner's constellations, which hold the real state of
// the puzzle. A click selects a star and may join it to the one selected before; the new line is
// filed in open_lines_ under its constellation. update() watches those entries and plays the
// completion fades once for each constellation that has become complete, while hints run through
// their own fade cycle beside it. Each animation reports its length to raise_busy(), and
// busy_time_ counts down in update().
constexpr int kStarSkyWidth = 1024;
constexpr int kStarSkyHeight = 768;

enum StarSkyLayer : unsigned {
    kSkyBackground = 0,
    kSkyThumbs = 1,
    kSkyTitles = 2,
    kSkyLines = 3,
    kSkyHints = 4,
    kSkyStars = 5,
    kSkyHighlight = 6,
};

// Null when the owner is in no scene or in one of another type. Callers then go on with an empty
// manager name or without resources.
WanderTrailScene* star_sky_scene(const StarSkyMiniGameSceneObject* owner) {
    return dynamic_cast<WanderTrailScene*>(owner->scene());
}

}  // namespace

// Width and height are at least 1, so an empty text still gives an image that can be created. The
// text is drawn at the font's ascent, which puts the baseline that far down and the tops of the
// letters at the image's upper edge.
boost::shared_ptr<Brio::Image> make_text_image(Brio::Font& font, const Brio::Color& colour,
                                               const std::u16string& text) {
    auto image = boost::make_shared<Brio::MemoryImage>();
    const int width = std::max(1, font.StringWidth(text));
    const int height = std::max(1, font.GetHeight());
    image->Create(width, height);
    image->GetBits();
    image->MarkBitsChanged();
    Brio::Graphics g(image.get());
    font.DrawString(&g, 0, font.GetAscent(), text, colour, Brio::Rect(0, 0, width, height));
    return image;
}

// The middle of the box around the star pictures, not the average of the stars. With a 20x20 star
// at (100, 200) and a 40x40 star at (300, 260), the box runs from (100, 200) to (340, 300) and the
// centre is (220, 250). Names the owner does not know are skipped.
math::Point2<int> constellation_centre(const StarSkyMiniGameSceneObject& owner,
                                       const StarSkyMiniGameSceneObject::Constellation& constellation) {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const std::string& name : constellation.stars()) {
        const auto star = owner.find_star(name);
        if (!star) continue;
        left = std::min(left, star->position().x);
        top = std::min(top, star->position().y);
        right = std::max(right, star->position().x + star->dimensions().width);
        bottom = std::max(bottom, star->position().y + star->dimensions().height);
    }
    // No star at all: no box, rather than one from the extreme integers.
    if (left > right || top > bottom) return math::Point2<int>(0, 0);
    return math::Point2<int>(left + (right - left) / 2, top + (bottom - top) / 2);
}

// self_ is a shared cell holding this pointer. Property updaters keep weak references to the cell,
// so once the control and its cell are gone they find nothing and do nothing.
StarSkyMiniGameControl::StarSkyMiniGameControl(StarSkyMiniGameSceneObject* owner)
    : owner_(owner), self_(std::make_shared<StarSkyMiniGameControl*>(this)) {
    const WanderTrailScene* scene = star_sky_scene(owner_);
    holder_ = std::make_unique<kestrel::PropertyControlHolder>(this, owner_->property_path(), Point(0, 0),
                                                               Dimensions(kStarSkyWidth, kStarSkyHeight),
                                                               scene ? scene->name() : std::string());
}

StarSkyMiniGameControl::~StarSkyMiniGameControl() {
    // Animations are ended while the pictures they work on are still in the layers.
    controllers_.finish_all();
    layers_.clear();
}

// Handed out weakly, so pictures that hold it do not keep the scene's resources alive. It is empty
// without a scene.
boost::weak_ptr<SceneResourcesObject> StarSkyMiniGameControl::resources() const {
    const WanderTrailScene* scene = star_sky_scene(owner_);
    return scene ? boost::weak_ptr<SceneResourcesObject>(scene->resources()) : boost::weak_ptr<SceneResourcesObject>();
}

// A grow time of 0 is for lines that are simply there, at creation and in hints; a line made by a
// click passes kLineGrowTime.
StarSkyMiniGameControl::LinePtr StarSkyMiniGameControl::make_line(const std::shared_ptr<StarSkyStar>& from,
                                                                  const std::shared_ptr<StarSkyStar>& to,
                                                                  float grow_time) const {
    return boost::make_shared<StarSkyStarConnectionRenderable>(resources(), dot_image_id_, from, to, grow_time);
}

boost::shared_ptr<StarSkyStarImageRenderable> StarSkyMiniGameControl::star_renderable(const std::string& name) const {
    const auto found = star_renderables_.find(name);
    return found == star_renderables_.end() ? nullptr : found->second;
}

void StarSkyMiniGameControl::create() {
    const WanderTrailScene* scene = star_sky_scene(owner_);
    const std::string manager_id = scene ? scene->name() : std::string();
    const auto shared = resources();
    const std::weak_ptr<StarSkyMiniGameControl*> self = self_;

    layers_.add(boost::make_shared<DelayLoadSimpleImageRenderable>(holder_->get_string("background", ""), shared, 0),
                kSkyBackground);
    for (std::size_t i = 0; i < owner_->star_count(); ++i) {
        const auto holder = owner_->star_holder(i);
        if (!holder) continue;
        auto star = boost::make_shared<StarSkyStarImageRenderable>(*holder, shared);
        // Keyed by name for star_renderable(). If two stars share a name, both are drawn but the
        // later one is found.
        star_renderables_[owner_->star(i)->name()] = star;
        layers_.add(star, kSkyStars);
    }
    dot_image_id_ = holder_->get_string("connection_dot_image", dot_image_id_);
    // Taking a pointer to the member lets one lambda serve all three colours. A later change of
    // the property reaches the field only, and so the lines made or faded after it; lines already
    // drawn keep their colour.
    const auto colour_updater = [self](Brio::Color StarSkyMiniGameControl::*field) {
        return properties::make_property_value_updater<Brio::Color>([self, field](const Brio::Color& colour) {
            if (const auto held = self.lock()) (*held)->*field = colour;
        });
    };
    holder_->get_color("connected_line_color", connected_colour_,
                       colour_updater(&StarSkyMiniGameControl::connected_colour_));
    holder_->get_color("not_connected_line_color", not_connected_colour_,
                       colour_updater(&StarSkyMiniGameControl::not_connected_colour_));
    holder_->get_color("line_color_hint", hint_colour_, colour_updater(&StarSkyMiniGameControl::hint_colour_));
    active_star_image_id_ = holder_->get_string("active_star_image", "");

    const auto game = scene ? scene->game_resources() : nullptr;
    // The same node read through the language manager, so title fonts and colours can differ by
    // language. A font that is not found stays null, which turns off that kind of title and leaves
    // the rest working.
    kestrel::KestrelPropertyHolder language(holder_->name(), kestrel::kLangPropertyManagerId);
    const std::string sky_font = language.get_string("titles_on_sky_font", "");
    sky_title_font_ = game && !sky_font.empty() ? game->font(sky_font) : nullptr;
    sky_title_colour_ = language.get_color("titles_on_sky_color", Brio::Color(255, 255, 255, 255));
    const std::string task_font = language.get_string("titles_on_task_font", "");
    task_title_font_ = game && !task_font.empty() ? game->font(task_font) : nullptr;
    task_title_colour_ = language.get_color("titles_on_task_color", Brio::Color(255, 255, 255, 255));

    // Has to follow the reading of the dot image and the line colours, since each line takes them
    // when it is made.
    create_connection_lines();
    sky_titles_.clear();
    thumbs_.clear();
    for (std::size_t index = 0; index < owner_->constellation_count(); ++index) {
        const Constellation& constellation = owner_->constellation(index);
        const std::string& name = constellation.name();
        const std::string path = owner_->constellation_path(name);
        Thumb entry;
        if (task_title_font_) {
            // The title beside the thumb takes its text from the on_sky_title node, the same key
            // that show_sky_title() reads, so both titles say the same.
            kestrel::KestrelPropertyHolder title(path + "/on_sky_title", manager_id);
            entry.title = boost::make_shared<kestrel_game::ImageRenderable>(
                make_text_image(*task_title_font_, task_title_colour_,
                                kestrel::skin_text(title.get_string("title_key", ""))),
                0);
            layers_.add(entry.title, kSkyTitles);
        }
        // Starts with no picture; the image_id updater below supplies the id.
        entry.thumb = boost::make_shared<DelayLoadSimpleImageRenderable>("", shared, 0);
        entry.spot = std::make_shared<kestrel::BasicSpot>();
        entry.holder = std::make_shared<kestrel::PropertySpotHolder>(entry.spot.get(), this, path + "/thumb",
                                                                     Point(0, 0), Dimensions(0, 0), false, manager_id);
        const boost::weak_ptr<DelayLoadSimpleImageRenderable> thumb = entry.thumb;
        entry.holder->get_string("image_id", "",
                                 properties::make_property_value_updater<std::string>([thumb](const std::string& id) {
                                     if (const auto held = thumb.lock()) held->set_resource_id(id);
                                 }));
        // Stored before the position updater is set up, because on_thumb_moved() looks the entry
        // up by name and would otherwise find nothing to place.
        thumbs_[name] = entry;
        entry.holder->get_point("position", Point(0, 0),
                                properties::make_property_value_updater<Point>([self, name](const Point& at) {
                                    if (const auto held = self.lock()) (*held)->on_thumb_moved(at, name);
                                }));
        // In design mode the spot takes its size from the picture. The zero-length update gives
        // the delayed picture a chance to load first, and without a picture the size is left
        // alone.
        if (is_design_mode()) {
            entry.thumb->update(0);
            if (const auto& picture = entry.thumb->image())
                entry.holder->set_dimensions(Dimensions(picture->GetWidth(), picture->GetHeight()));
        }
        // A constellation already complete, as after loading, goes straight to its final look
        // without fades. The suffix is added to the id the thumb holds by now, so "moon" would
        // become "moon_complete".
        if (constellation.is_complete()) {
            show_sky_title(name, false);
            entry.thumb->set_resource_id(entry.thumb->resource_id() + "_complete");
        } else if (entry.title) {
            // Kept hidden until update() sees the constellation complete and fades the title in.
            entry.title->set_visible(false);
        }
        layers_.add(entry.thumb, kSkyThumbs);
    }
}

// Draws the connections that exist already. Each pair is noted in both directions, so after A-B
// the pair B-A is skipped. The notes span all constellations: a pair that two of them share gets
// one line, which belongs to the one with the lower index.
void StarSkyMiniGameControl::create_connection_lines() {
    std::map<std::string, std::set<std::string>> drawn;
    for (std::size_t index = 0; index < owner_->constellation_count(); ++index) {
        const Constellation& constellation = owner_->constellation(index);
        const bool complete = constellation.is_complete();
        for (const std::string& a : constellation.stars()) {
            std::set<std::string> joined;
            if (!constellation.connections_of(a, joined)) continue;
            for (const std::string& b : joined) {
                if (drawn[a].count(b)) continue;
                drawn[a].insert(b);
                drawn[b].insert(a);
                const auto from = owner_->find_star(a);
                const auto to = owner_->find_star(b);
                if (!from || !to) continue;
                LinePtr line = make_line(from, to, 0);
                line->set_colour(complete ? connected_colour_ : not_connected_colour_);
                // Only incomplete constellations are filed here. A complete one has no entry, so
                // update() does not play its completion again.
                if (!complete) open_lines_[index].push_back(line);
                layers_.add(line, kSkyLines);
            }
        }
    }
}

// Moves the thumb and centres its title below it. With the thumb at (100, 50), a size of 80x60 and
// a title 40 wide, the title goes to (120, 110). A title 120 wide starts at x 80, reaching out
// equally on both sides. The size is the one in the properties, not the picture's own.
void StarSkyMiniGameControl::on_thumb_moved(const Point& point, const std::string& name) {
    const auto found = thumbs_.find(name);
    if (found == thumbs_.end()) return;
    Thumb& entry = found->second;
    if (entry.thumb) entry.thumb->set_position(point);
    if (!entry.title || !entry.title->image()) return;
    const Dimensions size = entry.holder->get_dimensions("dimensions", Dimensions(0, 0));
    entry.title->set_position(
        Point(point.x + (size.width - entry.title->image()->GetWidth()) / 2, point.y + size.height));
}

// Reads one node through two managers: the text key through the scene's, the position through the
// language's, so a title can sit elsewhere in another language. Without fade_in no controller is
// made and the title shows at once. Does nothing when there is no sky font.
void StarSkyMiniGameControl::show_sky_title(const std::string& constellation, bool fade_in) {
    if (!sky_title_font_) return;
    const WanderTrailScene* scene = star_sky_scene(owner_);
    const std::string path = owner_->constellation_path(constellation) + "/on_sky_title";
    kestrel::KestrelPropertyHolder keys(path, scene ? scene->name() : std::string());
    const std::u16string text = kestrel::skin_text(keys.get_string("title_key", ""));
    SkyTitle entry;
    entry.spot = std::make_shared<kestrel::BasicSpot>();
    entry.holder =
        std::make_shared<kestrel::PropertySpotHolder>(entry.spot.get(), this, path, Point(0, 0), Dimensions(0, 0),
                                                      false, std::string(kestrel::kLangPropertyManagerId));
    auto title = boost::make_shared<kestrel_game::ImageRenderable>(
        make_text_image(*sky_title_font_, sky_title_colour_, text), 0);
    if (is_design_mode())
        entry.holder->set_dimensions(Dimensions(title->image()->GetWidth(), title->image()->GetHeight()));
    const boost::weak_ptr<kestrel_game::ImageRenderable> weak_title = title;
    entry.holder->get_point("position", Point(0, 0),
                            properties::make_property_value_updater<Point>([weak_title](const Point& at) {
                                if (const auto held = weak_title.lock()) held->set_position(at);
                            }));
    if (fade_in)
        controllers_.add(
            boost::make_shared<kestrel_game::AlphaImageRenderableController>(title, 0.0f, 1.0f, kCompleteTime));
    layers_.add(title, kSkyTitles);
    // The entry keeps the spot alive, which the holder knows only by a plain pointer, and the
    // holder with it.
    sky_titles_.push_back(entry);
}

kestrel::VotingResult StarSkyMiniGameControl::consumes_event(const kestrel::events::Event& event) {
    return kestrel::VotingResult(dynamic_cast<const kestrel::CursorEvent*>(&event) != nullptr);
}

kestrel::HandlingResult StarSkyMiniGameControl::on_event(const kestrel::events::Event& event) {
    if (event.handler()) return kestrel::HandlingResult(false);
    if (const auto* press = dynamic_cast<const kestrel::SelectPressEvent*>(&event)) {
        if (!hit_test(press->position())) return kestrel::HandlingResult(false);
        // Tested before the stars, so a press in the exit area leaves even if a star lies there.
        // The test takes the event's own position, while click() wants one relative to the board:
        // with the board at (100, 50), a press at (400, 300) becomes (300, 250).
        if (owner_->in_exit_rect(press->position())) {
            owner_->put_away();
            return kestrel::HandlingResult(true);
        }
        const Point origin = absolute_position();
        click(Point(press->position().x - origin.x, press->position().y - origin.y));
        return kestrel::HandlingResult(true);
    }
    if (const auto* move = dynamic_cast<const kestrel::PositionEvent*>(&event)) {
        // Updated for moves outside the control too, so the exit cursor is also taken back when
        // the mouse leaves. Only moves over the control count as handled.
        owner_->show_exit_cursor(owner_->in_exit_rect(move->position()));
        return kestrel::HandlingResult(hit_test(move->position()));
    }
    return kestrel::HandlingResult(false);
}

// The clicked star becomes the new selection, so clicks on A, B and C join A-B and then B-C. A
// click near no star passes null on to select() and clears the selection. Clicking the selected
// star again leaves it selected.
void StarSkyMiniGameControl::click(const Point& point) {
    const std::shared_ptr<StarSkyStar> clicked = find_star_at(point);
    if (clicked && selected_) {
        // Runs from the last constellation down to 0; comparing before the decrement keeps the
        // unsigned index from wrapping. One click makes at most one connection. If two
        // constellations share the pair, the higher index gets it first, and since joined pairs
        // are passed over, a later click on the same pair can reach the other.
        for (std::size_t index = owner_->constellation_count(); index-- > 0;) {
            Constellation& constellation = owner_->constellation(index);
            if (constellation.are_connected(selected_->name(), clicked->name()) ||
                !constellation.are_neighbours(selected_->name(), clicked->name()))
                continue;
            LinePtr line = make_line(selected_, clicked, kLineGrowTime);
            line->set_colour(not_connected_colour_);
            // This entry is what lets update() notice that the constellation is complete, even if
            // it had no lines before.
            open_lines_[index].push_back(line);
            layers_.add(line, kSkyLines);
            constellation.connect(selected_->name(), clicked->name());
            raise_busy(kLineGrowTime);
            break;
        }
    }
    if (clicked != selected_) select(clicked);
}

// Fades out the highlight of the old star and fades in that of the new one. Either may be null:
// with no old star only the second half runs, with no new one only the first.
void StarSkyMiniGameControl::select(const std::shared_ptr<StarSkyStar>& star) {
    if (selected_) {
        const auto old = highlights_.find(selected_->name());
        if (old != highlights_.end() && old->second.image) {
            Highlight& entry = old->second;
            // The time shrinks with what is left to fade: a full highlight takes half of
            // kHighlightTime, one at alpha 0.5 a quarter of it.
            const float time = entry.image->alpha() * kHighlightTime / 2;
            // Ended before its replacement is made, so that two controllers do not work on the
            // alpha of one picture.
            if (entry.controller) entry.controller->finish();
            entry.controller = boost::make_shared<kestrel_game::AlphaImageRenderableController>(
                entry.image, entry.image->alpha(), 0.0f, time);
            const boost::weak_ptr<kestrel_game::ImageRenderable> image = entry.image;
            entry.controller->set_on_finished([image] {
                if (const auto held = image.lock()) held->remove();
            });
            controllers_.add(entry.controller);
            raise_busy(time);
        }
    }
    selected_ = star;
    // Fetched at the first selection and tried again at later ones until it is there. Without the
    // picture a star is still selected, only no highlight shows.
    if (!active_star_image_ && !active_star_image_id_.empty())
        if (const auto shared = resources().lock()) active_star_image_ = shared->resource(active_star_image_id_);
    if (!selected_ || !active_star_image_) return;
    Highlight& entry = highlights_[selected_->name()];
    // A faded-out highlight has been removed from the layers but keeps its entry in the map, so a
    // star selected again needs a new picture.
    if (!entry.image || entry.image->is_removed()) {
        entry.image = boost::make_shared<kestrel_game::ImageRenderable>(active_star_image_, 0);
        entry.image->set_alpha(0);
        layers_.add(entry.image, kSkyHighlight);
    }
    if (!entry.controller || entry.controller->is_finished()) {
        entry.controller =
            boost::make_shared<kestrel_game::AlphaImageRenderableController>(entry.image, 0.0f, 1.0f, kHighlightTime);
        raise_busy(kHighlightTime);
    } else {
        // Covers only the alpha still to gain and is worked out before finish() is called: at
        // alpha 0.25 it is three quarters of kHighlightTime.
        const float time = (1 - entry.image->alpha()) * kHighlightTime;
        entry.controller->finish();
        entry.controller = boost::make_shared<kestrel_game::AlphaImageRenderableController>(
            entry.image, entry.image->alpha(), 1.0f, time);
        raise_busy(time);
    }
    const Point centre = selected_->centre();
    entry.image->set_position(
        Point(centre.x - active_star_image_->GetWidth() / 2, centre.y - active_star_image_->GetHeight() / 2));
    controllers_.add(entry.controller);
}

// A star whose area holds the point wins at once, even if the centre of one looked at earlier is
// nearer. Going from last to first gives overlapping stars to the later one. Failing that, the
// nearest centre counts if it is within kHitDistance. With no stars best stays at FLT_MAX and the
// result is null.
std::shared_ptr<StarSkyStar> StarSkyMiniGameControl::find_star_at(const Point& point) const {
    std::shared_ptr<StarSkyStar> nearest;
    float best = FLT_MAX;
    for (std::size_t i = owner_->star_count(); i-- > 0;) {
        const auto star = owner_->star(i);
        if (star->contains(point)) return star;
        const Point centre = star->centre();
        const float dx = static_cast<float>(point.x - centre.x);
        const float dy = static_cast<float>(point.y - centre.y);
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance < best) {
            best = distance;
            nearest = star;
        }
    }
    return best <= kHitDistance ? nearest : nullptr;
}

void StarSkyMiniGameControl::update(float seconds) {
    controllers_.update(seconds);
    layers_.update(seconds);
    if (busy_time_ > 0) busy_time_ -= seconds;
    update_hints();
    for (auto open = open_lines_.begin(); open != open_lines_.end();) {
        // The index is checked against the count before the constellation is looked up. Entries
        // not yet complete stay and are looked at again in the next update.
        if (open->first >= owner_->constellation_count() || !owner_->constellation(open->first).is_complete()) {
            ++open;
            continue;
        }
        for (const LinePtr& line : open->second) line->fade_to_colour(connected_colour_, kCompleteTime);
        const std::string& name = owner_->constellation(open->first).name();
        show_sky_title(name, true);
        const auto found = thumbs_.find(name);
        if (found != thumbs_.end() && found->second.thumb) {
            Thumb& entry = found->second;
            // The old picture is held here because entry.thumb is about to be replaced. Old and
            // new fade over the same kCompleteTime, one out and one in, and the old one leaves the
            // layers when its fade ends.
            const auto old = entry.thumb;
            auto fade_old =
                boost::make_shared<kestrel_game::AlphaImageRenderableController>(old, 1.0f, 0.0f, kCompleteTime);
            const boost::weak_ptr<DelayLoadSimpleImageRenderable> weak_old = old;
            fade_old->set_on_finished([weak_old] {
                if (const auto held = weak_old.lock()) held->remove();
            });
            entry.thumb =
                boost::make_shared<DelayLoadSimpleImageRenderable>(old->resource_id() + "_complete", resources(), 0);
            // Alpha and position are set before the picture joins the layers, so it does not flash
            // up at full strength or in the wrong place. Later moves reach it through entry.thumb.
            entry.thumb->set_alpha(0);
            entry.thumb->set_position(old->position());
            controllers_.add(fade_old);
            controllers_.add(boost::make_shared<kestrel_game::AlphaImageRenderableController>(entry.thumb, 0.0f, 1.0f,
                                                                                              kCompleteTime));
            if (entry.title) {
                entry.title->set_visible(true);
                entry.title->set_alpha(0);
                controllers_.add(boost::make_shared<kestrel_game::AlphaImageRenderableController>(entry.title, 0.0f,
                                                                                                  1.0f, kCompleteTime));
            }
            layers_.add(entry.thumb, kSkyThumbs);
        }
        raise_busy(kCompleteTime);
        // Erasing the entry makes the completion play only once; erase() returns the next entry,
        // so the loop does not advance by itself here.
        open = open_lines_.erase(open);
    }
}

void StarSkyMiniGameControl::show_hint(const Constellation& constellation) {
    // The copy takes the star names but not the player's connections. The hint therefore shows the
    // whole figure, and connecting stars in the copy leaves the puzzle untouched.
    Constellation copy(constellation.name());
    for (const std::string& star : constellation.stars()) copy.add_star(star);
    auto hint = boost::make_shared<HintRenderable>();
    const WanderTrailScene* scene = star_sky_scene(owner_);
    if (const auto game = scene ? scene->game_resources() : nullptr) hint->set_image(game->image("game/hint"));
    hint->set_position(constellation_centre(*owner_, constellation));
    layers_.add(hint, kSkyHints);
    // The lines are filed under their hint picture. With fewer than two stars the list stays
    // empty, and the next update_hints() finishes the picture.
    std::vector<LinePtr>& lines = hints_[hint];
    // Joins each star to the next in the list, so four stars give up to three lines. Writing i + 1
    // on the left avoids subtracting from an unsigned count of 0. A pair already joined during
    // this walk is skipped.
    for (std::size_t i = 0; i + 1 < copy.star_count(); ++i) {
        const std::string& a = copy.star_name(i);
        const std::string& b = copy.star_name(i + 1);
        if (copy.are_connected(a, b)) continue;
        copy.connect(a, b);
        LinePtr line = make_line(owner_->find_star(a), owner_->find_star(b), 0);
        // The hint colour with zero alpha, so the line fades in without a change of hue.
        Brio::Color clear = hint_colour_;
        clear.mAlpha = 0;
        line->set_colour(clear);
        line->fade_to_colour(hint_colour_, kHintLineTime);
        layers_.add(line, kSkyHints);
        lines.push_back(line);
        raise_busy(kHintLineTime);
    }
}

// A line's stage is read from its state alone. While it fades it is left alone; at rest and still
// visible it has finished fading in and is sent back out; at rest with zero alpha it is removed. A
// hint line thus lasts about twice kHintLineTime.
void StarSkyMiniGameControl::update_hints() {
    for (auto hint = hints_.begin(); hint != hints_.end();) {
        std::vector<LinePtr>& lines = hint->second;
        for (auto line = lines.begin(); line != lines.end();) {
            if ((*line)->is_fading()) {
                ++line;
            } else if ((*line)->colour().GetAlpha() == 0) {
                (*line)->remove();
                line = lines.erase(line);
            } else {
                Brio::Color clear = (*line)->colour();
                clear.mAlpha = 0;
                (*line)->fade_to_colour(clear, kHintLineTime);
                raise_busy(kHintLineTime);
                ++line;
            }
        }
        if (lines.empty()) {
            // Reached once the last line is gone. The picture's present alpha serves as the busy
            // time, so at 0.5 the value passed is 0.5.
            raise_busy(hint->first->alpha());
            hint->first->finish();
            hint = hints_.erase(hint);
        } else {
            ++hint;
        }
    }
}

void StarSkyMiniGameControl::on_draw(Brio::Graphics& g) { layers_.draw(g); }

}  // namespace quill::wander_trail

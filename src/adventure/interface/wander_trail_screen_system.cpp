// The adventure's screen system and its text-cursor drawers.
#include "adventure/interface/wander_trail_screen_system.h"

#include <utility>

#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_game_session.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/interface/wander_trail_game_screen.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/cursor_drawer.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/host/image_host.h"
#include "game_base/gui/game_app.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

// Turns a cursor name into the drawer that paints it. make_cursor_drawer first finds the name's
// parameters, then switches image cursors on if those ask for it, and for text names gets a
// caption and wraps it in one of the two drawers below; other names go to the base class. The
// forcing flag and the last cursor number tie that method to map_cursor_id and on_calculate, which
// both end the forcing. Parameters are made on first request and kept per key until the screen
// system is destroyed, while captions live in the current scene's store.
constexpr char kCursorsNode[] = "root/gui/cursors/custom/";
constexpr char kTextKey[] = "text";
constexpr int kCustomCursorNumber = 12;

// The size stands in when there is no process host, so the drawers can clamp without a null check.
struct CursorScreen {
    int width = 1024;
    int height = 768;
};

// Asked for on each draw, so a change of the application's size takes effect at the next frame.
CursorScreen cursor_screen() {
    CursorScreen screen;
    if (const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost()) {
        screen.width = host->GetAppWidth();
        screen.height = host->GetAppHeight();
    }
    return screen;
}

// A caption centred on the mouse, its centre kept inside the screen.
class TextCursorImageDrawer : public Brio::CursorImageDrawer {
public:
    // The base class gets only the raw pointer, and caption_ keeps the image alive for as long as
    // the drawer may paint it. Bases are initialised before members, so get() reads the pointer
    // before the move empties the parameter.
    explicit TextCursorImageDrawer(boost::shared_ptr<Brio::Image> caption)
        : Brio::CursorImageDrawer(caption.get()), caption_(std::move(caption)) {}

    void Draw(Brio::Graphics* g, int32_t x, int32_t y) override {
        // A caption that could not be made leaves this null, and then nothing is drawn.
        if (!cursorImage) return;
        const CursorScreen screen = cursor_screen();
        const int hw = cursorImage->GetWidth() / 2;
        const int hh = cursorImage->GetHeight() / 2;
        // The mouse position itself is moved, by half the caption's size. With a screen 1024 wide
        // and a caption 200 wide, hw is 100: x = 30 becomes 100 and x = 1000 becomes 924, while x
        // = 500 stays.
        if (x - hw < 0) x = hw;
        else if (x + hw > screen.width) x = screen.width - hw;
        if (y - hh < 0) y = hh;
        else if (y + hh > screen.height) y = screen.height - hh;
        // At full opacity: the caption's own colours, untinted.
        const bool colourised = g->GetColorizeImages();
        g->SetColorizeImages(false);
        Brio::CursorImageDrawer::Draw(g, x, y);
        // The graphics object is shared with whatever is drawn next, so the setting found on entry
        // is put back.
        g->SetColorizeImages(colourised);
    }

private:
    boost::shared_ptr<Brio::Image> caption_;
};

// A pointer picture centred on the mouse with the caption beside it, aligned on the offset point.
class TextPointerCursorImageDrawer : public Brio::CursorImageDrawer {
public:
    // Offset and alignments are copied out of the parameters. A later edit of the properties
    // changes the kept parameters but not this drawer; it shows in the next drawer made.
    TextPointerCursorImageDrawer(boost::shared_ptr<Brio::Image> caption, boost::shared_ptr<Brio::Image> pointer,
                                 const WanderTrailScreenSystem::CursorParams& params)
        : Brio::CursorImageDrawer(caption.get()),
          caption_(std::move(caption)),
          pointer_(std::move(pointer)),
          offset_(params.offset),
          h_align_(params.h_align),
          v_align_(params.v_align) {}

    void Draw(Brio::Graphics* g, int32_t x, int32_t y) override {
        const ProfileScope profile("TextPointerCursorImageDrawer::draw");
        // Without the pointer picture the caption is not drawn either; without the caption the
        // pointer is still drawn alone.
        if (!pointer_) return;
        const bool colourised = g->GetColorizeImages();
        g->SetColorizeImages(false);
        g->DrawImage(pointer_.get(), x - pointer_->GetWidth() / 2, y - pointer_->GetHeight() / 2);
        if (cursorImage) {
            const int width = cursorImage->GetWidth();
            const int height = cursorImage->GetHeight();
            int px = x + offset_.x;
            int py = y + offset_.y;
            // The offset point is the caption's left, middle or right edge. With x = 1000, an
            // offset of 10 and a width of 200, "right" gives px = 810 and "center" 910; "left",
            // like any other string, leaves 1010, which the clamp below turns into 824 on a screen
            // 1024 wide.
            if (h_align_ == "right") px -= width;
            else if (h_align_ == "center") px -= width / 2;
            if (v_align_ == "bottom") py -= height;
            else if (v_align_ == "center") py -= height / 2;
            const CursorScreen screen = cursor_screen();
            // Only the caption is clamped. The pointer picture stays centred on the mouse and may
            // run over the edge.
            if (px < 0) px = 0;
            else if (px + width > screen.width) px = screen.width - width;
            if (py < 0) py = 0;
            else if (py + height > screen.height) py = screen.height - height;
            g->DrawImage(cursorImage, px, py);
        }
        g->SetColorizeImages(colourised);
    }

private:
    boost::shared_ptr<Brio::Image> caption_;
    boost::shared_ptr<Brio::Image> pointer_;
    math::Vector2<int> offset_;
    std::string h_align_;
    std::string v_align_;
};

}  // namespace

WanderTrailScreenSystem::WanderTrailScreenSystem(kestrel_game::gui::App* app) : GameScreenSystem(app) {}

// Drops the map's hold on the parameters, and with it the property holders that no one else
// shares, before the base class is torn down.
WanderTrailScreenSystem::~WanderTrailScreenSystem() { cursor_params_.clear(); }

void WanderTrailScreenSystem::on_calculate(float seconds) {
    GameScreenSystem::on_calculate(seconds);
    // A cursor number set by other means (a widget, a button) ends the forcing too.
    if (custom_cursors_forced_ && app() && app()->GetCursorId() != last_cursor_id_) {
        last_cursor_id_ = app()->GetCursorId();
        custom_cursors_forced_ = false;
        app()->SetCustomCursorsEnabled(false);
    }
}

int WanderTrailScreenSystem::map_cursor_id(int id) {
    // The flag is set only when make_cursor_drawer did the switching, so image cursors that were
    // already on are left on here.
    if (custom_cursors_forced_) {
        custom_cursors_forced_ = false;
        if (app()) app()->SetCustomCursorsEnabled(false);
    }
    // The mapped number is kept, not the id passed in, because on_calculate compares it with what
    // the application reports.
    last_cursor_id_ = GameScreenSystem::map_cursor_id(id);
    return last_cursor_id_;
}

std::shared_ptr<const WanderTrailScreenSystem::CursorParams> WanderTrailScreenSystem::cursor_params(
    const std::string& key) const {
    const auto found = cursor_params_.find(key);
    return found == cursor_params_.end() ? nullptr : found->second;
}

std::shared_ptr<WanderTrailScreenSystem::CursorParams> WanderTrailScreenSystem::params_of(const std::string& name) {
    // Tests for a prefix: any name that begins with "text" counts as a text cursor, whatever its
    // style, key or pointer, and all of them share the one entry "text".
    const bool text = name.rfind(kTextKey, 0) == 0;
    // A reference into the map, so the assignment below fills the entry itself. A first request
    // inserts a null pointer here, which is how a missing entry is told from a kept one.
    std::shared_ptr<CursorParams>& params = cursor_params_[text ? std::string(kTextKey) : name];
    if (params) return params;
    params = std::make_shared<CursorParams>();
    if (text) {
        params->force_custom = true;
        return params;
    }
    // The name is appended to the node path, so "hand" reads "root/gui/cursors/custom/hand".
    params->holder =
        std::make_shared<kestrel::KestrelPropertyHolder>(kCursorsNode + name, kestrel::kCommonPropertyManagerId);
    // The updater is given the field's address. The parameters sit in their own heap object, which
    // also owns the holder, so the address stays valid when the map grows.
    params->force_custom =
        params->holder->get_bool("force_custom", false, properties::make_value_updater(&params->force_custom));
    return params;
}

std::shared_ptr<WanderTrailScreenSystem::CursorParams> WanderTrailScreenSystem::pointer_params_of(
    const std::string& pointer) {
    // The pointer "hand" gives the key "text_hand" and the node
    // "root/gui/cursors/custom/text_hand". This cannot clash with an entry from params_of, which
    // folds every name beginning with "text" into "text".
    const std::string key = std::string(kTextKey) + "_" + pointer;
    std::shared_ptr<CursorParams>& params = cursor_params_[key];
    if (params) return params;
    params = std::make_shared<CursorParams>();
    params->force_custom = true;
    const std::string node = kCursorsNode + key;
    params->holder = std::make_shared<kestrel::KestrelPropertyHolder>(node, kestrel::kCommonPropertyManagerId);
    params->offset =
        params->holder->get_vector("offset", math::Vector2<int>(0, 0), properties::make_value_updater(&params->offset));
    params->h_align = params->holder->get_string("h_align", "left", properties::make_value_updater(&params->h_align));
    params->v_align = params->holder->get_string("v_align", "top", properties::make_value_updater(&params->v_align));
    // The choices for the designer are set once per pointer, when its parameters are first made,
    // and only if the selecter registry exists.
    if (properties::property_selecters()) {
        properties::set_selecter(node, "h_align",
                                 properties::make_strings_selecter("left; center; right", false, false, false));
        properties::set_selecter(node, "v_align",
                                 properties::make_strings_selecter("top; center; bottom", false, false, false));
    }
    return params;
}

boost::shared_ptr<Brio::Image> WanderTrailScreenSystem::caption_image(const std::string& name, const std::string& style,
                                                                      const std::string& key) {
    const auto& session = game_session();
    // No session or no resources means no caption. The return below also guarantees that session
    // is not null where its game is read.
    const boost::shared_ptr<kestrel_game::GameResources> resources = session ? session->resources() : nullptr;
    if (!resources) return nullptr;
    // Captions are kept in the current scene's store, so each is rendered once per scene. Without
    // a scene the caption is made for this cursor only.
    boost::shared_ptr<SceneResourcesObject> store;
    if (const auto* game = dynamic_cast<const WanderTrailGame*>(session->game().get()))
        if (const auto& scene = game->current_scene()) store = scene->resources();
    // The key is the whole cursor name, so the same style and key with two different pointers are
    // stored as two images.
    if (store)
        if (boost::shared_ptr<Brio::Image> kept = store->cached_image(name)) return kept;
    boost::shared_ptr<Brio::Image> caption = create_text_cursor_image(style, key, *resources);
    // A failed caption is not stored, so the next request for the name tries again.
    if (store && caption) store->cache_image(name, caption);
    return caption;
}

std::shared_ptr<Brio::BaseCursorDrawer> WanderTrailScreenSystem::make_cursor_drawer(const std::string& name) {
    const ProfileScope profile("WanderTrailScreenSystem::custom_cursor_drawer");
    const bool text = name.rfind(kTextKey, 0) == 0;
    const std::shared_ptr<CursorParams> params = params_of(name);
    kestrel_game::gui::App* application = app();
    if (!application) return nullptr;
    // Forcing must come before the check below, which would otherwise refuse the cursor. If image
    // cursors are already on, the flag stays as it is, so a setting made elsewhere is not switched
    // off later.
    if (!application->GetCustomCursorsEnabled() && params->force_custom) {
        custom_cursors_forced_ = true;
        application->SetCustomCursorsEnabled(true);
    }
    if (!application->GetCustomCursorsEnabled()) return nullptr;
    if (!text) return GameScreenSystem::make_cursor_drawer(name);

    std::string style = "default", key = "none", pointer;
    // A name that cannot be parsed still gets a drawer. All three parts are reset, since a failed
    // parse may have filled some of them.
    if (!parse_text_cursor_name(name, style, key, pointer)) {
        style = "default";
        key = "none";
        pointer.clear();
    }
    boost::shared_ptr<Brio::Image> caption = caption_image(name, style, key);
    if (pointer.empty()) return std::make_shared<TextCursorImageDrawer>(std::move(caption));
    const std::shared_ptr<CursorParams> pointer_params = pointer_params_of(pointer);
    const auto& session = game_session();
    boost::shared_ptr<Brio::Image> picture;
    // The pointer "hand" is looked up as "cursors/hand". Without a session the picture stays null,
    // and the drawer then paints nothing.
    if (session && session->resources()) picture = session->resources()->image("cursors/" + pointer);
    return std::make_shared<TextPointerCursorImageDrawer>(std::move(caption), std::move(picture), *pointer_params);
}

boost::shared_ptr<kestrel_game::logic::BaseGameSession> WanderTrailScreenSystem::create_game_session() {
    return boost::shared_ptr<kestrel_game::logic::BaseGameSession>(new WanderTrailGameSession());
}

boost::shared_ptr<kestrel_game::gui::BaseGameScreen> WanderTrailScreenSystem::create_game_screen() {
    return boost::shared_ptr<kestrel_game::gui::BaseGameScreen>(new WanderTrailGameScreen(*this));
}

}  // namespace quill::wander_trail

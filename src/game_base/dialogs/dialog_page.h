// One page of a dialog while it is shown: built from its property node, it runs a timeline of
// spot commands and sounds, finishes by its duration or by a sound, and carries spots over to
// the pages after it.
#pragma once

#include <boost/function.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_base/logic/action.h"
#include "game_base/render/renderable_layers.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/math/point2.h"

namespace Brio {
class Graphics;
}

namespace quill {
class LogChannel;
}

namespace quill::kestrel {
class Control;
}

namespace quill::kestrel_game::gui {

class DialogPageActionDispatcher;
class DialogPageSpot;
class DialogResources;
class DialogSpotFactory;

// The channel "dialogs": what of a dialog's document could not be built (a missing node, a
// dialog without pages, a spot kind nobody makes), so that a broken dialog is not silent.
LogChannel& dialog_log();

// The dialog control makes every page when the dialog starts, then, page by page: update every
// frame until finished; on a change, adopt_spots on the new page, end_spots on the old one, the
// old page destroyed, and the new page's first update. Everything runs on the main thread.
class DialogPage {
public:
    using Point = math::Point2<int>;
    using SpotPtr = boost::shared_ptr<DialogPageSpot>;
    using Spots = std::map<std::string, SpotPtr>;
    // Starts a sound resource; the handle, or 0 when nothing started.
    using SoundPlayer = boost::function<int(const std::string& res_id, bool common)>;

    enum InputTransparency { kUnset = 0, kTransparent = 1, kNonTransparent = 2 };

    struct PageSound {
        std::string name;
        std::string res_id;
        bool page_complete_on_play_over = false;
        bool common = false;
        bool stop_on_page_complete = true;
        float delay = 0;  // -1 once started
        int handle = 0;
    };

    // `path` is the page's node (the dialog's node, "/page_" and the number from 1). Everything,
    // every spot included, is built before the constructor returns.
    DialogPage(kestrel::Control* owner, const boost::shared_ptr<DialogResources>& resources,
               const boost::shared_ptr<DialogSpotFactory>& spot_factory,
               const boost::shared_ptr<DialogPageActionDispatcher>& action_dispatcher, const std::string& path,
               const std::string& manager_id, const logic::ActionListReader& action_reader,
               const SoundPlayer& sound_player, bool editable);
    // Stops the started sounds marked "stop_on_page_complete", then removes its spots from the
    // layers (a carried spot is added to the next page's layers at its first update).
    virtual ~DialogPage();
    DialogPage(const DialogPage&) = delete;
    DialogPage& operator=(const DialogPage&) = delete;

    // One frame; nothing once finished.
    void update(float seconds);
    void draw(Brio::Graphics& g);
    // The mouse, relative to the dialog control: offered to the visible spots, the highest deep
    // level first and, on one level, the greater key first, until one claims it. The presses
    // answer true whatever the spots do.
    virtual void on_cursor_move(const Point& point);
    virtual bool on_select_press(const Point& point);
    virtual bool on_context_press(const Point& point);
    // The first visible spot in that order that contains the point, or empty.
    SpotPtr spot_at(const Point& point);

    // On the page that becomes current, with the page that ends and this page's index from 0.
    void adopt_spots(DialogPage& previous, unsigned index);
    // On the page that ends: the end hook of every spot the next page did not carry over (all of
    // them without a next page).
    void end_spots(DialogPage* next);

    bool is_finished() const { return finished_; }
    bool can_skip() const { return can_skip_; }
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    int input_transparency() const { return input_transparency_; }
    const logic::ActionList& actions() const { return actions_; }
    const Spots& spots() const { return spots_; }
    const std::string& path() const { return path_; }
    const std::string& manager_id() const { return manager_id_; }
    const std::vector<PageSound>& sounds() const { return sounds_; }
    // The commands not yet run, by spot key.
    const std::map<std::string, logic::ActionList>& commands() const { return commands_; }

private:
    void read_spots(const std::string& text);
    // Binds the node's "actions" to the command reader for the key; the holder is kept (and the
    // reader runs again on a designer change) only when editable.
    void bind_commands(const std::string& key, const std::string& node, const std::string& kind,
                       std::vector<std::unique_ptr<kestrel::KestrelPropertyHolder>>& bindings);
    void read_commands(const std::string& key, const std::string& node, const std::string& text);
    void read_sounds(const std::string& text);
    void read_page_actions(const std::string& text);
    void offer_command_kinds(const std::string& node, const std::string& kind);
    // The spots in input order: key order, then by ascending deep level (stable).
    const std::vector<SpotPtr>& input_order();

    kestrel::Control* owner_;
    boost::shared_ptr<DialogResources> resources_;
    boost::shared_ptr<DialogSpotFactory> spot_factory_;
    boost::shared_ptr<DialogPageActionDispatcher> action_dispatcher_;
    logic::ActionListReader action_reader_;
    SoundPlayer sound_player_;
    bool editable_;
    std::string path_;
    std::string manager_id_;
    logic::ActionList actions_;
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
    bool can_skip_ = true;
    bool finished_ = false;
    int input_transparency_ = kUnset;
    std::map<std::string, logic::ActionList> commands_;
    Spots spots_;
    std::vector<SpotPtr> sorted_spots_;
    bool sorted_ = false;
    // Carried from the previous page, by their key there; they join the layers at the next update.
    Spots adopted_;
    // The node each carried spot was born under, by its key here.
    std::map<std::string, std::string> home_nodes_;
    std::vector<std::unique_ptr<kestrel::KestrelPropertyHolder>> spot_bindings_;
    std::vector<std::unique_ptr<kestrel::KestrelPropertyHolder>> carried_bindings_;
    std::vector<PageSound> sounds_;
    RenderableLayers layers_;
    // Last, so their updaters go before anything they write to.
    kestrel::KestrelPropertyHolder holder_;
    kestrel::KestrelPropertyHolder sounds_holder_;
    kestrel::KestrelPropertyHolder actions_holder_;
};

}  // namespace quill::kestrel_game::gui

// The game screen system: session messages drive the game screen, the pause count and the cursor.
#include "game_base/gui/game_screen_system.h"

#include <algorithm>

#include "framework/graphics/cursor_drawer.h"
#include "framework/graphics/image.h"
#include "game_base/gui/base_game_screen.h"
#include "game_base/gui/game_app.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/gui/app/a3d_cursor_drawer.h"
#include "kestrel/resources/resource_manager.h"
#include "kestrel/script/debug_hook.h"

namespace quill::kestrel_game::gui {

namespace {

namespace names = logic::action_names;

constexpr int kNormalCursor = 0;
constexpr int kHandCursor = 1;
constexpr int kNoCursor = 11;
constexpr int kCustomCursor = 12;
constexpr std::uint32_t kKeyDownMessage = 256;
constexpr std::uint32_t kDebuggerKey = 119;  // F8

// The framework's image drawer keeps a plain pointer; this one keeps the resource alive too.
class GameResourceCursorDrawer : public Brio::CursorImageDrawer {
public:
    explicit GameResourceCursorDrawer(boost::shared_ptr<Brio::Image> image)
        : Brio::CursorImageDrawer(image.get()), image_(std::move(image)) {}

private:
    boost::shared_ptr<Brio::Image> image_;
};

}  // namespace

GameScreenSystem::GameScreenSystem(App* app)
    : kestrel::ScreenSystem(app ? app->GetWidgetManager() : nullptr, app ? app->resource_manager() : nullptr),
      app_(app) {}

GameScreenSystem::~GameScreenSystem() {
    for (const auto& teardown : teardowns_) teardown();
    // Screens handed over to the system may listen to the session too: they go before it.
    release_owned_screens();
    action_connections_.reset();
    game_screen_.reset();
    game_session_.reset();
}

void GameScreenSystem::init() {
    // The old registrations go first: they point into the old session's dispatcher.
    action_connections_.reset();
    game_session_ = create_game_session();
    if (!game_session_) return;
    action_connections_ = std::make_unique<logic::ActionConnections>(&game_session_->action_dispatcher());
    const logic::ActionHandler handler = [this](const logic::BaseAction& action) { on_action(action); };
    for (const logic::ActionId* id :
         {&names::attach_game, &names::detach_game, &names::pause, &names::resume, &names::set_cursor}) {
        action_connections_->connect(*id, handler);
    }
}

void GameScreenSystem::show_deferred_game_screen() {
    attach_deferred_ = false;
    if (game_screen_) push_screen(game_screen_.get());
}

void GameScreenSystem::on_action(const logic::BaseAction& action) {
    if (action.id == names::set_cursor) {
        set_cursor(static_cast<const logic::SetCursorAction&>(action).cursor);
    } else if (action.id == names::attach_game) {
        game_screen_ = create_game_screen();
        if (static_cast<const logic::AttachGameAction&>(action).show_now) {
            if (game_screen_) push_screen(game_screen_.get());
        } else {
            attach_deferred_ = true;
        }
        game_attached_ = true;
    } else if (action.id == names::detach_game) {
        // The top goes only while the game screen still stands: after the stack was cleared (a
        // return to the main menu), a pop would take a screen that has nothing to do with it.
        if (!attach_deferred_ && game_screen_stays()) pop_screen();
        attach_deferred_ = false;
        game_attached_ = false;
    } else if (action.id == names::pause) {
        ++pause_count_;
    } else if (action.id == names::resume) {
        --pause_count_;
    }
}

bool GameScreenSystem::game_screen_stays() const {
    const Stack after = pending_stack();
    return game_screen_ && std::find(after.begin(), after.end(), game_screen_.get()) != after.end();
}

void GameScreenSystem::set_cursor(const std::string& name) {
    int id = name == "normal" ? kNormalCursor : name == "none" ? kNoCursor : kCustomCursor;
    id = map_cursor_id(id);
    if (id == kCustomCursor) {
        if (std::shared_ptr<Brio::BaseCursorDrawer> drawer = make_cursor_drawer(name)) {
            if (app_) app_->SetCursorDrawer(kCustomCursor, std::move(drawer));
        } else {
            id = kHandCursor;
        }
    }
    if (app_) app_->SetCursorId(id);
}

std::shared_ptr<Brio::BaseCursorDrawer> GameScreenSystem::make_cursor_drawer(const std::string& name) {
    const boost::shared_ptr<GameResources> resources = game_session_ ? game_session_->resources() : nullptr;
    if (!resources) return nullptr;
    const std::string resource = "cursors/" + name;
    if (boost::shared_ptr<Brio::Image> image = resources->image(resource))
        return std::make_shared<GameResourceCursorDrawer>(std::move(image));
    if (boost::shared_ptr<kestrel::a3d::Animation> animation = resources->animation(resource))
        return std::make_shared<kestrel::A3DCursorDrawer>(std::move(animation));
    return nullptr;
}

boost::shared_ptr<logic::BaseGameSession> GameScreenSystem::create_game_session() {
    return boost::shared_ptr<logic::BaseGameSession>(new logic::BaseGameSession());
}

boost::shared_ptr<BaseGameScreen> GameScreenSystem::create_game_screen() {
    return boost::shared_ptr<BaseGameScreen>(new BaseGameScreen(*this));
}

void GameScreenSystem::on_calculate(float seconds) {
    kestrel::ScreenSystem::on_calculate(seconds);
    if (pause_count_ == 0 && game_session_) game_session_->update(seconds);
    // The pop queued by "detach_game" ran before this hook, so the screen has left the stack.
    if (!game_attached_ && game_screen_) game_screen_.reset();
}

void GameScreenSystem::on_window_message(std::uint32_t message, std::uint32_t wparam, std::uint32_t lparam) {
    kestrel::ScreenSystem::on_window_message(message, wparam, lparam);
    if (message == kKeyDownMessage && wparam == kDebuggerKey) lua_debug_wnd::debug_hook().toggle();
}

}  // namespace quill::kestrel_game::gui

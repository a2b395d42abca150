// The upgrade choice screen.
#include "farm/screens/upgrade_vegetation_screen.h"

#include "farm/base/visuals/farm_font_loaders.h"
#include "farm/base/visuals/farm_str_button.h"
#include "farm/hud/gui_host.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "farm/screens/farm_screen_system.h"
#include "framework/graphics/graphics.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

// Lets the player pick one of the upgrades named by the plant the game holds as waiting. The
// constructor turns the plant's upgrade names into slots, the input handler passes presses to
// them, and on_ok hands the selected slot's index back to the plant. The slots, their group
// pointers and the input handler all share the one slots_ vector, so it has to stay in place while
// any of them lives. OK and Cancel both clear the game's waiting plant before the screen pops
// itself.
constexpr char kUpgradeScreenPath[] = "root/vegetaion_upgrade_screen";

boost::shared_ptr<Vegetation> plant_waiting_for_upgrade(Game* game) {
    // Null for a missing game, for no waiting object, and for one that is not a Vegetation;
    // callers treat the three alike.
    return game ? boost::dynamic_pointer_cast<Vegetation>(game->upgrade_vegetation()) : nullptr;
}

}  // namespace

UpgradeVegetationScreen::InputHandler::InputHandler(quill::kestrel::Control* parent,
                                                    UpgradeVegetationControl::Group* slots)
    : Control(parent, "", quill::kestrel::kLangPropertyManagerId), slots_(slots) {}

quill::kestrel::VotingResult UpgradeVegetationScreen::InputHandler::consumes_event(
    const quill::kestrel::events::Event& event) {
    return dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event) != nullptr ||
           dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event) != nullptr ||
           dynamic_cast<const quill::kestrel::SelectReleaseEvent*>(&event) != nullptr;
}

quill::kestrel::HandlingResult UpgradeVegetationScreen::InputHandler::on_event(
    const quill::kestrel::events::Event& event) {
    if (const auto* press = dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event)) {
        const Point at = press->position();
        // Every slot tests the point itself. A press that hits none changes nothing, so the
        // earlier selection stands.
        for (const auto& slot : *slots_) slot->select_at(at);
    }
    return false;
}

UpgradeVegetationScreen::UpgradeVegetationScreen(GuiHost* host, Game* game)
    : SVBasicScreen(*host->screen_system(), kUpgradeScreenPath, "vegetaion_upgrade_screen"),
      background_(nullptr, kUpgradeScreenPath),
      game_(game),
      effect_(this, host->image_host(), 0.2f) {
    init_farm_text_spot(header_text_, &control(), std::string(kUpgradeScreenPath) + "/header_text",
                        std::string(kUpgradeScreenPath) + "/header/@text", quill::kestrel::kLangPropertyManagerId);
    make_ok_button("/ok");
    // The handler gets the vector's address while it is still empty, and sees the slots added
    // below because it reads the vector at each press.
    input_handler_ = std::make_shared<InputHandler>(&control(), &slots_);
    if (const boost::shared_ptr<Vegetation> plant = plant_waiting_for_upgrade(game))
        upgrade_names_ = plant->upgrade_targets();
    for (std::size_t n = 0; n < upgrade_names_.size(); ++n) {
        // Layout nodes count from 1, indexes from 0: the third upgrade sits at "slot_3" and
        // carries index 2, which is what choose_upgrade later receives.
        slots_.push_back(std::make_shared<UpgradeVegetationControl>(
            &control(), game, std::string(kUpgradeScreenPath) + "/slot_" + std::to_string(n + 1), upgrade_names_[n],
            static_cast<std::int32_t>(n), &slots_));
    }
    // With a first slot selected, OK has a choice to hand over even if the player never clicks.
    if (!slots_.empty()) slots_.front()->select();
}

void UpgradeVegetationScreen::make_ok_button(const std::string& layout) {
    // Assigning here destroys any earlier OK button, so a reference taken from ok_button() before
    // offer_cancel() must not be used after it. The label and the click handler are set anew for
    // the same reason.
    ok_button_ = std::make_unique<FarmStrButton>(&control(), kUpgradeScreenPath + layout, "root/button_styles/normal");
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    ok_button_->set_label(skin ? skin->string_value("root/button/ok/@label") : std::u16string());
    ok_button_->set_click_handler([this] { on_ok(); });
}

void UpgradeVegetationScreen::offer_cancel() {
    // A repeated call keeps both buttons as they are.
    if (cancel_button_) return;
    // OK moves aside to make room for Cancel.
    make_ok_button("/ok_beside_cancel");
    cancel_button_ = std::make_unique<FarmStrButton>(&control(), std::string(kUpgradeScreenPath) + "/cancel",
                                                     "root/button_styles/normal");
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    cancel_button_->set_label(skin ? skin->string_value("root/button/cancel/@label") : std::u16string());
    cancel_button_->set_click_handler([this] { on_cancel(); });
}

void UpgradeVegetationScreen::on_cancel() {
    // Escape comes here too, so this check is what keeps Escape without effect on a screen that
    // was never offered a Cancel.
    if (!cancel_button_) return;
    if (game_) game_->set_upgrade_vegetation(nullptr);
    // Nothing was chosen: a later OK before the pop buys nothing either.
    choice_handler_ = nullptr;
    pop_self(*this);
}

void UpgradeVegetationScreen::on_escape() { on_cancel(); }

UpgradeVegetationScreen::~UpgradeVegetationScreen() {
    // Goes before the slots, since it reaches them through a bare pointer to slots_.
    input_handler_.reset();
    slots_.clear();
    cancel_button_.reset();
    ok_button_.reset();
    destroy_farm_text_spot(header_text_);
}

void UpgradeVegetationScreen::draw(Brio::Graphics& g) {
    background_.draw_at(g, background_.position().x, background_.position().y);
    if (header_text_) header_text_->text_spot()->draw(g);
}

void UpgradeVegetationScreen::on_ok() {
    // Looked up again rather than kept from the constructor. The slot indexes have meaning only
    // for the plant that named the upgrades, so the waiting plant must not be swapped while the
    // screen is open. The local pointer also keeps the plant alive after the game lets go of it
    // below.
    const boost::shared_ptr<Vegetation> plant = plant_waiting_for_upgrade(game_);
    for (const auto& slot : slots_) {
        if (!slot->is_selected()) continue;
        if (plant) plant->choose_upgrade(slot->index());
        break;
    }
    // Clearing comes after the choice is handed over and before the handler runs, so the handler
    // finds no plant waiting. A second OK finds none either and chooses nothing.
    if (game_) game_->set_upgrade_vegetation(nullptr);
    if (choice_handler_) {
        // Once: a second OK before the pop finds no handler.
        const std::function<void()> handler = std::move(choice_handler_);
        // A moved-from std::function is left in an unspecified state, so only this assignment
        // makes it surely empty for the next test.
        choice_handler_ = nullptr;
        handler();
    }
    // Pops this screen only: whatever the stack holds above it is not this screen's to remove.
    pop_self(*this);
}

}  // namespace sun_vale

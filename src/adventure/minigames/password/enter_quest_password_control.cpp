// The quest password keypad.
#include "adventure/minigames/password/enter_quest_password_control.h"

#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/minigames/password/image_with_text_control.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/font.h"
#include "framework/graphics/image.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/buttons/image_buttons.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "platform/text/conversion.h"

namespace quill::wander_trail {

namespace {

// Builds a keypad panel from property nodes and checks the typed digits against a password. The
// digit and backspace buttons edit the text of password_field_, which is the only store of the
// entry. submit compares that text and either shows the done message and runs the success
// callback, or puts up an error message with a click catcher that leads to dismiss_message. The
// scene is reached through a weak pointer and looked up again at each use, so pictures, fonts and
// sounds are left out when it is gone.
constexpr int kKeypadTextCentred = 1;

// Null when the resources object has expired or its scene is of another type. The result is a
// plain pointer that keeps nothing alive, so use it at once and don't store it.
const WanderTrailScene* keypad_scene(const boost::weak_ptr<SceneResourcesObject>& resources) {
    const auto object = resources.lock();
    return object ? dynamic_cast<const WanderTrailScene*>(object->scene()) : nullptr;
}

// The scene's sound player while it is the one its game shows; empty otherwise.
std::function<void(const std::string&)> keypad_sound_player(const WanderTrailScene* scene) {
    // The player needs a shared pointer to the scene, and the game's current scene supplies one.
    // The comparison makes sure it is the same scene that was passed in.
    const auto* game = scene ? dynamic_cast<const WanderTrailGame*>(scene->game()) : nullptr;
    if (!game || game->current_scene().get() != scene) return nullptr;
    return make_scene_sound_player(boost::dynamic_pointer_cast<WanderTrailScene>(game->current_scene()));
}

}  // namespace

// Votes yes for every event, wherever it happens; on_event does the filtering by type and
// position.
kestrel::VotingResult EnterQuestPasswordControl::InputHandler::consumes_event(const kestrel::events::Event& /*event*/) {
    return kestrel::VotingResult(true);
}

kestrel::HandlingResult EnterQuestPasswordControl::InputHandler::on_event(const kestrel::events::Event& event) {
    const auto* press = dynamic_cast<const kestrel::SelectPressEvent*>(&event);
    if (!press || !hit_test(press->position())) return kestrel::HandlingResult(false);
    // The callable may detach this control; it stays alive, held by its owner.
    if (callable_) callable_();
    return kestrel::HandlingResult(true);
}

EnterQuestPasswordControl::EnterQuestPasswordControl(const std::string& node, const std::string& password,
                                                     const boost::weak_ptr<SceneResourcesObject>& resources)
    : resources_(resources), node_(node), password_(password) {
    const WanderTrailScene* scene = keypad_scene(resources);
    // Set before any holder or button is made, because they all look up their nodes under this id.
    // It is empty when there is no scene.
    manager_id_ = scene ? scene->name() : std::string();

    // The updaters capture the spot by reference, so pass a member that lives as long as its style
    // holder, not a local.
    const auto bind_style = [this](kestrel::TextSpot& spot, kestrel::KestrelPropertyHolder& style) {
        style.get_string("font", "",
                         properties::make_property_value_updater<std::string>(
                             [this, &spot](const std::string& name) { spot.set_font(font_named(name)); }));
        style.get_color("color", Brio::Color(0, 0, 0, 255),
                        properties::make_property_value_updater<Brio::Color>(
                            [&spot](const Brio::Color& color) { spot.set_color(color); }));
        spot.set_rect_alignment_hor(kKeypadTextCentred);
        spot.set_rect_alignment_ver(kKeypadTextCentred);
    };
    const std::string field_node = node + "/password_field";
    password_field_layout_ =
        std::make_unique<kestrel::PropertySpotHolder>(&password_field_, this, field_node, false, manager_id_);
    // The same node path is read from two managers: the placement from the scene's, the font and
    // colour from the language one.
    password_field_style_ =
        std::make_unique<kestrel::KestrelPropertyHolder>(field_node, kestrel::kLangPropertyManagerId);
    bind_style(password_field_, *password_field_style_);
    const std::string title_node = node + "/title";
    title_layout_ = std::make_unique<kestrel::PropertySpotHolder>(&title_, this, title_node, false, manager_id_);
    title_style_ = std::make_unique<kestrel::KestrelPropertyHolder>(title_node, kestrel::kLangPropertyManagerId);
    bind_style(title_, *title_style_);
    title_style_->get_string("text_key", "",
                             properties::make_property_value_updater<std::string>([this](const std::string& key) {
                                 // The skin is looked up each time the key is delivered. Without a
                                 // skin, or with an empty key, the caption is blank.
                                 kestrel::Skin* skin = kestrel::skin();
                                 title_.set_text(skin && !key.empty() ? skin->string_value(key) : std::u16string());
                             }));

    settings_ = std::make_unique<kestrel::KestrelPropertyHolder>(node, manager_id_);
    const std::string image_id = settings_->get_string("image", "");
    if (const auto object = resources.lock())
        if (!image_id.empty()) background_ = object->resource(image_id);
    // The panel takes its size from the picture; without one, no size is set here.
    if (background_) set_dimensions(Dimensions(background_->GetWidth(), background_->GetHeight()));

    const std::string buttons = node + "/buttons";
    submit_button_ =
        make_button("buttons/submit", "password_buttons/submit_%state%", buttons + "/submit", [this]() { submit(); });
    backspace_button_ = make_button("buttons/backspace", "password_buttons/erase_%state%", buttons + "/backspace",
                                    [this]() { erase(); });
    // Buttons are added in order, so the index in digit_buttons_ equals the digit. For 7 the
    // pictures start with "buttons/number_button_7" and the node ends in "/buttons/button_7". The
    // digit is captured by value because clicks come after the loop has ended.
    for (int digit = 0; digit < 10; ++digit) {
        const std::string number = std::to_string(digit);
        digit_buttons_.push_back(make_button("buttons/number_button_" + number,
                                             "password_buttons/number_" + number + "_%state%",
                                             buttons + "/button_" + number, [this, digit]() { type_digit(digit); }));
    }
}

EnterQuestPasswordControl::~EnterQuestPasswordControl() {
    // Children first, while the panel they sit in still exists.
    digit_buttons_.clear();
    submit_button_ = Button();
    backspace_button_ = Button();
    done_message_.reset();
    dismiss_catcher_.reset();
    incorrect_message_.reset();
}

// Gives null for an empty name, an unknown font or absent game resources. Each font found is added
// to fonts_ and earlier ones are kept, so a pointer handed out before stays valid when the style
// changes.
Brio::Font* EnterQuestPasswordControl::font_named(const std::string& name) {
    const WanderTrailScene* scene = keypad_scene(resources_);
    const auto game = scene ? scene->game_resources() : nullptr;
    if (!game || name.empty()) return nullptr;
    boost::shared_ptr<Brio::Font> font = game->font(name);
    if (font) fonts_.push_back(font);
    return font.get();
}

EnterQuestPasswordControl::Button EnterQuestPasswordControl::make_button(const std::string& images,
                                                                         const std::string& sound,
                                                                         const std::string& node,
                                                                         std::function<void()> on_click) {
    auto button = std::make_shared<kestrel::ImagePushButton>();
    // The parent gets a plain pointer. The shared pointer in the returned pair owns the button, so
    // the caller has to store the pair.
    add_child(button.get());
    const WanderTrailScene* scene = keypad_scene(resources_);
    const auto game = scene ? scene->game_resources() : nullptr;
    // Appends the state to the base name: "buttons/submit" with "_normal" gives
    // "buttons/submit_normal". A picture that isn't found gives null for that state.
    const auto image = [this, &game, &images](const char* state) -> Brio::Image* {
        if (!game) return nullptr;
        boost::shared_ptr<Brio::Image> picture = game->image(images + state);
        if (picture) images_.push_back(picture);
        return picture.get();
    };
    Brio::Image* normal = image("_normal");
    button->set_normal_image(normal);
    button->set_active_image(image("_active"));
    button->set_selected_image(image("_selected"));
    button->set_disabled_image(image("_disabled"));
    button->enable_hand_cursor();
    button->set_sound(sound);
    // The player is chosen once, while the button is built. If the scene isn't the game's current
    // one at that moment, no handler is set.
    if (auto player = keypad_sound_player(scene)) button->set_sound_handler(std::move(player));
    button->set_click_handler(std::move(on_click));
    auto layout = std::make_shared<kestrel::PropertyControlHolder>(button.get(), node, manager_id_);
    // Only the normal picture decides the size; the other states are expected to fit it.
    if (normal) layout->set_dimensions(Dimensions(normal->GetWidth(), normal->GetHeight()));
    return Button(button, layout);
}

// Converted to narrow text so that it can be compared directly with password_.
std::string EnterQuestPasswordControl::typed() const { return platform::text::wide_to_narrow(password_field_.text()); }

void EnterQuestPasswordControl::type_digit(int digit) {
    std::u16string text = password_field_.text();
    // With ten digits in the field, an eleventh is ignored. The range check keeps the sum below
    // within u'0' to u'9'.
    if (text.size() >= kMaxDigits || digit < 0 || digit > 9) return;
    text.push_back(static_cast<char16_t>(u'0' + digit));
    password_field_.set_text(text);
}

void EnterQuestPasswordControl::erase() {
    std::u16string text = password_field_.text();
    // pop_back on an empty string is undefined, so an empty field returns early.
    if (text.empty()) return;
    text.pop_back();
    password_field_.set_text(text);
}

void EnterQuestPasswordControl::submit() {
    if (typed() == password_) {
        digit_buttons_.clear();
        // This normally runs inside the submit button's own click handler, so the button is
        // detached but kept. The digit buttons aren't on the call stack and can be destroyed
        // outright.
        if (submit_button_.first) submit_button_.first->detach_from_parent();
        done_message_ = std::make_shared<ImageWithTextControl>(node_ + "/print_done", resources_);
        add_child(done_message_.get());
        // Runs last: the done message is already in place, and no member is touched after the
        // callback returns.
        if (on_success_) on_success_();
        return;
    }
    incorrect_message_ = std::make_shared<ImageWithTextControl>(node_ + "/incorrect_password", resources_);
    auto catcher = std::make_shared<InputHandler>([this]() { dismiss_message(); });
    catcher->set_position(Point(0, 0));
    // The catcher spans the message's size from the panel's origin, and a press outside that
    // rectangle doesn't dismiss the message. The rejected digits stay in the field until then.
    catcher->set_dimensions(incorrect_message_->dimensions());
    add_child(incorrect_message_.get());
    add_child(catcher.get());
    dismiss_catcher_ = catcher;
}

void EnterQuestPasswordControl::dismiss_message() {
    password_field_.set_text(std::u16string());
    // Detached, not released: this runs inside the catcher's own event handling.
    if (dismiss_catcher_) dismiss_catcher_->detach_from_parent();
    // The message isn't handling the event, so it can be released here. The detached catcher stays
    // in dismiss_catcher_ until another wrong password replaces it or the panel is destroyed.
    incorrect_message_.reset();
}

void EnterQuestPasswordControl::on_draw(Brio::Graphics& g) {
    // The picture goes first, since anything drawn before it would be covered.
    if (background_) kestrel::draw_image_opaque(background_.get(), &g, 0, 0);
    password_field_.draw(g);
    title_.draw(g);
}

}  // namespace quill::wander_trail

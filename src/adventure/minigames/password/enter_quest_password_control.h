// The quest password keypad of a zoomed computer: ten digit buttons, backspace and submit over a
// picture, the typed digits and a caption. The right password shows the "print done" message and
// runs the success actions; a wrong one shows a message until the player clicks it away.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/text/text_spot.h"

namespace Brio {
class Font;
class Image;
}  // namespace Brio

namespace quill::kestrel {
class ImagePushButton;
class KestrelPropertyHolder;
class PropertyControlHolder;
class PropertySpotHolder;
}  // namespace quill::kestrel

namespace quill::wander_trail {

class SceneResourcesObject;

class EnterQuestPasswordControl : public kestrel::Control {
public:
    // A click area that calls its function on a left press inside it.
    class InputHandler : public kestrel::Control {
    public:
        explicit InputHandler(std::function<void()> callable) : callable_(std::move(callable)) {}
        kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
        kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;

    private:
        std::function<void()> callable_;
    };

    using Button =
        std::pair<std::shared_ptr<kestrel::ImagePushButton>, std::shared_ptr<kestrel::PropertyControlHolder>>;

    // The field keeps at most this many digits.
    static constexpr std::size_t kMaxDigits = 10;

    // `node` is the panel's node in the scene's document; the resources' scene names it.
    EnterQuestPasswordControl(const std::string& node, const std::string& password,
                              const boost::weak_ptr<SceneResourcesObject>& resources);
    ~EnterQuestPasswordControl() override;

    // The picture, the typed digits and the caption; buttons and messages draw themselves.
    void on_draw(Brio::Graphics& g) override;

    void type_digit(int digit);
    void erase();
    void submit();
    void dismiss_message();

    void set_on_success(std::function<void()> on_success) { on_success_ = std::move(on_success); }
    std::string typed() const;
    const std::string& password() const { return password_; }
    const std::vector<Button>& digit_buttons() const { return digit_buttons_; }
    const Button& submit_button() const { return submit_button_; }
    const Button& backspace_button() const { return backspace_button_; }
    const std::shared_ptr<kestrel::Control>& incorrect_message() const { return incorrect_message_; }
    const std::shared_ptr<InputHandler>& dismiss_catcher() const { return dismiss_catcher_; }
    const std::shared_ptr<kestrel::Control>& done_message() const { return done_message_; }
    const kestrel::TextSpot& title() const { return title_; }

private:
    Button make_button(const std::string& images, const std::string& sound, const std::string& node,
                       std::function<void()> on_click);
    Brio::Font* font_named(const std::string& name);

    boost::weak_ptr<SceneResourcesObject> resources_;
    std::string node_;
    std::string manager_id_;
    std::string password_;
    std::function<void()> on_success_;
    boost::shared_ptr<Brio::Image> background_;
    // The buttons and spots keep plain pointers; these keep the pictures and fonts alive.
    std::vector<boost::shared_ptr<Brio::Image>> images_;
    std::vector<boost::shared_ptr<Brio::Font>> fonts_;
    Button submit_button_;
    Button backspace_button_;
    std::vector<Button> digit_buttons_;
    kestrel::TextSpot password_field_;
    std::unique_ptr<kestrel::PropertySpotHolder> password_field_layout_;
    std::unique_ptr<kestrel::KestrelPropertyHolder> password_field_style_;
    kestrel::TextSpot title_;
    std::unique_ptr<kestrel::PropertySpotHolder> title_layout_;
    std::unique_ptr<kestrel::KestrelPropertyHolder> title_style_;
    std::unique_ptr<kestrel::KestrelPropertyHolder> settings_;
    std::shared_ptr<kestrel::Control> incorrect_message_;
    std::shared_ptr<InputHandler> dismiss_catcher_;
    std::shared_ptr<kestrel::Control> done_message_;
};

}  // namespace quill::wander_trail

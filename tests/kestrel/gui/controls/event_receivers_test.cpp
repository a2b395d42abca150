// Delivering an event: the order receivers are collected in, the recorded handler, and receivers
// that die while the event is delivered.
#include "kestrel/gui/controls/event_receivers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/widget_container.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/events.h"

namespace quill::kestrel {
namespace {

// Votes and answers as told, writing its name into a shared log when offered an event.
class Receiver : public Control {
public:
    // The log is kept by reference, so it must be declared before the receivers and outlive them;
    // sharing one log is what makes the order across receivers visible.
    Receiver(std::string name, std::vector<std::string>& log) : label(std::move(name)), log_(log) {}
    // This vote decides whether the receiver is offered the event at all; a receiver that votes no
    // never reaches on_event and leaves no trace in the log.
    VotingResult consumes_event(const events::Event&) override { return wants; }
    HandlingResult on_event(const events::Event& event) override {
        // The name goes in before on_offer runs, so the entry is there whatever the callback
        // destroys. The suffix shows that an earlier receiver had already answered yes when this
        // one was offered the event.
        log_.push_back(label + (event.handler() ? " (taken)" : ""));
        if (on_offer) on_offer();
        return handles;
    }
    std::string label;
    bool wants = true;
    bool handles = false;
    std::function<void()> on_offer;

private:
    std::vector<std::string>& log_;
};

TEST(EventDelivery, ChildrenAndLaterSiblingsComeFirstAndEveryoneIsOffered) {
    std::vector<std::string> log;
    Brio::WidgetContainer window;
    Receiver back("back", log), front("front", log), parent("parent", log), child("child", log);
    Receiver hidden("hidden", log), under_hidden("under hidden", log), silent("silent", log);
    parent.add_child(&child);
    parent.add_child(&hidden);
    // This receiver is visible and votes yes itself, so its absence from the log is due to its
    // hidden parent.
    hidden.add_child(&under_hidden);
    hidden.hide();
    parent.add_child(&silent);
    silent.wants = false;
    window.AddWidget(back.impl());
    window.AddWidget(parent.impl());
    window.AddWidget(front.impl());

    Input input;
    const SelectPressEvent press(input);
    child.handles = true;
    front.handles = false;
    deliver_event(window, press);
    // The window holds back, parent, front and is walked from the end: front comes first, then
    // child ahead of its parent, then back. A yes from child does not stop delivery, it only marks
    // the event as taken for those after it.
    EXPECT_EQ(log, (std::vector<std::string>{"front", "child", "parent (taken)", "back (taken)"}));
    EXPECT_EQ(press.handler(), &child) << "front answered no, so the child is the handler";

    log.clear();
    parent.disable();
    deliver_event(window, press);
    EXPECT_EQ(log, (std::vector<std::string>{"front", "back"})) << "a disabled control takes its subtree out";
    // The same event object is delivered twice, so this also shows that a new delivery clears the
    // handler left by the previous one.
    EXPECT_EQ(press.handler(), nullptr);
    for (Receiver* r : {&back, &parent, &front}) window.RemoveWidget(r->impl());
}

TEST(EventDelivery, AReceiverDestroyedByAnEarlierHandlerIsSkipped) {
    std::vector<std::string> log;
    Brio::WidgetContainer window;
    auto doomed = std::make_unique<Receiver>("doomed", log);
    Receiver killer("killer", log);
    Receiver last("last", log);
    window.AddWidget(last.impl());
    window.AddWidget(doomed->impl());
    window.AddWidget(killer.impl());
    // The killer was added last and is therefore offered the event first, which destroys doomed
    // before its turn comes. Delivery must notice this and go on to last.
    killer.on_offer = [&] { doomed.reset(); };

    Input input;
    const KeyPressEvent key(input, 13, 0);
    deliver_event(window, key);
    EXPECT_EQ(log, (std::vector<std::string>{"killer", "last"}));

    // The survivors' tokens still say alive, so the next delivery reaches them again.
    log.clear();
    killer.on_offer = nullptr;
    deliver_event(window, key);
    EXPECT_EQ(log, (std::vector<std::string>{"killer", "last"}));
    window.RemoveWidget(killer.impl());
    window.RemoveWidget(last.impl());
}

TEST(EventDelivery, AHandlerMayDestroyItsOwnControl) {
    Brio::WidgetContainer window;
    // Allocated with new and owned by nobody else, because the handler below deletes it during
    // delivery.
    auto* self_closing = new Control;
    window.AddWidget(self_closing->impl());
    int calls = 0;
    self_closing->set_event_filter([](const events::Event&, const Control&) { return VotingResult(true); });
    // The marker is read after the delete, so the running callback must be kept alive by something
    // other than the control.
    self_closing->set_event_handler([&calls, marker = std::string(64, 'x')](const events::Event&, Control& c) {
        delete &c;
        ++calls;  // the callback's captures outlive the control it was stored in
        return HandlingResult(!marker.empty());
    });
    Input input;
    const SelectReleaseEvent release(input);
    deliver_event(window, release);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(window.children.empty()) << "the destroyed control left the window";
    // The pointer may be compared with null but not followed, as the control it named has been
    // deleted.
    EXPECT_NE(release.handler(), nullptr) << "it answered yes before it died";
}

TEST(EventDelivery, AGuardOutlivingItsControlSeesItDead) {
    // The guard is moved out of the lambda while the control dies at its end, so a guard must stay
    // tied to its control through a move and learn of the death at its new address.
    ControlGuard outer = [] {
        Control c;
        ControlGuard first(c);
        ControlGuard second(c);
        EXPECT_TRUE(first.alive());
        EXPECT_EQ(second.control(), &c);
        return ControlGuard(std::move(first));
    }();
    EXPECT_FALSE(outer.alive());
    EXPECT_EQ(outer.control(), nullptr);
}

}  // namespace
}  // namespace quill::kestrel

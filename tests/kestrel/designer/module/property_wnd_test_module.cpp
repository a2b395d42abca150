// A property window library for the tests: records what the game asks and keeps a selection.
#include <string>
#include <vector>

#include "kestrel/designer/property_wnd_interface.h"
#include "quill/properties/properties.h"

namespace {

using quill::prop_wnd::NodeList;

// One list for the whole library. The tests get a pointer to it, so it is emptied in place and
// never replaced.
std::vector<std::string> calls;
quill::prop_wnd::PropertyWndCallback* attached = nullptr;
bool answer_null = false;

// Joins the node names with commas, such as "ui/a,ui/b". A null node becomes "null" and an empty
// list gives an empty text.
std::string names(const NodeList& nodes) {
    std::string text;
    for (const quill::properties::Properties* node : nodes) {
        if (!text.empty()) text += ',';
        text += node ? node->name() : std::string("null");
    }
    return text;
}

// Writes one line of text per call, which tests compare word for word, so a changed wording breaks
// them. Only the selection has behaviour of its own, because callers can read it back.
class RecordingWindow : public quill::prop_wnd::PropertyWndInterface {
public:
    void set_callback(quill::prop_wnd::PropertyWndCallback* callback) override {
        attached = callback;
        calls.push_back(callback ? "callback" : "callback null");
    }
    void edit(const NodeList& nodes, int x, int y) override {
        calls.push_back("edit " + names(nodes) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    // Null stands for an empty selection. Otherwise the pointer leads to the live list, which
    // later calls change in place.
    const NodeList* selected_nodes() override { return selection_.empty() ? nullptr : &selection_; }
    // Like the real window: the first node is the one picked.
    void select(const NodeList& nodes) override {
        calls.push_back("select " + names(nodes));
        // The check for an empty list keeps the end iterator from running past it.
        selection_.assign(nodes.begin(), nodes.begin() + (nodes.empty() ? 0 : 1));
    }
    void select_more(const NodeList& nodes) override {
        calls.push_back("select_more " + names(nodes));
        // Takes just the first node of the list and does not look for duplicates.
        if (!nodes.empty()) selection_.push_back(nodes.front());
    }
    void clear_selection() override {
        calls.push_back("clear_selection");
        selection_.clear();
    }
    void show() override { calls.push_back("show"); }
    void hide() override { calls.push_back("hide"); }
    void reset_dialog() override { calls.push_back("reset_dialog"); }
    void set_dialog(void* dialog) override { calls.push_back(dialog ? "set_dialog" : "set_dialog null"); }
    void property_changed(quill::properties::Property*) override { calls.push_back("property_changed"); }
    void node_added(quill::properties::Properties* node) override { calls.push_back("node_added " + node->name()); }
    void holder_added(quill::properties::PropertyHolder*) override { calls.push_back("holder_added"); }
    void holder_removed(quill::properties::PropertyHolder*) override { calls.push_back("holder_removed"); }
    void update_holder(const std::string& holder) override { calls.push_back("update_holder " + holder); }

    // Public so that the reset function can empty it without recording a clear_selection call.
    NodeList selection_;
};

RecordingWindow window;

}  // namespace

// C linkage and default visibility export the function under its plain name, so it can be looked
// up in the loaded library. It gives null after a reset with true, which lets a test play a
// library without a window.
extern "C" __attribute__((visibility("default"))) quill::prop_wnd::PropertyWndInterface* property_wnd_interface() {
    return answer_null ? nullptr : &window;
}

// What the tests read back and steer.
extern "C" __attribute__((visibility("default"))) std::vector<std::string>* property_wnd_test_calls() { return &calls; }
extern "C" __attribute__((visibility("default"))) quill::prop_wnd::PropertyWndCallback* property_wnd_test_callback() {
    return attached;
}
// Clears the calls and the selection but leaves the attached callback, which changes only through
// set_callback.
extern "C" __attribute__((visibility("default"))) void property_wnd_test_reset(bool null_interface) {
    calls.clear();
    window.selection_.clear();
    answer_null = null_interface;
}

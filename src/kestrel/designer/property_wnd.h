// The game's side of the optional property window: loads the library and forwards to it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kestrel/designer/property_wnd_interface.h"
#include "quill/properties/property_manager.h"

namespace quill::kestrel {

// What the window reads and changes of the registered property documents, and what they tell
// it. Forwards reach the window only while it gave an interface.
class PropertyWndCallback : public prop_wnd::PropertyWndCallback, public properties::PropertyManagerEvents {
public:
    using CollectFunction = std::function<void(const std::string& key, std::vector<std::string>& items)>;
    using NotifyFunction = std::function<void(const std::string& key, const std::string& value)>;

    PropertyWndCallback() = default;
    // Stops listening to every registered document.
    ~PropertyWndCallback() override;
    PropertyWndCallback(const PropertyWndCallback&) = delete;
    PropertyWndCallback& operator=(const PropertyWndCallback&) = delete;

    int node_count() override;
    properties::Properties* node(int index) override;
    bool has_holders(properties::Properties* node) override;
    bool save_window_position() override;
    properties::PropertyValueSelecter* selecter(const std::string& holder, const std::string& property) override;
    properties::PropertyView* view(const std::string& holder, const std::string& property) override;
    const properties::ViewInfo* holder_style(const std::string& holder) override;
    const properties::ViewInfo* property_style(const std::string& holder, const std::string& property) override;
    void set_value(properties::Property* property, const std::string& text) override;
    // Copies the nodes at and below the source path to the target path: language nodes stay in
    // the language document, the others go to the first other document holding something under
    // the target path; nothing when there is none.
    void copy_nodes(const std::string& source_path, const std::string& target_path) override;
    // Drops the node of exactly that name from every registered document.
    void remove_nodes(const std::string& node_name) override;
    // A fresh list, filled by the collect function when there is one.
    const std::vector<std::string>& collect(const std::string& key) override;
    void notify(const std::string& key, const std::string& value) override;
    void save_all() override;
    // Lists every node of every registered document again, counts their live holders and
    // listens to each document.
    void refresh() override;

    void on_node_added(properties::Properties* node) override;
    void on_property_changed(properties::Property* property) override;
    void on_holder_added(properties::PropertyHolder* holder) override;
    void on_holder_removed(properties::PropertyHolder* holder) override;

protected:
    prop_wnd::PropertyWndInterface* window_ = nullptr;
    // Weak, so a node that its document replaced or dropped reads as null, never freed memory.
    std::vector<std::weak_ptr<properties::Properties>> nodes_;
    std::map<properties::Properties*, int> holder_counts_;
    CollectFunction collect_function_;
    NotifyFunction notify_function_;
    std::vector<std::string> collected_;
};

// The process's property window. Without the library, without its export or when the export
// gives no interface, every operation does nothing and the queries answer false or nothing.
class PropertyWnd {
public:
    using CollectHandler = std::function<void(const std::string& key, std::vector<std::string>& items)>;
    using NotifyHandler = std::function<void(const std::string& key, const std::string& value)>;

    // Made on first use.
    static PropertyWnd& instance();
    // Unloads the library (telling the window first); the next instance() starts afresh.
    static void destroy_instance();
    // The library name the next instance looks for in the program's folder (tests name others).
    static void set_library_name(const std::string& name);
    // Whether an instance holds the window's interface already; never loads it.
    static bool is_loaded();

    ~PropertyWnd();
    PropertyWnd(const PropertyWnd&) = delete;
    PropertyWnd& operator=(const PropertyWnd&) = delete;

    bool is_shown() const;
    // Loads; true when the window gives its interface.
    bool available();
    void show();
    void hide();
    // The node with its namesake in the other fixed document; (x, y) in screen coordinates.
    void edit(properties::Properties* node, int x, int y);
    void select(properties::Properties* node);
    void select_more(properties::Properties* node);
    void clear_selection();
    // Appends the window's selected nodes in its order; true when there was at least one.
    bool selected_nodes(std::vector<properties::Properties*>& out);
    void reset_dialog();
    void set_dialog(void* dialog);
    // Only once the library was loaded by another operation.
    void update_holder(const std::string& holder);

    // Handlers for the window's lists of names and its choices; either may be empty.
    int add_handlers(CollectHandler collect, NotifyHandler notify);
    void remove_handlers(int id);

    // For tests and tools: the callback the window is given.
    prop_wnd::PropertyWndCallback& callback();

    class Impl;

private:
    explicit PropertyWnd(const std::string& library);

    std::unique_ptr<Impl> impl_;
};

}  // namespace quill::kestrel

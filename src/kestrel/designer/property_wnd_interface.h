// The calls between the game and the optional property window library, in their fixed order.
#pragma once

#include <string>
#include <vector>

namespace quill::properties {
class Properties;
class Property;
class PropertyHolder;
class PropertyValueSelecter;
class PropertyView;
struct ViewInfo;
}  // namespace quill::properties

namespace quill::prop_wnd {

// The library's name in the program's folder and its one export.
constexpr char kPropertyWndLibrary[] = "property_wnd";
constexpr char kPropertyWndExport[] = "property_wnd_interface";

using NodeList = std::vector<properties::Properties*>;

// What the window asks of the game. Called on the game's thread only.
class PropertyWndCallback {
public:
    virtual ~PropertyWndCallback() = default;
    virtual int node_count() = 0;
    // Null past the end and for a node that no longer exists.
    virtual properties::Properties* node(int index) = 0;
    virtual bool has_holders(properties::Properties* node) = 0;
    virtual bool save_window_position() = 0;
    virtual properties::PropertyValueSelecter* selecter(const std::string& holder, const std::string& property) = 0;
    virtual properties::PropertyView* view(const std::string& holder, const std::string& property) = 0;
    virtual const properties::ViewInfo* holder_style(const std::string& holder) = 0;
    virtual const properties::ViewInfo* property_style(const std::string& holder, const std::string& property) = 0;
    virtual void set_value(properties::Property* property, const std::string& text) = 0;
    virtual void copy_nodes(const std::string& source_path, const std::string& target_path) = 0;
    virtual void remove_nodes(const std::string& node_name) = 0;
    // The list stays valid until the next collect.
    virtual const std::vector<std::string>& collect(const std::string& key) = 0;
    virtual void notify(const std::string& key, const std::string& value) = 0;
    virtual void save_all() = 0;
    virtual void refresh() = 0;
};

// What the game asks of the window.
class PropertyWndInterface {
public:
    virtual ~PropertyWndInterface() = default;
    // Null before the library is unloaded.
    virtual void set_callback(PropertyWndCallback* callback) = 0;
    // The first node is the one to edit; the others show beside it. (x, y) in screen coordinates.
    virtual void edit(const NodeList& nodes, int x, int y) = 0;
    // Null when nothing is selected; valid until the next call.
    virtual const NodeList* selected_nodes() = 0;
    virtual void select(const NodeList& nodes) = 0;
    virtual void select_more(const NodeList& nodes) = 0;
    virtual void clear_selection() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void reset_dialog() = 0;
    virtual void set_dialog(void* dialog) = 0;
    virtual void property_changed(properties::Property* property) = 0;
    virtual void node_added(properties::Properties* node) = 0;
    virtual void holder_added(properties::PropertyHolder* holder) = 0;
    virtual void holder_removed(properties::PropertyHolder* holder) = 0;
    virtual void update_holder(const std::string& holder) = 0;
};

using PropertyWndInterfaceFunction = PropertyWndInterface* (*)();

}  // namespace quill::prop_wnd

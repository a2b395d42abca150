// The property window's library, loaded once from the program's folder, and its callback.
#include "kestrel/designer/property_wnd.h"

#include <algorithm>
#include <utility>

#include "kestrel/config/config_value.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "platform/os/library.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_holder.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_view_holder.h"

namespace quill::kestrel {

namespace {

const ConfigValueReadOnly<bool> save_window_pos("app/@save_window_pos", false);

std::vector<std::shared_ptr<KestrelPropertyManager>> registered_documents() {
    std::vector<std::shared_ptr<KestrelPropertyManager>> documents;
    if (PropertyManagers* registry = property_managers()) registry->managers(documents);
    return documents;
}

bool under_path(const std::string& name, const std::string& path) {
    if (name.compare(0, path.size(), path) != 0) return false;
    return name.size() == path.size() || name[path.size()] == '/';
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// PropertyWndCallback

PropertyWndCallback::~PropertyWndCallback() {
    for (const auto& document : registered_documents()) document->remove_listener(this);
}

int PropertyWndCallback::node_count() { return static_cast<int>(nodes_.size()); }

properties::Properties* PropertyWndCallback::node(int index) {
    if (index < 0 || index >= node_count()) return nullptr;
    return nodes_[static_cast<std::size_t>(index)].lock().get();
}

bool PropertyWndCallback::has_holders(properties::Properties* node) { return holder_counts_.count(node) != 0; }

bool PropertyWndCallback::save_window_position() { return save_window_pos.value(); }

properties::PropertyValueSelecter* PropertyWndCallback::selecter(const std::string& holder,
                                                                 const std::string& property) {
    return properties::selecter(holder, property).get();
}

properties::PropertyView* PropertyWndCallback::view(const std::string& holder, const std::string& property) {
    return properties::property_view(holder, property);
}

const properties::ViewInfo* PropertyWndCallback::holder_style(const std::string& holder) {
    return properties::holder_style(holder);
}

const properties::ViewInfo* PropertyWndCallback::property_style(const std::string& holder,
                                                                const std::string& property) {
    return properties::property_style(holder, property);
}

void PropertyWndCallback::set_value(properties::Property* property, const std::string& text) {
    if (property) property->set_value(text);
}

void PropertyWndCallback::copy_nodes(const std::string& source_path, const std::string& target_path) {
    properties::PropertyManager* language = manager(kLangPropertyManagerId);
    std::vector<std::shared_ptr<properties::Properties>> sources;
    properties::PropertyManager* target = nullptr;
    for (const auto& weak : nodes_) {
        std::shared_ptr<properties::Properties> node = weak.lock();
        if (!node) continue;
        if (under_path(node->name(), source_path)) sources.push_back(node);
        if (!target && node->manager() != language && node->name().compare(0, target_path.size(), target_path) == 0)
            target = node->manager();
    }
    if (!target) return;
    for (const auto& source : sources) {
        properties::PropertyManager* destination = source->manager() == language ? language : target;
        if (!destination) continue;  // the node left its document meanwhile
        const std::string name = target_path + source->name().substr(source_path.size());
        properties::PropertyHolder holder(destination, name);
        // Copied first: a copy onto the source itself must not see the list change under it.
        const std::vector<properties::Property*> order = source->order();
        for (properties::Property* property : order) {
            const std::string value = property->value();
            if (properties::Property* existing =
                    holder.node() ? holder.node()->find_property(property->name()) : nullptr)
                existing->set_value(value);
            else holder.get_string(property->name(), value);
        }
    }
}

void PropertyWndCallback::remove_nodes(const std::string& node_name) {
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(),
                                [&](const std::weak_ptr<properties::Properties>& weak) {
                                    std::shared_ptr<properties::Properties> node = weak.lock();
                                    if (!node || node->name() != node_name) return !node;
                                    holder_counts_.erase(node.get());
                                    return true;
                                }),
                 nodes_.end());
    for (const auto& document : registered_documents()) document->remove_node(node_name);
}

const std::vector<std::string>& PropertyWndCallback::collect(const std::string& key) {
    collected_.clear();
    if (collect_function_) collect_function_(key, collected_);
    return collected_;
}

void PropertyWndCallback::notify(const std::string& key, const std::string& value) {
    if (notify_function_) notify_function_(key, value);
}

void PropertyWndCallback::save_all() {
    for (const auto& document : registered_documents()) document->save_if_modified();
}

void PropertyWndCallback::refresh() {
    nodes_.clear();
    holder_counts_.clear();
    for (const auto& document : registered_documents()) {
        for (const auto& entry : document->nodes()) nodes_.push_back(entry.second);
        for (properties::PropertyHolder* holder : document->holders())
            if (holder->node()) ++holder_counts_[holder->node()];
        document->add_listener(this);
    }
}

void PropertyWndCallback::on_node_added(properties::Properties* node) {
    // A node that replaced another of its name leaves a dead entry behind: drop those.
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(),
                                [](const std::weak_ptr<properties::Properties>& weak) { return weak.expired(); }),
                 nodes_.end());
    nodes_.push_back(node->shared_from_this());
    if (window_) window_->node_added(node);
}

void PropertyWndCallback::on_property_changed(properties::Property* property) {
    if (window_) window_->property_changed(property);
}

void PropertyWndCallback::on_holder_added(properties::PropertyHolder* holder) {
    ++holder_counts_[holder->node()];
    if (window_) window_->holder_added(holder);
}

void PropertyWndCallback::on_holder_removed(properties::PropertyHolder* holder) {
    const auto found = holder_counts_.find(holder->node());
    if (found == holder_counts_.end()) return;
    if (--found->second <= 0) holder_counts_.erase(found);
    if (window_) window_->holder_removed(holder);
}

// ---------------------------------------------------------------------------------------------
// PropertyWnd

class PropertyWnd::Impl : public PropertyWndCallback {
public:
    explicit Impl(std::string library) : library_name_(std::move(library)) {}

    ~Impl() override {
        if (!module_.is_open()) return;
        window_ = nullptr;
        if (prop_wnd::PropertyWndInterface* window = interface()) window->set_callback(nullptr);
        module_.close();
    }

    // Once per object, whatever the outcome.
    void load() {
        if (load_attempted_) return;
        load_attempted_ = true;
        if (!module_.open_beside_program(library_name_)) return;
        export_ = module_.function<prop_wnd::PropertyWndInterfaceFunction>(prop_wnd::kPropertyWndExport);
        if (!export_) return;
        prop_wnd::PropertyWndInterface* window = export_();
        if (window) window->set_callback(this);
        window_ = window;
        collect_function_ = [this](const std::string& key, std::vector<std::string>& items) {
            collect_all(key, items);
        };
        notify_function_ = [this](const std::string& key, const std::string& value) { notify_all(key, value); };
    }

    // Loads, then asks the export afresh.
    prop_wnd::PropertyWndInterface* loaded_interface() {
        load();
        return interface();
    }

    prop_wnd::PropertyWndInterface* interface() const { return export_ ? export_() : nullptr; }

    void collect_all(const std::string& key, std::vector<std::string>& items) {
        for (const auto& entry : handlers_)
            if (entry.second.first) entry.second.first(key, items);
    }

    void notify_all(const std::string& key, const std::string& value) {
        for (const auto& entry : handlers_)
            if (entry.second.second) entry.second.second(key, value);
    }

    std::string library_name_;
    platform::os::Library module_;
    prop_wnd::PropertyWndInterfaceFunction export_ = nullptr;
    bool shown_ = false;
    bool load_attempted_ = false;
    std::map<int, std::pair<CollectHandler, NotifyHandler>> handlers_;
    int next_id_ = 0;
};

namespace {

std::unique_ptr<PropertyWnd> g_property_wnd;
std::string g_property_wnd_library = prop_wnd::kPropertyWndLibrary;

// The node and its namesake in the other fixed document: the common one unless the node is
// the common document's, then the language one.
prop_wnd::NodeList node_list(properties::Properties* node) {
    prop_wnd::NodeList list;
    if (!node) return list;
    list.push_back(node);
    properties::PropertyManager* common = manager(kCommonPropertyManagerId);
    properties::PropertyManager* other = node->manager() == common ? manager(kLangPropertyManagerId) : common;
    if (other && other != node->manager()) {
        if (properties::Properties* namesake = other->find_node(node->name())) list.push_back(namesake);
    }
    return list;
}

}  // namespace

PropertyWnd& PropertyWnd::instance() {
    if (!g_property_wnd) g_property_wnd.reset(new PropertyWnd(g_property_wnd_library));
    return *g_property_wnd;
}

void PropertyWnd::destroy_instance() { g_property_wnd.reset(); }

void PropertyWnd::set_library_name(const std::string& name) { g_property_wnd_library = name; }

bool PropertyWnd::is_loaded() { return g_property_wnd && g_property_wnd->impl_->interface() != nullptr; }

PropertyWnd::PropertyWnd(const std::string& library) : impl_(std::make_unique<Impl>(library)) {}

PropertyWnd::~PropertyWnd() = default;

bool PropertyWnd::is_shown() const { return impl_->shown_; }

bool PropertyWnd::available() { return impl_->loaded_interface() != nullptr; }

void PropertyWnd::show() {
    if (!impl_->loaded_interface()) return;
    impl_->shown_ = true;
    impl_->refresh();
    if (prop_wnd::PropertyWndInterface* window = impl_->interface()) window->show();
}

void PropertyWnd::hide() {
    if (prop_wnd::PropertyWndInterface* window = impl_->loaded_interface()) {
        impl_->shown_ = false;
        window->hide();
    }
}

void PropertyWnd::edit(properties::Properties* node, int x, int y) {
    if (prop_wnd::PropertyWndInterface* window = impl_->loaded_interface()) window->edit(node_list(node), x, y);
}

void PropertyWnd::select(properties::Properties* node) {
    if (prop_wnd::PropertyWndInterface* window = impl_->loaded_interface()) window->select(node_list(node));
}

void PropertyWnd::select_more(properties::Properties* node) {
    if (prop_wnd::PropertyWndInterface* window = impl_->loaded_interface()) window->select_more(node_list(node));
}

void PropertyWnd::clear_selection() {
    if (prop_wnd::PropertyWndInterface* window = impl_->loaded_interface()) window->clear_selection();
}

bool PropertyWnd::selected_nodes(std::vector<properties::Properties*>& out) {
    prop_wnd::PropertyWndInterface* window = impl_->loaded_interface();
    const prop_wnd::NodeList* selected = window ? window->selected_nodes() : nullptr;
    if (!selected || selected->empty()) return false;
    out.insert(out.end(), selected->begin(), selected->end());
    return true;
}

void PropertyWnd::reset_dialog() {
    if (prop_wnd::PropertyWndInterface* window = impl_->loaded_interface()) window->reset_dialog();
}

void PropertyWnd::set_dialog(void* dialog) {
    if (prop_wnd::PropertyWndInterface* window = impl_->loaded_interface()) window->set_dialog(dialog);
}

void PropertyWnd::update_holder(const std::string& holder) {
    if (!impl_->module_.is_open()) return;
    if (prop_wnd::PropertyWndInterface* window = impl_->interface()) window->update_holder(holder);
}

int PropertyWnd::add_handlers(CollectHandler collect, NotifyHandler notify) {
    const int id = impl_->next_id_++;
    impl_->handlers_[id] = {std::move(collect), std::move(notify)};
    return id;
}

void PropertyWnd::remove_handlers(int id) { impl_->handlers_.erase(id); }

prop_wnd::PropertyWndCallback& PropertyWnd::callback() { return *impl_; }

}  // namespace quill::kestrel

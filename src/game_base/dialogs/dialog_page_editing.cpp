// The dialog manager's design mode: the default-dialog copy, the property window's page commands,
// and inserting and deleting pages by renumbering the dialog's nodes in both documents.
#include <cstdlib>
#include <memory>
#include <utility>

#include "game_base/dialogs/dialog_control.h"
#include "game_base/dialogs/dialog_manager.h"
#include "kestrel/designer/kestrel_visual_holders_manager.h"
#include "kestrel/designer/property_wnd.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "platform/window/message_box.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_holder.h"

namespace quill::kestrel_game::gui {

namespace {

// Lets a designer insert or delete a dialog page by renumbering page nodes in the dialog's
// document and in the language document. A menu command only leaves a request; the next
// update_design_mode takes it, lets go of the running control, edits the nodes and starts the
// current dialog again. The edit copies the affected nodes out as strings, removes them and makes
// them again under their new paths. The subtree copy is separate from this and merges nodes from
// one document into another.
constexpr char kInsertPageCommand[] = "Insert Page";
constexpr char kDeletePageCommand[] = "Delete Page";
// The questions, in windows-1251.
constexpr char kInsertPageCaption[] = "\xC2\xF1\xF2\xE0\xE2\xEA\xE0 \xF1\xF2\xF0\xE0\xED\xE8\xF6\xFB";
constexpr char kInsertPageText[] = "\xC2\xF1\xF2\xE0\xE2\xE8\xF2\xFC \xF1\xF2\xF0\xE0\xED\xE8\xF6\xF3?";
constexpr char kDeletePageCaption[] = "\xD3\xE4\xE0\xEB\xE5\xED\xE8\xE5 \xF1\xF2\xF0\xE0\xED\xE8\xF6\xFB";
constexpr char kDeletePageText[] = "\xD3\xE4\xE0\xEB\xE8\xF2\xFC \xF1\xF2\xF0\xE0\xED\xE8\xF6\xF3?";

// The match must end at a node boundary: for root "a/b", the paths "a/b" and "a/b/c" pass and
// "a/bc" does not. A matching prefix means the path is at least as long as the root, so the index
// stays in range.
bool path_at_or_below(const std::string& path, const std::string& root) {
    return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

// One node of the dialog while pages are renumbered.
struct PageNodeCopy {
    std::string path;
    // The document the node came from, which is also the one it is made again in.
    properties::PropertyManager* manager = nullptr;
    // True when the page number is above the edit's index, so the node's own page number moves by
    // one.
    bool shift = false;
    long page = 0;
    // What follows the page number, from the slash on; empty for the page node itself.
    std::string rest;
    std::vector<std::pair<std::string, std::string>> properties;
};

// The digits at the end of the text before the first "_actions", when what stands before them
// (less one "_") ends in "/page": their number, the part before them and the part from "_actions" on.
bool page_actions_number(const std::string& path, long& number, std::string& head, std::string& tail) {
    const std::size_t at = path.find("_actions");
    if (at == std::string::npos) return false;
    // For "d/page_1/spot/page_3_actions/x" the digits are "3", the head ends up as
    // "d/page_1/spot/page" and the tail is "_actions/x".
    std::size_t digits = at;
    while (digits > 0 && path[digits - 1] >= '0' && path[digits - 1] <= '9') --digits;
    if (digits == at) return false;
    number = std::atol(path.substr(digits, at - digits).c_str());
    head = path.substr(0, digits);
    if (!head.empty() && head.back() == '_') head.pop_back();
    // The size test comes first, since the subtraction would wrap around on a head shorter than
    // five characters.
    if (head.size() < 5 || head.compare(head.size() - 5, 5, "/page") != 0) return false;
    tail = path.substr(at);
    return true;
}

// A spot's command node for a page at or after the inserted one follows its page up by one.
std::string renumber_actions_key_up(const std::string& path, long index) {
    long number = 0;
    std::string head;
    std::string tail;
    // With index 2 the inserted page is number 3: a key for page 2 stays as it is and one for page
    // 3 becomes page 4. A path without such a key comes back unchanged.
    if (!page_actions_number(path, number, head, tail) || number < index + 1) return path;
    return head + "_" + std::to_string(number + 1) + tail;
}

// Down by one after a deleted page; the command node of the deleted page goes (false).
bool renumber_actions_key_down(std::string& path, long index) {
    long number = 0;
    std::string head;
    std::string tail;
    // True means the node is kept, whether or not its path changed. With index 2, a key for page 2
    // stays, page 3 answers false and page 4 becomes page 3.
    if (!page_actions_number(path, number, head, tail) || number < index + 1) return true;
    if (number == index + 1) return false;
    path = head + "_" + std::to_string(number - 1) + tail;
    return true;
}

// A property holder still open on the dialog or below it makes edit_pages give up, as the edit
// removes the nodes such holders are named after.
bool holder_below(const properties::PropertyManager& document, const std::string& dialog_path) {
    for (properties::PropertyHolder* holder : document.holders())
        if (holder && path_at_or_below(holder->name(), dialog_path)) return true;
    return false;
}

// Names and values are copied as strings, so the copies stay valid after the nodes are removed
// from the document. Nothing is changed here, which keeps the walk over the node map sound.
void collect_page_nodes(properties::PropertyManager& document, const std::string& dialog_path, long index,
                        bool shifted_only, std::vector<PageNodeCopy>& out) {
    const std::string prefix = dialog_path + "/page_";
    for (const auto& entry : document.nodes()) {
        PageNodeCopy copy;
        if (!DialogManager::page_number_after(entry.first, prefix, copy.page, copy.rest)) continue;
        // The index counts from zero and pages from one, so the page at the edit point shifts too:
        // with index 2, page 3 does and page 2 does not.
        copy.shift = copy.page > index;
        if (shifted_only && !copy.shift) continue;
        copy.path = entry.first;
        copy.manager = &document;
        for (const properties::Property* property : entry.second->order())
            copy.properties.emplace_back(property->name(), property->value());
        out.push_back(std::move(copy));
    }
}

void recreate_page_node(const PageNodeCopy& copy, const std::string& path, long index, int die_on_page_step) {
    properties::Properties* node = copy.manager->create_node(path);
    if (!node) return;
    for (const auto& property : copy.properties) {
        std::string value = property.second;
        if (property.first == "die_on_page") {
            // The last page of a spot moves along with the pages. Inserting at index 2 turns 3
            // into 4 and leaves 2 alone; deleting there turns 4 into 3, and also 3 into 2, so a
            // spot that ended on the deleted page ends one earlier.
            const long last = std::atol(value.c_str());
            if (last >= index + 1) value = std::to_string(last + die_on_page_step);
        }
        node->add_property(std::make_shared<properties::Property>(property.first, value));
    }
}

}  // namespace

// With prefix "d/page_", the path "d/page_12/spot" gives 12 and "/spot". A true result only means
// that the prefix matched: text without leading digits reads as 0, which selected_page turns away.
bool DialogManager::page_number_after(const std::string& node_path, const std::string& prefix, long& number,
                                      std::string& rest) {
    if (node_path.compare(0, prefix.size(), prefix) != 0) return false;
    const std::size_t slash = node_path.find('/', prefix.size());
    const std::string text =
        node_path.substr(prefix.size(), slash == std::string::npos ? std::string::npos : slash - prefix.size());
    rest = slash == std::string::npos ? std::string() : node_path.substr(slash);
    number = std::atol(text.c_str());
    return true;
}

// Merges rather than replaces: properties already in the target get the source's value, missing
// ones are added, and the target's others stay. The caller's set of copied names carries over
// between calls, so a source node is copied once however often it is reached.
void DialogManager::copy_subtree(const std::string& source_path, const std::string& source_manager_id,
                                 const std::string& target_path, const std::string& target_manager_id,
                                 std::set<std::string>& copied) {
    properties::PropertyManager* source = kestrel::manager(source_manager_id);
    properties::PropertyManager* target = kestrel::manager(target_manager_id);
    if (!source || !target) return;
    // Named first: the target may be the source document, whose map grows as nodes are made.
    std::vector<std::string> names;
    for (const auto& entry : source->nodes())
        if (path_at_or_below(entry.first, source_path)) names.push_back(entry.first);
    for (const std::string& name : names) {
        // Once per document: the language document keeps nodes of the same names.
        if (!copied.insert(source_manager_id + "|" + name).second) continue;
        const properties::Properties* from = source->find_node(name);
        if (!from) continue;
        // Copying "a/b" to "c" sends "a/b" itself to "c" and "a/b/x" to "c/x".
        const std::string to_path = target_path + name.substr(source_path.size());
        properties::Properties* to = target->find_node(to_path);
        if (!to) to = target->create_node(to_path);
        if (!to) continue;
        for (const properties::Property* property : from->order()) {
            if (properties::Property* existing = to->own_property(property->name()))
                existing->set_value(property->value());
            else to->add_property(std::make_shared<properties::Property>(property->name(), property->value()));
        }
    }
}

// Accepts a page node itself and nothing below it. A true result also proves that there is a
// control, which on_context_command relies on when it fills the request.
bool DialogManager::selected_page(const std::string& selected_path, long& number) const {
    if (!control_) return false;
    std::string rest;
    return page_number_after(selected_path, control_->dialog_path() + "/page_", number, rest) && rest.empty() &&
           number != 0;
}

void DialogManager::fill_context_menu(const std::string& selected_path, std::vector<std::string>& items) {
    long number = 0;
    if (!selected_page(selected_path, number)) return;
    items.emplace_back(kInsertPageCommand);
    items.emplace_back(kDeletePageCommand);
}

void DialogManager::on_context_command(const std::string& command, const std::string& selected_path) {
    const bool insert = command == kInsertPageCommand;
    if (!insert && command != kDeletePageCommand) return;
    long number = 0;
    if (!selected_page(selected_path, number)) return;
    const int answer = platform::window::message_box(
        nullptr, insert ? kInsertPageText : kDeletePageText, insert ? kInsertPageCaption : kDeletePageCaption,
        platform::window::box_style::YesNo | platform::window::box_style::IconQuestion);
    if (answer != platform::window::box_answer::Yes) return;
    auto request = boost::shared_ptr<InsertDeletePageData>(new InsertDeletePageData());
    request->dialog_path = control_->dialog_path();
    request->manager_id = control_->manager_id();
    // Page numbers in paths start at 1 and the index at 0, so page 3 gives index 2.
    request->page_index = static_cast<int>(number - 1);
    (insert ? insert_request_ : delete_request_) = request;
}

void DialogManager::update_design_mode() {
    const bool editing = kestrel::visual_holders_editing();
    // Compares with the state seen last time, so the skin's strings are saved once on leaving the
    // editing mode and not on every update.
    if (editing != editing_seen_) {
        editing_seen_ = editing;
        if (!editing)
            if (kestrel::Skin* main = kestrel::skin()) main->save_strings();
    }
    boost::shared_ptr<InsertDeletePageData> request;
    bool insert = true;
    // One request is served per call, an insert before a delete. The swap empties the member, so
    // the same request cannot run twice.
    if (insert_request_) {
        request.swap(insert_request_);
    } else if (delete_request_) {
        request.swap(delete_request_);
        insert = false;
    }
    if (!request) return;
    // Must come before the edit: holders kept open by the control's spots would make edit_pages
    // return without changing anything.
    control_.reset();
    edit_pages(*request, insert);
    kestrel::PropertyWnd& window = kestrel::PropertyWnd::instance();
    // The nodes were removed and made again, so the property window has to read them afresh.
    window.callback().refresh();
    window.update_holder(request->dialog_path);
    if (current_) start_dialog(*current_);
}

// Edits at once, without the queue, so the caller must see to it that no holder is open on the
// dialog.
void DialogManager::insert_page(const InsertDeletePageData& request) { edit_pages(request, true); }

void DialogManager::delete_page(const InsertDeletePageData& request) { edit_pages(request, false); }

void DialogManager::edit_pages(const InsertDeletePageData& request, bool insert) {
    const std::string& dialog = request.dialog_path;
    const long index = request.page_index;
    properties::PropertyManager* document = kestrel::manager(request.manager_id);
    properties::PropertyManager* language = kestrel::manager(kestrel::kLangPropertyManagerId);
    if (!document || !language) return;
    // Both documents are checked before the first change, so a refusal leaves neither half
    // renumbered.
    if (holder_below(*document, dialog) || holder_below(*language, dialog)) return;

    std::vector<PageNodeCopy> nodes;
    // All pages are taken from the dialog's document, because a spot on an earlier page may have a
    // "die_on_page" or a command key that points past the edit. From the language document only
    // the shifting pages are taken, and the earlier ones stay untouched.
    collect_page_nodes(*document, dialog, index, false, nodes);
    if (language != document) collect_page_nodes(*language, dialog, index, true, nodes);
    properties::Properties* dialog_node = document->find_node(dialog);
    properties::Property* count = dialog_node ? dialog_node->own_property("pages_count") : nullptr;
    if (nodes.empty() || !count) return;
    const long pages = std::atol(count->value().c_str());
    // A dialog keeps at least one page. This is the last way out; from here on the documents
    // change.
    if (!insert && pages <= 1) return;
    count->set_value(std::to_string(insert ? pages + 1 : pages - 1));

    // All old nodes go before the first new one is made. Otherwise page 3 moving to 4 would meet
    // the old page 4, and removing that one later would take the moved node with it.
    for (const PageNodeCopy& copy : nodes) copy.manager->remove_node(copy.path);
    for (const PageNodeCopy& copy : nodes) {
        // The deleted page's nodes are already removed, so skipping the copy is what deletes them.
        if (!insert && copy.page == index + 1) continue;
        std::string path = copy.path;
        // Moves the page number in the path first; command keys deeper in the path carry their own
        // number and are renumbered next, on pages that do not shift as well.
        if (copy.shift) path = dialog + "/page_" + std::to_string(insert ? copy.page + 1 : copy.page - 1) + copy.rest;
        if (insert) {
            path = renumber_actions_key_up(path, index);
        } else if (!renumber_actions_key_down(path, index)) {
            continue;
        }
        recreate_page_node(copy, path, index, insert ? 1 : -1);
    }
    // Called last, when the nodes already stand under their new numbers.
    if (insert) on_page_inserted(dialog, request.manager_id, request.page_index);
    else on_page_deleted(dialog, request.manager_id, request.page_index);
}

}  // namespace quill::kestrel_game::gui

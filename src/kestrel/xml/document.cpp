// An XML file held as a node tree: load (with registered patches merged in) and save.
#include "kestrel/xml/document.h"

#include "kestrel/xml/node_arena.h"

#include "framework/services/text_utils.h"
#include "framework/services/xml_parser.h"
#include "platform/os/path.h"
#include "platform/os/safe_save.h"
#include "platform/text/conversion.h"
#include "quill/file.h"
#include "quill/log/log_channel.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

namespace quill::kestrel::xml {

namespace {

// The document's own name for the framework's parser. It adds nothing and is kept on purpose:
// it marks the reads that build node trees apart from the other readers (configuration files,
// manifests, skins), which use Brio::XMLParser itself. New readers use Brio::XMLParser.
class BrioXMLParser : public Brio::XMLParser {
public:
    ~BrioXMLParser() override = default;
};

struct PatchRegistry {
    std::mutex lock;
    std::map<std::string, std::vector<std::string>> patches;
};

PatchRegistry& patch_registry() {
    static PatchRegistry registry;
    return registry;
}

std::string backslashed(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

bool ends_with_dot(const std::string& name) { return !name.empty() && name.back() == '.'; }

// Names are windows-1251 in the tree. Read from a UTF-8 file they go through that code page,
// the same one saving uses to write them back (a letter it lacks becomes '?'); a file read
// byte by byte already holds them as they are kept.
std::string narrow_name(const Brio::XMLParser& parser, const std::u16string& name) {
    // The usual name is short ASCII, the same in every code page.
    char ascii[32];
    if (name.size() <= sizeof(ascii)) {
        char16_t all = 0;
        for (size_t i = 0; i < name.size(); ++i) {
            all |= name[i];
            ascii[i] = static_cast<char>(name[i]);
        }
        if (all < 0x80) return std::string(ascii, name.size());
    }
    return parser.UsesUtf8Reader() ? platform::text::wide_to_narrow(name) : Brio::WideToNarrow(name);
}

// The node and its array of attributes from the document's arena, the attributes copied in
// the item's order (which is the tree's order whenever the names are ASCII).
NodePtr make_node(NodeArena& arena, const Brio::XMLParser& parser, const Brio::XMLItem& item) {
    NodePtr node = arena.make_node();
    node->name = narrow_name(parser, item.mValue);
    arena.lend_attributes(node->attributes, item.mAttributes.size());
    for (const auto& attribute : item.mAttributes) {
        if (attribute.first == u"/") continue;  // the stray slash of "<a / b>"
        node->attributes.emplace_hint(node->attributes.end(), narrow_name(parser, attribute.first), attribute.second);
    }
    return node;
}

std::string parse_error(const Brio::XMLParser& parser, const std::u16string& message) {
    return Brio::WideToNarrow(message) + " on Line " + std::to_string(parser.LineNumber()) + " in File '" +
           parser.FileName() + "'";
}

// Byte-wise order of names, as the attribute map orders them; names are short, so a loop
// beats a call.
bool name_less(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    }
    return a.size() < b.size();
}

// A node from a tag that the parser handed over as bytes: its names are the bytes themselves
// (under either reader, see Brio::XMLByteItem), its values are copied from the item (plain ones
// straight from the file's bytes, each byte one character). A name written twice keeps its
// later value, as the parser's items do. The attributes are put in order first, so the map is
// filled from front to back.
NodePtr make_node(NodeArena& arena, const Brio::XMLByteItem& bytes, std::vector<uint32_t>& order) {
    NodePtr node = arena.make_node();
    node->name.assign(bytes.mName.data(), bytes.mName.size());
    const size_t count = bytes.mAttributeCount;
    if (count == 0) return node;
    // Sorted by name, equal names kept in the order written (insertion sort: tags hold few).
    order.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t at = i;
        while (at > 0 && name_less(bytes.mAttributes[i].mName, bytes.mAttributes[order[at - 1]].mName)) {
            order[at] = order[at - 1];
            --at;
        }
        order[at] = i;
    }
    AttributeMap& attributes = node->attributes;
    arena.lend_attributes(attributes, count);
    for (size_t k = 0; k < count; ++k) {
        const Brio::XMLByteItem::Attribute& attribute = bytes.mAttributes[order[k]];
        if (k + 1 < count && bytes.mAttributes[order[k + 1]].mName == attribute.mName) continue;  // written again
        if (attribute.mAsBytes) NodeArena::append_attribute(attributes, attribute.mName, attribute.mBytes);
        else NodeArena::append_attribute(attributes, attribute.mName, attribute.mValue);
    }
    return node;
}

// Why an element of this name could not be saved, or null: an unnamed element is never
// written, and the end tag of a name with a "/" would close only the part after the slash.
const char16_t* name_refusal(const std::string& name) {
    if (name.empty()) return u"Element Without A Name";
    if (name.find('/') != std::string::npos) return u"Element Name Holds A '/'";
    return nullptr;
}

// Reads the whole file into `roots`; each element's text is the last piece read inside it.
// An open element's children wait in a list of its level, kept from element to element, and
// move into the element once it closes: one allocation for them instead of one per doubling.
bool read_nodes(NodeArena& arena, BrioXMLParser& parser, Container& roots, std::string& error) {
    std::vector<Node*> open;
    std::vector<Container> waiting;  // waiting[i]: the children read so far of open[i]
    const auto close = [&]() {
        Container& children = waiting[open.size() - 1];
        Container& target = open.back()->children;
        target.reserve(children.size());
        for (NodePtr& child : children) target.push_back(std::move(child));
        children.clear();
        open.pop_back();
    };
    // Elements whose names have no written form are refused here, so that every document that
    // loads can be saved (see name_refusal).
    const char16_t* refused = nullptr;
    const auto start = [&](NodePtr node, bool closed) {
        if (!refused) refused = name_refusal(node->name);
        Node* const raw = node.get();
        (open.empty() ? roots : waiting[open.size() - 1]).push_back(std::move(node));
        if (closed) return;
        open.push_back(raw);
        if (waiting.size() < open.size()) waiting.emplace_back();
    };
    Brio::XMLByteItem bytes;
    bytes.mValuesAsBytes = true;
    Brio::XMLItem item;
    std::vector<uint32_t> order;
    while (!refused && parser.ReadByteItem(bytes, item)) {
        switch (bytes.mKind) {
        case Brio::XMLItemKind::StartTag: start(make_node(arena, bytes, order), bytes.mClosed); continue;
        case Brio::XMLItemKind::EndTag:
            if (!open.empty()) close();
            continue;
        case Brio::XMLItemKind::Text:
            if (!open.empty()) open.back()->value.assign(bytes.mText.data(), bytes.mText.size());
            continue;
        default: break;
        }
        switch (item.mKind) {
        case Brio::XMLItemKind::StartTag: start(make_node(arena, parser, item), false); break;
        case Brio::XMLItemKind::EndTag:
            if (!open.empty()) close();
            break;
        case Brio::XMLItemKind::Text:
            if (!open.empty()) open.back()->value = item.mValue;
            break;
        default: break;
        }
    }
    while (!open.empty()) close();
    if (parser.HasFailed() || refused) {
        error = parse_error(parser, refused ? std::u16string(refused) : parser.ErrorText());
        return false;
    }
    return true;
}

// What merging needs of a node's children, gathered once per merge instead of scanning the
// siblings for every element of the patch: the first child of each name, and the attribute
// names that the children of each name carry (a new child lacking one of them is dropped).
// Attributes are only ever added while merging, so the names gathered stay true.
class ChildIndex {
public:
    explicit ChildIndex(const Container& children) {
        for (const NodePtr& child : children) add(child);
    }

    NodePtr first(const std::string& name) const {
        const auto found = names_.find(name);
        return found == names_.end() ? nullptr : found->second.first;
    }
    // `child` is among the children now, or had attributes added.
    void add(const NodePtr& child) {
        Name& entry = names_[child->name];
        if (!entry.first) entry.first = child;
        for (const auto& attribute : child->attributes) entry.attributes.insert(attribute.first);
    }
    // Some child of the same name has an attribute that `child` lacks.
    bool lacks_sibling_attribute(const Node& child) const {
        const auto found = names_.find(child.name);
        if (found == names_.end()) return false;
        for (const std::string& attribute : found->second.attributes) {
            if (!child.attributes.count(attribute)) return true;
        }
        return false;
    }

private:
    struct Name {
        NodePtr first;
        std::set<std::string> attributes;
    };
    std::unordered_map<std::string, Name> names_;
};

NodePtr merge_node(BrioXMLParser& parser, Container& lookup, ChildIndex* index, Node* text_target, bool& is_new);

// Merges the patch's elements inside the current one into `node`, up to the end tag.
void merge_children(BrioXMLParser& parser, Node& node) {
    ChildIndex index(node.children);
    for (;;) {
        bool child_is_new = false;
        NodePtr child = merge_node(parser, node.children, &index, &node, child_is_new);
        if (!child) return;
        if (child_is_new && !ends_with_dot(node.name) && index.lacks_sibling_attribute(*child)) continue;
        if (child_is_new) node.children.push_back(child);
        index.add(child);
    }
}

// Merges the next element of a patch into `lookup` (found through `index` when given);
// answers the element (and whether it is new), or none at the end of the enclosing element or
// of the file. The parser's nesting limit bounds the recursion.
NodePtr merge_node(BrioXMLParser& parser, Container& lookup, ChildIndex* index, Node* text_target, bool& is_new) {
    Brio::XMLItem item;
    while (parser.ReadItem(item)) {
        if (item.mKind == Brio::XMLItemKind::Text) {
            if (text_target) text_target->value = item.mValue;
            continue;
        }
        if (item.mKind == Brio::XMLItemKind::EndTag) return nullptr;
        if (item.mKind != Brio::XMLItemKind::StartTag) continue;

        const std::string name = narrow_name(parser, item.mValue);
        if (name_refusal(name)) {
            // No written form: the element and what it holds are passed over.
            Node passed_over;
            merge_children(parser, passed_over);
            continue;
        }
        NodePtr node;
        if (!ends_with_dot(name)) {
            if (index) {
                node = index->first(name);
            } else {
                for (const NodePtr& existing : lookup) {
                    if (existing->name == name) {
                        node = existing;
                        break;
                    }
                }
            }
        }
        is_new = !node;
        if (is_new) {
            node = std::make_shared<Node>();
            node->name = name;
        }
        for (const auto& attribute : item.mAttributes) {
            if (attribute.first != u"/") node->attributes[narrow_name(parser, attribute.first)] = attribute.second;
        }
        merge_children(parser, *node);
        return node;
    }
    return nullptr;
}

void apply_patch(const std::string& patch_path, Container& roots) {
    if (patch_path.empty()) return;
    BrioXMLParser parser;
    if (!parser.Open(patch_path)) return;
    for (;;) {
        bool is_new = false;
        Node* text_target = roots.empty() ? nullptr : roots.front().get();
        NodePtr node = merge_node(parser, roots, nullptr, text_target, is_new);
        if (!node) break;
        if (is_new) {
            if (!roots.empty()) roots.erase(roots.begin());
            roots.push_back(node);
        }
    }
}

// Appends the entity that stands for c in a value ("&" among them, so that a stored "&lt;"
// reads back as written); false when c stands for itself.
bool append_entity(std::u16string& out, char16_t c) {
    switch (c) {
    case u'&': out += u"&amp;"; return true;
    case u'"': out += u"&quot;"; return true;
    case u'<': out += u"&lt;"; return true;
    case u'>': out += u"&gt;"; return true;
    case u'\'': out += u"&apos;"; return true;
    case u'\n': out += u"&cr;"; return true;
    default: return false;
    }
}

bool is_space(char16_t c) {
    if (c < 0x80) return c == u' ' || (c >= u'\t' && c <= u'\r');
    return std::iswspace(static_cast<wint_t>(c)) != 0;
}

// Writes the tree so that the parser reads the same tree back, or fails. Values go inside
// quotes (attributes) or stand as text (element values, see text_form); names are written so
// that their characters come back as they are.
class Writer {
public:
    explicit Writer(int32_t encoding) : encoding_(encoding) {}

    std::string out;

    // False when the node cannot be written so that it reads back (see name_form).
    bool node(const Node& n, int depth) {
        if (n.name.empty()) return true;
        if (depth >= Brio::XMLParser::kMaxDepth) return false;  // it would not load
        const std::u16string name = name_form(n.name, true);
        bool has_attributes = false;
        for (const auto& attribute : n.attributes) has_attributes |= written(attribute.first);
        const bool has_content = !n.children.empty() || !n.value.empty();
        // No written form: an end tag closes what follows the last "/" of the open path, so a
        // name holding a "/" is never closed; a tag named "!--" followed by white space opens
        // a comment.
        if (n.name.find('/') != std::string::npos) return false;
        if (has_attributes && raw(name) == u"!--") return false;

        indent(depth);
        out += '<';
        put(name);
        if (has_attributes) {
            out += '\n';
            for (const auto& attribute : n.attributes) {
                if (!written(attribute.first)) continue;
                indent(depth + 1);
                put(name_form(attribute.first, false));
                out += "=\"";
                put(clean(escape_value(attribute.second)));
                out += "\"\n";
            }
            indent(depth);
        }
        // The parser reads "/>" as an end tag typed after the name, outside quotes: a quoted
        // name gets a real one.
        const bool quoted = name.front() == u'"';
        if (!has_content && !quoted) {
            out += "/>";
            return true;
        }
        out += '>';
        for (const NodePtr& child : n.children) {
            out += '\n';
            if (!node(*child, depth + 1)) return false;
        }
        if (!n.value.empty()) {
            out += '\n';
            indent(depth + 1);
            put(clean(text_form(n.value)));
        }
        if (has_content) {
            out += '\n';
            indent(depth);
        }
        out += "</";
        put(name);
        out += '>';
        return true;
    }

private:
    void indent(int depth) { out.append(static_cast<size_t>(depth) * 2, ' '); }

    void put(const std::u16string& text) {
        out += encoding_ == Document::kUtf8 ? platform::text::wide_to_utf8(text) : Brio::WideToNarrow(text);
    }

    // "/" alone is how the parser reads a slash standing in a tag, never an attribute.
    static bool written(const std::string& attribute_name) { return attribute_name != "/"; }

    // A name as the parser's characters: windows-1251 through UTF-8, or each byte as it is.
    std::u16string wide_name(const std::string& name) const {
        return encoding_ == Document::kUtf8 ? platform::text::narrow_to_wide(name) : Brio::NarrowToWide(name);
    }

    // The written form of a name. Entities keep "&" and the double quote; a name holding
    // characters that end a name in a tag (white space, control characters, "<", ">", "="
    // in attribute names, a leading "?" in element names) is put in double quotes, inside
    // which the parser takes every character as it is.
    std::u16string name_form(const std::string& name, bool element) const {
        const std::u16string wide = wide_name(name);
        bool quote = element && !wide.empty() && wide[0] == u'?';
        for (const char16_t c : wide) {
            if (c <= 0x20 || c == u'<' || c == u'>' || (!element && c == u'=') || is_space(c)) quote = true;
        }
        std::u16string form;
        form.reserve(wide.size() + 2);
        if (quote) form += u'"';
        for (const char16_t c : wide) {
            if (c == u'&') form += u"&amp;";
            else if (c == u'"') form += u"&quot;";
            else form += c;
        }
        if (quote) form += u'"';
        return form;
    }

    // What the parser compares and checks: the written form without its quotes.
    static std::u16string raw(const std::u16string& form) {
        if (form.size() >= 2 && form.front() == u'"') return form.substr(1, form.size() - 2);
        return form;
    }

    // An element's text so that the parser reads back every character. Outside double quotes it
    // folds each run of white space into one space between words, drops white space at either
    // end and refuses control characters; between double quotes, which text keeps as
    // characters, it takes everything as it is. So a space that would be folded or dropped is
    // written "&nbsp;", and the other white space and control characters stand between two of
    // the value's own double quotes written bare: its last one before them and its first one
    // after them (every other double quote is "&quot;"). Text the parser read always has those
    // quotes; text made by a program without them has its control characters written as
    // U+FFFD and its other white space as spaces.
    static std::u16string text_form(const std::u16string& value) {
        const auto only_quoted = [](char16_t c) { return c != u'\n' && (c < 0x20 || (c != u' ' && is_space(c))); };
        constexpr size_t kNone = std::u16string::npos;
        size_t first = kNone, last = kNone;
        for (size_t i = 0; i < value.size(); ++i) {
            if (!only_quoted(value[i])) continue;
            if (first == kNone) first = i;
            last = i;
        }
        size_t open = kNone, close = kNone;
        if (first != kNone) {
            open = first > 0 ? value.rfind(u'"', first - 1) : kNone;
            close = value.find(u'"', last + 1);
            if (open == kNone || close == kNone) open = close = kNone;
        }
        std::u16string out;
        out.reserve(value.size() + 16);
        for (size_t i = 0; i < value.size(); ++i) {
            const char16_t c = value[i];
            if (i == open || i == close) {
                out += u'"';
                continue;
            }
            if (open != kNone && open < i && i < close) {
                if (c == u'&') out += u"&amp;";
                else if (c == u'"') out += u"&quot;";
                else out += c;
                continue;
            }
            if (append_entity(out, c)) continue;
            if (c == u' ') {
                const bool between_words =
                    i > 0 && i + 1 < value.size() && value[i - 1] != u' ' && value[i + 1] != u' ';
                out += between_words ? u" " : u"&nbsp;";
            } else if (only_quoted(c)) {
                out += c < 0x20 && !is_space(c) ? u"\uFFFD" : u"&nbsp;";
            } else {
                out += c;
            }
        }
        return out;
    }

    // Characters a UTF-8 file could not carry become U+FFFD: U+FFFE, U+FFFF and lone
    // surrogates, which its reader refuses.
    std::u16string clean(std::u16string text) const {
        for (size_t i = 0; i < text.size(); ++i) {
            char16_t& c = text[i];
            if (encoding_ != Document::kUtf8) break;
            if (c == u'\uFFFE' || c == u'\uFFFF') c = u'\uFFFD';
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                ++i;  // a pair
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                c = u'\uFFFD';
            }
        }
        return text;
    }

    int32_t encoding_;
};

}  // namespace

std::u16string escape_value(const std::u16string& value) {
    std::u16string out;
    out.reserve(value.size());
    for (const char16_t c : value) {
        if (!append_entity(out, c)) out += c;
    }
    return out;
}

Document::Document(const std::string& path) {
    if (!path.empty()) load(path);
}

bool Document::load(const std::string& path) {
    roots.clear();
    error_text_.clear();
    const std::string key = backslashed(path);
    if (key.empty()) {
        error_text_ = "No file name";
        return false;
    }
    BrioXMLParser parser;
    if (!parser.Open(path)) {
        error_text_ = Brio::WideToNarrow(parser.ErrorText());
        return false;
    }
    encoding_ = parser.UsesUtf8Reader() ? kUtf8 : kWindows1251;
    // The loader's hold on the arena; the nodes made in it hold it on their own.
    const std::unique_ptr<NodeArena, void (*)(NodeArena*)> arena(NodeArena::create(),
                                                                 [](NodeArena* a) { a->release(); });
    if (!read_nodes(*arena, parser, roots, error_text_)) {
        quill::log_error().open() << "XML document not loaded: " << error_text_ << '\n';
        roots.clear();
        return false;
    }

    std::vector<std::string> patches;
    {
        PatchRegistry& registry = patch_registry();
        std::lock_guard<std::mutex> guard(registry.lock);
        const auto found = registry.patches.find(key);
        if (found != registry.patches.end()) patches = found->second;
    }
    for (const std::string& patch : patches) apply_patch(patch, roots);
    return true;
}

bool Document::save(const std::string& path) const {
    if (encoding_ != kWindows1251 && encoding_ != kUtf8) return false;
    Writer writer(encoding_);
    if (encoding_ == kUtf8) writer.out = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n";
    else writer.out = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n\n";
    for (const NodePtr& root : roots) {
        if (!writer.node(*root, 0)) {
            quill::log_error().open() << "XML document not saved: an element could not be written so that it reads "
                                         "back ('"
                                      << path << "')\n";
            return false;
        }
    }
    const std::string& bytes = writer.out;

    const std::string target = platform::os::resolve_path(path);
    quill::create_path_folders(target.c_str());
    return platform::os::save_file(path, bytes.data(), bytes.size());
}

void register_patch(const std::string& document_path, const std::string& patch_path) {
    PatchRegistry& registry = patch_registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.patches[backslashed(document_path)].push_back(patch_path);
}

void clear_patches() {
    PatchRegistry& registry = patch_registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.patches.clear();
}

}  // namespace quill::kestrel::xml

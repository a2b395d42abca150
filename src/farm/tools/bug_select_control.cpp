// The pest editor's control: palette and previews, the chosen list and its text, input and drawing.
#include "farm/tools/bug_select_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>

#include "farm/base/difficulty_table.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/aura.h"
#include "farm/base/visuals/farm_font_loaders.h"
#include "farm/field/bug_arriver.h"
#include "farm/tools/edit_numeric_box.h"
#include "framework/fonts/sys_font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/imagelib/image_lib.h"
#include "framework/services/text_utils.h"
#include "framework/widgets/widget_manager.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/controls/visual_holders.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/text_spot.h"
#include "kestrel/gui/text/text_spot_prop.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/xml/document.h"
#include "platform/os/file_system.h"
#include "quill/log/log_channel.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Lets a designer edit a semicolon-separated list of pests as text, with pictures to click. value_
// is the master text: parse turns it into chosen_, and rebuild_value writes chosen_ back. Clicks
// in press change value_ or mark and alter entries of chosen_, and the next on_update erases
// marked entries, parses changed text and refreshes the panel of current_. Positions come from
// lay_out, which both press and on_draw run first, so hit tests and drawing agree. Pictures are
// owned by previews_, while palette_ and chosen_ hold plain pointers into it.
constexpr std::int32_t kBugEditorAnsiCharset = 0;
constexpr int kBugEditorGap = 5;
constexpr int kNumericBoxWidth = 200;
constexpr int kNumericBoxHeight = 20;
constexpr int kNumericBoxTextWidth = 180;

const Brio::Color kBugEditorBlack(0, 0, 0, 255);
const Brio::Color kBugEditorWhite(255, 255, 255, 255);
const Brio::Color kBugEditorRed(255, 0, 0, 255);
const Brio::Color kBugEditorBlue(0, 0, 255, 255);

std::u16string bug_editor_wide(const std::string& text) { return Brio::NarrowToWide(text); }

template <class T>
std::string bug_editor_number(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A folder name from the pests document that stays inside the cache folder.
bool bug_editor_safe_folder(const std::string& folder) {
    // The name is joined into both the cache path and the animation path. An empty name, a slash,
    // a backslash or ".." anywhere rejects it: "wasp" passes, "a/b" and "a..b" do not.
    return !folder.empty() && folder.find('/') == std::string::npos && folder.find('\\') == std::string::npos &&
           folder.find("..") == std::string::npos;
}

// A failed cache write is told once per folder for the whole run.
void bug_editor_report_write_failure(const std::string& path) {
    // Static, so the record outlives one control and a reopened editor does not log the same path
    // again. insert().second is true just for a path not seen before.
    static std::set<std::string> reported;
    if (reported.insert(path).second) quill::log_error().open() << "can't write the pest preview " << path << '\n';
}

// The right and bottom edges are exclusive: x 10 with width 5 hits 10 to 14. Neighbouring boxes
// therefore share no pixel, and a zero width or height is not hit at all.
bool bug_editor_hits(const BugSelectControl::Point& p, int x, int y, int width, int height) {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
}

// A frame one pixel outside the rectangle.
void bug_editor_frame(Brio::Graphics& g, int x, int y, int width, int height, const Brio::Color& color) {
    // For x 10 and width 50 the box covers pixels 10 to 59; the rectangle starts at 9 with width
    // 51, so its far edge is 60. The colour stays set afterwards, so callers set their own before
    // drawing on.
    g.SetColor(color);
    g.DrawRect(x - 1, y - 1, width + 1, height + 1);
}

// Makes a new holder on each call; parse keeps the one it gets in the chosen pest, while
// build_palette drops its holder after reading the folder.
std::shared_ptr<quill::kestrel::KestrelPropertyHolder> bug_editor_holder(const std::string& name) {
    return std::make_shared<quill::kestrel::KestrelPropertyHolder>("root/bugs/" + name, "bugs");
}

std::string bug_editor_prefix(int difficulty) { return std::string(difficulty_name(difficulty)) + "-"; }

// A text shorter than the prefix compares unequal instead of throwing, because position 0 is valid
// even in an empty string.
bool bug_editor_begins_with(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

bool ControlRPH::is_solid() const { return quill::kestrel::visual_holders_manager() != nullptr; }

BugSelectControl::SelectedBug::SelectedBug() = default;
BugSelectControl::SelectedBug::~SelectedBug() = default;

// Order matters here: the palette needs palette_list_, its layout needs the pictures, font_ and
// square_size_, and lay_out at the end needs the panel position, the buttons and the parsed pests.
BugSelectControl::BugSelectControl(const std::string& value, const std::string& location)
    : value_(value),
      font_(std::make_unique<Brio::SysFont>(Brio::ImageHost::GetProcessHost(), "Courier New", 10, kBugEditorAnsiCharset,
                                            false, false, false)),
      label_(std::make_unique<std::optional<quill::kestrel::TextSpotProp>>()),
      location_(location) {
    using quill::properties::make_property_value_updater;
    using quill::properties::make_value_updater;
    holder_ = std::make_shared<quill::kestrel::RectanglePropertyHolder>(kEditorHolder, kEditorManager);
    // The updater gets the address of the member, so the holder must not call it after this
    // control is gone.
    palette_list_ = holder_->get_string(location_, "", make_value_updater(&palette_list_));

    container_ = std::make_shared<ControlRPH>();
    add_child(container_.get());
    container_holder_ = std::make_shared<quill::kestrel::ControlPropertyHolder>(
        container_.get(), std::string(kEditorHolder) + "/NumericEditors", kEditorManager);
    container_holder_->get_point("position", Point(0, 0));
    container_holder_->get_vector("dimensions", quill::kestrel::KestrelPropertyHolder::Vector(0, 0));

    // Read before lay_out_palette, which adds this size to the panel's height.
    square_size_ = holder_->get_int("selected_bugs_dimensions", 50, make_value_updater(&square_size_));

    build_palette();
    lay_out_palette();
    // Shown to the designer in the document.
    holder_->set_dimensions(Dimensions{panel_width_, panel_height_});

    // Ten pixels more than the text in both directions, so a centred caption has five on each
    // side. Positions stay 0 until lay_out sets them.
    const int button_height = font_->GetHeight() + 10;
    const auto button = [&](const std::string& caption, const std::string& id) {
        Button b;
        b.caption = caption;
        b.id = id;
        b.width = font_->StringWidth(bug_editor_wide(caption)) + 10;
        b.height = button_height;
        return b;
    };
    // Kept out of buttons_ because it sits in the numeric container and not in the row below the
    // panel; press and on_draw treat it separately. For the row buttons, press picks the action by
    // id, so the ids there and here must match.
    numeric_apply_ = button("Apply", "apply_num_edit");
    buttons_ = {button("Apply", "apply"), button("Clear", "clear"), button("Delete selected", "delete"),
                button("Cancel", "cancel")};

    // The updater stores just the corner. Since lay_out adds it to the stored offsets, a new
    // corner moves the pictures, buttons and chosen squares without a new palette layout.
    panel_position_ = holder_->get_point(
        "position", Point(0, 0),
        make_property_value_updater<const Point&>([this](const Point& at) { panel_position_ = at; }));
    parse();
    lay_out();
}

// The numeric boxes were created on the container's impl, so they are released before the
// container is detached and dropped. The label's text spot was set up with this control as its
// parent and is taken down while the control still exists.
BugSelectControl::~BugSelectControl() {
    remove_numeric_editors();
    if (container_) container_->detach_from_parent();
    if (label_ && label_->has_value()) destroy_farm_text_spot(*label_);
    container_holder_.reset();
    container_.reset();
    holder_.reset();
    work_image_.reset();
    previews_.clear();
}

// Collects the names into a set, which sorts them and drops duplicates: "wasp;ant;wasp" gives ant,
// wasp.
void BugSelectControl::build_palette() {
    std::vector<std::string> names;
    split_semicolon_list(names, palette_list_.c_str());
    palette_names_.clear();
    for (const std::string& name : names)
        if (!name.empty()) palette_names_.insert(name);
    // A location without a palette list offers the whole pests document: the name of each child
    // node under root/bugs becomes a palette name.
    if (palette_names_.empty()) {
        quill::kestrel::xml::Document bugs("xml/bugs.xml");
        if (const auto node = quill::kestrel::xml::find_node(bugs.roots, "root/bugs")) {
            for (const auto& child : node->children)
                if (child) palette_names_.insert(child->name);
        }
    }
    // Pictures are gathered once; a later call renews palette_names_ but leaves the entries as
    // they are.
    if (!palette_.empty()) return;
    for (const std::string& name : palette_names_) {
        if (name == "helper") continue;
        // A pest without a "folder" value uses its own name as the folder. One whose picture can't
        // be had is left out of the palette.
        const std::string folder = bug_editor_holder(name)->get_string("folder", name);
        if (Brio::Image* image = preview(folder)) palette_.push_back(PaletteEntry{name, image, 0, 0});
    }
}

// Before the control has been given a size, the application's width stands in, and without a host
// the fixed panel width. lay_out notices when the answer changes later.
int BugSelectControl::window_width() const {
    const Dimensions size = dimensions();
    if (size.width > 0) return size.width;
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return host ? host->GetAppWidth() : kPanelWidth;
}

// Flows the pictures left to right and starts a new row when the next one plus its gap would pass
// the window's edge. With window 215 and pictures 100 wide, the first two go to x 5 and 110, as
// 110 + 100 + 5 just fits; the third wraps to x 5.
void BugSelectControl::lay_out_palette() {
    const int window = window_width();
    palette_layout_width_ = window;
    palette_offsets_.clear();
    // Room above each row for the pest names, which on_draw writes over the pictures.
    const int band = font_->GetHeight() + kBugEditorGap;
    int x = kBugEditorGap;
    int row_top = band;
    int row_height = 0;
    int bottom = 0;
    for (const PaletteEntry& entry : palette_) {
        const int width = entry.image ? entry.image->GetWidth() : 0;
        const int height = entry.image ? entry.image->GetHeight() : 0;
        // The first test keeps a picture wider than the window on the row it starts; without it
        // such a picture would wrap and leave an empty row.
        if (x > kBugEditorGap && window < x + width + kBugEditorGap) {
            x = kBugEditorGap;
            row_top += row_height + band;
            row_height = 0;
        }
        // One offset per palette entry, even for one without an image, so that the indexes of both
        // vectors match in lay_out.
        palette_offsets_.push_back(Point(x, row_top));
        row_height = std::max(row_height, height);
        bottom = std::max(bottom, row_top + height);
        x += width + kBugEditorGap;
    }
    // The strip below the last row holds the value text that on_draw writes at the panel's bottom.
    panel_height_ = bottom + square_size_ + 10;
}

// Turns offsets into window positions from the current panel corner, so it can run as often as
// needed. The palette is flowed again only when the window width differs from the one it was laid
// out for.
void BugSelectControl::lay_out() {
    if (window_width() != palette_layout_width_) lay_out_palette();
    for (std::size_t i = 0; i < palette_.size() && i < palette_offsets_.size(); ++i) {
        palette_[i].x = panel_position_.x + palette_offsets_[i].x;
        palette_[i].y = panel_position_.y + palette_offsets_[i].y;
    }
    int x = panel_position_.x;
    const int y = panel_position_.y + panel_height_ + kBugEditorGap;
    for (Button& b : buttons_) {
        b.x = x;
        b.y = y;
        x += b.width + kBugEditorGap;
    }
    x = panel_position_.x + kBugEditorGap;
    for (const auto& bug : chosen_) {
        bug->x = x;
        // The chosen pests stand in a row above the panel. With the panel at x 0, y 100 and
        // squares of 50, they get y 45 and x 5, 60, 115.
        bug->y = panel_position_.y - square_size_ - kBugEditorGap;
        x += square_size_ + kBugEditorGap;
    }
    // The numeric Apply sits at the container's bottom left, so it follows both the container's
    // position and the height set by build_numeric_editors.
    const Point at = container_->position();
    const Dimensions size = container_->dimensions();
    numeric_apply_.x = at.x;
    numeric_apply_.y = at.y + size.height - numeric_apply_.height;
}

// Tries the map, then the cached file, then draws the animation. The pointer returned belongs to
// previews_; a picture once found is not replaced there, which keeps the pointers in palette_ and
// chosen_ valid until the destructor clears the map.
Brio::Image* BugSelectControl::preview(const std::string& folder) {
    const auto cached = previews_.find(folder);
    // A null entry does not count as cached, so a folder that failed before is tried again on the
    // next call.
    if (cached != previews_.end() && cached->second) return cached->second.get();
    if (!bug_editor_safe_folder(folder)) return nullptr;
    const std::string key = std::string(kCacheFolder) + folder;
    SVResourceManager& resources = SVResourceManager::instance();
    ImagePtr image = resources.get_image(kEditorManager, key);
    previews_[folder] = image;
    if (image) return image.get();

    quill::kestrel::Skin* skin = quill::kestrel::skin();
    if (!skin) return nullptr;
    auto animation = skin->get_a3d_animation("data/bugs/" + folder + "/stand_down.a3d");
    // The sideways pose is the fallback for a pest without a downward one.
    if (!animation) animation = skin->get_a3d_animation("data/bugs/" + folder + "/stand_right.a3d");
    if (!animation) return nullptr;

    quill::kestrel::a3d::AnimationRender render;
    render.set_animation(animation);
    const quill::kestrel::a3d::FrameBox box = render.out_box();
    const int width = static_cast<int>(std::lround(box.right - box.left));
    const int height = static_cast<int>(std::lround(box.bottom - box.top));
    // An empty box gives no picture; this also keeps zero or negative sizes away from the image
    // creation and the byte count below.
    if (width <= 0 || height <= 0) return nullptr;
    work_image_ = std::make_shared<Brio::MemoryImage>();
    work_image_->Create(width, height);
    work_image_->Clear();
    // Shifts the animation so its box starts at 0, 0: a box from left -20 to right 30 becomes a 50
    // wide image with the art moved right by 20.
    render.set_position(-box.left, -box.top);
    {
        // The inner block ends the drawing context before the pixels are read below.
        Brio::Graphics g(work_image_.get());
        render.render(g);
    }

    ImageLib::Image file_image;
    const std::string path = key + ".png";
    // Both buffers are width by height with four bytes per pixel, so one block copy moves the
    // whole picture. If the allocation or the write fails, the method goes on and still returns
    // the drawn picture.
    if (file_image.Allocate(width, height)) {
        std::memcpy(file_image.GetBits(), work_image_->GetBits(), std::size_t(width) * std::size_t(height) * 4);
        platform::os::create_folders(kCacheFolder);
        if (!ImageLib::WritePngImage(path, &file_image)) bug_editor_report_write_failure(path);
    }
    image = resources.get_image(kEditorManager, key);
    // The loader keeps a miss, so the picture just drawn stands in for the file this run.
    if (!image) image = boost::make_shared<Brio::MemoryImage>(*work_image_);
    previews_[folder] = image;
    return image.get();
}

void BugSelectControl::remove_numeric_editors() {
    numeric_editors_.clear();
    options_.clear();
}

// Rebuilds chosen_ from value_ and does nothing when the text is the same as last time, so it can
// run on each update. parsed_value_ is optional so that an empty value still counts as new the
// first time. The old pests are freed here: pointers to them end, the numeric fields go, and the
// last entry becomes current_.
void BugSelectControl::parse() {
    if (parsed_value_ && *parsed_value_ == value_) return;
    parsed_value_ = value_;
    chosen_.clear();
    current_ = nullptr;
    remove_numeric_editors();
    std::vector<std::string> entries;
    split_semicolon_list(entries, value_.c_str());
    for (const std::string& entry : entries) {
        auto bug = std::make_shared<SelectedBug>();
        bug->name = BugArriver::strip_bug_spec(entry);
        bug->holder = bug_editor_holder(bug->name);
        bug->image = preview(bug->holder->get_string("folder", bug->name));
        bug->entry_text = entry;
        // The numbers are the pest's base values from the document, with 1 as the default; the
        // entry's own multipliers are kept apart in the aura.
        bug->attack = bug->holder->get_float("attack", 1);
        bug->attack_speed = bug->holder->get_float("attack_speed", 1);
        bug->exp = bug->holder->get_int("exp", 1);
        bug->life = bug->holder->get_int("life", 1);
        bug->prize_k = bug->holder->get_float("prize_k", 1);
        bug->speed = bug->holder->get_int("speed", 1);
        bug->aura = std::make_shared<Aura>();
        std::string copy = entry;
        bug->aura->parse(copy);
        // A "!" anywhere in the entry counts, though entry_of writes it at the end.
        bug->move_on_hit = entry.find('!') != std::string::npos;
        bug->only_casual = bug_editor_begins_with(entry, bug_editor_prefix(0));
        // Keeps the two difficulty flags exclusive, as press does, so entry_of writes at most one
        // prefix.
        bug->only_hardcore = !bug->only_casual && bug_editor_begins_with(entry, bug_editor_prefix(1));
        chosen_.push_back(bug);
        current_ = bug.get();
    }
}

// The counterpart of parse, which reads the same prefix, name, aura and "!" back. A pest that is
// casual-only and moves on hit gives the prefix of difficulty 0, the name, the aura's text, then
// "!".
std::string BugSelectControl::entry_of(const SelectedBug& bug) {
    std::string text;
    if (bug.only_casual) text += bug_editor_prefix(0);
    if (bug.only_hardcore) text += bug_editor_prefix(1);
    text += bug.name;
    if (bug.aura) text += bug.aura->to_text();
    if (bug.move_on_hit) text += "!";
    return text;
}

// Joins the entries that are not marked deleted, as in "ant; wasp". When the text comes out
// different from parsed_value_, the next parse replaces the objects in chosen_.
void BugSelectControl::rebuild_value() {
    value_.clear();
    for (const auto& bug : chosen_) {
        if (bug->deleted) continue;
        if (!value_.empty()) value_ += "; ";
        value_ += entry_of(*bug);
    }
}

// Copies the typed numbers into the current pest's aura. Text that is not a number is read as 0,
// an empty field too. value_ is left alone here; entry_text is renewed so the info lines show the
// new entry.
void BugSelectControl::apply_numbers() {
    if (!current_ || !current_->aura) return;
    Aura& aura = *current_->aura;
    for (const NumericEditor& editor : numeric_editors_) {
        if (!editor.box) continue;
        const std::string text = Brio::WideToNarrow(editor.box->text());
        if (editor.id == "attack_k") aura.set_attack_k(static_cast<float>(std::atof(text.c_str())));
        else if (editor.id == "speed_k") aura.set_speed_k(static_cast<float>(std::atof(text.c_str())));
        else if (editor.id == "health_k") aura.set_health_k(static_cast<float>(std::atof(text.c_str())));
        else if (editor.id == "garant_prizes") aura.set_garant_prizes(std::atoi(text.c_str()));
    }
    current_->entry_text = entry_of(*current_);
}

// Claims each event it is asked about, so the editor takes input over its whole window.
quill::kestrel::VotingResult BugSelectControl::consumes_event(const quill::kestrel::events::Event&) {
    return quill::kestrel::VotingResult(true);
}

// A press uses the position stored by the last move event, so cursor_ must be kept up to date.
// Escape ends the editor without setting accepted_, the same result as Cancel.
quill::kestrel::HandlingResult BugSelectControl::on_event(const quill::kestrel::events::Event& event) {
    using namespace quill::kestrel;
    if (const auto* move = dynamic_cast<const PositionEvent*>(&event)) {
        cursor_ = move->position();
    } else if (dynamic_cast<const SelectPressEvent*>(&event)) {
        press(cursor_);
    } else if (const auto* key = dynamic_cast<const KeyPressEvent*>(&event)) {
        if (key->key_code() == KeyEvent::kEscape) finished_ = true;
    }
    return HandlingResult(true);
}

void BugSelectControl::press(const Point& at) {
    // Positions may be out of date if the panel or window changed since the last pass, and the
    // tests below compare against the stored ones.
    lay_out();
    for (const PaletteEntry& entry : palette_) {
        if (!entry.image || !bug_editor_hits(at, entry.x, entry.y, entry.image->GetWidth(), entry.image->GetHeight()))
            continue;
        // Only the text changes here; the new pest enters chosen_ at the next parse, so the loops
        // below still see the old list.
        if (!value_.empty()) value_ += "; ";
        value_ += entry.name;
    }
    for (const Button& b : buttons_) {
        if (!b.contains(at)) continue;
        if (b.id == "cancel") {
            finished_ = true;
        } else if (b.id == "apply") {
            // The switches and applied numbers live in chosen_ until now; this brings them into
            // value_ before accepted_ tells the owner to read it. finished_ is not set.
            rebuild_value();
            accepted_ = true;
        } else if (b.id == "clear") {
            value_.clear();
        } else if (b.id == "delete") {
            // Marked and not erased, because current_ and the loop over chosen_ below still use
            // the object; on_update does the erasing.
            if (current_) current_->deleted = true;
        }
    }
    // Options are stored relative to the container, so its position is added for the test.
    const Point origin = container_->position();
    bool option_hit = false;
    for (const Option& option : options_) {
        if (!current_ || !bug_editor_hits(at, origin.x + option.x, origin.y + option.y, option.width, option.height))
            continue;
        option_hit = true;
        if (option.id == "move_on_hit") {
            current_->move_on_hit = !current_->move_on_hit;
        } else if (option.id == "only_casual") {
            current_->only_casual = !current_->only_casual;
            // Turning one difficulty switch on turns the other off; both may be off, which writes
            // no prefix.
            if (current_->only_casual) current_->only_hardcore = false;
        } else if (option.id == "only_hardcore") {
            current_->only_hardcore = !current_->only_hardcore;
            if (current_->only_hardcore) current_->only_casual = false;
        }
    }
    // With a tall font the button's top lies over the last switch; a click there is the switch's.
    if (!option_hit && numeric_apply_.contains(at) && container_->is_visible() && current_) apply_numbers();
    for (const auto& bug : chosen_) {
        if (!bug_editor_hits(at, bug->x, bug->y, square_size_, square_size_)) continue;
        // Dropping the fields makes the next refresh build new ones with this pest's numbers;
        // otherwise those of the previous pest would stay on show.
        remove_numeric_editors();
        current_ = bug.get();
    }
}

// Deletion comes before parse, since parse frees the objects the loop walks over. The panel
// refresh follows parse because current_ may then point to another pest, and visibility is set
// last so that new fields show at once.
void BugSelectControl::on_update(float) {
    if (!focus_taken_ && impl()->manager) {
        impl()->manager->SetFocus(impl());
        focus_taken_ = true;
    }
    for (auto it = chosen_.begin(); it != chosen_.end();) {
        if (!(*it)->deleted) {
            ++it;
            continue;
        }
        // Cleared before the erase, which may free the object it points to.
        if (current_ == it->get()) current_ = nullptr;
        it = chosen_.erase(it);
        // Changes the text, so the parse below builds the list anew and selects its last pest.
        rebuild_value();
    }
    parse();
    if (current_) refresh_selection_panel();
    // Taken from the holder on each update, so a new position there moves the fields and, through
    // lay_out, their Apply button.
    container_->set_position(container_holder_->position());
    container_->set_visible(!numeric_editors_.empty());
    lay_out();
}

std::string BugSelectControl::label_key() const { return current_ ? "root/bug_names/@" + current_->name : ""; }

// The label is set up again only when its text key changes, and the fields only after they were
// emptied, so typed text survives from one update to the next. The info lines are cheap and made
// anew each time, which shows a flipped switch at once.
void BugSelectControl::refresh_selection_panel() {
    std::optional<quill::kestrel::TextSpotProp>& label = *label_;
    if (!label.has_value() || label->text_key() != label_key())
        init_farm_text_spot(label, this, std::string(kEditorHolder) + "/bug_name", label_key(), kEditorManager);
    if (numeric_editors_.empty()) build_numeric_editors();
    rebuild_info_lines();
}

// Needs a current pest with an aura. Stacks four boxes and then three switches from the
// container's top, and sizes the container to fit. The boxes stand at y 0, 25, 50 and 75, so the
// first switch is at 100.
void BugSelectControl::build_numeric_editors() {
    remove_numeric_editors();
    const Aura& aura = *current_->aura;
    int y = 0;
    int width = 0;
    const auto add_box = [&](const std::string& id, const std::string& caption, const std::string& text) {
        auto box = std::make_shared<EditNumericBox>(container_->impl());
        box->set_font(font_.get());
        box->set_max_width(kNumericBoxTextWidth);
        box->set_text(bug_editor_wide(text));
        box->Resize(0, y, kNumericBoxWidth, kNumericBoxHeight);
        width = std::max(width, font_->StringWidth(bug_editor_wide(caption)) + kNumericBoxWidth + 5);
        y += kNumericBoxHeight + kBugEditorGap;
        numeric_editors_.push_back(NumericEditor{caption, id, box});
    };
    // The ids are the ones apply_numbers compares against; a field with another id would be
    // ignored there.
    add_box("attack_k", "attack k", bug_editor_number(aura.attack_k()));
    add_box("health_k", "health k", bug_editor_number(aura.health_k()));
    add_box("speed_k", "speed k", bug_editor_number(aura.speed_k()));
    add_box("garant_prizes", "garant prizes", bug_editor_number(aura.garant_prizes()));
    const int font_height = font_->GetHeight();
    const struct {
        const char* id;
        const char* caption;
    } switches[] = {{"move_on_hit", "Move on hit"}, {"only_casual", "Only casual"}, {"only_hardcore", "Only hardcore"}};
    for (std::size_t i = 0; i < std::size(switches); ++i) {
        Option option;
        option.id = switches[i].id;
        option.caption = switches[i].caption;
        option.x = 0;
        option.y = y;
        // Measured with the longer of the two state words, so the clickable area does not change
        // when the switch flips.
        option.width = font_->StringWidth(bug_editor_wide(option.caption + " false"));
        option.height = font_height;
        options_.push_back(option);
        // Not advanced after the last switch, which leaves y at that switch's top.
        if (i + 1 < std::size(switches)) y += font_height + kBugEditorGap;
    }
    // With a font 16 high the switches are at 100, 121 and 142, and the height is 142 + 16 + 25 =
    // 183. The Apply button is 26 high and so starts at 157, which is 15 below the last switch's
    // top whatever the font; a font higher than 15 makes the two overlap.
    const Dimensions size{width, options_.back().y + font_height + 25};
    container_->set_dimensions(size);
    container_holder_->set_dimensions(size);
}

// Needs a current pest with an aura. Shows base value, multiplier and product, as in 4 * 1.5 = 6.
void BugSelectControl::rebuild_info_lines() {
    const SelectedBug& bug = *current_;
    const Aura& aura = *bug.aura;
    const auto n = [](auto value) { return bug_editor_number(value); };
    info_lines_.clear();
    info_lines_.push_back("attack: " + n(bug.attack) + " * " + n(aura.attack_k()) + " = " +
                          n(bug.attack * aura.attack_k()));
    info_lines_.push_back("attack_speed: " + n(bug.attack_speed));
    // A third of the speed and health multipliers is added to 1; the attack multiplier has no
    // part. With exp 10, speed k 1.5 and health k 3 the factor is 0.5 + 1 + 1, giving 25.
    info_lines_.push_back("exp: " + n(bug.exp) + " = " +
                          n(static_cast<float>(bug.exp) * (aura.speed_k() / 3 + aura.health_k() / 3 + 1)));
    info_lines_.push_back("life: " + n(bug.life) + " * " + n(aura.health_k()) + " = " +
                          n(static_cast<float>(bug.life) * aura.health_k()));
    info_lines_.push_back("prize_k: " + n(bug.prize_k));
    info_lines_.push_back("speed: " + n(bug.speed) + " * " + n(aura.speed_k()) + " = " +
                          n(static_cast<float>(bug.speed) * aura.speed_k()));
    if (bug.only_casual) info_lines_.push_back("only_casual on");
    if (bug.only_hardcore) info_lines_.push_back("only_hardcore on");
    if (bug.move_on_hit) info_lines_.push_back("move_on_hit on");
    info_lines_.push_back("grand_prizes: " + n(aura.garant_prizes()));
    info_lines_.push_back("bug_arriver: " + bug.entry_text);
}

// Paints from back to front: window, panel, palette, buttons, chosen row, info panel, numeric
// panel. The caller's font and colour are saved first and put back at the end.
void BugSelectControl::on_draw(Brio::Graphics& g) {
    lay_out();
    const Brio::Color saved = g.GetColor();
    Brio::Font* saved_font = g.GetFont();
    Brio::Font& font = *font_;
    g.SetFont(&font);
    const int font_height = font.GetHeight();
    const int ascent = font.GetAscent();
    const auto text = [&](const std::string& line, int x, int top, const Brio::Color& color) {
        g.SetColor(color);
        // DrawString places text by its baseline, so the ascent turns the wanted top into one.
        g.DrawString(bug_editor_wide(line), x, top + ascent);
    };
    // Half of the spare room goes to the left: text 40 wide in a box of 50 starts 5 in. Text wider
    // than the box gives a negative offset and sticks out on both sides.
    const auto centred = [&](const std::string& line, int x, int y, int width, int height, const Brio::Color& color) {
        const int line_width = font.StringWidth(bug_editor_wide(line));
        text(line, x + (width - line_width) / 2, y + (height - font_height) / 2, color);
    };

    const Dimensions window = dimensions();
    g.SetColor(Brio::Color(80, 80, 80, 255));
    g.FillRect(0, 0, window.width, window.height);

    const Point& panel = panel_position_;
    g.SetColor(kBugEditorWhite);
    g.FillRect(panel.x, panel.y, panel_width_, panel_height_);
    bug_editor_frame(g, panel.x, panel.y, panel_width_, panel_height_, kBugEditorBlack);

    for (const PaletteEntry& entry : palette_) {
        if (!entry.image) continue;
        const int width = entry.image->GetWidth();
        const int height = entry.image->GetHeight();
        if (bug_editor_hits(cursor_, entry.x, entry.y, width, height))
            bug_editor_frame(g, entry.x, entry.y, width, height, kBugEditorRed);
        g.DrawImage(entry.image, entry.x, entry.y);
        // Falls into the band that lay_out_palette keeps free above the row.
        centred(entry.name, entry.x, entry.y - font_height - kBugEditorGap, width, font_height, kBugEditorBlack);
    }

    text(value_, panel.x, panel.y + panel_height_ - kBugEditorGap - font_height, kBugEditorBlack);

    for (const Button& b : buttons_) {
        g.SetColor(kBugEditorWhite);
        g.FillRect(b.x, b.y, b.width, b.height);
        bug_editor_frame(g, b.x, b.y, b.width, b.height, kBugEditorBlack);
        centred(b.caption, b.x, b.y, b.width, b.height, b.contains(cursor_) ? kBugEditorRed : kBugEditorBlack);
    }

    for (const auto& bug : chosen_) {
        if (bug_editor_hits(cursor_, bug->x, bug->y, square_size_, square_size_))
            bug_editor_frame(g, bug->x, bug->y, square_size_, square_size_, kBugEditorRed);
        // A pest marked deleted loses its picture at once, though its square stays until the next
        // update erases it.
        if (bug->image && !bug->deleted) g.DrawImage(bug->image, bug->x, bug->y, square_size_, square_size_);
    }

    if (current_) {
        bug_editor_frame(g, current_->x, current_->y, square_size_, square_size_, kBugEditorBlue);
        if (label_->has_value() && (*label_)->text_spot()) {
            quill::kestrel::TextSpot& label = *(*label_)->text_spot();
            const Point at = label.position();
            const Dimensions size = label.dimensions();
            g.SetColor(kBugEditorBlue);
            // The background covers the label and the info lines together, so it is filled before
            // either is drawn.
            g.FillRect(at.x, at.y, size.width, size.height + static_cast<int>(info_lines_.size()) * (font_height + 6));
            label.draw(g);
            // Set again because drawing the label may have changed the font.
            g.SetFont(&font);
            int y = at.y + size.height + 9;
            for (const std::string& line : info_lines_) {
                text(line, at.x, y, kBugEditorWhite);
                y += font_height + 6;
            }
        }
    }

    if (container_->is_visible()) {
        const Point at = container_->position();
        const Dimensions size = container_->dimensions();
        g.SetColor(kBugEditorBlue);
        g.FillRect(at.x, at.y, size.width, size.height);
        bug_editor_frame(g, at.x, at.y, size.width, size.height, kBugEditorBlack);
        const Button& b = numeric_apply_;
        g.SetColor(kBugEditorWhite);
        g.FillRect(b.x, b.y, b.width, b.height);
        bug_editor_frame(g, b.x, b.y, b.width, b.height, kBugEditorBlack);
        centred(b.caption, b.x, b.y, b.width, b.height, b.contains(cursor_) ? kBugEditorRed : kBugEditorBlack);
        for (const NumericEditor& editor : numeric_editors_) {
            if (!editor.box) continue;
            // Box positions are relative to the container, so its position is added; the caption
            // stands to the right of its box.
            text(editor.caption, at.x + editor.box->x + editor.box->width + kBugEditorGap, at.y + editor.box->y,
                 kBugEditorWhite);
        }
        for (const Option& option : options_) {
            bool on = false;
            if (current_) {
                if (option.id == "move_on_hit") on = current_->move_on_hit;
                else if (option.id == "only_casual") on = current_->only_casual;
                else if (option.id == "only_hardcore") on = current_->only_hardcore;
            }
            const bool hovered =
                bug_editor_hits(cursor_, at.x + option.x, at.y + option.y, option.width, option.height);
            text(option.caption + (on ? " true" : " false"), at.x + option.x, at.y + option.y,
                 hovered ? kBugEditorRed : kBugEditorWhite);
        }
    }
    g.SetFont(saved_font);
    g.SetColor(saved);
}

}  // namespace sun_vale

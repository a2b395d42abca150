// Shared pieces of the dialog tests: documents, a skin for texts, resources by name, a recording
// dispatcher, and a spot kind of the game's that records what reaches it.
#pragma once

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/dialogs/dialog_page_action_dispatcher.h"
#include "game_base/dialogs/dialog_page_spot.h"
#include "game_base/dialogs/dialog_resources.h"
#include "game_base/dialogs/dialog_spot_factory.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/fixed_font.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_selecter.h"
#include "support/property_documents.h"

namespace dialog_test {

using quill::kestrel_game::gui::DialogPageSpot;
using Point = quill::math::Point2<int>;

// Pictures, fonts and animations put in by name; remembers what was given back.
class NamedResources : public quill::kestrel_game::gui::DialogResources {
public:
    boost::shared_ptr<Brio::Image> get_image(const std::string& name, bool /*common*/) override {
        // Looks the name up with find, so asking for an unknown picture adds no entry. An unknown
        // name gives a null pointer, which is how a test plays a missing resource.
        const auto found = images.find(name);
        return found == images.end() ? boost::shared_ptr<Brio::Image>() : found->second;
    }
    boost::shared_ptr<quill::kestrel::a3d::Animation> get_animation(const std::string& name, bool) override {
        const auto found = animations.find(name);
        return found == animations.end() ? boost::shared_ptr<quill::kestrel::a3d::Animation>() : found->second;
    }
    boost::shared_ptr<Brio::Font> get_font(const std::string& name, bool /*common*/) override {
        // The font is a member of this object, so the pointer gets a deleter that does nothing;
        // the default one would delete a member. The returned font is valid only as long as these
        // resources live.
        return name == "fixed" ? boost::shared_ptr<Brio::Font>(&font, [](Brio::Font*) {})
                               : boost::shared_ptr<Brio::Font>();
    }
    // Notes the name and its flag in the order of the calls. The maps keep their entries, so a
    // released picture can still be fetched again.
    void release_resource(const std::string& name, bool common) override { released.emplace_back(name, common); }

    std::map<std::string, boost::shared_ptr<Brio::Image>> images;
    std::map<std::string, boost::shared_ptr<quill::kestrel::a3d::Animation>> animations;
    // 4 pixels a character, 10 high, baseline at 8.
    kestrel_test::FixedFont font{4, 10, 8};
    std::vector<std::pair<std::string, bool>> released;
};

// Runs no action: it keeps a copy of each list, so a test can check the order, the number and the
// content of what was handed on.
class RecordingDispatcher : public quill::kestrel_game::gui::DialogPageActionDispatcher {
public:
    void dispatch(const quill::kestrel_game::logic::ActionList& actions) override { dispatched.push_back(actions); }
    bool try_condition(const std::string& path) override {
        asked.push_back(path);
        const auto found = conditions.find(path);
        // A condition nobody entered holds. A test lists just those that should fail, with false,
        // and can see in asked which paths were queried, unknown ones included.
        return found == conditions.end() || found->second;
    }
    std::vector<quill::kestrel_game::logic::ActionList> dispatched;
    std::map<std::string, bool> conditions;
    std::vector<std::string> asked;
};

// The game's kind "probe": claims nothing, records the mouse and its own commands.
class ProbeSpot : public DialogPageSpot {
public:
    // The journal is borrowed and not owned, so it must outlive the spot. The factory below passes
    // its own, which makes the factory the object that has to live longer.
    explicit ProbeSpot(std::vector<std::string>* journal, std::string name, unsigned last_page)
        : journal_(journal), name_(std::move(name)), last_page_(last_page) {}
    // The answer is the false that note returns, so the mouse event is written down but left for
    // others to take.
    bool on_cursor_move(const Point&) override { return note("move"); }
    bool on_select_press(const Point&) override { return note("press"); }
    void on_page_end() override { note("end"); }
    unsigned die_on_page() const override { return last_page_; }
    // Every point counts as inside, so the position never keeps an event from reaching the
    // journal.
    bool contains(const Point&) override { return true; }
    void on_command(const quill::kestrel_game::logic::Action& command) override { note(command.name()); }
    void on_draw(Brio::Graphics&) override {}

private:
    // Writes entries such as "probe:press", the spot's name first, so that several spots can share
    // one journal and still be told apart.
    bool note(const std::string& what) {
        journal_->push_back(name_ + ":" + what);
        return false;
    }
    std::vector<std::string>* journal_;
    std::string name_;
    unsigned last_page_;
};

class ProbeFactory : public quill::kestrel_game::gui::DialogSpotFactory {
public:
    boost::shared_ptr<DialogPageSpot> create_spot(const std::string& kind, const std::string& path, const std::string&,
                                                  quill::kestrel::Control*,
                                                  const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>&,
                                                  bool) override {
        // Recorded before the kind is examined, so the list also shows the kinds this factory
        // turned down.
        asked.push_back(kind);
        // A null spot says that the kind is not one of this factory's.
        if (kind != "probe") return {};
        // The spot is named by the last part of its path: "page_1/left" gives "left". For a path
        // without a slash, rfind returns npos, adding 1 wraps to 0, and the whole path is the
        // name.
        return boost::shared_ptr<DialogPageSpot>(new ProbeSpot(&journal, path.substr(path.rfind('/') + 1), 0));
    }
    std::string spot_kinds() override { return "probe"; }
    std::string command_kinds(const std::string& kind) override { return kind == "probe" ? "wave" : ""; }
    void read_command(quill::kestrel_game::logic::Action& command,
                      quill::kestrel::KestrelPropertyHolder& holder) override {
        // The parameter is set in any case: a document without a height gives "low".
        command.set_param("height", holder.get_string("height", "low"));
    }
    std::vector<std::string> asked;
    std::vector<std::string> journal;
};

class DialogTest : public ::testing::Test {
protected:
    using Point = quill::math::Point2<int>;

    // The skin is created anew for each test and has to exist before set_text, which writes into
    // it.
    void SetUp() override {
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("");
        quill::kestrel::create_skin(nullptr);
    }
    // Runs before the members of the fixture are destroyed, so documents_, owner_ and resources_
    // are still there while the skin goes. The skin and the selecters belong to the whole process,
    // and leftovers would reach the next test.
    void TearDown() override {
        quill::kestrel::destroy_skin();
        quill::properties::destroy_property_selecters();
    }
    // Creates or changes the value, as the designer does.
    static void set_property(const std::string& node, const std::string& name, const std::string& value,
                             const char* manager_id = quill::kestrel::kCommonPropertyManagerId) {
        quill::kestrel::KestrelPropertyHolder holder(node, manager_id);
        // Called for its effect: with the value as default it creates a property that is missing,
        // so that own_property has one to return on the next line. An existing property keeps its
        // old value here, which is why set_value follows.
        holder.get_string(name, value);
        holder.node()->own_property(name)->set_value(value);
    }
    static std::string property(const std::string& node, const std::string& name,
                                const char* manager_id = quill::kestrel::kCommonPropertyManagerId) {
        const quill::properties::Properties* found = quill::kestrel::manager(manager_id)->find_node(node);
        // Reads without creating anything, unlike set_property. A missing node and a missing
        // property both give "(none)", which a test can tell from a property that is there but
        // empty.
        const quill::properties::Property* p = found ? found->own_property(name) : nullptr;
        return p ? p->value() : std::string("(none)");
    }
    // A balloon frame's node: its picture, and one border and one padding for every side.
    static void set_frame(const std::string& node, const std::string& image, const std::string& border,
                          const std::string& padding) {
        set_property(node, "frame_image", image);
        // Fills the eight values a frame needs, four sides under border and four under padding, so
        // a test with unequal sides has to change single ones afterwards.
        for (const char* side : {"left", "top", "right", "bottom"}) {
            set_property(node + "/border", side, border);
            set_property(node + "/padding", side, padding);
        }
    }
    static void set_text(const std::string& key, const std::u16string& text) {
        quill::kestrel::skin()->set_string_value(key, text);
    }
    // A canvas of the size filled with one packed colour.
    static void fill_canvas(Brio::MemoryImage& canvas, int width, int height, std::uint32_t argb) {
        // The width is widened before the multiplication, so the product is computed as size_t and
        // a large canvas does not overflow int.
        const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, argb);
        canvas.SetBits(pixels.data(), width, height, true);
    }
    static std::uint32_t pixel_of(Brio::MemoryImage& image, int x, int y) {
        // Pixels lie row by row: in an image 10 wide, (3, 2) is at 2 * 10 + 3 = 23. Nothing checks
        // the range, so x and y must lie inside the image.
        return image.GetBits()[y * image.GetWidth() + x];
    }

    // Declared first, so the documents are constructed before the other members and destroyed
    // after them.
    sunvale_test::PropertyDocuments documents_;
    quill::kestrel::Control owner_;
    boost::shared_ptr<NamedResources> resources_ = boost::make_shared<NamedResources>();
};

// A picture of the size in one packed colour.
inline boost::shared_ptr<Brio::MemoryImage> solid_picture(int width, int height, std::uint32_t argb) {
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(width, height);
    std::uint32_t* bits = image->GetBits();
    for (int i = 0; i < width * height; ++i) bits[i] = argb;
    // The loop writes straight into the pixel memory, which the image does not notice by itself.
    // It has to be told once the writing is done, or it could go on using what it derived from the
    // old pixels.
    image->MarkBitsChanged();
    return image;
}

}  // namespace dialog_test

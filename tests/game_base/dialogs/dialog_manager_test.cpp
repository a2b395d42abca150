// The dialog manager: the queue, the spot overrides of a request, and the saved state.
#include "game_base/dialogs/dialog_manager.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "dialog_fixtures.h"
#include "game_base/dialogs/dialog_control.h"
#include "game_base/dialogs/dialog_page_baloon_spot.h"
#include "game_base/dialogs/dialog_page_image_spot.h"
#include "game_base/dialogs/dialog_page_text_spot.h"
#include "kestrel/gui/controls/control_impl.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace dialog_test {

// Resources a saved state can name: they keep a location of their own.
class StoredDialogResources : public NamedResources {
public:
    // The leading 0 goes out before the location, and load takes the two back in the same order. A
    // field added on one side has to be added on the other at the same place.
    quill::io::OStream& save(quill::io::OStream& out) const override {
        out.write_int(std::int32_t{0});
        out.write_std_string(location);
        return out;
    }
    // The version decides nothing here, but it has to be read: otherwise its bytes would be taken
    // for the start of the location.
    quill::io::IStream& load(quill::io::IStream& in) override {
        std::int32_t version = 0;
        in.read_int(version);
        in.read_string(location);
        return in;
    }
    std::string location;
};

}  // namespace dialog_test

// Names the type to the factory, so that a state read from a stream can make an object of it
// again. The test of the saved running dialog casts the resources it gets back to this type.
QUILL_REGISTER_FACTORY(dialog_test::StoredDialogResources)

namespace quill::kestrel_game::gui {
namespace {

using dialog_test::StoredDialogResources;

// Notes when its dialogs start and finish.
class JournalDialogManager : public DialogManager {
public:
    // The start callback goes to the base before journal_ is set, so it may run only once
    // construction is over; here the first update calls it. The final false leaves the design mode
    // off.
    explicit JournalDialogManager(std::vector<std::string>* journal)
        : DialogManager([this] { note("started " + current()->dialog_path); }, logic::ActionListReader(),
                        DialogPage::SoundPlayer(), false),
          journal_(journal) {}
    // current() must still be the dialog that ended when this hook runs. The journals below rely
    // on it: "finished" carries the old path and comes before the "started" of the next dialog.
    void on_dialog_finished() override { note("finished " + current()->dialog_path); }
    // Writes a marker behind the manager's own data. It is no part of the queue; its use is to
    // show where reading that data stopped.
    void on_write_state(io::OStream& out) const override { out.write_int(std::int32_t{77}); }
    // Takes exactly the one number on_write_state wrote. A journal entry of "tail 77" therefore
    // proves that the manager consumed its own part of the stream to the byte, neither less nor
    // more.
    void on_read_state(io::IStream& in) override {
        std::int32_t tail = 0;
        in.read_int(tail);
        note("tail " + std::to_string(tail));
    }

private:
    void note(const std::string& what) { journal_->push_back(what); }
    // Not owned. It points at the fixture's vector, which several managers of one test may share,
    // so their entries stand in one common order.
    std::vector<std::string>* journal_;
};

class DialogManagerTest : public dialog_test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        for (const char* name : {"first", "second", "third"}) {
            const std::string dialog = std::string("root/dialogs/") + name;
            set_property(dialog, "pages_count", "3");
            set_property(dialog, "deny_skip", "0");
            // One second outlasts the 0.1 updates of the order test, so there the dialog ends
            // through next_page and not by the clock.
            set_property(dialog + "/page_1", "duration", "1");
        }
    }
    // Each request gets the same stored_ object and no action dispatcher. The shared object is
    // what lets a test check that a state keeps one resources object as one.
    void push(DialogManager& manager, const std::string& name, const DialogSpotOverrides* overrides = nullptr) {
        manager.push_dialog(stored_, nullptr, "root/dialogs/" + name, kestrel::kCommonPropertyManagerId, overrides);
    }
    // Every page of the running dialog left at once; the manager drops it at its next update.
    static void finish_running(DialogManager& manager) {
        while (!manager.dialog_control()->finished()) manager.dialog_control()->next_page();
    }
    // Header, state and finish come in this order, and the bytes are taken after finish. The
    // damaged-queue test counts its offset from the start of these bytes, so a change in the
    // layout before the count moves that offset too.
    std::string saved_state(const DialogManager& manager) {
        std::stringbuf buffer;
        io::OStream out(&buffer);
        out.write_header();
        manager.write_state(out);
        EXPECT_TRUE(out.good());
        out.finish();
        return buffer.str();
    }
    // Mirrors saved_state: the header has to be consumed before the manager reads. The stream's
    // condition is not checked here, which lets the same helper load damaged bytes.
    static void load_state(DialogManager& manager, const std::string& bytes) {
        std::stringbuf buffer(bytes);
        io::IStream in(&buffer);
        in.read_header();
        manager.read_state(in);
    }

    std::vector<std::string> journal_;
    boost::shared_ptr<StoredDialogResources> stored_ = boost::make_shared<StoredDialogResources>();
};

TEST_F(DialogManagerTest, DialogsRunOneAtATimeInTheOrderPushed) {
    JournalDialogManager manager(&journal_);
    push(manager, "first");
    push(manager, "second");
    // A push merely queues the request. The control is made by an update, so callers can't use
    // dialog_control() right after pushing.
    EXPECT_FALSE(manager.dialog_control()) << "nothing starts before the next update";
    manager.update(0.1f);
    EXPECT_EQ(journal_, std::vector<std::string>{"started root/dialogs/first"});
    // Pushed while "first" is running, it lines up behind "second" and is the one request left in
    // the queue at the end.
    push(manager, "third");
    finish_running(manager);
    // Leaving the last page reports nothing by itself: the journal still has its one entry until
    // the manager is updated.
    EXPECT_EQ(journal_.size(), 1u);
    // A single update does both steps, dropping the finished dialog and starting the next one, so
    // no update passes between them without a dialog.
    manager.update(0.1f);
    EXPECT_EQ(journal_, (std::vector<std::string>{"started root/dialogs/first", "finished root/dialogs/first",
                                                  "started root/dialogs/second"}));
    EXPECT_EQ(manager.queue().size(), 1u);

    // Takes away the running "second" and the waiting "third" alike. The update after it finds
    // nothing to start, and the journal stays at three entries.
    manager.clear();
    manager.update(0.1f);
    EXPECT_FALSE(manager.dialog_control());
    EXPECT_EQ(journal_.size(), 3u) << "a cleared dialog does not report its finish";
}

TEST_F(DialogManagerTest, AFinishedTimedPageEndsTheDialogThroughUpdatesAlone) {
    set_property("root/dialogs/short", "pages_count", "1");
    set_property("root/dialogs/short/page_1", "duration", "0.5");
    JournalDialogManager manager(&journal_);
    push(manager, "short");
    push(manager, "first");
    // Four steps make 1.2 seconds in all. The page's 0.5 is passed by the third call at the
    // latest, even if the starting update adds no time, and what is left suffices to start
    // "first".
    for (int i = 0; i < 4; ++i) manager.update(0.3f);
    EXPECT_EQ(journal_, (std::vector<std::string>{"started root/dialogs/short", "finished root/dialogs/short",
                                                  "started root/dialogs/first"}));
}

TEST_F(DialogManagerTest, TextOfARequestShowsInTheSpotsNamedBaloonAndTextOnEveryPage) {
    const std::string dialog = "root/dialogs/told";
    set_property(dialog, "pages_count", "2");
    for (const char* page : {"/page_1", "/page_2"}) {
        set_property(dialog + page, "spots", "baloon; text; text_2; image");
        // A key of its own on text_2 shows that the request's text goes by the exact spot name and
        // not to every text spot.
        set_property(dialog + page + "/text_2", "text_key", "own/@text");
    }
    DialogManager manager({}, {}, {}, false);
    manager.push_dialog_with_text(resources_, dialog, kestrel::kCommonPropertyManagerId, "told/@text");
    // An update of zero starts the dialog without letting any time pass, so the spots are seen as
    // they were built.
    manager.update(0.0f);
    ASSERT_EQ(manager.dialog_control()->pages().size(), 2u);
    for (const auto& page : manager.dialog_control()->pages()) {
        const DialogPage::Spots& spots = page->spots();
        // The cast to a reference throws when the spot is of another kind, so each of these lines
        // checks the spot's type along with its key.
        EXPECT_EQ(dynamic_cast<DialogPageBaloonSpot&>(*spots.at("baloon")).text_key(), "told/@text");
        EXPECT_EQ(dynamic_cast<DialogPageTextSpot&>(*spots.at("text")).text_key(), "told/@text");
        EXPECT_EQ(dynamic_cast<DialogPageTextSpot&>(*spots.at("text_2")).text_key(), "own/@text");
    }

    // A key of one kind naming a spot of another is skipped.
    DialogSpotOverrides mixed;
    // Three overrides, of which one fits: an image for a text spot and a text for an image spot
    // find no match, while the image for "image" does.
    mixed.set_image_value("text", "picture");
    mixed.set_text_value("image", "some/@text");
    mixed.set_image_value("image", "picture");
    DialogManager other({}, {}, {}, false);
    other.push_dialog(resources_, nullptr, dialog, kestrel::kCommonPropertyManagerId, &mixed);
    other.update(0.0f);
    const DialogPage::Spots& spots = other.dialog_control()->pages().front()->spots();
    // The document gives "text" no key, so an empty one means that neither the picture name nor
    // anything else was written into it.
    EXPECT_EQ(dynamic_cast<DialogPageTextSpot&>(*spots.at("text")).text_key(), "");
    EXPECT_EQ(dynamic_cast<DialogPageImageSpot&>(*spots.at("image")).image_name(), "picture");
}

TEST_F(DialogManagerTest, ASavedRunningDialogComesBackFirstOnThePageItReached) {
    DialogSpotOverrides overrides;
    overrides.set_baloon_value("baloon", "b/@text");
    overrides.set_text_value("text", "t/@text");
    // Overrides may name spots beyond "baloon" and "text"; this second text key has to survive the
    // round trip as well.
    overrides.set_text_value("text_2", "t2/@text");
    overrides.set_image_value("image", "pic");
    stored_->location = "location_3";
    JournalDialogManager manager(&journal_);
    push(manager, "first");
    push(manager, "second", &overrides);
    push(manager, "third");
    manager.update(0.0f);
    // Two steps take the running dialog from index 0 to index 2, its third and last page, without
    // finishing it.
    manager.dialog_control()->next_page();
    manager.dialog_control()->next_page();
    const std::string bytes = saved_state(manager);

    JournalDialogManager restored(&journal_);
    load_state(restored, bytes);
    EXPECT_EQ(journal_.back(), "tail 77");
    // The running request is no longer in the queue when the state is saved, yet it comes back
    // ahead of "second" and "third", which makes three.
    ASSERT_EQ(restored.queue().size(), 3u);
    const auto& front = restored.queue().front();
    EXPECT_EQ(front.dialog_path, "root/dialogs/first");
    // Start pages count from 0 while the nodes count from 1: a start page of 2 opens page_3.
    EXPECT_EQ(front.start_page, 2);
    const auto& second = *std::next(restored.queue().begin());
    EXPECT_EQ(second.dialog_path, "root/dialogs/second");
    EXPECT_TRUE(second.overrides == overrides);
    EXPECT_EQ(second.overrides.text_keys.at("text_2"), "t2/@text");
    ASSERT_TRUE(front.resources);
    EXPECT_EQ(front.resources, second.resources) << "one resources object, written once";
    EXPECT_EQ(dynamic_cast<StoredDialogResources&>(*front.resources).location, "location_3");

    restored.update(0.0f);
    ASSERT_TRUE(restored.dialog_control());
    EXPECT_EQ(restored.dialog_control()->page_index(), 2);
    // Pages before the start page are not built: 3 pages less the 2 skipped leave one.
    // page_index() still counts from the dialog's beginning, so it is no index into pages().
    ASSERT_EQ(restored.dialog_control()->pages().size(), 1u);
    EXPECT_EQ(restored.dialog_control()->current_page()->path(), "root/dialogs/first/page_3");
}

TEST_F(DialogManagerTest, ADetachedOwnerShowsNoDialogAndGetsItBackOnItsPageWhenItRunsAgain) {
    JournalDialogManager manager(&journal_);
    push(manager, "first");
    push(manager, "second");
    manager.update(0.0f);
    manager.dialog_control()->next_page();
    kestrel::Control screen;
    screen.add_child(manager.dialog_control().get());
    // A weak pointer, because a shared one would keep the control alive and the check that detach
    // destroys it could not hold.
    const boost::weak_ptr<DialogControl> shown = manager.dialog_control();
    manager.detach();
    EXPECT_FALSE(manager.dialog_control());
    EXPECT_TRUE(shown.expired());
    EXPECT_TRUE(screen.impl()->children.empty()) << "off the screen";
    ASSERT_EQ(manager.queue().size(), 2u);
    EXPECT_EQ(manager.queue().front().dialog_path, "root/dialogs/first");
    // The request goes back to the front with the page it had reached, index 1, so the next update
    // opens page_2 and reports a second start without a finish.
    EXPECT_EQ(manager.queue().front().start_page, 1);
    manager.update(0.0f);
    ASSERT_TRUE(manager.dialog_control());
    EXPECT_EQ(manager.dialog_control()->current_page()->path(), "root/dialogs/first/page_2");

    // A dialog whose last page was left is over: the detach finishes it.
    finish_running(manager);
    manager.detach();
    EXPECT_FALSE(manager.dialog_control());
    // The finished dialog is not queued again; "second" alone waits.
    EXPECT_EQ(manager.queue().size(), 1u);
    manager.update(0.0f);
    EXPECT_EQ(journal_, (std::vector<std::string>{"started root/dialogs/first", "started root/dialogs/first",
                                                  "finished root/dialogs/first", "started root/dialogs/second"}));
}

TEST_F(DialogManagerTest, ReadingAStateFinishesTheDialogRunningNow) {
    JournalDialogManager saved(&journal_);
    push(saved, "second");
    // This manager was never updated, so its state holds a queued request and no running dialog.
    const std::string bytes = saved_state(saved);

    JournalDialogManager manager(&journal_);
    push(manager, "first");
    manager.update(0.0f);
    // Reading logs the tail at once, but the finish of "first" waits for the next update. That is
    // why "tail 77" stands before "finished" in the journal.
    load_state(manager, bytes);
    manager.update(0.0f);
    EXPECT_EQ(journal_, (std::vector<std::string>{"started root/dialogs/first", "tail 77",
                                                  "finished root/dialogs/first", "started root/dialogs/second"}));

    // A manager showing nothing reports no finish for the state it reads.
    journal_.clear();
    JournalDialogManager idle(&journal_);
    load_state(idle, bytes);
    idle.update(0.0f);
    EXPECT_EQ(journal_, (std::vector<std::string>{"tail 77", "started root/dialogs/second"}));
}

TEST_F(DialogManagerTest, OldAndDamagedRequestsReadSafely) {
    // A request of version 0 kept one text where the overrides are now.
    std::stringbuf buffer;
    {
        io::OStream out(&buffer);
        out.write_header();
        out.write_int(std::int32_t{0});
        // The number of requests that follow; the next 0 is the version of the request itself.
        out.write_int(std::int32_t{1});
        out.write_int(std::int32_t{0});
        // Cast to the base pointer so that the item is written under the type the request holds.
        // The empty dispatcher after it is an item of its own and can't be left out.
        io::write_item(out, boost::shared_ptr<DialogResources>(stored_));
        io::write_item(out, boost::shared_ptr<DialogPageActionDispatcher>());
        out.write_std_string("root/dialogs/second");
        out.write_std_string(kestrel::kCommonPropertyManagerId);
        // The reader has to step over this text to find the start page behind it. The text itself
        // is dropped and makes no override.
        out.write_std_string("an old text");
        out.write_int(std::int32_t{1});
        out.write_bool(false);
        out.write_int(std::int32_t{77});
        out.finish();
    }
    JournalDialogManager manager(&journal_);
    load_state(manager, buffer.str());
    ASSERT_EQ(manager.queue().size(), 1u);
    EXPECT_TRUE(manager.queue().front().overrides.is_empty());
    EXPECT_EQ(manager.queue().front().start_page, 1);
    EXPECT_EQ(journal_.back(), "tail 77");

    // Counts far beyond what the stream holds: the queue and a map stop where the data does.
    DialogSpotOverrides overrides;
    overrides.set_text_value("text", "t/@text");
    JournalDialogManager full(&journal_);
    push(full, "first", &overrides);
    std::string bytes = saved_state(full);
    const std::string huge("\xFF\xFF\xFF\x7F", 4);
    // The count lies behind the header and the state's first number: 17 letters and two fours give
    // offset 25.
    const std::size_t queue_count = std::string("quill::io::Stream").size() + 4 + 4;
    std::string damaged_queue = bytes;
    // Four bytes replace four, so everything behind the count stays where it was and the one real
    // request can still be read.
    damaged_queue.replace(queue_count, 4, huge);
    JournalDialogManager first_reader(&journal_);
    load_state(first_reader, damaged_queue);
    EXPECT_EQ(first_reader.queue().size(), 1u);

    std::stringbuf map_buffer;
    {
        io::OStream out(&map_buffer);
        // The overrides are written bare, without a stream header, so the reader below doesn't ask
        // for one either.
        overrides.write(out);
    }
    std::string map_bytes = map_buffer.str();
    map_bytes.replace(8, 4, huge);  // the text keys' count
    std::stringbuf damaged_map(map_bytes);
    io::IStream in(&damaged_map);
    DialogSpotOverrides read;
    read.read(in);
    // The stream reports the failure, while the entry read before the data ran out is kept.
    EXPECT_FALSE(in.good());
    EXPECT_EQ(read.text_keys.size(), 1u);
}

}  // namespace
}  // namespace quill::kestrel_game::gui

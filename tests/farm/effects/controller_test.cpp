// Effect controller lists: erasing finished controllers, drawing only running ones, and the
// list's stored form (a leading 0, the count with its -2 marker, a checked count).
#include "farm/effects/controller.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <sstream>
#include <string>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "quill/io/stream.h"

namespace {

// Finishes in the step it is told to; counts its steps and draws.
class CountingController : public sun_vale::Controller {
public:
    // The default of 1000 lies far above the few steps taken here, so such a controller keeps
    // running until a test finishes it by hand.
    explicit CountingController(int finish_at = 1000) : finish_at_(finish_at) {}
    void update(float /*seconds*/) override {
        // The count goes up before the comparison, so finish_at 1 ends the controller in its very
        // first step.
        if (++updates >= finish_at_) set_finished();
    }
    void draw(Brio::Graphics& /*g*/) override { ++draws; }
    int updates = 0;
    int draws = 0;

private:
    int finish_at_;
};

// Builds the four bytes with the lowest first, so -2 becomes FE FF FF FF. Expected and damaged
// streams can then be written out by hand, independent of the saving code.
std::string le32(std::int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

class ControllerListTest : public ::testing::Test {
protected:
    // The canvas needs its size before the graphics object is made on it, so sized runs inside the
    // initializer. This also needs canvas_ declared above g_, since members are built in that
    // order.
    ControllerListTest() : g_(&sized(canvas_)) {}
    static Brio::MemoryImage& sized(Brio::MemoryImage& image) {
        image.Create(4, 4);
        return image;
    }
    Brio::MemoryImage canvas_;
    Brio::Graphics g_;
};

TEST_F(ControllerListTest, AControllerFinishingInItsStepStaysUndrawnUntilTheNextStep) {
    auto ends = boost::make_shared<CountingController>(1);
    auto runs = boost::make_shared<CountingController>();
    sun_vale::ControllerList list{ends, runs};
    sun_vale::update_controllers(list, 0.01f);
    EXPECT_EQ(list.size(), 2u) << "finished in its own step";
    sun_vale::draw_controllers(list, g_);
    EXPECT_EQ(ends->draws, 0);
    EXPECT_EQ(runs->draws, 1);
    // Finished controllers are erased here, before stepping: ends leaves the list with its update
    // count still at 1, while runs takes its second step.
    sun_vale::update_controllers(list, 0.01f);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front(), runs);
    EXPECT_EQ(ends->updates, 1) << "never stepped once finished";
    EXPECT_EQ(runs->updates, 2);

    // Drawing a list of finished controllers draws and removes nothing.
    runs->set_finished();
    // Erasing belongs to update_controllers alone. Drawing skips the finished controller and
    // leaves the list at one entry.
    sun_vale::draw_controllers(list, g_);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(runs->draws, 1);
    sun_vale::clear_controllers(list);
    EXPECT_TRUE(list.empty());
}

TEST_F(ControllerListTest, AnEmptyListIsTwoZerosAndCountsAfterTheMarkerAreRead) {
    std::stringbuf buffer;
    {
        // The inner block ends the output stream before the buffer is read.
        quill::io::OStream out(&buffer);
        sun_vale::save_controllers(out, sun_vale::ControllerList());
    }
    // An empty list is written without the marker: the leading 0, then 0 as the plain count.
    EXPECT_EQ(buffer.str(), le32(0) + le32(0));

    // The list starts with one entry so that a load that forgot to clear it would show.
    sun_vale::ControllerList list{boost::make_shared<CountingController>()};
    // After -2 the next number is the real count, here 0, so both ways of writing the count lead
    // to an empty list.
    std::stringbuf marked(le32(0) + le32(-2) + le32(0));
    quill::io::IStream in(&marked);
    sun_vale::load_controllers(in, list);
    EXPECT_TRUE(in.good());
    EXPECT_TRUE(list.empty()) << "loading empties the list first";
}

TEST_F(ControllerListTest, DamagedCountsFailTheStreamWithoutRunningOn) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A negative count is refused both in the plain place and after the marker. The huge one,
    // 2147483647, is a valid number, so loading has to stop when the bytes run out instead of
    // looping through the count.
    const Case cases[] = {
        {"negative", le32(0) + le32(-7)},
        {"negative after the marker", le32(0) + le32(-2) + le32(-1)},
        {"huge, with nothing after it", le32(0) + le32(0x7FFFFFFF)},
        {"cut before the count", le32(0)},
    };
    for (const Case& c : cases) {
        sun_vale::ControllerList list;
        std::stringbuf buffer(c.bytes);
        quill::io::IStream in(&buffer);
        sun_vale::load_controllers(in, list);
        EXPECT_FALSE(in.good()) << c.what;
        // One entry is tolerated, as the failure may show only while the first controller is being
        // read.
        EXPECT_LE(list.size(), 1u) << c.what;
    }
}

}  // namespace

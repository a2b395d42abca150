// Damaged saved graphs: every corrupted copy of one good file fails with io::Failure, never a
// crash, a leak or a huge allocation.
#include <gtest/gtest.h>

#include "quill/io/file_stream.h"
#include "quill/io/registry.h"
#include "stream_fixtures.h"

using namespace quill;
using namespace quill_test;

namespace {

class DamagedInput : public ::testing::Test {
protected:
    void SetUp() override {
        good_path_ = folder_.at("good.sav");
        {
            Root root = make_graph();
            io::OFStream out(good_path_.c_str());
            root.save(out);
        }
        good_ = file_bytes(good_path_);
    }

    // Reads a copy through the file streams; answers whether io::Failure came.
    bool load_fails(const std::string& bytes) {
        std::string path = folder_.at("damaged.sav");
        write_bytes(path, bytes);
        try {
            Root root;
            io::IFStream in(path.c_str());
            root.load(in);
        } catch (const io::Failure&) {
            if (live_children() != 0) ADD_FAILURE() << live_children() << " children left";
            return live_children() == 0;
        }
        return false;
    }

    // The offset of the 4 bytes just before `text` in the good file.
    std::size_t before(const std::string& text, std::size_t back = 4) const {
        std::size_t at = good_.find(text);
        EXPECT_NE(at, std::string::npos) << text;
        return at - back;
    }

    std::string patched(std::size_t offset, std::uint32_t value) const {
        std::string copy = good_;
        copy.replace(offset, 4, le32(value));
        return copy;
    }

    ScratchFolder folder_;
    std::string good_path_;
    std::string good_;
};

TEST_F(DamagedInput, TheGoodFileLoads) {
    EXPECT_FALSE(load_fails(good_));
    EXPECT_EQ(live_children(), 0);
}

TEST_F(DamagedInput, EveryTruncationFails) {
    for (std::size_t n = 0; n < good_.size(); ++n) EXPECT_TRUE(load_fails(good_.substr(0, n))) << n << " bytes";
}

TEST_F(DamagedInput, CorruptedFieldsFail) {
    const std::size_t header = 21;
    const std::size_t root_count = header + 4;  // after the root's version
    struct Case {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
    } cases[] = {
        {"root count past the end", root_count, 0x7FFFFFFF},
        {"negative root count", root_count, static_cast<std::uint32_t>(-7)},
        {"string length past the end", before("parent-one"), 0x7FFFFFF0},
        {"string length of -2", before("parent-one"), 0xFFFFFFFE},
        {"class name length above 4096", before("class quill_test::Parent"), 5000},
        {"class name length 0", before("class quill_test::Parent"), 0},
        {"typed value of 8 bytes", before("long", 0) + 4, 8},
        {"typed value of -1 bytes", before("long", 0) + 4, 0xFFFFFFFF},
        {"map count past the end", before("xkey", 8), 0x40000000},
        {"negative map count", before("xkey", 8), static_cast<std::uint32_t>(-5)},
        {"body length too short", before("class quill_test::Child", 0) + 23, 3},
        {"body length past the end", before("class quill_test::Child", 0) + 23, 0x7FFFFFFF},
        {"class id never seen", before("parent-two", 16), 99},
    };
    for (const Case& c : cases) EXPECT_TRUE(load_fails(patched(c.offset, c.value))) << c.what;
}

}  // namespace

namespace {

// Writes records as old files hold them: no marker and no reserved word, the identity first,
// class references in the legacy spelling.
class LegacyWriter : public io::Registry1 {
public:
    bool write_reference(io::OStream& out, const void* object, const char* name, bool untracked) override {
        std::uint32_t identity = 0;
        bool known = false;
        if (untracked) {
            identity = 1;
        } else if (object) {
            identity = written.find(object);
            known = identity != 0;
            if (!known) identity = next_identity;
        }
        out.write_int(identity);
        if (!out || (!untracked && (!object || known))) return false;
        if (!write_factory(out, name)) return false;
        if (!untracked) {
            written.insert(object, identity);
            ++next_identity;
        }
        return true;
    }
};

// A saved graph in the legacy format: no header, no body lengths, records without markers.
// Nothing checks a body's length there, so damage may also load as other values: every copy
// must load or fail with io::Failure, and free every object either way.
class DamagedLegacyInput : public ::testing::Test {
protected:
    void SetUp() override {
        std::stringbuf buffer;
        LegacyWriter registry;
        {
            Root root = make_graph();
            io::OStream out(&buffer, &registry);
            out.flags = 0;
            root.save(out);
            ASSERT_TRUE(out.good());
        }
        good_ = buffer.str();
    }

    enum Outcome { loaded, failed };
    Outcome load(const std::string& bytes) {
        Outcome outcome = loaded;
        try {
            std::stringbuf buffer(bytes);
            Root root;
            io::IStream in(&buffer);
            in.exceptions(io::kDefaultExceptionMask);
            in.read_header();
            EXPECT_TRUE(in.legacy());
            root.load(in);
        } catch (const io::Failure&) {
            outcome = failed;
        }
        EXPECT_EQ(live_children(), 0);
        return outcome;
    }

    std::string good_;
};

TEST_F(DamagedLegacyInput, TheGoodFileLoadsAsLegacy) {
    ASSERT_EQ(good_.find("quill::io::Stream"), std::string::npos);
    EXPECT_EQ(good_.find(le32(0xFFFFFF01u)), std::string::npos);
    EXPECT_EQ(load(good_), loaded);
    std::stringbuf buffer(good_);
    Root root;
    io::IStream in(&buffer);
    in.read_header();
    root.load(in);
    ASSERT_EQ(root.parents.size(), 3u);
    EXPECT_EQ(root.parents[2]->counted.get(), root.parents[0]->counted.get());
    EXPECT_EQ(root.parents[0]->shared, root.parents[2]->shared);
}

TEST_F(DamagedLegacyInput, EveryTruncationFails) {
    for (std::size_t n = 0; n < good_.size(); ++n) EXPECT_EQ(load(good_.substr(0, n)), failed) << n << " bytes";
}

TEST_F(DamagedLegacyInput, EveryDamagedWordLoadsOrFails) {
    const std::uint32_t values[] = {0, 1, 2, 3, 0xFFFFFFFFu, 0x7FFFFFFFu, 0xFFFFFF01u, 0xFFFFFFFEu};
    for (std::size_t at = 0; at + 4 <= good_.size(); ++at) {
        for (std::uint32_t value : values) {
            std::string copy = good_;
            copy.replace(at, 4, le32(value));
            load(copy);
        }
        ASSERT_EQ(live_children(), 0) << at;
    }
}

}  // namespace

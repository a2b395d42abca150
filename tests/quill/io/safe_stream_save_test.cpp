// Saves through the output file stream never cost the last good file: a save killed, cut short
// by a full disk, or left by an exception keeps the old file loadable under the target's name.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "quill/io/file_stream.h"
#include "stream_fixtures.h"

using namespace quill;
using namespace quill_test;

namespace {

// Counts down once per object written; the process dies when it reaches 0.
int kill_fuse = -1;

struct Ticker : io::Object {
    io::OStream& save(io::OStream& out) const override {
        if (kill_fuse > 0 && --kill_fuse == 0) raise(SIGKILL);
        out.write_int(std::int32_t{0});
        out.write_std_string(payload);
        io::write_item(out, child);
        return out;
    }
    io::IStream& load(io::IStream& in) override {
        std::int32_t version;
        in.read_int(version);
        in.read_string(payload);
        io::read_item(in, child);
        return in;
    }
    std::string payload;
    SharedRef<Child> child;
};

}  // namespace

QUILL_TYPE_NAME(Ticker, "class Ticker")
QUILL_REGISTER_FACTORY(Ticker)

namespace {

using Graph = std::vector<boost::shared_ptr<Ticker>>;

// `count` tickers of 300 bytes each (several buffers' worth), all sharing one child.
Graph make_tickers(int count, const std::string& mark) {
    SharedRef<Child> child(new Child(count, mark));
    Graph graph;
    for (int i = 0; i < count; ++i) {
        graph.push_back(boost::make_shared<Ticker>());
        graph.back()->payload = mark + std::string(300, char('a' + i % 26));
        graph.back()->child = child;
    }
    return graph;
}

class SafeStreamSave : public ::testing::Test {
protected:
    void SetUp() override {
        target_ = folder_.at("slot.sav");
        save(make_tickers(3, "old"));
        old_bytes_ = file_bytes(target_);
    }

    void save(const Graph& graph) {
        io::OFStream out(target_.c_str());
        io::write_item(out, graph);
        out.close();
    }

    // The target still holds the old graph, whole, and no other file carries its name.
    void expect_old_file(const std::string& what) {
        EXPECT_EQ(file_bytes(target_), old_bytes_) << what;
        Graph graph;
        {
            io::IFStream in(target_.c_str());
            io::read_item(in, graph);
        }
        ASSERT_EQ(graph.size(), 3u) << what;
        EXPECT_EQ(graph[0]->payload.substr(0, 3), "old") << what;
    }

    std::size_t files_in_folder() const {
        std::size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.root())) n += entry.is_regular_file();
        return n;
    }

    ScratchFolder folder_;
    std::string target_;
    std::string old_bytes_;
};

TEST_F(SafeStreamSave, AKilledSaveKeepsTheOldFile) {
    // Killed in the first object, amid the buffers, in the last object, and just before close.
    for (int fuse : {1, 2, 40, 200, 201}) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Graph graph = make_tickers(200, "new");
            kill_fuse = fuse;
            io::OFStream out(target_.c_str());
            io::write_item(out, graph);
            if (kill_fuse > 0) raise(SIGKILL);
            _exit(3);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << fuse;
        expect_old_file("killed at " + std::to_string(fuse));
    }
    // The next whole save replaces the file and clears what the killed saves left.
    save(make_tickers(200, "new"));
    EXPECT_EQ(files_in_folder(), 1u);
    Graph graph;
    io::IFStream in(target_.c_str());
    io::read_item(in, graph);
    EXPECT_EQ(graph.size(), 200u);
}

// A file-size limit stands in for a full disk: the write fails at some point of the save.
TEST_F(SafeStreamSave, AFullDiskKeepsTheOldFile) {
    for (rlim_t limit : {0, 30, 4096, 20000, 55000}) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit cap{limit, limit};
            setrlimit(RLIMIT_FSIZE, &cap);
            Graph graph = make_tickers(200, "new");
            try {
                io::OFStream out(target_.c_str());
                io::write_item(out, graph);
                out.close();
            } catch (const io::Failure&) {
                _exit(0);  // the save reported its failure
            }
            _exit(1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << limit;
        EXPECT_EQ(WEXITSTATUS(status), 0) << limit;
        expect_old_file("limit " + std::to_string(limit));
        EXPECT_EQ(files_in_folder(), 1u) << limit;  // the temporary was removed
    }
}

TEST_F(SafeStreamSave, AnExceptionOrAFailedStreamKeepsTheOldFile) {
    Graph graph = make_tickers(50, "new");
    try {
        io::OFStream out(target_.c_str());
        io::write_item(out, graph);
        throw std::runtime_error("the game gave up mid-save");
    } catch (const std::runtime_error&) {
    }
    expect_old_file("exception");
    {
        io::OFStream out(target_.c_str(), kModeOut | kModeTrunc, 0);
        io::write_item(out, graph);
        out.set_state(io::fail);
        out.close();
    }
    expect_old_file("failed stream");
    EXPECT_EQ(files_in_folder(), 1u);
}

}  // namespace

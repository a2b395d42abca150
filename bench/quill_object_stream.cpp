// Saving and loading a graph of 100,000 objects through the object streams, the path every
// saved game takes, beside Boost.Serialization and cereal binary archives on the same graph:
// 50,000 nodes, each with a name, an owned leaf, a weak pointer to the node before it, a set of
// tags and a map holding one leaf that all nodes share.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/set.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/weak_ptr.hpp>
#include <boost/smart_ptr/make_shared.hpp>
#include <cereal/archives/binary.hpp>
#include <cereal/types/map.hpp>
#include <cereal/types/memory.hpp>
#include <cereal/types/set.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/file_stream.h"

#include "beside_peer.h"

namespace bench {

constexpr int kNodes = 50000;  // and as many leaves: 100,000 objects

// ---- Object streams ----

struct Leaf : quill::io::Object {
    quill::io::OStream& save(quill::io::OStream& out) const override {
        out.write_int(std::int32_t{0});
        out.write_int(amount);
        out.write_std_string(label);
        return out;
    }
    quill::io::IStream& load(quill::io::IStream& in) override {
        std::int32_t version;
        in.read_int(version);
        in.read_int(amount);
        in.read_string(label);
        return in;
    }
    std::int32_t amount = 0;
    std::string label;
};

struct Node : quill::io::Object {
    quill::io::OStream& save(quill::io::OStream& out) const override {
        using quill::io::write_item;
        out.write_int(std::int32_t{0});
        out.write_std_string(name);
        write_item(out, own);
        write_item(out, peer);
        out.write_string_set(tags);
        write_item(out, shared);
        return out;
    }
    quill::io::IStream& load(quill::io::IStream& in) override {
        using quill::io::read_item;
        std::int32_t version;
        in.read_int(version);
        in.read_string(name);
        read_item(in, own);
        read_item(in, peer);
        in.read_string_set(tags);
        read_item(in, shared);
        return in;
    }
    std::string name;
    boost::shared_ptr<Leaf> own;
    boost::weak_ptr<Node> peer;
    std::set<std::string> tags;
    std::map<std::string, boost::shared_ptr<Leaf>> shared;
};

// ---- Boost.Serialization (Boost pointers, as the game's objects) ----

struct BLeaf {
    template <class Archive>
    void serialize(Archive& ar, unsigned) {
        ar& amount& label;
    }
    std::int32_t amount = 0;
    std::string label;
};

struct BNode {
    template <class Archive>
    void serialize(Archive& ar, unsigned) {
        ar& name& own& peer& tags& shared;
    }
    std::string name;
    boost::shared_ptr<BLeaf> own;
    boost::weak_ptr<BNode> peer;
    std::set<std::string> tags;
    std::map<std::string, boost::shared_ptr<BLeaf>> shared;
};

// ---- cereal (standard pointers, which it supports) ----

struct CLeaf {
    template <class Archive>
    void serialize(Archive& ar) {
        ar(amount, label);
    }
    std::int32_t amount = 0;
    std::string label;
};

struct CNode {
    template <class Archive>
    void serialize(Archive& ar) {
        ar(name, own, peer, tags, shared);
    }
    std::string name;
    std::shared_ptr<CLeaf> own;
    std::weak_ptr<CNode> peer;
    std::set<std::string> tags;
    std::map<std::string, std::shared_ptr<CLeaf>> shared;
};

}  // namespace bench

QUILL_TYPE_NAME(bench::Leaf, "class bench::Leaf")
QUILL_TYPE_NAME(bench::Node, "class bench::Node")
QUILL_REGISTER_FACTORY(bench::Leaf)
QUILL_REGISTER_FACTORY(bench::Node)

namespace bench {

template <class NodeT, class LeafT, class Make>
std::vector<decltype(Make()(NodeT()))> make_graph(Make make) {
    std::vector<decltype(Make()(NodeT()))> nodes;
    auto common = make(LeafT());
    common->label = "common";
    nodes.reserve(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        auto node = make(NodeT());
        node->name = "node-" + std::to_string(i);
        node->own = make(LeafT());
        node->own->amount = i;
        node->own->label = "leaf";
        if (i) node->peer = nodes.back();
        node->tags = {"a", "bc"};
        node->shared["common"] = common;
        nodes.push_back(node);
    }
    return nodes;
}

struct MakeBoost {
    template <class T>
    boost::shared_ptr<T> operator()(T) const {
        return boost::make_shared<T>();
    }
};
struct MakeStd {
    template <class T>
    std::shared_ptr<T> operator()(T) const {
        return std::make_shared<T>();
    }
};

// A digest of a graph as make_graph builds it: names, leaves, tags, each weak pointer naming the
// node before and one leaf shared by all. A graph read back must give the digest of the graph
// saved, so every side is seen to do the whole work.
template <class NodePtr>
std::uint64_t digest(const std::vector<NodePtr>& nodes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
    auto mix_text = [&mix](const std::string& text) {
        mix(text.size());
        for (unsigned char c : text) mix(c);
    };
    const void* common = nullptr;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto& node = *nodes[i];
        mix_text(node.name);
        mix(node.own ? static_cast<std::uint64_t>(node.own->amount) : ~0ull);
        if (node.own) mix_text(node.own->label);
        auto peer = node.peer.lock();
        mix(i ? peer == nodes[i - 1] : !peer);
        for (const std::string& tag : node.tags) mix_text(tag);
        for (const auto& [key, leaf] : node.shared) {
            mix_text(key);
            mix_text(leaf->label);
            if (!common) common = leaf.get();
            mix(leaf.get() == common);
        }
    }
    return h;
}

std::string temp_file(const char* what) {
    return (std::filesystem::temp_directory_path() /
            ("quill-bench-" + std::string(what) + "-" + std::to_string(getpid()) + ".sav"))
        .string();
}

void report(benchmark::State& state, const std::string& path) {
    auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    state.SetItemsProcessed(state.iterations() * 2 * kNodes);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

// Each side writes and reads a file through the way its library recommends: ours through a
// plain file buffer (the cost of the streams themselves), the peers through standard file
// streams.
void save_ours(const std::string& path, const std::vector<boost::shared_ptr<Node>>& nodes) {
    quill::io::FileBuf file;
    file.open(path.c_str(), quill::kModeOut | quill::kModeTrunc | quill::kModeBinary);
    quill::io::OStream out(&file);
    out.write_header();
    quill::io::write_item(out, nodes);
    out.finish();
    file.close();
}

// The peers' file streams get buffers as large as the pieces ours writes and reads at once (the
// standard streams' own 8 KiB buffer made a peer's save up to half again slower), kept for the
// process as ours keeps its own.
std::ofstream peer_output(const std::string& path) {
    static std::vector<char> buffer(quill::io::kBatchBytes);
    std::ofstream file;
    file.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    file.open(path, std::ios::binary | std::ios::trunc);
    return file;
}

std::ifstream peer_input(const std::string& path) {
    static std::vector<char> buffer(quill::io::kReadAheadBytes);
    std::ifstream file;
    file.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    file.open(path, std::ios::binary);
    return file;
}

void save_boost(const std::string& path, const std::vector<boost::shared_ptr<BNode>>& nodes) {
    std::ofstream file = peer_output(path);
    boost::archive::binary_oarchive archive(file);
    archive << nodes;
}

void save_cereal(const std::string& path, const std::vector<std::shared_ptr<CNode>>& nodes) {
    std::ofstream file = peer_output(path);
    cereal::BinaryOutputArchive archive(file);
    archive(nodes);
}

std::vector<boost::shared_ptr<Node>> read_ours(const std::string& path) {
    std::vector<boost::shared_ptr<Node>> nodes;
    quill::io::IFStream in(path.c_str());
    quill::io::read_item(in, nodes);
    in.close();
    return nodes;
}

std::vector<boost::shared_ptr<BNode>> read_boost(const std::string& path) {
    std::vector<boost::shared_ptr<BNode>> nodes;
    std::ifstream file = peer_input(path);
    boost::archive::binary_iarchive archive(file);
    archive >> nodes;
    return nodes;
}

std::vector<std::shared_ptr<CNode>> read_cereal(const std::string& path) {
    std::vector<std::shared_ptr<CNode>> nodes;
    std::ifstream file = peer_input(path);
    cereal::BinaryInputArchive archive(file);
    archive(nodes);
    return nodes;
}

// One side: its graph, its file, and its save and read.
struct Ours {
    static auto graph() { return make_graph<Node, Leaf>(MakeBoost()); }
    static constexpr const char* name = "ours";
    template <class G>
    static void save(const std::string& path, const G& nodes) {
        save_ours(path, nodes);
    }
    static auto read(const std::string& path) { return read_ours(path); }
};
struct Boost {
    static auto graph() { return make_graph<BNode, BLeaf>(MakeBoost()); }
    static constexpr const char* name = "boost";
    template <class G>
    static void save(const std::string& path, const G& nodes) {
        save_boost(path, nodes);
    }
    static auto read(const std::string& path) { return read_boost(path); }
};
struct Cereal {
    static auto graph() { return make_graph<CNode, CLeaf>(MakeStd()); }
    static constexpr const char* name = "cereal";
    template <class G>
    static void save(const std::string& path, const G& nodes) {
        save_cereal(path, nodes);
    }
    static auto read(const std::string& path) { return read_cereal(path); }
};

// Saves the side's graph to `path` and reads it back once (which also warms the side up): false
// when the graph read back is not the graph saved.
template <class Side>
bool save_and_check(const std::string& path) {
    const auto nodes = Side::graph();
    Side::save(path, nodes);
    return digest(Side::read(path)) == digest(nodes);
}

template <class Side>
void SaveAlone(benchmark::State& state) {
    const auto nodes = Side::graph();
    const std::string path = temp_file(Side::name);
    Side::save(path, nodes);  // warm-up
    for (auto _ : state) Side::save(path, nodes);
    if (digest(Side::read(path)) != digest(nodes)) state.SkipWithError("the graph read back differs");
    report(state, path);
    std::remove(path.c_str());
}

template <class Side>
void LoadAlone(benchmark::State& state) {
    const std::string path = temp_file(Side::name);
    if (!save_and_check<Side>(path)) state.SkipWithError("the graph read back differs");
    for (auto _ : state) {
        auto nodes = Side::read(path);
        if (nodes.size() != kNodes) state.SkipWithError("short read");
        benchmark::DoNotOptimize(nodes.data());
    }
    report(state, path);
    std::remove(path.c_str());
}

void BM_SaveGraph_ObjectStream(benchmark::State& state) { SaveAlone<Ours>(state); }
BENCHMARK(BM_SaveGraph_ObjectStream)->Unit(benchmark::kMillisecond);

// The whole safe save a game makes: temporary, flush to the disk, rename over the target.
void BM_SaveGraph_ObjectStream_SafeSave(benchmark::State& state) {
    auto nodes = make_graph<Node, Leaf>(MakeBoost());
    std::string path = temp_file("safe");
    for (auto _ : state) {
        quill::io::OFStream out(path.c_str());
        quill::io::write_item(out, nodes);
        out.close();
    }
    report(state, path);
    std::remove(path.c_str());
}
BENCHMARK(BM_SaveGraph_ObjectStream_SafeSave)->Unit(benchmark::kMillisecond);

void BM_LoadGraph_ObjectStream(benchmark::State& state) { LoadAlone<Ours>(state); }
BENCHMARK(BM_LoadGraph_ObjectStream)->Unit(benchmark::kMillisecond);
void BM_SaveGraph_BoostSerialization(benchmark::State& state) { SaveAlone<Boost>(state); }
BENCHMARK(BM_SaveGraph_BoostSerialization)->Unit(benchmark::kMillisecond);
void BM_LoadGraph_BoostSerialization(benchmark::State& state) { LoadAlone<Boost>(state); }
BENCHMARK(BM_LoadGraph_BoostSerialization)->Unit(benchmark::kMillisecond);
void BM_SaveGraph_Cereal(benchmark::State& state) { SaveAlone<Cereal>(state); }
BENCHMARK(BM_SaveGraph_Cereal)->Unit(benchmark::kMillisecond);
void BM_LoadGraph_Cereal(benchmark::State& state) { LoadAlone<Cereal>(state); }
BENCHMARK(BM_LoadGraph_Cereal)->Unit(benchmark::kMillisecond);

// ---- Side by side: each iteration saves (or loads) the graph through the object streams and then
// through the peer; the counter is the peer's time over ours, measured in the same run. Both
// graphs are checked read back whole before the timing starts.

template <class Peer>
void SaveBeside(benchmark::State& state, const char* counter) {
    const auto ours = Ours::graph();
    const auto theirs = Peer::graph();
    const std::string mine = temp_file(Ours::name), peer = temp_file(Peer::name);
    if (!save_and_check<Ours>(mine) || !save_and_check<Peer>(peer)) state.SkipWithError("the graph read back differs");
    beside_peer::Time(
        state, counter, [&] { Ours::save(mine, ours); }, [&] { Peer::save(peer, theirs); });
    std::remove(mine.c_str());
    std::remove(peer.c_str());
}

template <class Peer>
void LoadBeside(benchmark::State& state, const char* counter) {
    const std::string mine = temp_file(Ours::name), peer = temp_file(Peer::name);
    if (!save_and_check<Ours>(mine) || !save_and_check<Peer>(peer)) state.SkipWithError("the graph read back differs");
    std::size_t a = 0, b = 0;
    beside_peer::Time(
        state, counter, [&] { a = Ours::read(mine).size(); }, [&] { b = Peer::read(peer).size(); });
    if (a != kNodes || b != kNodes) state.SkipWithError("short read");
    std::remove(mine.c_str());
    std::remove(peer.c_str());
}

void BM_SaveBesideBoost(benchmark::State& state) { SaveBeside<Boost>(state, "vs_boost"); }
BENCHMARK(BM_SaveBesideBoost)->Unit(benchmark::kMillisecond)->UseManualTime();
void BM_SaveBesideCereal(benchmark::State& state) { SaveBeside<Cereal>(state, "vs_cereal"); }
BENCHMARK(BM_SaveBesideCereal)->Unit(benchmark::kMillisecond)->UseManualTime();
void BM_LoadBesideBoost(benchmark::State& state) { LoadBeside<Boost>(state, "vs_boost"); }
BENCHMARK(BM_LoadBesideBoost)->Unit(benchmark::kMillisecond)->UseManualTime();
void BM_LoadBesideCereal(benchmark::State& state) { LoadBeside<Cereal>(state, "vs_cereal"); }
BENCHMARK(BM_LoadBesideCereal)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace bench

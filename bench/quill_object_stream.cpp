// Saving and loading a graph of 100,000 objects with shared, weak and counted pointers, strings
// and containers through the file object streams: the path every saved game takes.
#include <benchmark/benchmark.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/file_stream.h"

namespace bench {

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
        write_item(out, tags);
        write_item(out, shared);
        write_item(out, counted);
        return out;
    }
    quill::io::IStream& load(quill::io::IStream& in) override {
        using quill::io::read_item;
        std::int32_t version;
        in.read_int(version);
        in.read_string(name);
        read_item(in, own);
        read_item(in, peer);
        read_item(in, tags);
        read_item(in, shared);
        read_item(in, counted);
        return in;
    }
    std::string name;
    boost::shared_ptr<Leaf> own;
    boost::weak_ptr<Node> peer;
    std::vector<std::string> tags;
    std::map<std::string, boost::shared_ptr<Leaf>> shared;
    quill::SharedRef<Leaf> counted;
};

}  // namespace bench

QUILL_TYPE_NAME(bench::Leaf, "class bench::Leaf")
QUILL_TYPE_NAME(bench::Node, "class bench::Node")
QUILL_REGISTER_FACTORY(bench::Leaf)
QUILL_REGISTER_FACTORY(bench::Node)

namespace {

constexpr int kNodes = 50000;  // and as many leaves: 100,000 objects

struct Graph {
    std::vector<boost::shared_ptr<bench::Node>> nodes;
    std::list<boost::shared_ptr<bench::Leaf>> pool;
};

Graph make_graph() {
    Graph g;
    auto common = boost::make_shared<bench::Leaf>();
    common->label = "common";
    quill::SharedRef<bench::Leaf> counted(new bench::Leaf);
    g.nodes.reserve(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        auto node = boost::make_shared<bench::Node>();
        node->name = "node-" + std::to_string(i);
        node->own = boost::make_shared<bench::Leaf>();
        node->own->amount = i;
        node->own->label = "leaf";
        if (i) node->peer = g.nodes.back();
        node->tags = {"a", "bc"};
        node->shared["common"] = common;
        node->counted = counted;
        g.nodes.push_back(node);
    }
    g.pool.push_back(common);
    return g;
}

template <class T>
void save(const std::string& path, const T& items) {
    quill::io::OFStream out(path.c_str());
    quill::io::write_item(out, items);
    out.close();
}

std::string temp_file() {
    return (std::filesystem::temp_directory_path() / ("quill-bench-" + std::to_string(getpid()) + ".sav")).string();
}

void BM_SaveGraph(benchmark::State& state) {
    Graph g = make_graph();
    std::string path = temp_file();
    for (auto _ : state) save(path, g.nodes);
    auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    state.SetItemsProcessed(state.iterations() * 2 * kNodes);
    state.SetBytesProcessed(state.iterations() * bytes);
    std::remove(path.c_str());
}
BENCHMARK(BM_SaveGraph)->Unit(benchmark::kMillisecond);

void BM_LoadGraph(benchmark::State& state) {
    std::string path = temp_file();
    {
        Graph g = make_graph();
        save(path, g.nodes);
    }
    auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    for (auto _ : state) {
        std::vector<boost::shared_ptr<bench::Node>> nodes;
        quill::io::IFStream in(path.c_str());
        quill::io::read_item(in, nodes);
        benchmark::DoNotOptimize(nodes.data());
        if (nodes.size() != kNodes) state.SkipWithError("short read");
    }
    state.SetItemsProcessed(state.iterations() * 2 * kNodes);
    state.SetBytesProcessed(state.iterations() * bytes);
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadGraph)->Unit(benchmark::kMillisecond);

}  // namespace

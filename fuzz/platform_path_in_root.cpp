// Data paths resolved and opened inside a root, against a small tree whose links lead both in
// and out of it: nothing may resolve to, open or create a file outside the root.
#include "platform/os/file.h"
#include "platform/os/path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

struct Tree {
    std::string base;  // holds the root and the files outside it
    std::string root;
    std::string real_root;
    std::set<std::string> outside;  // what the base holds, the root included

    Tree() {
        char pattern[] = "/tmp/fuzz-root-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        base = pattern;
        root = base + "/root";
        fs::create_directories(root + "/data/Sub");
        fs::create_directories(root + "/Данные");
        std::ofstream(base + "/outside.txt") << "outside";
        std::ofstream(root + "/data/a.txt") << "a";
        std::ofstream(root + "/data/Sub/B.TXT") << "b";
        // Targets are relative to the link's own folder: "Up" and "deep" (data, root, base) reach
        // the base, while "data/Sub/back" climbs only to the root and names a missing file there.
        link("..", "Up");
        link("../outside.txt", "Leak.txt");
        link("data", "inner");
        link(base, "Absolute");
        // Dangling on purpose: creating a file through it would put "made.txt" beside the root,
        // which the listing at the end of a run notices.
        link("../made.txt", "nowhere.txt");
        link("data/../..", "deep");
        link("loop", "loop");
        link("../../outside.txt", "data/Sub/back");
        link("Sub", "data/self");
        ::mkfifo((root + "/pipe").c_str(), 0600);
        // Compared with paths the kernel reports, so links in the temporary path itself must be
        // resolved first.
        real_root = fs::canonical(root).string();
        // Taken once the tree is complete: "outside.txt" and "root".
        for (const auto& entry : fs::directory_iterator(base)) outside.insert(entry.path().filename().string());
    }

    ~Tree() {
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }

    void link(const std::string& target, const std::string& name) const {
        if (::symlink(target.c_str(), (root + "/" + name).c_str()) != 0) std::abort();
    }

    // The prefix must end at a separator: ".../root/data" passes, ".../root2/data" does not. An
    // empty string fails too, so a path that could not be determined counts as outside.
    bool inside(const std::string& real) const {
        return real.compare(0, real_root.size(), real_root) == 0 &&
               (real.size() == real_root.size() || real[real_root.size()] == '/');
    }
};

void Check(bool holds, const char* what, std::string_view input) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s for \"%.*s\"\n", what, static_cast<int>(input.size()), input.data());
    std::abort();
}

// Asks the kernel which file the descriptor refers to after links were followed, independently of
// the resolver's answer. readlink adds no terminator, hence the explicit length.
std::string landed(int fd) {
    char buffer[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once and shared by all inputs, so each run has to leave it as found.
    static const Tree tree;
    if (size > 512) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    using namespace platform::os;

    std::string resolved;
    if (resolve_in_root(tree.root, input, resolved)) {
        Check(input.find('\0') == std::string_view::npos, "a NUL byte passed", input);
        // The deepest part that exists lies inside the root.
        std::error_code ec;
        // A resolved path may name something not yet created, which canonical would reject. For
        // "data/new/x" the walk drops "x" and "new" and tests "data".
        fs::path probe = resolved;
        while (!fs::exists(probe, ec) && probe.has_parent_path() && probe != probe.parent_path())
            probe = probe.parent_path();
        Check(tree.inside(fs::canonical(probe, ec).string()), "resolved outside", input);
    }

    File reader;
    if (reader.open_in_root(tree.root, input, FileAccess::read, FileCreation::open_existing))
        Check(tree.inside(landed(reader.descriptor())), "opened outside", input);
    reader.close();

    struct stat before;
    // Must be asked before the writer opens, as open_or_create may make the file. lstat does not
    // follow a final link, so a dangling one counts as existing.
    const bool existed = !resolved.empty() && ::lstat(resolved.c_str(), &before) == 0;
    File writer;
    if (writer.open_in_root(tree.root, input, FileAccess::write, FileCreation::open_or_create)) {
        const std::string real = landed(writer.descriptor());
        Check(tree.inside(real), "created outside", input);
        writer.close();
        // Removes a file this run created, by its real path, so the next input meets the same
        // tree.
        if (!existed) ::unlink(real.c_str());
    }
    // Also catches a file left outside by an open that then reported failure, which the descriptor
    // checks never see.
    std::set<std::string> now;
    for (const auto& entry : fs::directory_iterator(tree.base)) now.insert(entry.path().filename().string());
    Check(now == tree.outside, "a file appeared outside the root", input);
    return 0;
}

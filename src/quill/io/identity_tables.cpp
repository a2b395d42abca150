// The process-wide pool of spare table arrays.
#include "quill/io/identity_tables.h"

#include <cstdlib>
#include <mutex>

namespace quill::io {

namespace {

// Each block starts with its real size, so a block taken for less than it holds goes back whole.
constexpr std::size_t kBlockHeader = 16;

struct SpareBlock {
    void* memory;  // the header's address
    std::size_t bytes;
};

struct SpareBlocks {
    std::mutex lock;
    std::vector<SpareBlock> blocks;
    std::size_t total = 0;
};

SpareBlocks& spare_blocks() {
    static SpareBlocks* spare = new SpareBlocks;  // never destroyed: streams may end after exit starts
    return *spare;
}

}  // namespace

void* SparePool::take(std::size_t bytes) {
    SpareBlocks& spare = spare_blocks();
    {
        std::lock_guard<std::mutex> guard(spare.lock);
        // The closest fit, and none more than twice as large: a large block stays for a large table.
        std::size_t best = spare.blocks.size();
        for (std::size_t i = 0; i < spare.blocks.size(); ++i)
            if (spare.blocks[i].bytes >= bytes && spare.blocks[i].bytes / 2 <= bytes &&
                (best == spare.blocks.size() || spare.blocks[i].bytes < spare.blocks[best].bytes))
                best = i;
        if (best != spare.blocks.size()) {
            SpareBlock block = spare.blocks[best];
            spare.blocks.erase(spare.blocks.begin() + static_cast<std::ptrdiff_t>(best));
            spare.total -= block.bytes;
            return static_cast<char*>(block.memory) + kBlockHeader;
        }
    }
    void* memory = std::malloc(bytes + kBlockHeader);
    if (!memory) throw std::bad_alloc();
    *static_cast<std::size_t*>(memory) = bytes;
    return static_cast<char*>(memory) + kBlockHeader;
}

void SparePool::give(void* block, std::size_t) noexcept {
    if (!block) return;
    void* memory = static_cast<char*>(block) - kBlockHeader;
    std::size_t bytes = *static_cast<std::size_t*>(memory);
    SpareBlocks& spare = spare_blocks();
    {
        std::lock_guard<std::mutex> guard(spare.lock);
        // The smallest blocks make room for a larger one: the next big stream needs the large.
        while (spare.total + bytes > kSparePoolBytes && !spare.blocks.empty()) {
            auto smallest =
                std::min_element(spare.blocks.begin(), spare.blocks.end(),
                                 [](const SpareBlock& a, const SpareBlock& b) { return a.bytes < b.bytes; });
            if (smallest->bytes >= bytes) break;
            std::free(smallest->memory);
            spare.total -= smallest->bytes;
            spare.blocks.erase(smallest);
        }
        if (spare.total + bytes <= kSparePoolBytes) {
            try {
                spare.blocks.push_back(SpareBlock{memory, bytes});
                spare.total += bytes;
                return;
            } catch (...) {
            }
        }
    }
    std::free(memory);
}

}  // namespace quill::io

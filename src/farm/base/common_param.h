// The farm game's common settings from "root/common": starting gold, water and plants, and the
// bouquet price factor.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class CommonParam {
public:
    // Reads "bouquet_price_k" (1.3), "gold_at_start" (0), "water_at_start" (5) and
    // "vegetations_at_start" (empty, a ";" list) of "root/common" in the common document once;
    // later changes of the document do not reach the object.
    CommonParam();
    ~CommonParam();
    CommonParam(const CommonParam&) = delete;
    CommonParam& operator=(const CommonParam&) = delete;

    int gold_at_start() const { return gold_at_start_; }
    const std::vector<std::string>& vegetations_at_start() const { return vegetations_at_start_; }
    int water_at_start() const { return water_at_start_; }
    float bouquet_price_k() const { return bouquet_price_k_; }

    // Drops the property holder when one is still held (none after construction).
    void release_holder();

private:
    int gold_at_start_ = 0;
    std::vector<std::string> vegetations_at_start_;
    int water_at_start_ = 0;
    float bouquet_price_k_ = 1.0f;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

// The process's settings, read on the first call after start or after `reset_common_param`.
const CommonParam& common_param();
// Forgets the settings read, so the next call reads the document then current (a new data
// folder, or a test's own documents).
void reset_common_param();

}  // namespace sun_vale

// A test's own working folder: files written into it, the archive layer and path cache reset,
// the previous folder restored afterwards.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "framework/imagelib/image_lib.h"
#include "framework/services/pak_interface.h"
#include "platform/os/path.h"
#include "support/scratch_folder.h"

namespace kestrel_test {

class DataFolder {
public:
    DataFolder() : old_(std::filesystem::current_path()) {
        if (chdir(temp_.root().c_str()) != 0) std::abort();
        ResetPakInterface();
        platform::os::reset_path_cache();
    }
    ~DataFolder() {
        std::filesystem::current_path(old_);
        ResetPakInterface();
        platform::os::reset_path_cache();
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    std::string write(const std::string& name, const std::string& bytes) const { return temp_.put(name, bytes); }
    std::string file(const std::string& name) const { return temp_.at(name); }
    const std::string& path() const { return temp_.root(); }

    // A PNG of width x height pixels, each from `pixel` (x, y).
    template <class Pixel>
    void png(const std::string& name, int width, int height, Pixel pixel) const {
        ImageLib::Image image;
        if (!image.Allocate(width, height)) std::abort();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) image.mBits[size_t(y) * width + x] = pixel(x, y);
        std::filesystem::create_directories(std::filesystem::path(temp_.at(name)).parent_path());
        if (!ImageLib::WritePngImage(temp_.at(name), &image)) std::abort();
    }
    void png(const std::string& name, int width, int height, uint32_t colour) const {
        png(name, width, height, [colour](int, int) { return colour; });
    }

private:
    sunvale_test::ScratchFolder temp_;
    std::filesystem::path old_;
};

// The sample content's folder (the program's own data) as the current folder while it lives.
class SampleContentFolder {
public:
    SampleContentFolder() : old_(std::filesystem::current_path()) {
        if (chdir(SUNVALE_TEST_DATA "/../../data") != 0) std::abort();
        ResetPakInterface();
        platform::os::reset_path_cache();
    }
    ~SampleContentFolder() {
        std::filesystem::current_path(old_);
        ResetPakInterface();
        platform::os::reset_path_cache();
    }
    SampleContentFolder(const SampleContentFolder&) = delete;
    SampleContentFolder& operator=(const SampleContentFolder&) = delete;

private:
    std::filesystem::path old_;
};

}  // namespace kestrel_test

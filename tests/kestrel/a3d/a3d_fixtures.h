// Helpers of the animation tests: byte round trips, a loader of made-up images, a video stand-in.
#pragma once

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "framework/graphics/memory_image.h"
#include "kestrel/a3d/animation_loader_base.h"
#include "kestrel/a3d/video_texture.h"
#include "quill/io/stream.h"

namespace a3d_test {

// The bytes an object's save writes to a fresh stream.
template <class T>
std::string saved(const T& object) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        object.save(out);
        EXPECT_TRUE(out.good());
    }
    return buffer.str();
}

// Loads bytes into an object; answers whether the stream stayed good.
template <class T>
bool load_bytes(T& object, const std::string& bytes) {
    std::stringbuf buffer(bytes);
    quill::io::IStream in(&buffer);
    object.load(in);
    return in.good();
}

// Saves, loads into a fresh object, and expects the copy to save the same bytes.
template <class T>
void expect_round_trip(const T& original) {
    const std::string bytes = saved(original);
    T copy;
    ASSERT_TRUE(load_bytes(copy, bytes));
    EXPECT_EQ(saved(copy), bytes);
}

inline std::string le32(std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

inline std::string f32(float v) {
    std::uint32_t w;
    std::memcpy(&w, &v, 4);
    return le32(w);
}

// Makes a width x height image for every path it was given a size for; none for the others.
class FakeLoader : public quill::kestrel::a3d::AnimationLoaderBase {
public:
    void add(const std::string& path, int width, int height) { sizes_[path] = {width, height}; }

    boost::shared_ptr<Brio::Image> load_image(const std::string& path) override {
        std::lock_guard<std::mutex> guard(lock_);
        ++loads[path];
        auto found = sizes_.find(path);
        if (found == sizes_.end()) return {};
        auto image = boost::make_shared<Brio::MemoryImage>(nullptr);
        image->Create(found->second.first, found->second.second);
        return image;
    }

    std::map<std::string, int> loads;

private:
    std::mutex lock_;
    std::map<std::string, std::pair<int, int>> sizes_;
};

// A clip of a fixed duration that remembers the times it was moved to.
class FakeVideo : public quill::kestrel::a3d::VideoTexture {
public:
    FakeVideo(std::string path, std::int32_t play_mode, bool flag)
        : path(std::move(path)),
          play_mode(play_mode),
          flag(flag),
          image_(boost::make_shared<Brio::MemoryImage>(nullptr)) {}
    boost::shared_ptr<Brio::Image> image() const override { return image_; }
    float duration() const override { return 4.5f; }
    void set_time(float seconds) override { time = seconds; }

    std::string path;
    std::int32_t play_mode;
    bool flag;
    float time = -1;

private:
    boost::shared_ptr<Brio::Image> image_;
};

// Installs an opener of fake videos for the life of the object.
class FakeVideoKit {
public:
    FakeVideoKit() {
        previous_ = quill::kestrel::a3d::set_video_texture_opener(
            [this](const std::string& path, std::int32_t mode, bool flag) {
                last = std::make_shared<FakeVideo>(path, mode, flag);
                return last;
            });
    }
    ~FakeVideoKit() { quill::kestrel::a3d::set_video_texture_opener(previous_); }

    std::shared_ptr<FakeVideo> last;

private:
    quill::kestrel::a3d::VideoTextureOpener previous_;
};

}  // namespace a3d_test

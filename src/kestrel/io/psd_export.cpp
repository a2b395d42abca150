// PSD export: the layer tree flattened to Photoshop's records, written through a safe save.
#include "kestrel/io/psd_export.h"

#include "framework/graphics/memory_image.h"
#include "platform/os/safe_save.h"
#include "quill/log/log_channel.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace quill::kestrel {

namespace {

// One Photoshop layer record; groups give two, around their children.
struct PSDLayerRecord {
    std::string name;
    boost::shared_ptr<Brio::MemoryImage> image;
    int x = 0;
    int y = 0;
    bool visible = true;
    std::uint8_t opacity = 255;
    bool folder = false;   // the group's own record, above its children
    bool divider = false;  // closes the group, below its children
};

// A Photoshop layer name is a length byte and at most 255 bytes.
constexpr std::size_t kMaxPsdName = 255;
// The widest and highest canvas of a version 1 file.
constexpr int kMaxPsdSide = 30000;

std::string psd_record_name(const std::string& name) {
    if (name.empty()) return "Unnamed";
    return name.size() > kMaxPsdName ? name.substr(0, kMaxPsdName) : name;
}

void flatten_psd_layers(const std::vector<PSDLayerPtr>& nodes, std::vector<PSDLayerRecord>& records) {
    for (const PSDLayerPtr& node : nodes) {
        if (const auto* layer = dynamic_cast<const PSDLayer*>(node.get())) {
            PSDLayerRecord record;
            record.name = psd_record_name(layer->name());
            record.image = layer->image();
            record.x = layer->position().x;
            record.y = layer->position().y;
            record.visible = layer->is_visible();
            record.opacity = layer->opacity();
            records.push_back(std::move(record));
        } else if (const auto* group = dynamic_cast<const PSDLayersGroup*>(node.get())) {
            PSDLayerRecord divider;
            divider.name = "__layer_group_";
            divider.divider = true;
            records.push_back(std::move(divider));
            std::vector<PSDLayerPtr> children;
            for (std::size_t i = 0; i < group->layer_count(); ++i) children.push_back(group->layer(i));
            flatten_psd_layers(children, records);
            PSDLayerRecord folder;
            folder.name = psd_record_name(group->name());
            folder.visible = group->is_visible();
            folder.folder = true;
            records.push_back(std::move(folder));
        }
    }
}

int psd_image_width(const PSDLayerRecord& record) {
    return record.image && record.image->GetHeight() > 0 ? std::max(record.image->GetWidth(), 0) : 0;
}
int psd_image_height(const PSDLayerRecord& record) {
    return record.image && record.image->GetWidth() > 0 ? std::max(record.image->GetHeight(), 0) : 0;
}

// The padded name: a length byte and the name, rounded up to a multiple of 4 bytes.
std::uint64_t psd_padded_name(const PSDLayerRecord& record) { return (record.name.size() + 4) & ~std::size_t(3); }

// Big-endian output gathered in a buffer and handed to the save in large pieces.
class PsdWriter {
public:
    explicit PsdWriter(platform::os::File& file) : file_(file) { buffer_.reserve(kChunk + 4096); }

    void u8(std::uint32_t v) { buffer_.push_back(static_cast<char>(v)); }
    void u16(std::uint32_t v) {
        u8(v >> 8);
        u8(v);
        maybe_flush();
    }
    void u32(std::uint32_t v) {
        u16(v >> 16);
        u16(v & 0xFFFF);
    }
    void bytes(const void* data, std::size_t size) {
        buffer_.append(static_cast<const char*>(data), size);
        maybe_flush();
    }
    void text(const char* literal) { bytes(literal, std::strlen(literal)); }
    // Room for `size` bytes at the end of the buffer, to fill at once.
    char* extend(std::size_t size) {
        maybe_flush();
        const std::size_t at = buffer_.size();
        buffer_.resize(at + size);
        return buffer_.data() + at;
    }
    void done_extending() { maybe_flush(); }

    // False once any write came short.
    bool flush() {
        if (!buffer_.empty() && ok_) {
            ok_ = file_.write(buffer_.data(), buffer_.size()) == static_cast<std::int64_t>(buffer_.size());
        }
        buffer_.clear();
        return ok_;
    }

private:
    static constexpr std::size_t kChunk = 1 << 20;
    void maybe_flush() {
        if (buffer_.size() >= kChunk) flush();
    }

    platform::os::File& file_;
    std::string buffer_;
    bool ok_ = true;
};

void write_psd_record(PsdWriter& out, const PSDLayerRecord& record) {
    const int w = psd_image_width(record);
    const int h = psd_image_height(record);
    // Bounds wrap as 32-bit values rather than overflow.
    const auto top = static_cast<std::uint32_t>(record.y);
    const auto left = static_cast<std::uint32_t>(record.x);
    out.u32(top);
    out.u32(left);
    out.u32(top + static_cast<std::uint32_t>(h));
    out.u32(left + static_cast<std::uint32_t>(w));
    out.u16(4);
    const std::uint32_t channel_length = static_cast<std::uint32_t>(std::uint64_t(w) * std::uint64_t(h) + 2);
    for (int id : {-1, 0, 1, 2}) {
        out.u16(static_cast<std::uint16_t>(id));
        out.u32(channel_length);
    }
    out.text("8BIMnorm");
    out.u8(record.opacity);
    out.u8(0);                        // clipping
    out.u8(record.visible ? 8 : 10);  // bit 1: hidden; bit 3: bit 4 carries information
    out.u8(0);                        // filler
    const bool section = record.folder || record.divider;
    const std::uint64_t padded = psd_padded_name(record);
    out.u32(static_cast<std::uint32_t>(48 + padded + (section ? 16 : 0)));
    out.u32(0);  // layer mask data
    out.u32(40);
    for (int range = 0; range < 5; ++range) {
        out.u16(0);
        out.u16(65535);
        out.u16(0);
        out.u16(65535);
    }
    char* name = out.extend(padded);
    std::memset(name, 0, padded);
    name[0] = static_cast<char>(record.name.size());
    std::memcpy(name + 1, record.name.data(), record.name.size());
    out.done_extending();
    if (section) {
        out.text("8BIMlsct");
        out.u32(4);
        out.u32(record.folder ? 2 : 3);
    }
}

void write_psd_channels(PsdWriter& out, const PSDLayerRecord& record) {
    const std::size_t count = std::size_t(psd_image_width(record)) * std::size_t(psd_image_height(record));
    const std::uint32_t* pixels = count ? record.image->GetBits() : nullptr;
    for (int shift : {24, 16, 8, 0}) {  // alpha, red, green, blue
        out.u16(0);                     // raw
        if (!count) continue;
        char* plane = out.extend(count);
        for (std::size_t i = 0; i < count; ++i) plane[i] = static_cast<char>(pixels[i] >> shift);
        out.done_extending();
    }
}

// The merged preview: red, green, blue and alpha planes of the canvas, starting opaque white.
std::vector<std::uint8_t> merge_psd_records(int width, int height, const std::vector<PSDLayerRecord>& records) {
    const std::size_t plane = std::size_t(width) * std::size_t(height);
    std::vector<std::uint8_t> planes(plane * 4, 255);
    std::uint8_t* red = planes.data();
    std::uint8_t* green = red + plane;
    std::uint8_t* blue = green + plane;
    std::uint8_t* alpha = blue + plane;
    for (const PSDLayerRecord& record : records) {
        const int w = psd_image_width(record);
        const int h = psd_image_height(record);
        if (!record.visible || w == 0 || h == 0) continue;
        // Only the part of the image on the canvas; negative positions lie outside.
        const std::int64_t c0 = std::max<std::int64_t>(0, -std::int64_t(record.x));
        const std::int64_t c1 = std::min<std::int64_t>(w, std::int64_t(width) - record.x);
        const std::int64_t r0 = std::max<std::int64_t>(0, -std::int64_t(record.y));
        const std::int64_t r1 = std::min<std::int64_t>(h, std::int64_t(height) - record.y);
        if (c0 >= c1 || r0 >= r1) continue;
        const std::uint32_t* pixels = record.image->GetBits();
        for (std::int64_t r = r0; r < r1; ++r) {
            const std::uint32_t* row = pixels + std::size_t(r) * std::size_t(w);
            const std::size_t at = std::size_t(record.y + r) * std::size_t(width) + std::size_t(record.x);
            for (std::int64_t c = c0; c < c1; ++c) {
                const std::uint32_t pixel = row[c];
                const std::size_t i = at + std::size_t(c);
                const float f = float(pixel >> 24) / 255.0f;
                const float keep = 1.0f - f;
                // Each term rounds on its own, so the sum can reach 256: it stays at 255.
                auto blend = [&](std::uint32_t source, std::uint8_t old) {
                    const int v = int(float(source & 0xFF) * f + 0.5f) + int(float(old) * keep + 0.5f);
                    return static_cast<std::uint8_t>(v > 255 ? 255 : v);
                };
                red[i] = blend(pixel >> 16, red[i]);
                green[i] = blend(pixel >> 8, green[i]);
                blue[i] = blend(pixel, blue[i]);
                alpha[i] = 255;
            }
        }
    }
    return planes;
}

bool psd_failed(const std::string& path, const char* why) {
    log_error().open() << "Cannot export PSD file '" << path << "': " << why << "\n";
    return false;
}

}  // namespace

bool export_psd(int width, int height, const std::vector<PSDLayerPtr>& layers, const std::string& path) {
    std::vector<PSDLayerRecord> records;
    flatten_psd_layers(layers, records);
    if (records.empty()) return false;
    if (width <= 0 || height <= 0) return psd_failed(path, "the canvas has no pixels");
    if (width > kMaxPsdSide || height > kMaxPsdSide) return psd_failed(path, "the canvas is too big for the format");
    // The layer count is stored negated in 16 bits.
    if (records.size() > 32767) return psd_failed(path, "too many layers");
    std::uint64_t layer_info = 2;
    for (const PSDLayerRecord& record : records) {
        const std::uint64_t pixels = std::uint64_t(psd_image_width(record)) * std::uint64_t(psd_image_height(record));
        layer_info += 114 + psd_padded_name(record) + 4 * pixels + (record.folder || record.divider ? 16 : 0);
    }
    if (layer_info > UINT32_MAX - 8) return psd_failed(path, "the layers are too big for the format");

    platform::os::SafeSave save;
    if (!save.begin(path)) return psd_failed(path, "the file cannot be created");
    PsdWriter out(save.file());
    out.text("8BPS");
    out.u16(1);
    out.bytes("\0\0\0\0\0\0", 6);
    out.u16(4);
    out.u32(static_cast<std::uint32_t>(height));
    out.u32(static_cast<std::uint32_t>(width));
    out.u16(8);
    out.u16(3);  // RGB
    out.u32(0);  // colour mode data
    // Image resources: the resolution, 72 dots per inch both ways.
    static const unsigned char kResolution[] = {0x00, 0x47, 0xFF, 0xB8};
    out.u32(28);
    out.text("8BIM");
    out.u16(1005);
    out.u16(0);  // empty name, padded
    out.u32(16);
    for (int axis = 0; axis < 2; ++axis) {
        out.bytes(kResolution, sizeof(kResolution));
        out.u16(1);
        out.u16(2);
    }
    out.u32(static_cast<std::uint32_t>(layer_info + 8));
    out.u32(static_cast<std::uint32_t>(layer_info));
    // Negative: the first alpha channel holds the merged picture's transparency.
    out.u16(static_cast<std::uint16_t>(-static_cast<int>(records.size())));
    for (const PSDLayerRecord& record : records) write_psd_record(out, record);
    for (const PSDLayerRecord& record : records) write_psd_channels(out, record);
    out.u32(0);  // global layer mask information
    out.u16(0);  // raw merged picture
    const std::vector<std::uint8_t> merged = merge_psd_records(width, height, records);
    out.bytes(merged.data(), merged.size());
    if (!out.flush()) return psd_failed(path, "writing failed");
    if (!save.commit()) return psd_failed(path, "the file cannot be replaced");
    return true;
}

}  // namespace quill::kestrel

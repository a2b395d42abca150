// Encodes small Ogg Theora clips for the video tests: frame k shows a known grey in its top
// half and black below, so a test can tell which frame and which way up it sees.
#pragma once

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace video_test {

// The luma of frame k's top half.
inline int FrameLuma(int k) { return 40 + 12 * (k % 16); }

// The frame whose top-half colour is the grey `rgb` (0xFFRRGGBB), by nearest luma.
inline int FrameOfPixel(uint32_t rgb) {
    const double grey = double((rgb >> 8) & 255);
    const double luma = grey * 219.0 / 255.0 + 16.0;
    return int(std::lround((luma - 40.0) / 12.0));
}

// width x height pixels, `frames` frames at `fps` frames per second.
inline std::vector<uint8_t> MakeTheoraClip(int width, int height, int frames, int fps) {
    std::vector<uint8_t> out;
    th_info info;
    th_info_init(&info);
    info.frame_width = uint32_t((width + 15) & ~15);
    info.frame_height = uint32_t((height + 15) & ~15);
    info.pic_width = uint32_t(width);
    info.pic_height = uint32_t(height);
    info.pic_x = 0;
    info.pic_y = 0;
    info.fps_numerator = uint32_t(fps);
    info.fps_denominator = 1;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.quality = 63;
    info.keyframe_granule_shift = 4;
    th_enc_ctx* enc = th_encode_alloc(&info);
    th_info_clear(&info);
    if (!enc) return out;
    ogg_stream_state os;
    ogg_stream_init(&os, 1234);
    auto drain = [&](bool flush) {
        ogg_page page;
        while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
            out.insert(out.end(), page.header, page.header + page.header_len);
            out.insert(out.end(), page.body, page.body + page.body_len);
        }
    };
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    bool first = true;
    while (th_encode_flushheader(enc, &comment, &packet) > 0) {
        ogg_stream_packetin(&os, &packet);
        if (first) drain(true);  // the stream's first page holds only the first header
        first = false;
    }
    drain(true);
    th_comment_clear(&comment);

    const int fw = int((width + 15) & ~15), fh = int((height + 15) & ~15);
    std::vector<uint8_t> y(size_t(fw) * size_t(fh)), cb(size_t(fw / 2) * size_t(fh / 2), 128), cr(cb.size(), 128);
    for (int k = 0; k < frames; ++k) {
        for (int row = 0; row < fh; ++row)
            std::memset(y.data() + size_t(row) * size_t(fw), row < height / 2 ? FrameLuma(k) : 16, size_t(fw));
        th_ycbcr_buffer planes;
        planes[0] = {fw, fh, fw, y.data()};
        planes[1] = {fw / 2, fh / 2, fw / 2, cb.data()};
        planes[2] = {fw / 2, fh / 2, fw / 2, cr.data()};
        th_encode_ycbcr_in(enc, planes);
        while (th_encode_packetout(enc, k == frames - 1, &packet) > 0) ogg_stream_packetin(&os, &packet);
        drain(true);  // a page per frame, so a cut file keeps its first frames
    }
    drain(true);
    ogg_stream_clear(&os);
    th_encode_free(enc);
    return out;
}

}  // namespace video_test

// Sound files made from scratch.
#include "sound_gen.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sound_gen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Appends the low `bytes` bytes of value, lowest first, and drops higher ones: Le(out, 16, 4)
// gives 10 00 00 00 in hex.
void Le(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void Be(std::string& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Writes bits most significant first.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out) {}
    // Takes the low `bits` bits of value and carries a partial byte over to the next call.
    // Put(0xFFF, 12) appends FF and F0 and leaves used_ at 4, so the next four bits fill the low
    // half of F0.
    void Put(uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            if (used_ == 0) out_.push_back(0);
            if ((value >> i) & 1) out_.back() = static_cast<char>(out_.back() | (0x80 >> used_));
            used_ = (used_ + 1) & 7;
        }
    }

private:
    // Held by reference: the string must outlive the writer, and nothing else may append to it
    // while a byte is partly filled.
    std::string& out_;
    // Bits already taken in the last byte, 0 to 7; 0 means the next bit starts a new byte.
    int used_ = 0;
};

}  // namespace

std::vector<int16_t> Tone(double hz, double seconds, int rate, int channels, double amplitude) {
    const size_t frames = static_cast<size_t>(seconds * rate);
    std::vector<int16_t> out(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        // The phase comes from the frame index rather than a running sum, so rounding errors don't
        // build up over a long tone.
        const auto v = static_cast<int16_t>(std::lround(amplitude * 32767.0 * std::sin(2.0 * kPi * hz * i / rate)));
        for (int c = 0; c < channels; ++c) out[i * channels + c] = v;
    }
    return out;
}

std::string Wave(const std::vector<int16_t>& samples, int channels, int rate, int bits) {
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * (bits / 8));
    const uint32_t align = static_cast<uint32_t>(channels * bits / 8);
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte chunk header: 4 for "WAVE", 24 for the fmt chunk and
    // 8 for the data header make 36.
    Le(out, 36 + bytes, 4);
    out += "WAVEfmt ";
    Le(out, 16, 4);
    Le(out, 1, 2);
    Le(out, static_cast<uint32_t>(channels), 2);
    Le(out, static_cast<uint32_t>(rate), 4);
    Le(out, static_cast<uint32_t>(rate) * align, 4);
    Le(out, align, 2);
    Le(out, static_cast<uint32_t>(bits), 2);
    out += "data";
    Le(out, bytes, 4);
    for (int16_t s : samples) {
        // 8-bit WAVE is unsigned with silence at 128: -32768 becomes 0, 0 becomes 128 and 32767
        // becomes 255.
        if (bits == 8) out.push_back(static_cast<char>((s >> 8) + 128));
        else Le(out, static_cast<uint16_t>(s), 2);
    }
    return out;
}

std::string SunAudio(const std::string& data, uint32_t encoding, uint32_t rate, uint32_t channels) {
    std::string out = ".snd";
    // Offset of the audio data: six 4-byte fields, counting the magic.
    Be(out, 24, 4);
    Be(out, static_cast<uint32_t>(data.size()), 4);
    Be(out, encoding, 4);
    Be(out, rate, 4);
    Be(out, channels, 4);
    return out + data;
}

std::string OggVorbis(const std::vector<int16_t>& samples, int channels, int rate) {
    std::string out;
    vorbis_info info;
    vorbis_info_init(&info);
    // Settings the encoder refuses give an empty string, which callers can test for.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 20240601);
    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &header_comment);
    ogg_stream_packetin(&stream, &header_code);
    ogg_page page;
    // Flushing closes the page after the three headers, because Vorbis requires audio to begin on
    // a fresh page. A page points into the stream's own buffers, so it is copied out before the
    // next call on that stream.
    while (ogg_stream_flush(&stream, &page)) {
        out.append(reinterpret_cast<char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<char*>(page.body), static_cast<size_t>(page.body_len));
    }
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    size_t done = 0;
    bool finished = false;
    while (!finished) {
        // 10000 frames go in as 4096, 4096 and 1808; the next pass gets n == 0 and ends the
        // stream. Empty input goes straight to that last step.
        const size_t n = std::min<size_t>(4096, frames - done);
        if (n == 0) {
            // Zero frames tells the encoder that input is over, so the loop below can drain the
            // remaining blocks and mark the last packet as end of stream.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(done + i) * channels + c] / 32768.0f;
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    out.append(reinterpret_cast<char*>(page.header), static_cast<size_t>(page.header_len));
                    out.append(reinterpret_cast<char*>(page.body), static_cast<size_t>(page.body_len));
                    if (ogg_page_eos(&page)) finished = true;
                }
            }
        }
        if (n == 0) finished = true;
    }
    while (ogg_stream_flush(&stream, &page)) {
        out.append(reinterpret_cast<char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<char*>(page.body), static_cast<size_t>(page.body_len));
    }
    // Teardown runs in reverse of setup: the block depends on dsp, and dsp refers to info, so info
    // goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::string MpegLayer1(int frames, int channels, bool tone) {
    // 384 kbps mono (index 12) or 448 kbps stereo (index 14) at 44.1 kHz, no padding, no CRC.
    const bool stereo = channels == 2;
    const int bitrate = stereo ? 448000 : 384000;
    const size_t frame_bytes = static_cast<size_t>(12 * bitrate / 44100) * 4;
    // The coded bits must fit frame_bytes: mono needs 332 of 416 bytes, stereo 468 of 484. With 5
    // bits stereo would need 564, and the resize below would cut off samples.
    const int nb = stereo ? 4 : 6;  // bits per subband sample
    std::string out;
    // Lives outside the frame loop so that successive frames differ, while the fixed start makes
    // the output repeatable.
    uint32_t noise = 12345;
    for (int f = 0; f < frames; ++f) {
        std::string frame;
        BitWriter bits(frame);
        bits.Put(0xFFF, 12);
        bits.Put(1, 1);                 // MPEG-1
        bits.Put(3, 2);                 // Layer I
        bits.Put(1, 1);                 // no CRC
        bits.Put(stereo ? 14 : 12, 4);  // bitrate index
        bits.Put(0, 2);                 // 44.1 kHz
        bits.Put(0, 1);                 // no padding
        bits.Put(0, 1);                 // private
        bits.Put(stereo ? 0 : 3, 2);    // stereo or single channel
        bits.Put(0, 2);
        bits.Put(0, 1);
        bits.Put(1, 1);
        bits.Put(0, 2);
        // Decides which subbands carry data. The three loops below must agree on it, since a
        // decoder reads scale factors and samples only where the allocation is nonzero.
        auto used = [&](int sb) { return !tone || sb == 2; };
        for (int sb = 0; sb < 32; ++sb) {
            // Allocation code n means n + 1 bits per sample, and 0 means the subband is absent.
            for (int c = 0; c < channels; ++c) bits.Put(used(sb) ? static_cast<uint32_t>(nb - 1) : 0, 4);
        }
        for (int sb = 0; sb < 32; ++sb) {
            for (int c = 0; c < channels; ++c) {
                if (used(sb)) bits.Put(tone ? 6 : static_cast<uint32_t>(9 + sb / 4), 6);  // scale 0.5 and below
            }
        }
        const int half = 1 << (nb - 1);
        for (int s = 0; s < 12; ++s) {
            for (int sb = 0; sb < 32; ++sb) {
                for (int c = 0; c < channels; ++c) {
                    if (!used(sb)) continue;
                    int v = 0;
                    if (tone) {
                        v = half / 2;
                    } else {
                        noise = noise * 1103515245u + 12345u;
                        // With nb = 4, half is 8 and v runs from -7 to 6, so the stored code v +
                        // half is 1 to 14. The all-ones code, 15 here, is not allowed in Layer I.
                        v = static_cast<int>((noise >> 16) % static_cast<uint32_t>(2 * half - 2)) - half + 1;
                    }
                    bits.Put(static_cast<uint32_t>(v + half) & ((1u << nb) - 1), nb);
                }
            }
        }
        // Zero bytes fill the frame to its exact length, where a decoder looks for the next sync
        // word.
        frame.resize(frame_bytes, 0);
        out += frame;
    }
    return out;
}

std::string ProTrackerModule() {
    std::string out(20, '\0');
    out.replace(0, 9, "sound_gen");
    const int sample_bytes = 64;
    // The format has a fixed table of 31 sample headers, so unused ones are written too.
    // Multi-byte fields are big-endian.
    for (int i = 0; i < 31; ++i) {
        std::string header(30, '\0');
        if (i == 0) {
            header.replace(0, 4, "sine");
            header[22] = 0;
            header[23] = static_cast<char>(sample_bytes / 2);  // length in words
            header[25] = 64;                                   // volume
            header[26] = 0;
            header[27] = 0;  // loop start
            header[28] = 0;
            header[29] = static_cast<char>(sample_bytes / 2);  // loop length in words
        } else {
            header[29] = 1;  // "no loop"
        }
        out += header;
    }
    out.push_back(2);  // orders
    out.push_back(127);
    std::string orders(128, '\0');
    orders[1] = 1;
    out += orders;
    out += "M.K.";
    for (int pattern = 0; pattern < 2; ++pattern) {
        for (int row = 0; row < 64; ++row) {
            for (int channel = 0; channel < 4; ++channel) {
                uint8_t cell[4] = {0, 0, 0, 0};
                if (channel == 0 && row == 0) {
                    const int period = pattern == 0 ? 428 : 214;
                    // The sample number is split between the high nibbles of bytes 0 and 2, around
                    // a 12-bit period. Period 428 is 0x1AC, so sample 1 gives 01 AC 10. Halving
                    // the period to 214 doubles the playback rate.
                    cell[0] = static_cast<uint8_t>((1 & 0xF0) | (period >> 8));
                    cell[1] = static_cast<uint8_t>(period & 0xFF);
                    cell[2] = static_cast<uint8_t>((1 & 0x0F) << 4);
                }
                // Rows 0 to 7 play, then the song moves to the next order, though all 64 rows must
                // still be stored.
                if (channel == 1 && row == 7) cell[2] = 0x0D;  // pattern break
                out.append(reinterpret_cast<char*>(cell), 4);
            }
        }
    }
    // Exactly one sine cycle in signed 8-bit samples, so the loop joins without a jump: index 64
    // would equal index 0.
    for (int i = 0; i < sample_bytes; ++i) {
        out.push_back(
            static_cast<char>(static_cast<int8_t>(std::lround(100.0 * std::sin(2.0 * kPi * i / sample_bytes)))));
    }
    return out;
}

}  // namespace sound_gen

/*
 * Turns interleaved float samples into the bytes of a complete Ogg Vorbis stream held in memory.
 * Encode drives one local Stream in a fixed order: Start writes the headers, Feed passes the audio
 * in chunks, and Finish ends the stream and gives up the bytes. Drain moves finished packets from
 * libvorbis into libogg, which groups them into pages, and Append copies each page to the end of
 * m_bytes.
 */
#include "OggVorbisEncoder.h"

#include <algorithm>
#include <vorbis/vorbisenc.h>

namespace soundgen {
namespace {

constexpr int kSerial = 0x46495348;
// Frames handed to the encoder at a time.
constexpr std::size_t kChunkFrames = 1024;

// The encoder's whole state, released in reverse order of its setup.
class Stream {
public:
    Stream() {
        vorbis_info_init(&m_info);
        vorbis_comment_init(&m_comment);
    }
    ~Stream() {
        // Start can fail before these three are set up, so they are cleared only when it got past
        // that point.
        if (m_started) {
            ogg_stream_clear(&m_ogg);
            vorbis_block_clear(&m_block);
            vorbis_dsp_clear(&m_dsp);
        }
        vorbis_comment_clear(&m_comment);
        vorbis_info_clear(&m_info);
    }
    // The libvorbis structs point at one another and own heap memory, so a copy would refer to the
    // original's members and free the same memory twice.
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    bool Start(int channels, int rate, float quality) {
        if (vorbis_encode_init_vbr(&m_info, channels, rate, quality) != 0) return false;
        vorbis_comment_add_tag(&m_comment, "ENCODER", "soundgen");
        vorbis_analysis_init(&m_dsp, &m_info);
        vorbis_block_init(&m_dsp, &m_block);
        ogg_stream_init(&m_ogg, kSerial);
        m_started = true;
        ogg_packet identification;
        ogg_packet comment;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&m_dsp, &m_comment, &identification, &comment, &codebooks);
        ogg_stream_packetin(&m_ogg, &identification);
        ogg_stream_packetin(&m_ogg, &comment);
        ogg_stream_packetin(&m_ogg, &codebooks);
        // Decoders expect the audio to begin on a fresh page after the headers.
        ogg_page page;
        while (ogg_stream_flush(&m_ogg, &page) != 0) Append(page);
        return true;
    }

    void Feed(std::span<const float> samples, int channels) {
        const auto width = static_cast<std::size_t>(channels);
        // 2500 mono frames go in as 1024, 1024 and 452. The division drops an incomplete frame at
        // the end.
        for (std::size_t first = 0; first < samples.size() / width; first += kChunkFrames) {
            const std::size_t frames = std::min(kChunkFrames, samples.size() / width - first);
            float** buffer = vorbis_analysis_buffer(&m_dsp, static_cast<int>(frames));
            // libvorbis wants one array per channel: in stereo, frame 3 of channel 1 comes from
            // samples[3 * 2 + 1].
            for (std::size_t frame = 0; frame < frames; ++frame)
                for (std::size_t channel = 0; channel < width; ++channel)
                    buffer[channel][frame] = samples[(first + frame) * width + channel];
            vorbis_analysis_wrote(&m_dsp, static_cast<int>(frames));
            Drain();
        }
    }

    std::vector<std::uint8_t> Finish() {
        // Zero frames tells libvorbis that the input has ended, so the Drain after it also gets
        // the last blocks. The flush then forces out a page that is only partly filled.
        vorbis_analysis_wrote(&m_dsp, 0);
        Drain();
        ogg_page page;
        while (ogg_stream_flush(&m_ogg, &page) != 0) Append(page);
        return std::move(m_bytes);
    }

private:
    void Drain() {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
            // No packet is taken here, because the bitrate layer hands them out below.
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            while (vorbis_bitrate_flushpacket(&m_dsp, &packet) != 0) {
                ogg_stream_packetin(&m_ogg, &packet);
                while (ogg_stream_pageout(&m_ogg, &page) != 0) Append(page);
            }
        }
    }

    // The page points into libogg's own buffers, which later calls reuse, so its bytes are copied
    // at once.
    void Append(const ogg_page& page) {
        m_bytes.insert(m_bytes.end(), page.header, page.header + page.header_len);
        m_bytes.insert(m_bytes.end(), page.body, page.body + page.body_len);
    }

    vorbis_info m_info{};
    vorbis_comment m_comment{};
    vorbis_dsp_state m_dsp{};
    vorbis_block m_block{};
    ogg_stream_state m_ogg{};
    bool m_started = false;
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> OggVorbisEncoder::Encode(std::span<const float> samples,
                                                                  int channels, int rate, float quality,
                                                                  std::string& error) {
    Stream stream;
    // The channel count is tested first, since Feed divides by it.
    if (channels < 1 || !stream.Start(channels, rate, quality)) {
        error = "Vorbis cannot encode " + std::to_string(channels) + " channels at " + std::to_string(rate) +
                " Hz, quality " + std::to_string(quality);
        return std::nullopt;
    }
    stream.Feed(samples, channels);
    return stream.Finish();
}

}  // namespace soundgen

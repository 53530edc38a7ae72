// Ogg Vorbis encoding through libvorbis's variable-bit-rate encoder.
#include "OggEncoder.h"

#include <algorithm>
#include <vorbis/vorbisenc.h>

namespace Bake
{
namespace
{
// Encodes one channel of samples into a growing byte vector. Samples go into the analysis state in
// chunks, come out as blocks, become packets through the bitrate manager, and are gathered by the
// Ogg stream into pages, which are appended to the output. The three header packets must be
// written before any audio, and a write of zero samples ends the stream.
void AppendPage(const ogg_page& page, std::vector<std::uint8_t>& out)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
} // namespace

std::optional<std::vector<std::uint8_t>> EncodeOgg(std::span<const float> samples, int sampleRate,
                                                   float quality, std::string* error)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // On refusal only `info` has been set up, so it alone is cleared.
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, quality) != 0)
    {
        vorbis_info_clear(&info);
        if (error != nullptr)
        {
            *error = "the Vorbis encoder refuses the settings";
        }
        return std::nullopt;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "plindor bake");
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x504c4e44);

    std::vector<std::uint8_t> out;
    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing forces the headers out even though they don't fill a page, so that audio data
    // begins on a fresh page as Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0)
    {
        AppendPage(page, out);
    }

    constexpr std::size_t Chunk = 1024;
    std::size_t position = 0;
    bool endOfStream = false;
    while (!endOfStream)
    {
        const std::size_t count = std::min(Chunk, samples.size() - position);
        // Zero samples tell the encoder that the input has ended: 2500 samples go in as 1024,
        // 1024, 452 and then 0. Empty input comes here on the first pass.
        if (count == 0)
        {
            vorbis_analysis_wrote(&dsp, 0);
        }
        else
        {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::copy_n(samples.data() + position, count, buffer[0]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            position += count;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0)
            {
                ogg_stream_packetin(&stream, &packet);
                // Unlike a flush, this hands over a page only when enough data has gathered, which
                // keeps page overhead low.
                while (!endOfStream && ogg_stream_pageout(&stream, &page) != 0)
                {
                    AppendPage(page, out);
                    endOfStream = ogg_page_eos(&page) != 0;
                }
            }
        }
        if (count == 0)
        {
            // Everything was flushed above; make sure the final page is out.
            while (ogg_stream_flush(&stream, &page) != 0)
            {
                AppendPage(page, out);
            }
            endOfStream = true;
        }
    }
    // The block and the analysis state depend on `info`, so `info` is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace Bake

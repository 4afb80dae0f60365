/*
 * Builds a complete WAV file in memory, a 44-byte header followed by the samples in little-endian
 * order, and can write the result to a path in one go.
 */
#include "tools/game_data/wav_writer.h"

Bytes EncodeWavMono16(const std::vector<int16_t>& samples, uint32_t sampleRate)
{
    constexpr uint32_t BytesPerSample = 2;
    const uint32_t dataSize = static_cast<uint32_t>(samples.size()) * BytesPerSample;

    Bytes out;
    out.reserve(44 + dataSize);
    PutText(out, "RIFF");
    // The RIFF size leaves out its own eight bytes, the tag and the size field, hence 36 of the 44
    // header bytes. Three samples give dataSize 6, a 42 here and a 50-byte file.
    PutLittle32(out, 36 + dataSize);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    PutLittle32(out, 16);
    PutLittle16(out, 1);                              // PCM
    PutLittle16(out, 1);                              // mono
    PutLittle32(out, sampleRate);
    PutLittle32(out, sampleRate * BytesPerSample);    // bytes per second
    PutLittle16(out, BytesPerSample);                 // block align
    PutLittle16(out, 16);                             // bits per sample
    PutText(out, "data");
    PutLittle32(out, dataSize);
    for (int16_t s : samples)
        PutLittle16(out, static_cast<uint16_t>(s));
    return out;
}

void WriteWavMono16(const std::string& path, const std::vector<int16_t>& samples, uint32_t sampleRate)
{
    WriteBytesToFile(path, EncodeWavMono16(samples, sampleRate));
}

#include "music/vorbis_comments.h"

#include <cstdint>
#include <vector>

namespace {

uint32_t LittleEndian32(std::string_view bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

bool CaseBlindEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The first `count` whole packets of the logical stream the bytes begin
// with, put together across pages; fewer when the bytes end (or stop being
// Ogg) before them.
std::vector<std::string> FirstPackets(std::string_view ogg, size_t count)
{
    std::vector<std::string> packets;
    std::string packet;
    bool streamKnown = false;
    uint32_t stream = 0;
    size_t at = 0;
    // A page: "OggS", version 0, flags, granule position (8 bytes), stream
    // serial number, page number, checksum (4 bytes each), the number of
    // segments and their lengths, then the segments. A segment shorter than
    // 255 bytes ends a packet.
    constexpr size_t HeaderBytes = 27;
    while (packets.size() < count && ogg.size() - at >= HeaderBytes) {
        if (ogg.substr(at, 4) != "OggS" || ogg[at + 4] != 0)
            break;
        const uint32_t serial = LittleEndian32(ogg, at + 14);
        const size_t segments = static_cast<uint8_t>(ogg[at + 26]);
        const size_t lengthsAt = at + HeaderBytes;
        if (ogg.size() - lengthsAt < segments)
            break;
        size_t bodyBytes = 0;
        for (size_t i = 0; i < segments; ++i)
            bodyBytes += static_cast<uint8_t>(ogg[lengthsAt + i]);
        const size_t bodyAt = lengthsAt + segments;
        if (ogg.size() - bodyAt < bodyBytes)
            break;
        if (!streamKnown) {
            stream = serial;
            streamKnown = true;
        }
        if (serial == stream) {
            size_t segmentAt = bodyAt;
            for (size_t i = 0; i < segments && packets.size() < count; ++i) {
                const size_t length = static_cast<uint8_t>(ogg[lengthsAt + i]);
                packet.append(ogg.substr(segmentAt, length));
                segmentAt += length;
                if (length < 255)
                    packets.push_back(std::move(packet)), packet.clear();
            }
        }
        at = bodyAt + bodyBytes;
    }
    return packets;
}

} // namespace

std::optional<std::string> VorbisCommentValue(std::string_view ogg, std::string_view tag)
{
    const std::vector<std::string> packets = FirstPackets(ogg, 2);
    if (packets.size() < 2 || packets[0].compare(0, 7, "\x01vorbis") != 0)
        return std::nullopt;
    // The comment header: "\x03vorbis", the encoder's name (its length in
    // four bytes, then the name), the number of comments, and each comment
    // as its length and "NAME=value".
    const std::string_view comments = packets[1];
    if (comments.substr(0, 7) != std::string_view("\x03vorbis", 7))
        return std::nullopt;
    size_t at = 7;
    const auto lengthAt = [&](uint32_t& length) {
        if (comments.size() - at < 4)
            return false;
        length = LittleEndian32(comments, at);
        at += 4;
        return comments.size() - at >= length;
    };
    uint32_t vendorLength = 0;
    if (!lengthAt(vendorLength))
        return std::nullopt;
    at += vendorLength;
    if (comments.size() - at < 4)
        return std::nullopt;
    const uint32_t count = LittleEndian32(comments, at);
    at += 4;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = 0;
        if (!lengthAt(length))
            return std::nullopt;
        const std::string_view comment = comments.substr(at, length);
        at += length;
        const size_t equals = comment.find('=');
        if (equals != std::string_view::npos && CaseBlindEqual(comment.substr(0, equals), tag))
            return std::string(comment.substr(equals + 1));
    }
    return std::nullopt;
}

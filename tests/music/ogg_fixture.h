#pragma once

// The first pages of Ogg Vorbis files, built byte by byte: the
// identification header, then the comment header and the setup header's
// start, laced into pages as an encoder lays them out.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

inline std::string LittleEndian32(uint32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// One Ogg page of stream `serial` holding `body`, laced as whole packets
// when `ends` (a packet of exactly 255 bytes then gets its empty end
// segment), else as the start of a packet that goes on in the next page.
inline std::string Page(uint32_t serial, const std::string& body, bool ends = true)
{
    std::string lacing;
    size_t left = body.size();
    while (left >= 255) {
        lacing += static_cast<char>(255);
        left -= 255;
    }
    if (ends)
        lacing += static_cast<char>(left);
    else
        EXPECT_EQ(left, 0u) << "a page that does not end its packet holds whole segments";
    std::string page = "OggS";
    page += '\0';                    // version
    page += '\0';                    // flags
    page += std::string(8, '\0');    // granule position
    page += LittleEndian32(serial);
    page += LittleEndian32(0);       // page number
    page += LittleEndian32(0);       // checksum, which the reader leaves to the decoder
    page += static_cast<char>(lacing.size());
    return page + lacing + body;
}

inline const std::string Identification = std::string("\x01vorbis", 7) + std::string(23, '\x02');

inline std::string CommentHeader(const std::vector<std::string>& comments, const std::string& vendor = "a test")
{
    std::string header = std::string("\x03vorbis", 7) + LittleEndian32(static_cast<uint32_t>(vendor.size())) + vendor;
    header += LittleEndian32(static_cast<uint32_t>(comments.size()));
    for (const std::string& comment : comments)
        header += LittleEndian32(static_cast<uint32_t>(comment.size())) + comment;
    return header;
}

// A file's head whose comments are `comments` ("NAME=value").
inline std::string OggVorbisHead(const std::vector<std::string>& comments)
{
    return Page(7, Identification) + Page(7, CommentHeader(comments) + std::string("\x05vorbis", 7));
}

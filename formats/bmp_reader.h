#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// The plain kinds of Windows BMP that the game's pictures are, 24 bits per
// pixel or 8 with a palette, uncompressed, read straight into RGB565: each
// colour cut to 5, 6 and 5 bits, as SDL's own loading and conversion cut
// it, without a full-size 24-bit copy in between. Every size and offset of
// the header is checked against the file's length before anything is made
// or read. Bytes alone: the sprite sheets read their files through it into
// their surfaces, and the fuzzer feeds it whatever it likes.

// What the plain BMP reader made of a file.
enum class BmpOutcome {
    // Read: the rows hold the picture.
    Picture,
    // Not one of the plain kinds (another depth, compression, another
    // header, not a BMP at all, or too short to tell): the caller leaves the
    // file to SDL, which loads or refuses it as it always would.
    NotPlain,
    // A plain BMP that cannot be what its header says (sizes that overflow
    // or outgrow the file, no pixels at all, a palette or pixels past the
    // end, a pixel outside the palette), or a file that cannot be read:
    // nothing is loaded, as for a missing picture.
    Refused,
};

// Where a BMP's bytes are read from, at the offsets its header names.
class BmpBytes {
public:
    virtual ~BmpBytes() = default;
    virtual uint64_t Size() const = 0;
    // False when the bytes asked for are not all there.
    virtual bool ReadAt(uint64_t offset, void* into, std::size_t bytes) = 0;
};

// The bytes of a file in memory.
class BmpInMemory : public BmpBytes {
public:
    BmpInMemory(const uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
    uint64_t Size() const override { return size_; }
    bool ReadAt(uint64_t offset, void* into, std::size_t bytes) override;

private:
    const uint8_t* bytes_;
    uint64_t size_;
};

// An open file, read a few rows at a time; the caller keeps it open.
class BmpInFile : public BmpBytes {
public:
    explicit BmpInFile(std::FILE* file);
    uint64_t Size() const override { return size_; }
    bool ReadAt(uint64_t offset, void* into, std::size_t bytes) override;

private:
    std::FILE* file_;
    uint64_t size_ = 0;
};

// Where the picture's RGB565 pixels go: made once its size is known, then
// filled row by row.
class Rgb565Rows {
public:
    virtual ~Rgb565Rows() = default;
    // Room for `width` x `height` pixels; false when there is none.
    virtual bool Make(int width, int height) = 0;
    // The pixels of row `y` (0 at the top).
    virtual uint16_t* Row(int y) = 0;
};

// Reads `bytes` into `rows`. Unless the outcome is a Picture, what the
// rows were made to hold is the caller's to throw away.
BmpOutcome ReadPlainBmp(BmpBytes& bytes, Rgb565Rows& rows);

// A picture in plain memory, row after row.
struct Rgb565Picture : Rgb565Rows {
    int Width = 0;
    int Height = 0;
    std::vector<uint16_t> Pixels;

    bool Make(int width, int height) override;
    uint16_t* Row(int y) override { return Pixels.data() + static_cast<std::size_t>(y) * Width; }
};

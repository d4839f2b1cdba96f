/*
 * Turns RGBA8 pixels into a PNG in memory and, through WritePng, into a file. EncodePng builds the
 * header, data and end chunks in that order, each framed by PutChunk with its length and CRC.
 * Pixels pass from a filtered row buffer into a zlib stream without being compressed, so the
 * result is slightly larger than the image.
 */
#include "platform/sdl/png_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine::sdl {

namespace {

// Entry n is the CRC remainder of the single byte n, so PutChunk can advance a whole byte per
// lookup. Built on the first call and shared afterwards.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Most significant byte first, as PNG fields and the Adler-32 trailer need: 0x01020304 becomes 1,
// 2, 3, 4.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.insert(out.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                           static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because the CRC covers the type and data but not the
    // length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uint32_t crc = 0xffffffffu;
    const auto& table = CrcTable();
    for (size_t i = start; i < out.size(); ++i)
        crc = table[(crc ^ out[i]) & 0xff] ^ (crc >> 8);
    PutU32(out, crc ^ 0xffffffffu);
}

}  // namespace

std::vector<uint8_t> EncodePng(const uint8_t* rgba, int width, int height) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter method, no interlace
    PutChunk(png, "IHDR", header);

    // The raw image: each row is a filter byte (0: none) and its pixels.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const uint8_t* row = rgba + rowBytes * static_cast<size_t>(y);
        raw.insert(raw.end(), row, row + rowBytes);
    }
    // A zlib stream of stored blocks (at most 65535 bytes each) and the Adler-32 of the raw bytes.
    std::vector<uint8_t> z = {0x78, 0x01};
    // Five bytes of header per full block; the 16 covers the zlib header (2), the last block's
    // header (5) and the checksum (4).
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    size_t pos = 0;
    // 100000 raw bytes give a block of 65535 and a final one of 34465. The body runs at least
    // once, so empty input still gets its final block.
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        // Low byte first, unlike PutU32, then the complement: 34465 (0x86A1) is stored as A1 86 5E
        // 79.
        z.insert(z.end(), {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(~n),
                           static_cast<uint8_t>(~n >> 8)});
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < raw.size();) {
        // 5552 bytes is the longest run whose sums cannot overflow before the modulo.
        const size_t end = std::min(raw.size(), i + 5552);
        for (; i < end; ++i) {
            a += raw[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    PutU32(z, (b << 16) | a);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    return png;
}

std::string WritePng(const std::filesystem::path& file, const uint8_t* rgba, int width, int height) {
    if (width <= 0 || height <= 0) return "cannot write " + file.string() + ": no frame has been drawn yet";
    const std::vector<uint8_t> png = EncodePng(rgba, width, height);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + file.string() + ": " + std::strerror(errno);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffered bytes, so a late failure such as a full disk shows in the check
    // below.
    out.close();
    if (!out) return "cannot write " + file.string() + ": " + std::strerror(errno);
    return {};
}

}  // namespace engine::sdl

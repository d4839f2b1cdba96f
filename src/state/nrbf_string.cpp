/*
 * Packs one string into a .NET binary serialization stream and unpacks it again. Encode writes the
 * records front to back. Decode walks the same layout with Reader, a cursor that moves on with
 * each successful read, and stops at the first mismatch with an error text and an empty result.
 */
#include "state/nrbf_string.h"

#include <cstdint>

namespace {

constexpr uint8_t kSerializedStreamHeader = 0;
constexpr uint8_t kBinaryObjectString = 6;
constexpr uint8_t kMessageEnd = 11;

// Shifting writes the low byte first whatever the host's byte order: 1 becomes 01 00 00 00 and -1
// becomes FF FF FF FF.
void AppendInt32(std::string& out, int32_t value) {
    auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    bool Byte(uint8_t& out) {
        if (m_pos >= m_bytes.size()) return false;
        out = static_cast<uint8_t>(m_bytes[m_pos++]);
        return true;
    }
    bool Int32(int32_t& out) {
        // m_pos stays within the size, so the subtraction cannot wrap. A failed read consumes
        // nothing.
        if (m_bytes.size() - m_pos < 4) return false;
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<uint32_t>(static_cast<uint8_t>(m_bytes[m_pos + i])) << (8 * i);
        m_pos += 4;
        out = static_cast<int32_t>(u);
        return true;
    }
    bool Take(size_t n, std::string_view& out) {
        // Compared with what remains, because m_pos + n could overflow for a huge length. The
        // result is a view into the caller's bytes, not a copy.
        if (m_bytes.size() - m_pos < n) return false;
        out = m_bytes.substr(m_pos, n);
        m_pos += n;
        return true;
    }
    bool AtEnd() const { return m_pos == m_bytes.size(); }

private:
    std::string_view m_bytes;
    size_t m_pos = 0;
};

}  // namespace

void NrbfString::AppendLength(std::string& out, uint32_t length) {
    // 300 gives 300 % 128 + 128 = 172, then 300 / 128 = 2, so the bytes are AC 02. Length 0 still
    // writes one byte.
    while (length >= 128) {
        out.push_back(static_cast<char>((length % 128) + 128));
        length /= 128;
    }
    out.push_back(static_cast<char>(length));
}

std::string NrbfString::Encode(std::string_view utf8) {
    std::string out;
    // The framing takes at most 28 bytes: 17 for the header, 5 before the length, up to 5 of
    // length and 1 at the end.
    out.reserve(utf8.size() + 30);
    out.push_back(static_cast<char>(kSerializedStreamHeader));
    AppendInt32(out, 1);   // root id
    AppendInt32(out, -1);  // header id
    AppendInt32(out, 1);   // major version
    AppendInt32(out, 0);   // minor version
    out.push_back(static_cast<char>(kBinaryObjectString));
    AppendInt32(out, 1);  // object id
    AppendLength(out, static_cast<uint32_t>(utf8.size()));
    out.append(utf8);
    out.push_back(static_cast<char>(kMessageEnd));
    return out;
}

std::string NrbfString::Decode(std::string_view bytes, std::string& error) {
    Reader in(bytes);
    uint8_t type = 0;
    int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!in.Byte(type) || type != kSerializedStreamHeader) {
        error = "no serialization header";
        return {};
    }
    if (!in.Int32(rootId) || !in.Int32(headerId) || !in.Int32(major) || !in.Int32(minor)) {
        error = "the header is truncated";
        return {};
    }
    if (major != 1 || minor != 0) {
        error = "unsupported format version " + std::to_string(major) + "." + std::to_string(minor);
        return {};
    }
    int32_t objectId = 0;
    if (!in.Byte(type) || type != kBinaryObjectString || !in.Int32(objectId)) {
        error = "the root record is not a string";
        return {};
    }
    // Encode writes 1 for both ids, but any equal pair is accepted here.
    if (objectId != rootId) {
        error = "the string is not the root object";
        return {};
    }
    uint32_t length = 0;
    for (int i = 0;; ++i) {
        uint8_t b = 0;
        // A sixth byte would shift a 32-bit value by 35, which is undefined.
        if (i == 5) {
            error = "the string length takes more than 5 bytes";
            return {};
        }
        if (!in.Byte(b)) {
            error = "the string length is truncated";
            return {};
        }
        // For AC 02 this adds 44, then 2 << 7 = 256, giving 300.
        length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        if (b < 128) break;
    }
    std::string_view text;
    if (!in.Take(length, text)) {
        error = "the string is truncated";
        return {};
    }
    if (!in.Byte(type) || type != kMessageEnd) {
        error = "no end record after the string";
        return {};
    }
    if (!in.AtEnd()) {
        error = "bytes after the end record";
        return {};
    }
    // An empty string is a valid result, so the cleared error is what tells success from failure.
    error.clear();
    return std::string(text);
}

#include "platform/text_utf8.h"

namespace engine {

uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    uint32_t cp = 0, least = 0;
    if ((lead & 0xe0) == 0xc0) {
        extra = 1, cp = lead & 0x1f, least = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        extra = 2, cp = lead & 0x0f, least = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        extra = 3, cp = lead & 0x07, least = 0x10000;
    } else {
        return kReplacementCharacter;  // a continuation byte with no lead, or 0xf8..0xff
    }
    for (; extra > 0; --extra) {
        // A byte that is not a continuation starts the next character: leave it for the next call.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return kReplacementCharacter;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
    }
    if (cp < least || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return kReplacementCharacter;
    return cp;
}

}  // namespace engine

#pragma once
// A stream in the .NET binary serialization format holding one string: the header record, one
// BinaryObjectString (object id 1, UTF-8 with a 7-bit length prefix) and MessageEnd. Nothing else.
#include <cstdint>
#include <string>
#include <string_view>

class NrbfString {
public:
    static std::string Encode(std::string_view utf8);
    // The string, or an error text in `error` (and an empty result) when the bytes are not such a stream.
    static std::string Decode(std::string_view bytes, std::string& error);

    // The variable-length byte count: 7 bits a byte, least significant first, high bit on all but the last.
    static void AppendLength(std::string& out, uint32_t length);
};

// The portable float conversions (what the browser build uses, its libc++ having none) give what the
// standard library's from_chars and to_chars give: the same value, the same end and the same error for
// each text, and the same shortest text for each float.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "platform/float_text.h"

namespace {

template <class F>
void ExpectSameParse(const std::string& text, std::chars_format format = std::chars_format::general) {
    F standard = F(7), portable = F(7);  // a value neither writes over on failure
    const auto s = std::from_chars(text.data(), text.data() + text.size(), standard, format);
    const auto p = engine::portable::FloatFromChars(text.data(), text.data() + text.size(), portable, format);
    EXPECT_EQ(p.ec, s.ec) << '"' << text << '"';
    EXPECT_EQ(p.ptr - text.data(), s.ptr - text.data()) << '"' << text << '"';
    if (std::isnan(standard))
        EXPECT_TRUE(std::isnan(portable)) << '"' << text << '"';
    else
        EXPECT_EQ(portable, standard) << '"' << text << '"';
}

std::string Standard(float v) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

std::string Portable(float v) {
    char text[64];
    return std::string(text, engine::portable::FloatToChars(text, text + sizeof text, v).ptr);
}

TEST(FloatText, ReadsEveryTextAsTheStandardLibraryDoes) {
    const char* texts[] = {
        "1.5",
        "-0.25",
        "0",
        "-0",
        "3",
        "1e10",
        "2.5E-3",
        ".5",
        "5.",
        "123456789012345678901234567890",
        "0.1000000000000000055511151231257827",
        "3.4028235e38",
        "3.5e38",
        "1e39",
        "-1e39",
        "1e-45",
        "1e-50",
        "1e400",
        "inf",
        "-inf",
        "infinity",
        "nan",
        "-nan",
        "NaN",
        "+1",
        "",
        "-",
        ".",
        "e5",
        "1e",
        "1e+",
        "0x10",
        " 1",
        "1 ",
        "1.5abc",
        "--1",
    };
    for (const char* text : texts) {
        ExpectSameParse<float>(text);
        ExpectSameParse<double>(text);
    }
    ExpectSameParse<float>("1e5", std::chars_format::fixed);
    ExpectSameParse<float>("15", std::chars_format::scientific);
}

TEST(FloatText, WritesTheShortestTextAsTheStandardLibraryDoes) {
    const float values[] = {0.0f,          -0.0f,     1.0f,       0.1f,     1.5f,      1000.0f,
                            1.5e3f,        123456.7f, 2147483.5f, 1e5f,     1.2e6f,    1e-7f,
                            3.4028235e38f, 1.4e-45f,  -2.5f,      INFINITY, -INFINITY, NAN};
    for (float v : values)
        EXPECT_EQ(Portable(v), Standard(v)) << Standard(v);
    // Every kind of float: random bit patterns (tiny, huge, subnormal, NaN) and the game's tenths.
    std::mt19937 random(11);
    int mismatches = 0;
    for (int i = 0; i < 200000 && mismatches < 5; ++i) {
        const uint32_t bits = random();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (i % 2) v = static_cast<float>(random() % 100000000) / 10.0f;
        if (Portable(v) != Standard(v)) {
            ++mismatches;
            ADD_FAILURE() << Portable(v) << " instead of " << Standard(v);
        }
    }
}

}  // namespace

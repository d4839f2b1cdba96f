#pragma once
// The glyph atlas: glyphs as signed-distance fields packed into one single-channel image, which a backend
// uploads as a texture and draws with a smoothstep at the outline. One rasterised size then serves a range
// of sizes on screen, and an outline or a bolder weight is only another threshold. Plain pixel data, no
// GL: rows go bottom-up like every texture here.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Font;

class GlyphAtlas {
public:
    struct Entry {
        glm::ivec2 pos{0}, size{0};            // pixels in the image; an empty size is a glyph without ink
        glm::vec2 boxMin{0.0f}, boxMax{0.0f};  // the bitmap from the pen on the baseline, em, y up
    };

    // Distance fields reach this far out of the outline (and into it), em. A byte of kOnEdge lies on the
    // outline; 0 is kSpreadEm or more outside.
    static constexpr float kSpreadEm = 0.125f;
    static constexpr uint8_t kOnEdge = 128;
    static constexpr int kWidth = 1024;
    static constexpr int kMaxHeight = 2048;

    // The size (pixels per em) glyphs shown at `pixelsPerEm` are rasterised at: small text from a small
    // field keeps its thin strokes, large text from a large one keeps its corners.
    static int TierFor(float pixelsPerEm);

    explicit GlyphAtlas(int height = 1024);

    // The glyph rasterised at `tier` pixels per em, on first use. nullptr for a glyph without ink, and while
    // the atlas has no room left: that glyph shows from the next frame on (see BeginFrame).
    const Entry* Find(const Font& font, int glyph, int tier);
    // Starts a frame. An atlas that ran out of room grows (its glyphs stay), or at kMaxHeight starts empty.
    void BeginFrame();
    // While gathering, Find notes each glyph it lacks and returns nullptr for it, so that a frame's new
    // glyphs (a first frame has a few dozen, at about 0.4 ms each) can be rasterised together.
    void Gather(bool on) { m_gathering = on; }
    // Rasterises the glyphs gathered, several at once on threads of their own where it can start them, and
    // packs them in the order they were first asked for: the atlas ends as a Find of each in turn would
    // have left it. False when none was gathered.
    bool AddGathered();

    int Width() const { return kWidth; }
    int Height() const { return m_height; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    // Changes whenever the image is remade (grown or emptied): upload it whole.
    uint64_t Generation() const { return m_generation; }
    // The rows written since the last call, as [x, y) (x == y: none).
    glm::ivec2 TakeDirtyRows();
    size_t GlyphCount() const { return m_entries.size(); }
    bool Full() const { return m_full; }  // a glyph found no room since the last BeginFrame

private:
    struct Key {
        const Font* font;
        int glyph;
        int tier;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

    struct Rendered;
    static Rendered Render(const Key& key);
    const Entry* Insert(const Key& key, const Rendered& glyph);

    int m_height;
    std::vector<uint8_t> m_pixels;
    std::unordered_map<Key, Entry, KeyHash> m_entries;
    glm::ivec2 m_pen{1, 1};  // shelf packing: the next free spot on the current shelf
    int m_shelfHeight = 0;
    bool m_full = false;
    uint64_t m_generation = 1;
    int m_dirtyBegin = 0, m_dirtyEnd = 0;
    bool m_gathering = false;
    std::vector<Key> m_gathered;  // in the order they were asked for, each once
};

}  // namespace engine

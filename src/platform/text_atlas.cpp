#include "platform/text_atlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/cores.h"
#include "platform/text_font.h"

namespace engine {

size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    const size_t h = std::hash<const void*>()(k.font);
    return h ^ (static_cast<size_t>(k.glyph) * 0x9e3779b97f4a7c15ull + static_cast<size_t>(k.tier));
}

int GlyphAtlas::TierFor(float pixelsPerEm) {
    return pixelsPerEm <= 40.0f ? 32 : 64;
}

GlyphAtlas::GlyphAtlas(int height)
    : m_height(std::clamp(height, 64, kMaxHeight)), m_pixels(static_cast<size_t>(kWidth) * m_height, 0) {}

struct GlyphAtlas::Rendered {
    bool ok = false;  // false: a glyph without ink, or one that could never have room
    SdfBitmap sdf;
};

GlyphAtlas::Rendered GlyphAtlas::Render(const Key& key) {
    Rendered r;
    const int padding = std::max(1, static_cast<int>(std::lround(kSpreadEm * static_cast<float>(key.tier))));
    // A glyph that could never have room (none of a real font's at these sizes) is kept as one without ink.
    r.ok = key.font->RenderSdf(key.glyph, static_cast<float>(key.tier), padding, kOnEdge, r.sdf) &&
           r.sdf.width > 0 && r.sdf.height > 0 && r.sdf.width + 2 <= kWidth && r.sdf.height + 2 <= kMaxHeight;
    return r;
}

const GlyphAtlas::Entry* GlyphAtlas::Find(const Font& font, int glyph, int tier) {
    const Key key{&font, glyph, tier};
    if (auto it = m_entries.find(key); it != m_entries.end())
        return it->second.size.x > 0 ? &it->second : nullptr;
    if (m_full) return nullptr;
    if (m_gathering) {
        if (std::find(m_gathered.begin(), m_gathered.end(), key) == m_gathered.end())
            m_gathered.push_back(key);
        return nullptr;
    }
    return Insert(key, Render(key));
}

bool GlyphAtlas::AddGathered() {
    if (m_gathered.empty()) return false;
    const std::vector<Key> keys = std::exchange(m_gathered, {});
    std::vector<Rendered> rendered(keys.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < keys.size(); i = next++)
            rendered[i] = Render(keys[i]);
    };
    // A glyph takes long enough that a thread pays for itself from four or so; where none can be started
    // (a browser page without threads) this thread does them all.
    const size_t cores = UsableCores();
    const size_t helpersWanted = std::min({keys.size() / 4, cores - 1, size_t{3}});
    std::vector<std::thread> helpers;
    for (size_t i = 0; i < helpersWanted; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& t : helpers)
        t.join();
    for (size_t i = 0; i < keys.size() && !m_full; ++i)
        if (!m_entries.count(keys[i])) Insert(keys[i], rendered[i]);
    return true;
}

const GlyphAtlas::Entry* GlyphAtlas::Insert(const Key& key, const Rendered& glyph) {
    Entry entry;
    if (glyph.ok) {
        const SdfBitmap& sdf = glyph.sdf;
        // One empty pixel between glyphs, so sampling at a bitmap's edge never reads its neighbour.
        if (m_pen.x + sdf.width + 1 > kWidth) {
            m_pen = {1, m_pen.y + m_shelfHeight + 1};
            m_shelfHeight = 0;
        }
        if (m_pen.y + sdf.height + 1 > m_height) {
            m_full = true;  // not remembered: tried again once BeginFrame has made room
            return nullptr;
        }
        entry.pos = m_pen;
        entry.size = {sdf.width, sdf.height};
        for (int y = 0; y < sdf.height; ++y) {
            const uint8_t* row = sdf.pixels.data() + static_cast<size_t>(y) * sdf.width;
            // The bitmap's top row goes highest: rows here count from the bottom.
            const size_t at = static_cast<size_t>(entry.pos.y + sdf.height - 1 - y) * kWidth + entry.pos.x;
            std::copy_n(row, sdf.width, m_pixels.data() + at);
        }
        const float perPixel = 1.0f / static_cast<float>(key.tier);
        entry.boxMin = glm::vec2(sdf.offset.x, -(sdf.offset.y + sdf.height)) * perPixel;
        entry.boxMax = glm::vec2(sdf.offset.x + sdf.width, -sdf.offset.y) * perPixel;
        m_pen.x += sdf.width + 1;
        m_shelfHeight = std::max(m_shelfHeight, sdf.height);
        if (m_dirtyBegin == m_dirtyEnd) m_dirtyBegin = m_dirtyEnd = entry.pos.y;
        m_dirtyBegin = std::min(m_dirtyBegin, entry.pos.y);
        m_dirtyEnd = std::max(m_dirtyEnd, entry.pos.y + sdf.height);
    }
    const Entry& stored = m_entries.emplace(key, entry).first->second;
    return stored.size.x > 0 ? &stored : nullptr;
}

void GlyphAtlas::BeginFrame() {
    if (!m_full) return;
    m_full = false;
    ++m_generation;
    m_dirtyBegin = m_dirtyEnd = 0;
    if (m_height < kMaxHeight) {
        // Rows count from the bottom, so the glyphs keep their places in the taller image.
        m_height = std::min(m_height * 2, kMaxHeight);
        m_pixels.resize(static_cast<size_t>(kWidth) * m_height, 0);
        return;
    }
    std::fill(m_pixels.begin(), m_pixels.end(), 0);
    m_entries.clear();
    m_pen = {1, 1};
    m_shelfHeight = 0;
}

glm::ivec2 GlyphAtlas::TakeDirtyRows() {
    const glm::ivec2 rows(m_dirtyBegin, m_dirtyEnd);
    m_dirtyBegin = m_dirtyEnd = 0;
    return rows;
}

}  // namespace engine

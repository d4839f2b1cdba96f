/*
 * Hit-tests graphics against their rectangles, sizes images to their sprites and lays out text
 * through a cache. Layout and FitsRect both go through LayoutIn, which asks the text engine for a
 * new layout only when the text, a setting or the box has changed. The cache members are mutable,
 * so these const calls overwrite the layout that earlier returned references point to.
 */
#include "platform/graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/text_engine.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject() ? GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject() ? GetGameObject()->GetComponentInParent<Canvas>() : nullptr;
}

bool Graphic::ContainsScreenPoint(glm::vec2 screenPoint) const {
    const RectTransform* rect = GetRectTransform();
    if (!rect) return false;
    const glm::mat4 toLocal = GetTransform()->WorldToLocal();
    // The screen looks straight down the world's z axis at a screen canvas: meet the node's plane there.
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(screenPoint, 0.0f, 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    // An edge-on node runs parallel to the ray, so there is no single meeting point and the
    // division below would blow up.
    if (std::abs(d.z) < 1e-8f) return false;
    // Solves o.z + t * d.z = 0: with o.z = 6 and d.z = 2, t is -3.
    const glm::vec3 local = o + d * (-o.z / d.z);
    return rect->Rect().Contains(glm::vec2(local));
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!rect || !sprite) return;
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->rect.z);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->rect.w);
}

glm::vec2 TextAnchorFractions(TextAnchor anchor) {
    // Relies on the enum's order, three per row from the top: MiddleRight is 5, so 5 % 3 = 2 gives
    // x 1.0 and 5 / 3 = 1 gives y 0.5.
    const int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

Text::LayoutKey Text::CurrentKey(glm::vec2 box) const {
    LayoutKey key;
    key.fontSize = fontSize;
    key.fontStyle = fontStyle;
    key.alignment = alignment;
    key.lineSpacing = lineSpacing;
    key.wrap = wrap;
    key.overflowVertical = overflowVertical;
    key.bestFit = resizeTextForBestFit;
    key.minSize = resizeTextMinSize;
    key.box = box;
    return key;
}

const TextLayout& Text::Layout() const {
    const RectTransform* rect = GetRectTransform();
    return LayoutIn(rect ? rect->Rect().Size() : glm::vec2(0.0f));
}

const TextLayout& Text::LayoutIn(glm::vec2 box) const {
    const LayoutKey key = CurrentKey(box);
    // A new setting that affects layout must join LayoutKey and CurrentKey, or this returns a
    // stale layout.
    if (m_laidOut && key == m_laidKey && m_laidText == text) return m_layout;
    Engine* engine = Engine::TryGet();
    if (!engine) {
        m_layout = TextLayout{};
        // Keeps the empty result from counting as cached, so a later call tries again.
        m_laidOut = false;
        return m_layout;
    }
    m_laidOut = true;
    m_laidKey = key;
    m_laidText = text;
    TextLayoutOptions options;
    options.fontSize = static_cast<float>(fontSize);
    options.box = key.box;
    options.anchor = TextAnchorFractions(alignment);
    options.wrap = wrap;
    options.clipBelow = !overflowVertical;
    options.lineSpacing = lineSpacing;
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    TextEngine& texts = engine->GetTextEngine();
    // The minimum is capped at fontSize: size 8 with minimum 10 passes 8.
    if (resizeTextForBestFit)
        texts.LayOutToFit(text, options, bold, static_cast<float>(std::min(resizeTextMinSize, fontSize)),
                          m_layout);
    else
        texts.LayOut(text, options, bold, m_layout);
    return m_layout;
}

bool Text::FitsRect() const {
    return Layout().FitsIn(m_laidKey.box);
}

}  // namespace engine

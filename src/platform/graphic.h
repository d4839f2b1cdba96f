#pragma once
// What the UI draws: images and text on rectangle nodes. A graphic is drawn while it is enabled and its
// object is active, on the node's RectTransform rectangle; it is hit by pointers when raycastTarget is set.
// The renderer reads these fields as plain data (see UiSystem::Canvases()).
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/material.h"
#include "platform/text_layout.h"
#include "platform/texture.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    glm::vec4 color{1.0f};      // multiplies the sprite or the glyphs; alpha included
    bool raycastTarget = true;  // pointers hit it (and what lies under it is covered)
    // A material for a special shader (the guide mask); nullptr draws with the plain UI shader. Shared by
    // copies, as authored materials are.
    std::shared_ptr<Material> material;

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;  // the nearest canvas above (or on) its object
    // Whether the screen point falls on its rectangle (ignores raycastTarget and the enabled state).
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
};

class Image final : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Sprite> sprite;  // nullptr: a plain rectangle of `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Filled: where the fill starts. Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top; Radial360
    // 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1.0f;      // 0..1 of the image shown (Filled)
    bool fillClockwise = true;    // Radial360
    bool preserveAspect = false;  // fit the sprite inside the rectangle keeping its proportions

    // A plain image (no sprite, no material) drawn as a smooth shape rather than a hard-edged rectangle:
    // corners stay crisp at any screen size, which a stretched bitmap cannot promise. Lengths are the
    // node's local units.
    struct Shape {
        float radius = -1.0f;  // the corners' radius; below 0 a plain rectangle; half the short side: a pill
        float border = 0.0f;   // a rim inside the edge, in borderColor
        glm::vec4 borderColor{0.0f};
        // A lip under the face, as if the shape stood `depth` above the screen: buttons look pressable.
        float depth = 0.0f;
        glm::vec4 lipColor{0.0f};
        bool pressed = false;  // the face sinks most of the way into its lip
        glm::vec2 shadowOffset{0.0f};
        float shadowBlur = 0.0f;  // the soft edge of a drop shadow (none while shadowColor is clear)
        glm::vec4 shadowColor{0.0f};
    };
    Shape shape;

    // Sizes the node to the sprite's pixel size.
    void SetNativeSize();
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Horizontal and vertical place of an anchor in its rectangle: 0 left / bottom, 0.5 centre, 1 right / top.
glm::vec2 TextAnchorFractions(TextAnchor anchor);

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text final : public Cloneable<Text, Graphic> {
public:
    Text() { color = glm::vec4(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f); }

    std::string text;
    int fontSize = 14;  // canvas units (times the node's scale on screen)
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = true;               // break lines at the rectangle's width (else they run past it)
    bool overflowVertical = false;  // lines below the rectangle are shown (else cut)
    // Shrink the text until it fits the rectangle, whole sizes down to resizeTextMinSize.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    // The look round the glyphs, in canvas units like fontSize: an outline, and a shadow drawn under the
    // text at an offset (none while the offset is zero).
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 shadowOffset{0.0f};

    // The text as it is drawn: its lines, glyphs and block in the rectangle's local units, origin at the
    // rectangle's bottom-left corner, y up (see TextLayout). Laid out again when the text, a setting or the
    // rectangle's size has changed since; valid until the next call. Empty without an engine or a usable
    // font.
    const TextLayout& Layout() const;
    // The same for a rectangle of that size, for a caller that has the rectangle at hand (the UI's walk).
    const TextLayout& LayoutIn(glm::vec2 box) const;
    // Whether the shown text lies inside the rectangle, whole (TextLayout::FitsIn).
    bool FitsRect() const;

private:
    // What the cached layout was made from.
    struct LayoutKey {
        int fontSize = 0;
        FontStyle fontStyle = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 0.0f;
        bool wrap = false, overflowVertical = false, bestFit = false;
        int minSize = 0;
        glm::vec2 box{0.0f};
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey CurrentKey(glm::vec2 box) const;
    mutable bool m_laidOut = false;
    mutable LayoutKey m_laidKey;
    mutable std::string m_laidText;
    mutable TextLayout m_layout;
};

}  // namespace engine

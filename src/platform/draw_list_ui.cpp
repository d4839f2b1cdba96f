// Implements: the interface pass. Canvases in the UI system's order, each graphic in hierarchy order over the
// 3D scene: images (sprites, plain rectangles, rounded shapes with rims, lips and shadows, preserved aspect,
// horizontal, vertical and radial fills),
// text (laid out by the text engine: font size, bold, alignment, wrapping, line spacing, best fit, lines
// below the rectangle cut unless allowed, outline and shadow),
// the ring and guide-mask materials, and particle systems under a canvas (their world units are pixels).
// Leaves out: rich text, italic, nine-slice sprites, clipping masks.
//
// The guide mask ("mask" material on an image): darkens the image's rectangle with the image's colour times
// "_Color", except a hole around "_Center" (a vector, canvas units from the canvas's centre): a circle of
// radius "_Slider", or, when the material has "_SliderX" or "_SliderY", a rectangle reaching "_SliderX" to
// each side and "_SliderY" up and down (half its width and height, as the tutorial's masks write them).
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/canvas.h"
#include "platform/draw_list_builder.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/material.h"
#include "platform/particles.h"
#include "platform/text_engine.h"
#include "platform/ui.h"

namespace engine {

namespace {

glm::vec3 V3(glm::vec2 v) {
    return glm::vec3(v, 0.0f);
}

}  // namespace

void DrawListBuilder::EmitCanvases(Engine& engine) {
    const std::vector<CanvasBatch>& batches = engine.Ui().Canvases();
    if (batches.empty() && m_canvasParticles.empty()) return;
    const glm::vec2 screen(m_out->screen);
    DrawCamera view;
    view.projection = glm::ortho(0.0f, screen.x, 0.0f, screen.y);
    view.viewProjection = view.projection;
    view.viewport = glm::ivec4(0, 0, m_out->screen);
    BeginCamera(view);
    for (const CanvasBatch& batch : batches) {
        if (!batch.canvas || !batch.canvas->IsAlive()) continue;
        DrawMask mask;
        mask.scale.x = batch.scaleFactor > 0.0f ? batch.scaleFactor : 1.0f;
        const Canvas* root = batch.canvas->RootCanvas();
        const glm::vec3 centre = root ? root->GetTransform()->Position() : glm::vec3(screen * 0.5f, 0.0f);
        mask.scale.y = centre.x;
        mask.scale.z = centre.y;
        for (const UiDrawItem& item : batch.items) {
            const Graphic* g = item.graphic;
            if (!g || !g->IsAlive() || !g->IsActiveAndEnabled()) continue;
            const DrawKind kind = m_kinds.Of(*g);
            if (kind == DrawKind::Image)
                AddImage(*static_cast<const Image*>(g), item, mask);
            else if (kind == DrawKind::Text)
                AddText(*static_cast<const Text*>(g), item);
        }
        for (const CanvasParticles& cp : m_canvasParticles)
            if (cp.canvas == batch.canvas || cp.canvas == root)
                AddParticles(*cp.system, glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
    }
    EndCamera();
}

void DrawListBuilder::AddImage(const Image& image, const UiDrawItem& item, const DrawMask& canvasMask) {
    glm::vec4 color = image.color;
    const Material* material = image.material.get();
    const std::string* shader = material ? &material->Shader() : nullptr;
    if (material) color *= material->GetColor("_Color");
    if (color.a <= 0.0f) return;

    // Corners as bottom-left, bottom-right, top-right, top-left.
    const glm::vec2 bl = item.corners[0], tl = item.corners[1], tr = item.corners[2], br = item.corners[3];
    glm::vec2 origin = bl, ex = br - bl, ey = tl - bl;  // the rectangle as origin + u * ex + v * ey
    (void)tr;

    std::shared_ptr<Texture> texture;
    glm::vec2 uvMin(0.0f), uvMax(1.0f);
    const Sprite* sprite = image.sprite.get();
    if (sprite && sprite->texture && sprite->texture->width > 0 && sprite->texture->height > 0) {
        texture = sprite->texture;
        const glm::vec2 texSize(texture->width, texture->height);
        const glm::vec4 rect =
            sprite->rect.z > 0 && sprite->rect.w > 0 ? sprite->rect : glm::vec4(0, 0, texSize);
        uvMin = glm::vec2(rect.x, rect.y) / texSize;
        uvMax = glm::vec2(rect.x + rect.z, rect.y + rect.w) / texSize;
        if (image.preserveAspect && rect.z > 0 && rect.w > 0) {
            const float w = glm::length(ex), h = glm::length(ey);
            const float aspect = rect.z / rect.w;
            if (w > 0 && h > 0) {
                if (w / h > aspect) {
                    const float f = (h * aspect) / w;
                    origin += ex * (1.0f - f) * 0.5f;
                    ex *= f;
                } else {
                    const float f = (w / aspect) / h;
                    origin += ey * (1.0f - f) * 0.5f;
                    ey *= f;
                }
            }
        }
    } else if (material && material->MainTexture()) {
        texture = material->MainTexture();
    }
    const uint32_t tex = TextureIndex(texture);

    QuadShape shape = texture ? QuadShape::Textured : QuadShape::Solid;
    glm::vec3 params(0.0f);
    int32_t mask = -1;
    glm::vec2 u0(0.0f), u1(1.0f);  // the part of the rectangle shown (horizontal and vertical fills)
    if (shader && *shader == "mask") {
        shape = QuadShape::Mask;
        DrawMask ownMask = canvasMask;
        ownMask.center = glm::vec2(material->GetVector("_Center"));
        if (material->HasFloat("_SliderX") || material->HasFloat("_SliderY"))
            ownMask.shape =
                glm::vec3(1.0f, 2.0f * material->GetFloat("_SliderX"), 2.0f * material->GetFloat("_SliderY"));
        else
            ownMask.shape = glm::vec3(0.0f, material->GetFloat("_Slider"), 0.0f);
        mask = static_cast<int32_t>(m_out->masks.size());
        m_out->masks.push_back(ownMask);
        if (AddMaskAroundHole(origin, ex, ey, color, mask)) return;
    } else if (shader && *shader == "ring") {
        shape = QuadShape::Ring;
        params = glm::vec3(material->GetFloat("_Angle", 360.0f),
                           texture ? -1.0f : material->GetFloat("_Inner", 0.38f), 0.0f);
    } else if (image.type == Image::Type::Filled) {
        const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        switch (image.fillMethod) {
            case Image::FillMethod::Horizontal:
                if (image.fillOrigin == 1)
                    u0.x = 1.0f - amount;
                else
                    u1.x = amount;
                break;
            case Image::FillMethod::Vertical:
                if (image.fillOrigin == 1)
                    u0.y = 1.0f - amount;
                else
                    u1.y = amount;
                break;
            case Image::FillMethod::Radial360: {
                static const float kOrigins[4] = {180.0f, 90.0f, 0.0f, 270.0f};  // bottom, right, top, left
                const float start = kOrigins[std::clamp(image.fillOrigin, 0, 3)];
                const float extent = amount * 360.0f;
                shape = QuadShape::Ring;
                params = glm::vec3(image.fillClockwise ? extent : -extent, -1.0f, start);
                break;
            }
        }
    }
    const glm::vec2 p00 = origin + ex * u0.x + ey * u0.y, p10 = origin + ex * u1.x + ey * u0.y;
    const glm::vec2 p11 = origin + ex * u1.x + ey * u1.y, p01 = origin + ex * u0.x + ey * u1.y;
    if (image.shape.radius >= 0.0f && !texture && !material && shape != QuadShape::Ring) {
        AddShape(image, p00, p10 - p00, p01 - p00, color, item.pixelScale);
        return;
    }
    auto uvAt = [&](glm::vec2 f) { return uvMin + (uvMax - uvMin) * f; };
    DrawQuad& q = NewQuad();
    q.corners = {V3(p00), V3(p10), V3(p11), V3(p01)};
    q.uvs = {uvAt(u0), uvAt({u1.x, u0.y}), uvAt(u1), uvAt({u0.x, u1.y})};
    q.color = color;
    q.texture = tex;
    q.shape = shape;
    q.params = params;
    q.mask = mask;
}

// The mask is mostly one flat colour: only the box around the hole needs the mask's shader, which costs a
// software renderer twice a plain quad per pixel. False when the image is turned, so the caller draws it
// whole.
bool DrawListBuilder::AddMaskAroundHole(glm::vec2 origin, glm::vec2 ex, glm::vec2 ey, glm::vec4 color,
                                        int32_t maskIndex) {
    if (std::abs(ex.y) > 1e-3f || std::abs(ey.x) > 1e-3f || ex.x <= 0.0f || ey.y <= 0.0f) return false;
    const glm::vec2 lo = origin, hi = origin + glm::vec2(ex.x, ey.y);
    const DrawMask mask = m_out->masks[maskIndex];
    const float scale = mask.scale.x;
    const glm::vec2 centre = glm::vec2(mask.scale.y, mask.scale.z) + mask.center * scale;
    const glm::vec2 half =
        (mask.shape.x < 0.5f ? glm::vec2(mask.shape.y) : 0.5f * glm::vec2(mask.shape.y, mask.shape.z)) *
            scale +
        glm::vec2(8.0f);  // the soft edge
    const glm::vec2 holeLo = glm::clamp(centre - half, lo, hi), holeHi = glm::clamp(centre + half, lo, hi);
    auto add = [&](glm::vec2 a, glm::vec2 b, QuadShape shape) {
        if (b.x <= a.x || b.y <= a.y) return;
        DrawQuad& q = NewQuad();
        q.corners = {V3(a), V3({b.x, a.y}), V3(b), V3({a.x, b.y})};
        q.uvs = {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
        q.color = color;
        q.shape = shape;
        q.mask = shape == QuadShape::Mask ? maskIndex : -1;
    };
    add(lo, {hi.x, holeLo.y}, QuadShape::Solid);
    add({lo.x, holeHi.y}, hi, QuadShape::Solid);
    add({lo.x, holeLo.y}, {holeLo.x, holeHi.y}, QuadShape::Solid);
    add({holeHi.x, holeLo.y}, {hi.x, holeHi.y}, QuadShape::Solid);
    add(holeLo, holeHi, QuadShape::Mask);
    return true;
}

void DrawListBuilder::AddShape(const Image& image, glm::vec2 origin, glm::vec2 ex, glm::vec2 ey,
                               glm::vec4 color, float pixelScale) {
    const Image::Shape& shape = image.shape;
    const float w = glm::length(ex), h = glm::length(ey);
    if (w <= 0.0f || h <= 0.0f) return;
    const glm::vec2 ux = ex / w, uy = ey / h;
    const float radius = shape.radius * pixelScale;
    // The rectangle moved by `shift` (screen pixels along the node's axes) and grown by `grow` on each side.
    auto add = [&](glm::vec2 shift, float grow, float r, float soft, glm::vec4 c) {
        if (c.a <= 0.0f) return;
        const glm::vec2 o = origin + ux * (shift.x - grow) + uy * (shift.y - grow);
        const glm::vec2 sx = ux * (w + 2.0f * grow), sy = uy * (h + 2.0f * grow);
        DrawQuad& q = NewQuad();
        q.corners = {V3(o), V3(o + sx), V3(o + sx + sy), V3(o + sy)};
        q.uvs = {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
        q.color = c;
        q.shape = QuadShape::Rounded;
        q.params = glm::vec3(std::max(r, 0.0f), soft, std::max(grow, 0.0f));
    };
    const float depth = shape.depth * pixelScale;
    const float sink = shape.pressed ? depth * 0.7f : 0.0f;
    if (shape.shadowColor.a > 0.0f) {
        const float blur = std::max(shape.shadowBlur * pixelScale, 1.0f);
        add(shape.shadowOffset * pixelScale - glm::vec2(0.0f, depth), blur * 0.5f, radius + blur * 0.25f,
            blur, shape.shadowColor * glm::vec4(1, 1, 1, color.a));
    }
    if (depth > 0.0f) add({0.0f, -depth}, 0.0f, radius, 1.0f, shape.lipColor * glm::vec4(1, 1, 1, color.a));
    const float border = std::min(shape.border * pixelScale, 0.5f * std::min(w, h));
    if (border > 0.0f) {
        add({0.0f, -sink}, 0.0f, radius, 1.0f, shape.borderColor * glm::vec4(1, 1, 1, color.a));
        add({0.0f, -sink}, -border, radius - border, 1.0f, color);
    } else {
        add({0.0f, -sink}, 0.0f, radius, 1.0f, color);
    }
}

void DrawListBuilder::AddText(const Text& text, const UiDrawItem& item) {
    if (text.text.empty() || text.color.a <= 0.0f) return;
    const TextLayout& layout = text.LayoutIn(item.size);
    if (layout.glyphs.empty()) return;
    // The layout's coordinates are the rectangle's local units from its bottom-left corner: its corners on
    // screen carry them there, turned and scaled as the node is.
    const glm::vec2 size = item.size;
    const glm::vec2 bl = item.corners[0], tl = item.corners[1], br = item.corners[3];
    const glm::vec2 ex = size.x > 0.0f ? (br - bl) / size.x : glm::vec2(item.pixelScale, 0.0f);
    const glm::vec2 ey = size.y > 0.0f ? (tl - bl) / size.y : glm::vec2(-ex.y, ex.x);
    const glm::mat4 place(glm::vec4(ex, 0, 0), glm::vec4(ey, 0, 0), glm::vec4(0, 0, 1, 0),
                          glm::vec4(bl, 0, 1));
    TextLook look;
    look.color = text.color;
    look.outlineColor = text.outlineColor;
    look.outlineWidth = text.outlineWidth;
    look.shadowColor = text.shadowColor;
    look.shadowOffset = text.shadowOffset;
    const auto first = static_cast<uint32_t>(m_out->glyphs.size());
    m_textEngine->BuildQuads(layout, item.pixelScale, look, m_out->glyphs);
    AddTextRun(first, place);
}

}  // namespace engine

#pragma once
// The four looks of tableware, made in code: clean, dirty, gold and gold-dirty. Every piece's material is
// tinted by its own colour and multiplied by one of these, so one set serves plates, cups and cutlery alike.
#include <memory>

#include "platform/texture.h"

namespace content {

struct TablewareTextures {
    std::shared_ptr<engine::Texture> clean;
    std::shared_ptr<engine::Texture> dirty;
    std::shared_ptr<engine::Texture> gold;
    std::shared_ptr<engine::Texture> goldDirty;
};

// Made once per run and shared by the scene and the templates (the templates' initial look is dirty).
const TablewareTextures& GetTablewareTextures();

}  // namespace content

/*
 * Hands out and takes back pooled scene objects by template name. Spawn and Preload look the name
 * up in the pool's spawnItemDic through Template and pass the template found there to the pool.
 * The pool is read from GameobjectPool::me on each call, so no pointer to it is kept here between
 * calls.
 */
#include "ui/ui_pool.h"

#include <string>

#include "framework/gameobject_pool.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/world.h"

namespace ui_pool {

namespace {

const engine::GameObject* Template(GameobjectPool& pool, std::string_view templateName) {
    auto it = pool.spawnItemDic.find(templateName);
    // A listed name can still give null when its reference is empty; both cases log the same
    // error.
    const engine::GameObject* tmpl = it != pool.spawnItemDic.end() ? it->second.Get() : nullptr;
    if (!tmpl) engine::log::Error("No pool template " + std::string(templateName));
    return tmpl;
}

}  // namespace

engine::GameObject* Spawn(std::string_view templateName) {
    GameobjectPool* pool = GameobjectPool::me.Get();
    if (!pool) {
        engine::log::Error("No object pool for " + std::string(templateName));
        return nullptr;
    }
    const engine::GameObject* tmpl = Template(*pool, templateName);
    // glm::quat takes w first, so these values are the identity rotation.
    return tmpl ? pool->GetObject(*tmpl, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) : nullptr;
}

void Return(engine::GameObject* object) {
    if (!object || !object->IsAlive()) return;
    if (GameobjectPool* pool = GameobjectPool::me.Get())
        pool->RecycleObject(object);
    else
        engine::TheWorld().Destroy(object);
}

void Preload(std::string_view templateName, int number) {
    GameobjectPool* pool = GameobjectPool::me.Get();
    // Silent without a pool, unlike Spawn; a missing template is still logged by Template.
    if (!pool) return;
    if (const engine::GameObject* tmpl = Template(*pool, templateName)) pool->Preload(*tmpl, number, nullptr);
}

}  // namespace ui_pool

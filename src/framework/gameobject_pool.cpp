/*
 * Keeps idle scene objects in one queue per object name; the name is the only link between an
 * object and its queue. GetObject and Preload create a missing queue, while RecycleObject and
 * PutObject look for an existing one before they take an object back. The queues hold handles that
 * do not keep an object alive, so an entry can outlive its object and is dropped when GetObject
 * reaches it. Awake publishes the pool through me and fills the template catalogue, so it has to
 * run before either is used.
 */
#include "framework/gameobject_pool.h"

#include "framework/singleton_registry.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/world.h"

engine::Ref<GameobjectPool> GameobjectPool::me;

GameobjectPool::Catalogue GameobjectPool::LoadTemplates(std::string_view directoryName) {
    Catalogue catalogue;
    for (const engine::GameObject* tmpl : engine::Engine::Get().Resources().LoadAllTemplates(directoryName)) {
        if (!catalogue.emplace(tmpl->Name(), engine::Ref<const engine::GameObject>(tmpl)).second)
            engine::log::Error("two templates named \"" + tmpl->Name() + "\" in " +
                               std::string(directoryName) + "; the first one is kept");
    }
    return catalogue;
}

void GameobjectPool::Awake() {
    me = engine::Ref<GameobjectPool>(this);
    RegisterSingletonReset(&GameobjectPool::ResetMe);
    pool.clear();
    spawnItemDic = LoadTemplates("SpawnItem");
}

engine::GameObject* GameobjectPool::GetObject(const engine::GameObject& go, glm::vec3 position,
                                              glm::quat rotation) {
    // The lookup creates the queue if needed, even when a new object is made below; that is what
    // lets RecycleObject and PutObject accept the object later.
    Queue& queue = pool[go.Name()];
    while (!queue.empty()) {
        engine::GameObject* idle = queue.front().Get();
        queue.pop_front();
        if (!idle)
            continue;  // destroyed by someone else while idle (a scene change, say): not ours to hand out
        idle->SetActive(true);
        idle->GetTransform()->SetPosition(position);
        idle->GetTransform()->SetRotation(rotation);
        return idle;
    }
    engine::GameObject* made = engine::TheWorld().Instantiate(go, position, rotation);
    // The name is the key under which the object is returned, so it must equal the template's name
    // exactly.
    made->SetName(go.Name());
    return made;
}

void GameobjectPool::RecycleObject(engine::GameObject* go) {
    if (!go || !go->IsAlive()) return;
    auto it = pool.find(go->Name());
    // With maxCount 2, a third idle object of the same name is destroyed instead of queued.
    if (it != pool.end() && it->second.size() >= static_cast<size_t>(maxCount)) {
        engine::TheWorld().Destroy(go);
        return;
    }
    if (it == pool.end()) return;
    go->GetTransform()->SetParent(GetTransform(), true);
    go->SetActive(false);
    it->second.push_back(engine::Ref<engine::GameObject>(go));
}

void GameobjectPool::PutObject(engine::GameObject* go, float t) {
    if (!go || !go->IsAlive()) return;
    auto it = pool.find(go->Name());
    if (it == pool.end()) {
        engine::log::Error("no queue for \"" + go->Name() + "\"");
        return;
    }
    if (it->second.size() < static_cast<size_t>(maxCount))
        engine::StartTask(this, ExecutePut(go, t));
    else
        engine::TheWorld().Destroy(go, t);
}

engine::Task GameobjectPool::ExecutePut(engine::GameObject* go, float t) {
    const engine::Ref<engine::GameObject> target(go);  // held across the wait: the object may go meanwhile
    co_await engine::WaitSeconds(t);
    engine::GameObject* obj = target.Get();
    if (!obj) co_return;
    obj->SetActive(false);
    pool[obj->Name()].push_back(target);
}

void GameobjectPool::Preload(const engine::GameObject& go, int number, engine::Transform* parent) {
    Queue& queue = pool[go.Name()];
    engine::Transform* under = parent ? parent : GetTransform();
    // A number of zero or less makes no objects, but the queue created above stays, so later
    // returns under this name are accepted.
    for (int i = 0; i < number; ++i) {
        engine::GameObject* made = engine::TheWorld().Instantiate(go);
        made->SetName(go.Name());
        made->SetActive(false);
        made->GetTransform()->SetParent(under, true);
        queue.push_back(engine::Ref<engine::GameObject>(made));
    }
}

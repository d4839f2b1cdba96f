#pragma once
// The object pool of the play scene: idle scene objects kept by name and handed out again, and the
// catalogue of the templates the game spawns from (every template of the resource folder "SpawnItem").
// An object made by the pool is named exactly like its template, which is how it finds its queue again.
// Idle objects are inactive. Users reach the pool through `GameobjectPool::me`.
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "framework/ring_queue.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/task.h"

class GameobjectPool : public engine::Cloneable<GameobjectPool> {
public:
    using Queue = RingQueue<engine::Ref<engine::GameObject>>;  // first in, first out
    using Catalogue = std::map<std::string, engine::Ref<const engine::GameObject>, std::less<>>;

    // The pool of the scene, from its creation on; reads as absent once that pool is destroyed.
    static engine::Ref<GameobjectPool> me;

    std::map<std::string, Queue, std::less<>> pool;  // a name's queue appears on first use and stays
    int maxCount = 2147483647;                       // idle objects kept per name
    Catalogue spawnItemDic;                          // spawnable templates by template name

    int MaxCount() const { return maxCount; }
    void SetMaxCount(int value) { maxCount = value < 0 ? 0 : value; }

    // Every template of the resource folder, by its name. A second template of a name is left out (logged).
    static Catalogue LoadTemplates(std::string_view directoryName);

    // An object of the template's kind at the world pose: the oldest idle one (made active; its parent
    // stays), else a new one with no parent.
    engine::GameObject* GetObject(const engine::GameObject& go, glm::vec3 position, glm::quat rotation);
    // Back to its name's queue at once, under the pool's node and inactive; destroyed when the queue is
    // full; left alone when its name has no queue.
    void RecycleObject(engine::GameObject* go);
    // Back to its queue after t seconds (its parent unchanged), or destroyed after t seconds when the
    // queue is full. The name must already have a queue.
    void PutObject(engine::GameObject* go, float t);
    engine::Task ExecutePut(engine::GameObject* go, float t);
    // Makes `number` idle objects of the template under parent (the pool's node when nullptr).
    void Preload(const engine::GameObject& go, int number, engine::Transform* parent);

    void Awake() override;

    // For the test harness only: forgets the registered pool.
    static void ResetMe() { me.Reset(); }
};

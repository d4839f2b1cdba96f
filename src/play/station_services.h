#pragma once
// Small services the baskets and stations share: showing objects, retexturing displays, the lock and
// progress rings, price labels, haptics, analytics, the object pool and window messages. Keeping the
// engine and neighbour calls here lets every station read as its rules. They sit with the baskets, the
// lower of their two users; the namespace keeps the name of the stations, their main one.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/object.h"
#include "platform/texture.h"
#include "tables/game_types.h"
#include "ui/ui_msg_id.h"

class TablewareItem;

namespace stations {

// Borrow the object behind a raw pointer or a checked handle alike.
template <class T>
T* Raw(T* p) {
    return p;
}
template <class T>
T* Raw(const engine::Ref<T>& r) {
    return r.Get();
}

// Shows or hides an object that may be absent.
void Show(engine::GameObject* object, bool shown);
inline void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    Show(object.Get(), shown);
}
bool IsShown(const engine::Ref<engine::GameObject>& object);

// The first object named `name` in owner's subtree (owner included), inactive ones too; nullptr if none.
engine::GameObject* FindDeep(engine::GameObject* owner, std::string_view name);
// Points `field` at the child called `name` under owner. When there is none, a reference that does not lie
// inside owner (a copy made from a template keeps its template's references) is dropped.
void ResolveChild(engine::Ref<engine::GameObject>& field, engine::GameObject* owner, std::string_view name);

// The renderer's own material of an object (its first material), or nullptr when it has no renderer.
engine::Material* OwnMaterial(engine::GameObject* object);
// The materials of every renderer under object, inactive ones included.
std::vector<engine::Material*> MaterialsUnder(engine::GameObject* object);
// Sets the main texture of every material of every renderer under object.
void Retexture(engine::GameObject* object, const std::shared_ptr<engine::Texture>& texture);
void SetAngle(engine::Material* material, float degrees);  // the "_Angle" arc of a ring, if any
float GetAngle(const engine::Material* material);

// The world-space text label on object (or its first labelled descendant).
void SetLabel(engine::GameObject* object, const std::string& text);
std::string GetLabel(engine::GameObject* object);

// A price or amount as the game writes it on labels: "999", "1K", "1.5K".
std::string ShortAmount(int amount);
// What one collected or filed piece is worth: RewardNum, or for a gold piece sellGold x RewardNum in single
// precision, truncated towards zero.
int PieceValue(const TablewareItem& row, TablewareType type);

// The ring of a long-press purchase after `held` seconds: 360 full down to 0 at two seconds.
inline float LongPressAngle(float held) {
    return (2.0f - held) * 0.5f * 360.0f;
}
inline constexpr float kLongPressSeconds = 2.0f;

// The success pulse, only when the player allows vibration.
void SuccessHaptic();
// The sound of a collected disinfection, only when the player allows sound.
void PlayDisinFinish();
// A progression event with status start.
void Report(const std::string& type, const std::string& name);
void SendToWnd(std::string_view window, UIMsgID id, const std::vector<std::any>& values = {});

// The object pool, by template name. Get returns nullptr (and logs) for an unknown template.
engine::GameObject* PoolGet(const std::string& templateName, glm::vec3 position, glm::quat rotation);
void PoolRecycle(engine::GameObject* object);

glm::quat YawDegrees(float degrees);

// Tweens on a transform (0.5 s moves and jumps of the game); onComplete runs when the tween ends, and not
// at all when its target is destroyed first.
using Done = std::function<void()>;
void TweenLocalMove(engine::Transform* target, glm::vec3 to, float seconds, Done onComplete = {});
void TweenLocalMoveX(engine::Transform* target, float x, float seconds, Done onComplete = {});
void TweenLocalMoveZ(engine::Transform* target, float z, float seconds, Done onComplete = {});
void TweenMove(engine::Transform* target, glm::vec3 worldTo, float seconds, Done onComplete = {});
void TweenScale(engine::Transform* target, glm::vec3 to, float seconds, Done onComplete = {});
void TweenLocalJump(engine::Transform* target, glm::vec3 to, float height, int jumps, float seconds,
                    Done onComplete = {});

// The animation controller on object (or the first one under it): play a state from a normalised time at
// a speed (negative plays backwards).
void PlayState(engine::GameObject* animatorOwner, const std::string& state, float normalizedTime = 0.0f,
               float speed = 1.0f);
// The authored attention animation of a button: restart it, or stop it.
void StartAttention(engine::GameObject* button);
void StopAttention(engine::GameObject* button);

// The guide window, opened on top without shelter, and closed (destroyed or kept).
void OpenGuideWindow();
void CloseGuideWindow(bool destroy);

}  // namespace stations

/*
 * Wraps engine, pool, audio and window calls for the baskets and stations, so that callers can
 * mostly pass objects that may be absent. A null object usually means that nothing happens, or
 * that a null, zero or empty result comes back. Searches take in inactive children, so hidden
 * parts can be prepared before they are shown. The file keeps no state of its own: the pool and
 * the window manager are looked up on each call.
 */
#include "play/station_services.h"

#include <cmath>
#include <cstdio>

#include "audio/audio_mgr.h"
#include "framework/gameobject_pool.h"
#include "framework/sdk_init.h"
#include "platform/analytics.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/tween_animation.h"
#include "state/game_data.h"
#include "tables/tableware_item.h"
#include "ui/window_manager.h"
#include "ui/window_names.h"

namespace stations {

void Show(engine::GameObject* object, bool shown) {
    // A pointer that is set but whose object is no longer alive is skipped as well.
    if (object && object->IsAlive()) object->SetActive(shown);
}

bool IsShown(const engine::Ref<engine::GameObject>& object) {
    return object && object->ActiveSelf();
}

// Searches depth first: the whole subtree of one child comes before the next child. If a name
// occurs twice, a match deep under the first child wins over a direct child further on.
engine::GameObject* FindDeep(engine::GameObject* owner, std::string_view name) {
    if (!owner) return nullptr;
    if (owner->Name() == name) return owner;
    for (const auto& child : owner->Children())
        if (engine::GameObject* found = FindDeep(child.get(), name)) return found;
    return nullptr;
}

void ResolveChild(engine::Ref<engine::GameObject>& field, engine::GameObject* owner, std::string_view name) {
    if (engine::GameObject* found = FindDeep(owner, name)) {
        field = found;
        return;
    }
    engine::GameObject* current = field.Get();
    // A reference inside owner is kept even though its name did not match. One outside would make
    // a copy switch its template's objects, so it is reset. This step reads owner's transform, so
    // owner must not be null when field is set.
    if (current && !current->GetTransform()->IsChildOf(owner->GetTransform())) field.Reset();
}

// The pointer is borrowed: the renderer's list holds the material, so it should not be kept beyond
// the renderer.
engine::Material* OwnMaterial(engine::GameObject* object) {
    if (!object) return nullptr;
    auto* renderer = object->GetComponent<engine::MeshRenderer>();
    if (!renderer || renderer->materials.empty()) return nullptr;
    return renderer->materials.front().get();
}

std::vector<engine::Material*> MaterialsUnder(engine::GameObject* object) {
    std::vector<engine::Material*> out;
    if (!object) return out;
    // Null entries in a renderer's list are left out, so callers such as Retexture can use each
    // pointer unchecked.
    for (engine::MeshRenderer* r : object->GetComponentsInChildren<engine::MeshRenderer>(true))
        for (const auto& m : r->materials)
            if (m) out.push_back(m.get());
    return out;
}

void Retexture(engine::GameObject* object, const std::shared_ptr<engine::Texture>& texture) {
    for (engine::Material* m : MaterialsUnder(object))
        m->SetMainTexture(texture);
}

void SetAngle(engine::Material* material, float degrees) {
    if (material) material->SetFloat("_Angle", degrees);
}

float GetAngle(const engine::Material* material) {
    // No material reads as 0, while a material without an angle of its own falls back to 360, a
    // full ring.
    return material ? material->GetFloat("_Angle", 360.0f) : 0.0f;
}

void SetLabel(engine::GameObject* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->GetComponentInChildren<engine::TextLabel>(true)) label->text = text;
}

std::string GetLabel(engine::GameObject* object) {
    if (!object) return {};
    auto* label = object->GetComponentInChildren<engine::TextLabel>(true);
    return label ? label->text : std::string();
}

std::string ShortAmount(int amount) {
    if (amount < 1000) return std::to_string(amount);
    // Cuts to one decimal instead of rounding: 1990 gives 1.99, then 19.9, floor 19, and the label
    // "1.9K". The %g format drops a zero decimal, so 2000 reads "2K". Amounts below 1000, negative
    // ones included, are written in full above.
    const float tenths = std::floor(static_cast<float>(amount) / 1000.0f * 10.0f) / 10.0f;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(tenths));
    return std::string(buffer) + "K";
}

int PieceValue(const TablewareItem& row, TablewareType type) {
    if (type != TablewareType::Gold) return row.RewardNum;
    // With sellGold 1.5 and RewardNum 5 the product 7.5 becomes 7.
    return static_cast<int>(row.sellGold * static_cast<float>(row.RewardNum));
}

void SuccessHaptic() {
    AudioMgr::SuccessHaptic();
}

void PlayDisinFinish() {
    AudioMgr::PlayDisinFinish();
}

void Report(const std::string& type, const std::string& name) {
    SdkInit::ReportProgression(engine::ProgressionStatus::Start, type, name);
}

void SendToWnd(std::string_view window, UIMsgID id, const std::vector<std::any>& values) {
    WindowManager::Instance().SendMessageToWnd(window, id, values);
}

engine::GameObject* PoolGet(const std::string& templateName, glm::vec3 position, glm::quat rotation) {
    GameobjectPool* pool = GameobjectPool::me.Get();
    if (!pool) {
        engine::log::Error("No object pool in the scene for \"" + templateName + "\"");
        return nullptr;
    }
    // Uses find and not the index operator, which would add an empty entry for an unknown name. A
    // known name with a null template fails in the same way, so callers must be ready for nullptr.
    auto it = pool->spawnItemDic.find(templateName);
    if (it == pool->spawnItemDic.end() || !it->second) {
        engine::log::Error("The object pool has no template \"" + templateName + "\"");
        return nullptr;
    }
    return pool->GetObject(*it->second, position, rotation);
}

void PoolRecycle(engine::GameObject* object) {
    if (GameobjectPool* pool = GameobjectPool::me.Get(); pool && object) pool->RecycleObject(object);
}

glm::quat YawDegrees(float degrees) {
    // angleAxis expects radians, hence the conversion. The axis is y, so 90 degrees is a quarter
    // turn about the vertical.
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

namespace {
// Done is empty by default, and calling an empty std::function throws, so only a real callback is
// attached.
void Then(engine::Tween tween, Done onComplete) {
    if (onComplete) tween.OnComplete(std::move(onComplete));
}
}  // namespace

// With a null target no tween starts and onComplete does not run, so a step that must happen in
// any case cannot rely on it. The same holds for the other tween functions below.
void TweenLocalMove(engine::Transform* target, glm::vec3 to, float seconds, Done onComplete) {
    if (target) Then(engine::DoLocalMove(target, to, seconds), std::move(onComplete));
}
void TweenLocalMoveX(engine::Transform* target, float x, float seconds, Done onComplete) {
    if (target) Then(engine::DoLocalMoveX(target, x, seconds), std::move(onComplete));
}
void TweenLocalMoveZ(engine::Transform* target, float z, float seconds, Done onComplete) {
    if (target) Then(engine::DoLocalMoveZ(target, z, seconds), std::move(onComplete));
}
void TweenMove(engine::Transform* target, glm::vec3 worldTo, float seconds, Done onComplete) {
    if (target) Then(engine::DoMove(target, worldTo, seconds), std::move(onComplete));
}
void TweenScale(engine::Transform* target, glm::vec3 to, float seconds, Done onComplete) {
    if (target) Then(engine::DoScale(target, to, seconds), std::move(onComplete));
}
void TweenLocalJump(engine::Transform* target, glm::vec3 to, float height, int jumps, float seconds,
                    Done onComplete) {
    if (target) Then(engine::DoLocalJump(target, to, height, jumps, seconds), std::move(onComplete));
}

void PlayState(engine::GameObject* animatorOwner, const std::string& state, float normalizedTime,
               float speed) {
    if (!animatorOwner) return;
    auto* animator = animatorOwner->GetComponentInChildren<engine::Animator>(true);
    if (!animator) return;
    // The speed is set on the animator itself, so it is set on every call; otherwise an earlier
    // backwards run would carry over. To play a state backwards from its end, pass normalizedTime
    // 1 and speed -1.
    animator->SetSpeed(speed);
    animator->Play(state, 0, normalizedTime);
}

// A button's attention animation is the tween animation authored on it (or under it).
void StartAttention(engine::GameObject* button) {
    if (!button) return;
    // Only the first tween animation found is restarted, and StopAttention uses the same search,
    // so the two act on the same one.
    if (auto* pulse = button->GetComponentInChildren<engine::TweenAnimation>(true)) pulse->Restart();
}

void StopAttention(engine::GameObject* button) {
    if (!button) return;
    if (auto* pulse = button->GetComponentInChildren<engine::TweenAnimation>(true)) pulse->Stop();
}

void OpenGuideWindow() {
    WindowManager::Instance().OpenWindow(window_names::kGuideWindow, true, false);
}

void CloseGuideWindow(bool destroy) {
    WindowManager::Instance().CloseWindow(window_names::kGuideWindow, destroy);
}

}  // namespace stations

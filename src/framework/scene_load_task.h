#pragma once
// The scene loader's task: one step a frame on its host object, ending with the host.
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/world.h"

class SceneLoadTask : public engine::Cloneable<SceneLoadTask> {
public:
    // Runs at once up to the first wait.
    void Begin(std::string sceneName);
    void Update() override;

private:
    enum class Step { Transition, Follow, RunUp, Done };
    void StartLoad();
    void Follow();
    void RunUp();
    void Finish();

    std::string m_name;
    Step m_step = Step::Done;
    int m_target = 0;
    std::shared_ptr<engine::SceneLoadOperation> m_transition;
    std::shared_ptr<engine::SceneLoadOperation> m_load;
};

#pragma once
// A behaviour that writes each callback it gets, as "name.Callback", to a shared list, and can run a
// test's code in Update.
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"

namespace object_model_test {

using Journal = std::vector<std::string>;

class Recorder : public engine::Cloneable<Recorder> {
public:
    Recorder(Journal* journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}

    std::function<void(Recorder&)> onUpdate;
    int updates = 0;

    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        ++updates;
        Write("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* callback) { m_journal->push_back(m_name + "." + callback); }
    Journal* m_journal;
    std::string m_name;
};

}  // namespace object_model_test

#pragma once
// A scene behaviour that registers itself as the one instance of its class when its scene creates it.
// Instance() never creates anything: it is nullptr until the object has been created, and again once the
// registered object has been destroyed.
#include <string>

#include "framework/singleton_registry.h"
#include "framework/type_name.h"
#include "platform/component.h"
#include "platform/log.h"
#include "platform/object.h"

template <class T>
class MonoSingleton : public engine::Cloneable<T, engine::Behaviour> {
public:
    static T* Instance() { return dynamic_cast<T*>(Slot().Get()); }

    // For the test harness only: forgets the registered object (its handle would be meaningless to the
    // next engine).
    static void ResetInstance() { Slot().Reset(); }

    // The creation step. A derived class with creation work of its own overrides Awake and calls this
    // first; its own work runs even when the registration was refused.
    void Awake() override { Register(); }

protected:
    // False (and an error line) when another live instance is already registered; that one stays.
    bool Register() {
        if (Instance() != nullptr && Instance() != this) {
            engine::log::Error("Get a second instance of this class" + ShortTypeName<T>());
            return false;
        }
        Slot() = engine::Ref<engine::Object>(static_cast<engine::Object*>(this));
        RegisterSingletonReset(&MonoSingleton::ResetInstance);
        return true;
    }

private:
    static engine::Ref<engine::Object>& Slot() {
        static engine::Ref<engine::Object> instance;
        return instance;
    }
};

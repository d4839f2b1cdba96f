#pragma once
// A plain service created on first use of Instance() and kept until the process ends.
#include <memory>

#include "framework/singleton_registry.h"

template <class T>
class Singleton {
public:
    // The one T, made with its default constructor on the first call (main thread only).
    static T& Instance() {
        std::unique_ptr<T>& slot = Slot();
        if (!slot) {
            slot = std::make_unique<T>();
            RegisterSingletonReset(&Singleton::ResetInstance);
        }
        return *slot;
    }

    // For the test harness only: drops the instance so the next test starts from a fresh one. The game
    // itself never resets a service.
    static void ResetInstance() { Slot().reset(); }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

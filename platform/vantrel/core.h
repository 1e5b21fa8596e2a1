#pragma once
// The publisher framework's core: it initialises its services when the application starts and
// hands them out by type. A service the framework does not have is answered with none, and
// every caller checks.

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/event.h"

namespace Vantrel {

class Core {
public:
    static bool IsInitialized() { return initialized_; }
    // Raised once initialisation finishes; a handler added later is not called.
    static engine::Event<>& InitializationSucceeded() { return initializationSucceeded_; }
    static engine::Event<>& WillDeinitialize() { return willDeinitialize_; }

    template <class T>
    static T* GetService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    static void RegisterService(std::shared_ptr<T> service) {
        if (service) {
            services_[std::type_index(typeid(T))] = std::move(service);
        } else {
            services_.erase(std::type_index(typeid(T)));
        }
    }
    template <class T>
    static void RemoveService() {
        services_.erase(std::type_index(typeid(T)));
    }

    // Creates the consent and cross-promotion services unless some are registered already
    // (`withDefaultServices` false registers none), marks the framework initialised and raises
    // InitializationSucceeded. A second call does nothing.
    static void Initialize(bool withDefaultServices = true);
    // Raises WillDeinitialize, drops the services and marks the framework uninitialised.
    static void Deinitialize();
    // Forgets everything, handlers included (tests build a fresh framework).
    static void ResetForTests();

private:
    static inline bool initialized_ = false;
    static inline engine::Event<> initializationSucceeded_;
    static inline engine::Event<> willDeinitialize_;
    static inline std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace Vantrel

/*
 * Fills the type-keyed service table at start and empties it at the end, raising each event while
 * the services can still be fetched.
 */
#include "platform/vantrel/core.h"

#include "platform/vantrel/consent_service.h"
#include "platform/vantrel/cross_promo_service.h"
#include "platform/vantrel/log.h"

namespace Vantrel {

void Core::Initialize(bool withDefaultServices) {
    if (initialized_) return;
    if (withDefaultServices) {
        if (!GetService<Privacy::IConsentService>()) {
            // Registered under the interface, since lookup goes by the exact type and a request
            // for ConsentService would find nothing.
            RegisterService<Privacy::IConsentService>(std::make_shared<Privacy::ConsentService>());
        }
        if (!GetService<CrossPromo::CrossPromoService>()) {
            RegisterService(std::make_shared<CrossPromo::CrossPromoService>());
        }
    }
    // Set before the event, so a handler that calls Initialize again returns at once.
    initialized_ = true;
    Log::Info("Core services initialized");
    initializationSucceeded_.Invoke();
}

void Core::Deinitialize() {
    if (!initialized_) return;
    willDeinitialize_.Invoke();
    services_.clear();
    initialized_ = false;
}

void Core::ResetForTests() {
    services_.clear();
    initialized_ = false;
    initializationSucceeded_.Clear();
    willDeinitialize_.Clear();
}

}  // namespace Vantrel

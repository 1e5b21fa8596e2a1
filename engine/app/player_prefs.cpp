/*
 * Forwards static settings calls to the key-value store owned by the current engine's service.
 * Each call looks the store up again, so a swap through UseStore takes effect at the next call.
 * Without an engine, reads answer the caller's default and writes are dropped, with a warning.
 */
#include "engine/app/player_prefs.h"

#include <filesystem>

#include "engine/app/application.h"
#include "engine/core/log.h"

namespace engine {

KeyValueStore* PlayerPrefs::store() {
    Engine* e = Engine::Current();
    if (!e) {
        Debug::LogWarning("PlayerPrefs used without an engine; the value is not kept");
        return nullptr;
    }
    // The service keeps ownership, so this pointer dangles once UseStore swaps the store.
    return e->GetOrAddService<PlayerPrefsService>().store.get();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    KeyValueStore* s = store();
    return s ? s->GetInt(key, defaultValue) : defaultValue;
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    KeyValueStore* s = store();
    return s ? s->GetFloat(key, defaultValue) : defaultValue;
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    KeyValueStore* s = store();
    return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (KeyValueStore* s = store()) s->SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (KeyValueStore* s = store()) s->SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (KeyValueStore* s = store()) s->SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    KeyValueStore* s = store();
    return s && s->HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    if (KeyValueStore* s = store()) s->DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    if (KeyValueStore* s = store()) s->DeleteAll();
}
void PlayerPrefs::Save() {
    if (KeyValueStore* s = store()) s->Save();
}

void PlayerPrefs::UseStore(std::unique_ptr<KeyValueStore> store) {
    Engine* e = Engine::Current();
    // Ignoring null keeps the current store in place.
    if (!e || !store) return;
    // Destroys the previous store, which then makes its last try at unsaved writes; its values are
    // not carried over.
    e->GetOrAddService<PlayerPrefsService>().store = std::move(store);
}

void PlayerPrefs::OpenDefaultFile(KeyValueStore::Access access) {
    std::filesystem::path p = std::filesystem::path(Application::persistentDataPath()) / "prefs.db";
    // OpenFile runs before the old store is destroyed, so reopening the same path briefly has two
    // stores on it.
    UseStore(KeyValueStore::OpenFile(p.string(), access));
}

}  // namespace engine

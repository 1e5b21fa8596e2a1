#pragma once
// The game's persistent settings, through the current engine's key-value store.
// The engine starts with an in-memory store; start-up opens the file store in the data folder.

#include <memory>
#include <string>
#include <string_view>

#include "engine/app/key_value_store.h"
#include "engine/core/engine.h"

namespace engine {

struct PlayerPrefsService : EngineService {
    std::unique_ptr<KeyValueStore> store = KeyValueStore::OpenInMemory();
};

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // Replaces the current engine's store (for example by KeyValueStore::OpenFile).
    static void UseStore(std::unique_ptr<KeyValueStore> store);
    // Opens "<data folder>/prefs.db" as the store.
    static void OpenDefaultFile(KeyValueStore::Access access = KeyValueStore::Access::ReadWrite);
    static KeyValueStore* store();  // null without an engine
};

}  // namespace engine

#pragma once
// Names and countries for the computer's opponents, so they look like other players online.
// Names come from two packaged lists (walked without repeats until used up, the use remembered
// across runs) or from the pattern "Player" + five letters and digits; countries from two
// packaged lists, biased towards a short list of frequent ones and the player's own country.
// Each country name maps to a flag sprite.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "library/shell/singleton.h"

namespace tarnwick {

class IoGameManager : public engine::Behaviour, public Singleton<IoGameManager> {
public:
    static constexpr size_t kMaxNameLength = 11;

    // Set on the object before it wakes: the flags and the packaged texts under "Data/".
    std::shared_ptr<engine::SpriteAtlas> flagAtlas;
    std::string CountryNamesFile = "country_names";
    std::string CountryNamesHighFile = "country_names_high";
    std::string EnglishNamesMakeFile = "english_names_make";
    std::string EnglishNamesGeneratedFile = "english_names_generated";

    void Awake() override;
    void OnDestroy() override;

    static std::string GetRandomName();
    // "Player" and five characters, each a letter a-z or a digit 0-8.
    static std::string GenerateRandomName();
    static std::string GetRandomCountryName();
    // The flag of the country (accents of "Réunion" and "Côte d’Ivoire" ignored); null if none.
    static std::shared_ptr<engine::Sprite> GetCountryFlag(const std::string& countryName);

    // The positions of the list not yet used in this round; a round that is used up starts over.
    static const std::vector<int>& UnusedNameMake();
    static const std::vector<int>& UnusedNameGenerated();
    static void AddUsedNameMake(int num);
    static void AddUsedNameGenerated(int num);

    static const std::vector<std::string>& CountryNames() { return countryNames_; }
    static const std::vector<std::string>& CountryNamesHigh() { return countryNamesHigh_; }
    static const std::vector<std::string>& EnglishNamesMake() { return englishNamesMake_; }
    static const std::vector<std::string>& EnglishNamesGenerated() {
        return englishNamesGenerated_;
    }
    static std::string UsedNameMake();
    static void UsedNameMake(const std::string& value);
    static std::string UsedNameGenerated();
    static void UsedNameGenerated(const std::string& value);

    // The list formats: countries one per line, every piece an entry; names in the first tab
    // field of each line up to the first empty one. A leading UTF-8 byte-order mark is dropped.
    static std::vector<std::string> ParseCountryList(std::string_view text);
    static std::vector<std::string> ParseNameList(std::string_view text);

    const std::map<std::string, std::shared_ptr<engine::Sprite>>& flagList() const {
        return flagList_;
    }

private:
    struct NameRound {
        const char* key;
        const std::vector<std::string>* names;
        std::optional<std::vector<int>> unused;
    };
    static const std::vector<int>& Unused(NameRound& round);
    static void AddUsed(NameRound& round, int num);
    static std::string DrawFrom(NameRound& round);
    static void ResetStatics();

    static inline std::vector<std::string> countryNames_;
    static inline std::vector<std::string> countryNamesHigh_;
    static inline std::vector<std::string> englishNamesMake_;
    static inline std::vector<std::string> englishNamesGenerated_;
    // What the draws pick from: the non-empty frequent countries, and the non-empty countries
    // that are not frequent (each as often as it is listed).
    static inline std::vector<std::string> highPool_;
    static inline std::vector<std::string> restPool_;
    static inline std::vector<std::string> fullPool_;
    static inline NameRound make_{"UsedNameMake", &englishNamesMake_, std::nullopt};
    static inline NameRound generated_{"UsedNameGenerated", &englishNamesGenerated_, std::nullopt};

    std::vector<std::shared_ptr<engine::Sprite>> flags_;
    std::map<std::string, std::shared_ptr<engine::Sprite>> flagList_;
};

}  // namespace tarnwick

#include "sdk/services/local_configuration.h"

#include "engine/app/resources.h"
#include "platform/plist/property_list.h"
#include "platform/vantrel/composite_format.h"
#include "sdk/facade/sdk_log.h"

namespace qxsdk {

namespace {

std::string TextForm(const platform::PlistValue& value) {
    using Type = platform::PlistValue::Type;
    switch (value.type()) {
        case Type::String:
            return value.AsString();
        case Type::Integer:
            return std::to_string(value.AsInteger());
        case Type::Real:
            return Vantrel::NumberText(value.AsReal());
        case Type::Bool:
            return value.AsBool() ? "True" : "False";
        default:
            return {};
    }
}

}  // namespace

std::optional<std::map<std::string, std::string>> LocalConfiguration::Parse(
    std::span<const uint8_t> bytes) {
    const auto root = platform::PropertyList::Parse(bytes, "the SDK's local configuration");
    if (!root || !root->IsDictionary()) {
        SdkLog::Warning("Local configuration could not be read; every local value is empty");
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : root->AsDictionary())
        values[key] = TextForm(value);
    return values;
}

std::optional<std::map<std::string, std::string>> LocalConfiguration::LoadPackaged() {
    const auto bytes = engine::Resources::LoadBytes(kAssetPath);
    if (!bytes) {
        SdkLog::Warning("Local configuration asset is missing; every local value is empty");
        return std::nullopt;
    }
    return Parse(*bytes);
}

}  // namespace qxsdk

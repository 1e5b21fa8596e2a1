#include "platform/android/device_stand_in.h"

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "platform/android/android_bridge.h"
#include "platform/android/android_contract.h"
#include "platform/android/java_args.h"
#include "platform/android/push_stand_in.h"
#include "platform/device/device_services.h"
#include "platform/device/region_info.h"

namespace platform::android {

namespace {
// Each of the first five names is used twice, to make an object and to register its class, and the
// two have to agree for a call on the object to find its methods. The array name is not registered
// here: arrays are read through the static methods of the array class.
constexpr const char* kActivityClass = "android.app.Activity";
constexpr const char* kWindowManagerClass = "android.view.WindowManager";
constexpr const char* kDisplayClass = "android.view.Display";
constexpr const char* kPackageManagerClass = "android.content.pm.PackageManager";
constexpr const char* kSetClass = "java.util.Set";
constexpr const char* kObjectArrayClass = "[Ljava.lang.Object;";
}  // namespace

DeviceStandIn::DeviceStandIn(AndroidBridge& bridge, PushStandIn& push) {
    JavaClassDef utils;
    utils.statics["instance"] = [](const JavaRef&, const JavaArgs&) {
        return JavaResult::Ok(MakeObject(contract::kNativeUtilsClass));
    };
    utils.methods["IsHmsOnly"] = [this](const JavaRef&, const JavaArgs&) {
        return JavaResult::Ok(hmsOnly);
    };
    utils.methods["GetAndroidSystemProperty"] = [this](const JavaRef&, const JavaArgs& args) {
        const std::string* name = TextArg(args, 0);
        // A missing name throws, while an unknown property is an ordinary answer: empty text.
        if (!name) return JavaResult::Threw("GetAndroidSystemProperty needs a name");
        auto it = systemProperties.find(*name);
        return JavaResult::Ok(it == systemProperties.end() ? std::string() : it->second);
    };
    utils.methods["getISOCountry"] = [this](const JavaRef&, const JavaArgs&) {
        // The order sets the priority: the null answer wins over a set country, and that wins over
        // the locale. With neither set, a locale country of "DE" is looked up and answered as
        // "DEU"; a code the region table does not know gives empty text, not null.
        if (isoCountryAnswersNull) return JavaResult::Ok(JavaNull{});
        if (isoCountry) return JavaResult::Ok(*isoCountry);
        const auto region = Regions::FromTwoLetter(Device::LocaleCountryCode());
        return JavaResult::Ok(region ? std::string(region->threeLetterCode) : std::string());
    };
    bridge.RegisterClass(contract::kNativeUtilsClass, std::move(utils));

    // One activity object is kept and shared through the static field, so repeated reads of the
    // field give the same handle.
    activity_ = MakeObject(kActivityClass);
    JavaClassDef player;
    player.staticFields[contract::kCurrentActivityField] = activity_;
    bridge.RegisterClass(contract::kPlayerClass, std::move(player));

    JavaClassDef activity;
    activity.methods["getWindowManager"] = [](const JavaRef&, const JavaArgs&) {
        return JavaResult::Ok(MakeObject(kWindowManagerClass));
    };
    activity.methods["getPackageManager"] = [](const JavaRef&, const JavaArgs&) {
        return JavaResult::Ok(MakeObject(kPackageManagerClass));
    };
    activity.methods["getIntentExtras"] = [&push](const JavaRef&, const JavaArgs&) {
        // Asked for on each call, so extras that change later are seen. A null handle is turned
        // into JavaNull because JavaResult::isNull() tests for that alternative and would not
        // recognise an empty JavaRef.
        JavaRef extras = push.ExtrasBundle();
        return extras ? JavaResult::Ok(extras) : JavaResult::Ok(JavaNull{});
    };
    activity.methods["startActivity"] = [this](const JavaRef&, const JavaArgs& args) {
        ++startedActivities;
        // The desktop has no settings screens to open.
        JavaRef intent = ObjectArg(args, 0);
        // Without an intent the iterator is a default one that must not be compared; the condition
        // below tests the intent first for that reason. The start is counted in either case, and
        // the log line appears just for an intent whose action is text.
        auto it = intent ? intent->fields.find("action") : decltype(intent->fields.end()){};
        if (intent && it != intent->fields.end()) {
            if (const std::string* a = std::get_if<std::string>(&it->second)) {
                engine::Debug::Log("Settings screen " + *a + " is not available on this device");
            }
        }
        return JavaResult::Ok();
    };
    bridge.RegisterClass(kActivityClass, std::move(activity));

    JavaClassDef windowManager;
    windowManager.methods["getDefaultDisplay"] = [](const JavaRef&, const JavaArgs&) {
        return JavaResult::Ok(MakeObject(kDisplayClass));
    };
    bridge.RegisterClass(kWindowManagerClass, std::move(windowManager));
    JavaClassDef display;
    // The metrics object is an out-parameter: the call answers void and the caller reads the
    // fields afterwards. Each density falls back by itself, so with a screen dpi of 0, xdpi unset
    // and ydpi set to 420 the fields become 160 and 420.
    display.methods["getMetrics"] = [this](const JavaRef&, const JavaArgs& args) {
        JavaRef metrics = ObjectArg(args, 0);
        if (!metrics) return JavaResult::Threw("NullPointerException");
        const float dpi = engine::Screen::dpi() > 0 ? engine::Screen::dpi() : 160.f;
        metrics->fields["xdpi"] = xdpi.value_or(dpi);
        metrics->fields["ydpi"] = ydpi.value_or(dpi);
        metrics->fields["widthPixels"] = static_cast<int32_t>(metricsWidth);
        metrics->fields["heightPixels"] = static_cast<int32_t>(metricsHeight);
        return JavaResult::Ok();
    };
    bridge.RegisterClass(kDisplayClass, std::move(display));
    // Needs no methods of its own, as getMetrics writes the fields of its objects.
    bridge.RegisterClass(contract::kDisplayMetricsClass, {});

    JavaClassDef packages;
    packages.methods["getLaunchIntentForPackage"] = [this](const JavaRef&, const JavaArgs& args) {
        const std::string* name = TextArg(args, 0);
        if (!name) return JavaResult::Threw("NullPointerException");
        // A package that is not installed is answered with null, not with an exception. For an
        // installed one the intent has no action, so starting it is counted but logs nothing.
        if (!installedPackages.count(*name)) return JavaResult::Ok(JavaNull{});
        return JavaResult::Ok(MakeObject(contract::kIntentClass));
    };
    bridge.RegisterClass(kPackageManagerClass, std::move(packages));

    JavaClassDef intent;
    intent.constructor = [](const JavaRef&, const JavaArgs& args) {
        JavaRef o = MakeObject(contract::kIntentClass);
        // The action field is left out when the first argument is no text, and startActivity
        // relies on its absence.
        if (const std::string* action = TextArg(args, 0)) o->fields["action"] = *action;
        return JavaResult::Ok(o);
    };
    bridge.RegisterClass(contract::kIntentClass, std::move(intent));

    JavaClassDef bundle;
    // The six setters share one body. The value keeps the type it arrived with, since the method
    // name takes no part in storing it.
    for (const char* put :
         {"putString", "putBoolean", "putInt", "putLong", "putFloat", "putDouble"}) {
        bundle.methods[put] = [](const JavaRef& self, const JavaArgs& args) {
            const std::string* key = TextArg(args, 0);
            if (!key || args.size() != 2) return JavaResult::Threw("put(String, value)");
            self->entries.emplace_back(*key, args[1]);
            return JavaResult::Ok();
        };
    }
    bundle.methods["size"] = [](const JavaRef& self, const JavaArgs&) {
        // A field named "size" on the bundle overrides the real count, which lets a bundle report
        // a size that differs from its entries.
        auto it = self->fields.find("size");
        if (it != self->fields.end()) return JavaResult::Ok(it->second);
        return JavaResult::Ok(static_cast<int32_t>(self->entries.size()));
    };
    // The set is a copy of the keys in insertion order; entries put later do not show up in it.
    // Its toArray copies the list again, so indexes follow that same order.
    bundle.methods["keySet"] = [](const JavaRef& self, const JavaArgs&) {
        JavaRef set = MakeObject(kSetClass);
        for (const auto& entry : self->entries)
            set->elements.emplace_back(entry.first);
        return JavaResult::Ok(set);
    };
    bundle.methods["get"] = [](const JavaRef& self, const JavaArgs& args) {
        const std::string* key = TextArg(args, 0);
        // A null key and an unknown key both answer null, so a caller cannot tell them from a
        // stored null.
        if (!key) return JavaResult::Ok(JavaNull{});
        for (const auto& [k, v] : self->entries) {
            if (k == *key) return JavaResult::Ok(v);
        }
        return JavaResult::Ok(JavaNull{});
    };
    bridge.RegisterClass(contract::kBundleClass, std::move(bundle));
    JavaClassDef set;
    set.methods["toArray"] = [](const JavaRef& self, const JavaArgs&) {
        JavaRef array = MakeObject(kObjectArrayClass);
        array->elements = self->elements;
        return JavaResult::Ok(array);
    };
    bridge.RegisterClass(kSetClass, std::move(set));

    JavaClassDef array;
    array.statics["newInstance"] = [](const JavaRef&, const JavaArgs& args) {
        const JavaClass* cls = args.empty() ? nullptr : std::get_if<JavaClass>(&args[0]);
        const std::optional<int32_t> n = IntArg(args, 1);
        if (!cls || !n || *n < 0) return JavaResult::Threw("IllegalArgumentException");
        // Follows the JVM's naming of object arrays: java.lang.String gives "[Ljava.lang.String;".
        // Length 0 is allowed and gives an empty array.
        JavaRef a = MakeObject("[L" + cls->name + ";");
        // The fill value matters: default elements would be std::monostate, which stands for void,
        // where Java has null.
        a->elements.resize(static_cast<size_t>(*n), JavaNull{});
        return JavaResult::Ok(a);
    };
    array.statics["get"] = [](const JavaRef&, const JavaArgs& args) {
        JavaRef a = ObjectArg(args, 0);
        const std::optional<int32_t> i = IntArg(args, 1);
        // Valid indexes run from 0 to the element count minus 1: with two elements, 1 is answered
        // and 2 throws. A missing array or an index that is no int ends in the same exception.
        if (!a || !i || *i < 0 || static_cast<size_t>(*i) >= a->elements.size()) {
            return JavaResult::Threw("ArrayIndexOutOfBoundsException");
        }
        return JavaResult::Ok(a->elements[static_cast<size_t>(*i)]);
    };
    bridge.RegisterClass(contract::kArrayClass, std::move(array));

    JavaClassDef adSettings;
    // Accepts the call so that it succeeds; the options are not kept.
    adSettings.statics["setDataProcessingOptions"] = [](const JavaRef&, const JavaArgs&) {
        return JavaResult::Ok();
    };
    bridge.RegisterClass(contract::kAdSettingsClass, std::move(adSettings));
}

}  // namespace platform::android

// The publisher framework's log facade: category rules, deferred formatting, configurations.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/vantrel/log.h"

namespace Vantrel {
namespace {

using FilteredLogger::CategoryConfig;
using FilteredLogger::ILoggerOutput;
using FilteredLogger::ILoggerOutputConfig;

// Collects what the logger writes. The messages sit in a static vector because CreateOutput gives
// each instance away as a unique_ptr, which leaves a test no instance to ask.
struct Lines : ILoggerOutput {
    static inline std::vector<std::string> written;
    // Drops the context object and forwards to the three-argument overload, so a message is
    // recorded once whichever overload is called.
    void Log(const std::string& m, uint32_t p, Severity s, const engine::Object*) override {
        Log(m, p, s);
    }
    void Log(const std::string& m, uint32_t, Severity) override { written.push_back(m); }
};

struct Config : ILoggerOutputConfig {
    std::vector<CategoryConfig> rules;
    bool disableBuiltIn = false;
    int32_t filter = static_cast<int32_t>(Severity::All);
    std::vector<CategoryConfig> Categories() const override { return rules; }
    int32_t TypeFilter() const override { return filter; }
    std::unique_ptr<ILoggerOutput> CreateOutput() const override {
        return std::make_unique<Lines>();
    }
    std::string OutputProviderTypeName() const override { return "Lines"; }
    bool DisableBuiltInOutput() const override { return disableBuiltIn; }
};

class LogFacadeTest : public ::testing::Test {
protected:
    // The configurations and the recorded lines both outlive a test, so both are emptied before
    // the body runs.
    LogFacadeTest() {
        Log::ResetForTests();
        Lines::written.clear();
    }
    ~LogFacadeTest() override { Log::ResetForTests(); }
};

}  // namespace
}  // namespace Vantrel

// Named A::B::M so that generated categories are A, A.B and A.B.M.
namespace A::B {
void M(uint32_t priority) {
    Vantrel::Log::Info("from M", priority);
}
}  // namespace A::B

namespace Vantrel {
namespace {

// Covers both ends of the uint32_t priority range, 0 and 4294967295, and a call without a
// priority: with no configuration none of them is filtered out.
TEST_F(LogFacadeTest, WithoutConfigurationsEverySeverityReachesTheEngineLog) {
    engine::LogCapture log;
    Log::Info("i", 0u);
    Log::Warning("w", 4294967295u);
    Log::Error("e");
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "i"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "w"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "e"));
}

TEST_F(LogFacadeTest, TheMostSpecificCategoryRuleDecides) {
    Config config;
    config.disableBuiltIn = true;
    // The minimum priority is 5, so of the two calls below M(4) is dropped and M(5) is written.
    // Category A.B.M falls under this rule as long as it has none of its own.
    config.rules = {{"A.B", static_cast<int32_t>(Severity::All), 5, false}};
    Log::AddConfig(config);
    Log::SetAutogenerateCategories(true);
    A::B::M(4);
    A::B::M(5);
    EXPECT_EQ(Lines::written, std::vector<std::string>{"from M"});
    // Removal comes first because a configuration that is still loaded is not loaded a second
    // time.
    Log::RemoveConfig(config);
    config.rules.push_back({"A.B.M", static_cast<int32_t>(Severity::Error), 0, false});
    Log::AddConfig(config);
    Log::SetAutogenerateCategories(true);
    Lines::written.clear();
    // Priority 9 clears both minimums, 5 and 0, so severity alone decides: the A.B.M rule takes
    // errors and M logs an Info. If the A.B rule still applied, the line would appear.
    A::B::M(9);
    EXPECT_TRUE(Lines::written.empty());
}

// argsCount picks where the arguments come from: a small count reads arg1 and arg2, kArray reads
// parameters. When the format asks for more than that source holds, its text comes back unchanged.
TEST_F(LogFacadeTest, MessageArgsFormatOnlyWhatFits) {
    MessageArgs args;
    args.format = "{0} x";
    EXPECT_EQ(args.GetMessage(), "{0} x");
    args.format = "{0}-{1}";
    args.arg1 = FormatArg(1);
    args.arg2 = FormatArg(true);
    args.argsCount = 2;
    EXPECT_EQ(args.GetMessage(), "1-True");
    args.argsCount = MessageArgs::kArray;
    args.parameters = std::vector<FormatArg>{"a", 2.5};
    EXPECT_EQ(args.GetMessage(), "a-2.5");
    args.parameters.reset();
    EXPECT_EQ(args.GetMessage(), "{0}-{1}");
    // arg2 still holds True from above, yet a count of 1 puts index 1 out of range.
    args.format = "{1}";
    args.argsCount = 1;
    EXPECT_EQ(args.GetMessage(), "{1}");  // a bad format is written as it is
    engine::LogCapture log;
    Log::WarningFormat("open {", 1);
    EXPECT_TRUE(log.Contains("open {"));
}

TEST_F(LogFacadeTest, ConfigurationsLoadOnceAndTheBuiltInOutputComesBackFirst) {
    Config config;
    config.disableBuiltIn = true;
    config.rules = {{"X", 7, 0, false}, {"X", 7, 0, false}};
    engine::LogCapture log;
    Log::AddConfig(config);
    EXPECT_TRUE(log.Contains("Output config 'Lines' contains duplicate categories:"));
    Log::AddConfig(config);
    // The warning goes where the logger writes: the added output alone.
    ASSERT_FALSE(Lines::written.empty());
    EXPECT_EQ(Lines::written.back(), "You are trying to load already loaded config.");
    ASSERT_EQ(Log::Instance()->outputConfigurations().size(), 1u);
    int built = 0;
    config.filter = 0;
    Log::Info([&] {
        ++built;
        return std::string("x");
    });
    EXPECT_EQ(built, 0);  // no output took it, so it was never made
    // The list has one entry before and after the removal, so its size alone proves nothing; the
    // type name shows that the built-in output replaced Lines.
    Log::RemoveConfig(config);
    ASSERT_EQ(Log::Instance()->outputConfigurations().size(), 1u);
    EXPECT_EQ(Log::Instance()->outputConfigurations()[0].config->OutputProviderTypeName(),
              "EngineLogOutput");
    Log::Info([&] {
        ++built;
        return std::string("x");
    });
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(Log::CanDisplayLog(Severity::Info));
}

}  // namespace
}  // namespace Vantrel

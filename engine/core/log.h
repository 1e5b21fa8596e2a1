#pragma once
// The engine's debug log. Lines go to a sink (stderr by default); tests install a capturing
// sink to read what was logged. Safe to call from any thread.
//
// Plain lines (Log) are the debug level: the SDK's and the library's traces. The default stderr
// sink prints them only when verbose (the default; the game's command line turns it off unless
// asked). Warnings and errors always print, and an installed sink receives every line.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error };

struct LogEntry {
    LogType type;
    std::string message;
};

class Debug {
public:
    using Sink = std::function<void(LogType, const std::string&)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // Replaces the sink; an empty sink restores the default (stderr). Returns the previous one.
    static Sink SetSink(Sink sink);
    // Whether the default stderr sink prints plain lines (warnings and errors always print).
    static void SetVerbose(bool verbose);
    static bool verbose();
};

// Collects every line logged while it lives and restores the previous sink afterwards.
// Lines are still written to the previous sink when `echo` is true.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    bool Contains(std::string_view text) const;  // any line containing `text`
    bool Contains(LogType type, std::string_view text) const;
    int Count(LogType type) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    Debug::Sink previous_;
    bool echo_;
};

}  // namespace engine

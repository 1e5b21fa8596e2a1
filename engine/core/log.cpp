/*
 * Sends each log line to one process-wide sink, or to stderr when none is installed. The log's
 * mutex is held while the sink runs, so lines arrive one at a time, and a sink must not log or
 * replace the sink itself because the mutex is not recursive. A capture installs its own sink,
 * keeps the one it replaced and puts it back when destroyed, so nested captures must end in
 * reverse order of creation.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>

namespace engine {
namespace {

// The process-wide log sink: logging must work from worker threads and before any engine exists.
struct LogState {
    std::mutex mutex;
    Debug::Sink sink;
    std::atomic<bool> verbose{true};
};

LogState& State() {
    // Built on first use, so logging also works while other statics are still being initialised.
    static LogState state;
    return state;
}

void DefaultSink(LogType type, const std::string& message) {
    // The flag is atomic because this runs with the log's mutex already held by Write, and locking
    // it again would deadlock.
    if (type == LogType::Log && !State().verbose.load(std::memory_order_relaxed)) return;
    const char* prefix = type == LogType::Error     ? "[error] "
                         : type == LogType::Warning ? "[warning] "
                                                    : "";
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}

}  // namespace

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}

void Debug::Write(LogType type, std::string_view message) {
    LogState& s = State();
    // Copied before the lock is taken, which keeps the allocation out of the locked section.
    std::string text(message);
    std::lock_guard lock(s.mutex);
    if (s.sink) {
        s.sink(type, text);
    } else {
        DefaultSink(type, text);
    }
}

Debug::Sink Debug::SetSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    Sink previous = std::move(s.sink);
    s.sink = std::move(sink);
    return previous;
}

void Debug::SetVerbose(bool verbose) {
    State().verbose = verbose;
}

bool Debug::verbose() {
    return State().verbose.load(std::memory_order_relaxed);
}

LogCapture::LogCapture(bool echo) : echo_(echo) {
    previous_ = Debug::SetSink([this](LogType type, const std::string& message) {
        {
            // Readers such as Entries do not hold the log's mutex, so the entries need one of
            // their own.
            std::lock_guard lock(mutex_);
            entries_.push_back({type, message});
        }
        if (echo_) {
            if (previous_) {
                previous_(type, message);
            } else {
                DefaultSink(type, message);
            }
        }
    });
}

LogCapture::~LogCapture() {
    Debug::SetSink(std::move(previous_));
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can walk it while other threads go on logging.
    return entries_;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_) {
        // An empty text matches any entry, but the answer is still false when nothing was
        // captured.
        if (e.message.find(text) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_) {
        if (e.type == type && e.message.find(text) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(LogType type) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& e : entries_)
        n += e.type == type ? 1 : 0;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine

#pragma once
// Watches the library's start-up in the current engine and tells its course: when the logo was
// shown, when it ended (unscaled game time: the sum of the frame steps, which is real time in a
// window and the fixed steps' total headless), whether the saved volumes were back when the
// logo-end action ran. The headless runner prints it.

#include <string>
#include <vector>

#include "engine/core/event.h"

namespace content {

class StartupTimeline {
public:
    // Make it right after the scene is loaded, before the first frame.
    StartupTimeline();
    ~StartupTimeline();
    StartupTimeline(const StartupTimeline&) = delete;
    StartupTimeline& operator=(const StartupTimeline&) = delete;

    bool logoEnded() const { return ended_; }
    double endedAt() const { return endedAt_; }
    bool volumesRestored() const { return volumesRestored_; }
    int endActions() const { return endActions_; }

    // "logo shown at 0.00 s", "logo ended at 2.02 s of unscaled game time: volumes restored,
    // EndLogoScreenAction ran" (or what went otherwise).
    std::vector<std::string> Lines() const;

private:
    void OnLogoEnd();

    bool shown_ = false;
    double shownAt_ = 0;
    bool ended_ = false;
    double endedAt_ = 0;
    bool volumesRestored_ = false;
    int endActions_ = 0;
    engine::EventToken token_ = 0;
};

}  // namespace content

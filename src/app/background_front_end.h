#pragma once

#include <atomic>
#include <chrono>
#include <functional>

#include "app/window.h"
#include "files/front_end.h"

namespace orvalis::app {

// The front end of a file conversion that runs in the background: it passes
// everything on to the window's own front end on the window's thread. Messages
// and questions wait there for the user; progress does not wait, and goes only
// when its position changes, at most about 30 times a second, so that the
// conversion never waits for the window to repaint. The stop request is the
// flag that the window's thread sets.
class BackgroundFrontEnd final : public files::ConversionFrontEnd {
public:
    BackgroundFrontEnd(files::ConversionFrontEnd& window, WindowThread& thread, const std::atomic<bool>& stop)
        : m_window(window), m_thread(thread), m_stop(stop)
    {
    }

    void ShowMessage(int id) override;
    bool AskOverwrite(const std::filesystem::path& output) override;
    void ShowFileError(std::string_view text) override;
    void ShowCompleted(const files::ConversionSummary& summary) override;
    void SetProgressRange(int upper) override;
    void SetProgressPosition(int position) override;
    bool StopRequested() const override { return m_stop.load(std::memory_order_relaxed); }

    // Sends the latest position if the window does not show it yet: at the
    // end of the work, whatever the pace of the updates before.
    void ShowLatestPosition();

private:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kRepaintInterval = std::chrono::milliseconds(33);

    // On the window's thread, after the latest position: a message never
    // stands beside an older one.
    void Call(const std::function<void()>& call);

    files::ConversionFrontEnd& m_window;
    WindowThread& m_thread;
    const std::atomic<bool>& m_stop;
    int m_nPosition = -1;  // the latest position the converter set; none yet
    int m_nShown = -1;    // the latest sent to the window; none yet
    Clock::time_point m_shownAt{};
};

}  // namespace orvalis::app

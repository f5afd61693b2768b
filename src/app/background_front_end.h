#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

#include "app/window.h"
#include "files/front_end.h"

namespace orvalis::app {

// The front end of a file conversion that runs in the background: it passes
// everything on to the window's own front end on the window's thread. Messages
// and questions wait there for the user; progress does not wait, and goes only
// when its position changes, at most about 30 times a second, so that the
// conversion never waits for the window to repaint. The stop request is the
// flag that the window's thread sets.
//
// The final message (completed, stopped, cancelled or a file error) and what
// follows it are kept for the window to show once the conversion has ended and
// the window looks as it did before it (TakeEnding).
class BackgroundFrontEnd final : public files::ConversionFrontEnd {
public:
    BackgroundFrontEnd(files::ConversionFrontEnd& window, WindowThread& thread, const std::atomic<bool>& stop)
        : m_window(window), m_thread(thread), m_stop(stop)
    {
    }

    void ShowMessage(int id) override;
    bool AskOverwrite(std::span<const std::filesystem::path> existing) override;
    void ShowFileMessage(const files::FileMessage& message) override;
    void ShowCompleted(const files::ConversionSummary& summary) override;
    void SetProgressRange(int upper) override;
    void SetProgressPosition(int position) override;
    bool StopRequested() const override { return m_stop.load(std::memory_order_relaxed); }

    // At the end of the work: the latest position goes to the window if it
    // has not yet, and the calls kept since the final message come back, to
    // be made on the window's thread in their order.
    std::vector<std::function<void()>> TakeEnding();

private:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kRepaintInterval = std::chrono::milliseconds(33);

    void ShowLatestPosition();
    // On the window's thread, after the latest position: a message never
    // stands beside an older one.
    void Call(const std::function<void()>& call);
    // From the final message on, calls are kept for the end.
    void Keep(std::function<void()> call);

    files::ConversionFrontEnd& m_window;
    WindowThread& m_thread;
    const std::atomic<bool>& m_stop;
    int m_nPosition = -1;  // the latest position the converter set; none yet
    int m_nShown = -1;     // the latest sent to the window; none yet
    int m_nTimed = -1;     // the latest for which the clock was read; none yet
    Clock::time_point m_shownAt{};
    bool m_bEnded = false;  // the final message has come
    std::vector<std::function<void()>> m_aEnding;
};

}  // namespace orvalis::app

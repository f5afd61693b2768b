#include "app/background_front_end.h"

#include <string>
#include <utility>

#include "text/messages.h"

namespace orvalis::app {

void BackgroundFrontEnd::ShowMessage(int id)
{
    if (m_bEnded || id == text::kConversionStopped || id == text::kConversionCancelled)
        Keep([&window = m_window, id] { window.ShowMessage(id); });
    else
        Call([&] { m_window.ShowMessage(id); });
}

bool BackgroundFrontEnd::AskOverwrite(std::span<const std::filesystem::path> existing)
{
    bool replace = false;
    Call([&] { replace = m_window.AskOverwrite(existing); });
    return replace;
}

void BackgroundFrontEnd::ShowFileMessage(const files::FileMessage& message)
{
    Keep([&window = m_window, message] { window.ShowFileMessage(message); });
}

void BackgroundFrontEnd::ShowCompleted(const files::ConversionSummary& summary)
{
    Keep([&window = m_window, summary] { window.ShowCompleted(summary); });
}

void BackgroundFrontEnd::SetProgressRange(int upper)
{
    if (m_bEnded)
        Keep([&window = m_window, upper] { window.SetProgressRange(upper); });
    else
        m_thread.Post([&window = m_window, upper] { window.SetProgressRange(upper); });
}

void BackgroundFrontEnd::SetProgressPosition(int position)
{
    if (m_bEnded) {
        Keep([&window = m_window, position] { window.SetProgressPosition(position); });
        return;
    }
    m_nPosition = position;
    // The converter sets the position after every line; the clock is read
    // once per new position (every 64 KB of input), not once per line: read
    // per line it took a twentieth of the conversion's time.
    if (position == m_nTimed)
        return;
    m_nTimed = position;
    if (position != m_nShown && Clock::now() - m_shownAt >= kRepaintInterval)
        ShowLatestPosition();
}

std::vector<std::function<void()>> BackgroundFrontEnd::TakeEnding()
{
    ShowLatestPosition();
    return std::exchange(m_aEnding, {});
}

void BackgroundFrontEnd::ShowLatestPosition()
{
    if (m_nPosition == m_nShown)
        return;
    m_nShown = m_nPosition;
    m_shownAt = Clock::now();
    m_thread.Post([&window = m_window, position = m_nShown] { window.SetProgressPosition(position); });
}

void BackgroundFrontEnd::Call(const std::function<void()>& call)
{
    ShowLatestPosition();
    m_thread.Call(call);
}

void BackgroundFrontEnd::Keep(std::function<void()> call)
{
    if (!m_bEnded)
        ShowLatestPosition();  // the final message stands beside the last position
    m_bEnded = true;
    m_aEnding.push_back(std::move(call));
}

}  // namespace orvalis::app

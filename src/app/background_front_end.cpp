#include "app/background_front_end.h"

namespace orvalis::app {

void BackgroundFrontEnd::ShowMessage(int id)
{
    Call([&] { m_window.ShowMessage(id); });
}

bool BackgroundFrontEnd::AskOverwrite(const std::filesystem::path& output)
{
    bool replace = false;
    Call([&] { replace = m_window.AskOverwrite(output); });
    return replace;
}

void BackgroundFrontEnd::ShowFileError(std::string_view text)
{
    Call([&] { m_window.ShowFileError(text); });
}

void BackgroundFrontEnd::ShowCompleted(const files::ConversionSummary& summary)
{
    Call([&] { m_window.ShowCompleted(summary); });
}

void BackgroundFrontEnd::SetProgressRange(int upper)
{
    m_thread.Post([&window = m_window, upper] { window.SetProgressRange(upper); });
}

void BackgroundFrontEnd::SetProgressPosition(int position)
{
    m_nPosition = position;
    if (position != m_nShown && Clock::now() - m_shownAt >= kRepaintInterval)
        ShowLatestPosition();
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

}  // namespace orvalis::app

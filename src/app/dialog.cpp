/*
 * Routes a window's events to registered handlers and moves values between fields and the derived
 * dialog through ExchangeValues, which serves both directions. A window must be attached first,
 * because GetWindow throws without one. m_bBusy ties events to background work: while it is set,
 * dropped files are ignored and only handlers registered as Runs are called.
 */
#include "app/dialog.h"

#include <stdexcept>

#include "app/file_filter.h"
#include "text/messages.h"
#include "text/string_table.h"

namespace orvalis::app {

bool Dialog::OnInitDialog()
{
    WriteFields();
    return true;
}

void Dialog::Notify(Notification what, int id)
{
    // The first match ends the search, even when it is refused while busy, so a second handler for
    // the same notification and ID never runs.
    for (const Handler& handler : m_aHandlers) {
        if (handler.what == what && handler.id == id) {
            if (!m_bBusy || handler.whileBusy == WhileBusy::Runs)
                handler.run();
            return;
        }
    }
}

void Dialog::DropFiles(const std::vector<std::string>& paths)
{
    if (!m_bBusy)
        OnDropFiles(paths);
}

void Dialog::RunInBackground(const std::function<void(WindowThread&)>& work)
{
    if (m_bBusy)
        throw std::logic_error("background work started while other work runs");
    m_bBusy = true;
    // The destructor clears the flag even when the call below throws; a flag left set would keep
    // refusing handlers.
    struct Ended {
        bool& busy;
        ~Ended() { busy = false; }
    } ended{m_bBusy};
    GetWindow().RunInBackground(work);
}

bool Dialog::ReadFields()
{
    DataExchange exchange(GetWindow(), DataExchange::Direction::Read, NumberRequiredText(), ReadsDecimalComma());
    ExchangeValues(exchange);
    return !exchange.Failed();
}

void Dialog::WriteFields()
{
    DataExchange exchange(GetWindow(), DataExchange::Direction::Write);
    ExchangeValues(exchange);
}

std::string Dialog::NumberRequiredText() const
{
    return std::string(text::LoadString(text::kNumberRequired + text::kItalian));
}

void Dialog::Handle(Notification what, int id, std::function<void()> handler, WhileBusy whileBusy)
{
    m_aHandlers.push_back({what, id, std::move(handler), whileBusy});
}

std::optional<std::string> Dialog::ChooseFile(const FileChooserRequest& request)
{
    std::optional<std::string> path = GetWindow().ChooseFile(request);
    if (path)
        *path = AddDefaultExtension(*path, request.defaultExtension);
    return path;
}

Window& Dialog::GetWindow() const
{
    if (m_pWindow == nullptr)
        throw std::logic_error("dialog used without its window");
    return *m_pWindow;
}

}  // namespace orvalis::app

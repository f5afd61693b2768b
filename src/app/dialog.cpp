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
    for (const Handler& handler : m_aHandlers) {
        if (handler.what == what && handler.id == id) {
            handler.run();
            return;
        }
    }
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

void Dialog::Handle(Notification what, int id, std::function<void()> handler)
{
    m_aHandlers.push_back({what, id, std::move(handler)});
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

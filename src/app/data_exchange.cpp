#include "app/data_exchange.h"

#include "files/number_text.h"

#include <array>
#include <cctype>
#include <charconv>

namespace orvalis::app {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    // from_chars also takes "inf" and "nan", which are not decimal numbers.
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
        return std::nullopt;
    // from_chars takes a minus sign but no plus sign.
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void DataExchange::Number(int id, double& value)
{
    if (m_bFailed)
        return;
    if (m_direction == Direction::Write) {
        // Fields show the shortest general form with 15 significant digits.
        m_window.SetText(id, files::FormatGeneral15(value));
        return;
    }
    if (const std::optional<double> number = ParseNumber(m_window.GetText(id))) {
        value = *number;
        return;
    }
    m_bFailed = true;
    m_window.MessageBox(kNumberRequired, MessageBoxStyle::Ok);
}

void DataExchange::ReadOnlyNumber(int id, double value)
{
    if (m_direction == Direction::Write)
        Number(id, value);
}

void DataExchange::Text(int id, std::string& value)
{
    if (m_bFailed)
        return;
    if (m_direction == Direction::Write)
        m_window.SetText(id, value);
    else
        value = m_window.GetText(id);
}

}  // namespace orvalis::app

/*
 * Moves values between a dialog's fields and its variables, in the direction fixed at
 * construction. A number that cannot be read sets m_bFailed, which turns every later field call
 * into a no-op: the user sees one message, and values read before it stay changed. When reading,
 * the optional form settles blank fields itself and leaves the rest to Number.
 */
#include "app/data_exchange.h"

#include <optional>
#include <string>

#include "entry/number_text.h"

namespace orvalis::app {

void DataExchange::Number(int id, double& value)
{
    if (m_bFailed)
        return;
    if (m_direction == Direction::Write) {
        // Fields show the shortest general form with 15 significant digits.
        m_window.SetText(id, entry::FormatGeneral15(value));
        return;
    }
    const std::string text = m_window.GetText(id);
    if (const std::optional<double> number =
            m_bDecimalComma ? entry::ParseNumberOrDecimalComma(text) : entry::ParseNumber(text)) {
        value = *number;
        return;
    }
    m_bFailed = true;
    m_window.MessageBox(m_strNumberRequired, MessageBoxStyle::Ok);
}

void DataExchange::ReadOnlyNumber(int id, double value, std::optional<int> decimals)
{
    if (m_direction != Direction::Write || m_bFailed)
        return;
    if (decimals)
        m_window.SetText(id, entry::FormatFixed(value, *decimals));
    else
        Number(id, value);
}

void DataExchange::OptionalNumber(int id, std::optional<double>& value)
{
    if (m_bFailed)
        return;
    if (m_direction == Direction::Write) {
        m_window.SetText(id, value ? entry::FormatGeneral15(*value) : std::string());
        return;
    }
    // Blank text is settled here, so it never reaches Number's parser or its message.
    if (m_window.GetText(id).find_first_not_of(" \t") == std::string::npos) {
        value.reset();
        return;
    }
    // Number works on a copy, so after a failed read an absent value stays absent instead of
    // becoming 0.
    double number = value.value_or(0);
    Number(id, number);
    if (!m_bFailed)
        value = number;
}

void DataExchange::ReadOnlyOptionalNumber(int id, std::optional<double> value, std::optional<int> decimals)
{
    if (m_direction != Direction::Write || m_bFailed)
        return;
    if (value)
        ReadOnlyNumber(id, *value, decimals);
    else
        m_window.SetText(id, "");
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

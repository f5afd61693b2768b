#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/controls.h"
#include "app/window.h"

namespace orvalis::app {

// One pass of a dialog's value exchange: either every field is read into its
// value, or every value is written into its field. Reading stops at the first
// number field that holds no number: that is reported to the user and the
// values after it keep their contents.
class DataExchange {
public:
    enum class Direction { Read, Write };

    // numberRequired: the message when a number field holds no number;
    // decimalComma: number fields read "2312000,50" as 2312000.50 too.
    DataExchange(Window& window, Direction direction, std::string_view numberRequired = {}, bool decimalComma = false)
        : m_window(window), m_direction(direction), m_strNumberRequired(numberRequired), m_bDecimalComma(decimalComma)
    {
    }

    template <class C>
    void Bind(int id, C& control)
    {
        control = C(m_window, id);
    }
    void Number(int id, double& value);
    // A field that shows a result: written, never read back; with a number of
    // decimals, written with exactly that many.
    void ReadOnlyNumber(int id, double value, std::optional<int> decimals = std::nullopt);
    // A number that may be left out: an empty or blank field is none.
    void OptionalNumber(int id, std::optional<double>& value);
    // The same for a result: none writes an empty field.
    void ReadOnlyOptionalNumber(int id, std::optional<double> value, std::optional<int> decimals = std::nullopt);
    void Text(int id, std::string& value);

    bool Failed() const { return m_bFailed; }

private:
    Window& m_window;
    Direction m_direction;
    std::string m_strNumberRequired;
    bool m_bDecimalComma;
    bool m_bFailed = false;
};

}  // namespace orvalis::app

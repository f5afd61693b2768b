/*
 * Pairs a message ID with its values; the base class is initialised first, so what() is formatted
 * before the values are moved.
 */
#include "text/text_error.h"

#include <utility>

#include "text/string_table.h"

namespace orvalis::text {

TextError::TextError(int message, std::vector<std::string> values)
    : std::invalid_argument(Format(LoadString(message + kEnglish), values)),
      message_(message),
      values_(std::move(values))
{
}

std::string TextError::Text(int language) const
{
    return Format(LoadString(message_ + language), values_);
}

}  // namespace orvalis::text

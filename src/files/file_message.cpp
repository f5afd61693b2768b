#include "files/file_message.h"

#include "decimal/decimal_text.h"
#include "text/messages.h"
#include "text/string_table.h"

namespace orvalis::files {

std::string FileMessage::Text(int language) const
{
    std::string text = path.string();
    if (place == Place::Line) {
        const std::string values[] = {std::to_string(number)};
        text += ": " + text::Format(text::LoadString(text::kAtLine + language), values);
    } else if (place == Place::Record) {
        const std::string values[] = {std::to_string(number), std::to_string(offset)};
        text += ": " + text::Format(text::LoadString(text::kAtRecord + language), values);
    } else if (place == Place::Feature) {
        const std::string values[] = {layer, std::to_string(number)};
        text += ": " + text::Format(text::LoadString(text::kAtFeature + language), values);
    }
    const std::string_view what_text = text::LoadString(what + language);
    text += ": ";
    if (detail != 0)
        text += std::string(what_text) + ": " + text::Format(text::LoadString(detail + language), values);
    else if (what_text.find("{}") != std::string_view::npos)
        text += text::Format(what_text, values);
    else if (!values.empty())
        text += std::string(what_text) + ": " + values.front();
    else
        text += what_text;
    return text;
}

std::string NumberText(double value)
{
    // Fixed, never scientific: a coordinate reads 100000, not 1e+05.
    return decimal::ShortestFixed(value);
}

}  // namespace orvalis::files

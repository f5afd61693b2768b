#include "files/file_message.h"

#include <charconv>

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
    // Fixed, never scientific: a coordinate reads 100000, not 1e+05. Room
    // for the longest fixed form of a double (5e-324 has 324 decimals).
    char buffer[400];
    return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr};
}

}  // namespace orvalis::files

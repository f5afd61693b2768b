/*
 * Puts a conversion message together in one language, as path, place, reason and detail joined by
 * colons, and formats the numbers such messages quote.
 */
#include "files/file_message.h"

#include <algorithm>
#include <charconv>
#include <span>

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
    // English falls back to `values` when no separate English words were given.
    const std::vector<std::string>& values =
        language == text::kEnglish && !english_values.empty() ? english_values : this->values;
    // The values fill the "{}" of `what` first, then the detail's.
    const std::string_view what_text = text::LoadString(what + language);
    std::size_t used = 0;
    for (std::size_t at = what_text.find("{}"); at != std::string_view::npos; at = what_text.find("{}", at + 2))
        ++used;
    // Fewer values than placeholders are possible, and taking a longer span than the vector holds
    // would be undefined.
    used = std::min(used, values.size());
    const std::span<const std::string> rest = std::span(values).subspan(used);
    text += ": " + text::Format(what_text, std::span(values).first(used));
    // With one "{}" in `what` and the values A and B, A goes into `what`; B fills the detail's
    // text, or is appended as it stands when detail is 0.
    if (detail != 0)
        text += ": " + text::Format(text::LoadString(detail + language), rest);
    else if (!rest.empty())
        text += ": " + rest.front();
    return text;
}

std::string NumberText(double value)
{
    // Fixed, never scientific: a coordinate reads 100000, not 1e+05.
    return decimal::ShortestFixed(value);
}

}  // namespace orvalis::files

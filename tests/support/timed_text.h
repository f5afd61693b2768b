#pragma once

#include <cctype>
#include <string_view>

namespace orvalis::test_text {

// Whether text is `before`, a time in tenths of a second written with the
// decimal mark `decimal` ("12,3"), then `after`: the time varies from run to run.
inline bool WithTenths(std::string_view text, std::string_view before, char decimal, std::string_view after)
{
    if (!text.starts_with(before) || !text.ends_with(after) || text.size() < before.size() + after.size() + 3)
        return false;
    const std::string_view time = text.substr(before.size(), text.size() - before.size() - after.size());
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t i = 0; i + 2 < time.size(); ++i)
        if (!digit(time[i]))
            return false;
    return time[time.size() - 2] == decimal && digit(time.back());
}

}  // namespace orvalis::test_text

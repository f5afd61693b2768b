#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace orvalis::text {

// An error in the words of the string table: a message ID (messages.h) and
// its values, shown by each front end in its user's language; what() is the
// English text.
class TextError : public std::invalid_argument {
public:
    TextError(int message, std::vector<std::string> values);

    // The text in the language at `language` (string_table.h's offsets).
    std::string Text(int language) const;

private:
    int message_;
    std::vector<std::string> values_;
};

}  // namespace orvalis::text

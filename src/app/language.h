#pragma once

#include <string>
#include <string_view>

#include "text/string_table.h"

namespace orvalis::app {

// The interface language: which of the string table's two texts of an ID the
// window shows. Converts to the table's offset for the libraries that take a
// language that way (0 Italian, 1000 English).
class Language {
public:
    static constexpr Language Italian() { return Language(text::kItalian); }
    static constexpr Language English() { return Language(text::kEnglish); }

    // The text of base ID `id` in this language.
    std::string_view Text(int id) const { return text::LoadString(id + m_nOffset); }
    // The ID of that text, for what takes the table's IDs.
    constexpr int Id(int id) const { return id + m_nOffset; }
    // ISO 639-1: "it", "en".
    constexpr std::string_view Code() const { return m_nOffset == text::kEnglish ? "en" : "it"; }
    constexpr bool IsEnglish() const { return m_nOffset == text::kEnglish; }
    constexpr operator int() const { return m_nOffset; }

private:
    constexpr explicit Language(int offset) : m_nOffset(offset) {}

    int m_nOffset;
};

}  // namespace orvalis::app

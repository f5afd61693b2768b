#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvalis::files {

// What stopped a file conversion, where and why, kept apart from any language
// so that each front end shows it in its own: "FILE: PLACE: WHAT: DETAIL".
struct FileMessage {
    enum class Place { File, Line, Record, Feature };

    std::filesystem::path path;
    Place place = Place::File;
    std::uint64_t number = 0;  // the line or record, counted from 1; a feature's ID
    std::string layer = {};    // the layer of a feature
    std::uint64_t offset = 0;  // a record's byte offset in its file
    int what = 0;              // string-table base ID (text/messages.h)
    // The detail: a string-table base ID. The values fill the "{}" of `what`
    // first, then the detail's; with detail 0 the first value left over is
    // the detail itself (a system's cause, as strerror gives it).
    int detail = 0;
    std::vector<std::string> values;
    // The values in English, where they are words that differ from `values`
    // (a system's name); empty when `values` serve every language.
    std::vector<std::string> english_values = {};

    // The text in the language of the offset (text/string_table.h).
    std::string Text(int language) const;
};

// A number in messages: the shortest fixed-point text (never 1e+05) that
// reads back as the same value, the same under every locale.
std::string NumberText(double value);

}  // namespace orvalis::files

/*
 * Reads control points from text, one per line: an id and four numbers, the A and then the B
 * coordinates. Each line is cut into fields by whichever separator makes a point of it, then
 * checked and turned into a ControlPoint. The first line that fails ends the parse with a refusal
 * naming it, and no points are returned. Reading from a path loads the whole file first and then
 * takes the same way.
 */
#include "fit/control_points.h"

#include <cstring>

#include "entry/number_text.h"
#include "fit/whole_file.h"
#include "text/messages.h"

namespace orvalis::fit {
namespace {

constexpr std::size_t kFields = 5;

std::string_view Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Gives at least one field, even for an empty line, and keeps empty fields in the middle so that
// the later ones don't move up.
std::vector<std::string_view> SplitAt(std::string_view line, char separator)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        // At the last field end is npos; the huge length is cut by substr to what remains.
        fields.push_back(Trim(line.substr(start, end - start)));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    // A spreadsheet's trailing separators add empty fields.
    while (fields.size() > kFields && fields.back().empty())
        fields.pop_back();
    return fields;
}

// A run of blanks counts as one separator, so no field is ever empty, but a blank line gives no
// fields at all.
std::vector<std::string_view> SplitAtBlanks(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        i = line.find_first_not_of(" \t", i);
        if (i == std::string_view::npos)
            break;
        const std::size_t end = std::min(line.find_first_of(" \t", i), line.size());
        fields.push_back(line.substr(i, end - i));
        i = end;
    }
    return fields;
}

// A number as typed, with a decimal comma where the separator is not a comma.
std::optional<double> Number(std::string_view text, bool decimal_comma)
{
    std::string number(text);
    // A text that already has a point keeps its commas, and otherwise only the first comma is
    // changed: "12,5" becomes "12.5", while "1,234.5" goes to the parser as it is.
    if (decimal_comma && number.find('.') == std::string::npos) {
        if (const std::size_t comma = number.find(','); comma != std::string::npos)
            number[comma] = '.';
    }
    return entry::ParseNumber(number);
}

// The texts are views into the line that was split; decimal_comma goes with them because the
// separator decides how their numbers are read.
struct Fields {
    std::vector<std::string_view> texts;
    bool decimal_comma = false;
};

// Also requires exactly kFields fields. Callers pass 1 to pass over the id, which may be any text.
bool NumbersFrom(const Fields& fields, std::size_t first)
{
    if (fields.texts.size() != kFields)
        return false;
    for (std::size_t i = first; i < kFields; ++i)
        if (!Number(fields.texts[i], fields.decimal_comma))
            return false;
    return true;
}

// The fields of a line: split at its semicolons, else its tabs, else its
// commas or its blanks (tabs among them, with decimal commas), whichever
// gives a control point; for a line that is none, the blanks where they give
// five fields.
Fields Split(std::string_view line)
{
    if (line.find(';') != std::string_view::npos)
        return {SplitAt(line, ';'), true};
    Fields at_blanks{SplitAtBlanks(line), true};
    if (line.find('\t') != std::string_view::npos) {
        Fields at_tabs{SplitAt(line, '\t'), true};
        // Blanks win only if they give a point and the tabs don't; a line that is neither keeps
        // its tab fields, and the refusal is worded from those.
        return NumbersFrom(at_tabs, 1) || !NumbersFrom(at_blanks, 1) ? at_tabs : at_blanks;
    }
    if (line.find(',') == std::string_view::npos)
        return at_blanks;
    // Here a comma separates, so it can't be a decimal sign too. "P1 1,5 2 3 4" makes two fields
    // at its comma but five at its blanks, with 1,5 as a decimal.
    Fields at_commas{SplitAt(line, ','), false};
    if (NumbersFrom(at_commas, 1))
        return at_commas;
    return NumbersFrom(at_blanks, 1) || at_blanks.texts.size() == kFields ? at_blanks : at_commas;
}

std::string_view Unquoted(std::string_view id)
{
    if (id.size() >= 2 && id.front() == '"' && id.back() == '"')
        return id.substr(1, id.size() - 2);
    return id;
}

}  // namespace

ControlPoints ParseControlPoints(std::string_view text, const std::filesystem::path& path)
{
    ControlPoints result;
    const auto refuse = [&](std::uint64_t line, int what, int detail, std::vector<std::string> values) {
        result.points.clear();
        result.refusal = files::FileMessage{.path = path,
                                            .place = line > 0 ? files::FileMessage::Place::Line
                                                              : files::FileMessage::Place::File,
                                            .number = line,
                                            .what = what,
                                            .detail = detail,
                                            .values = std::move(values)};
        return result;
    };
    // A UTF-8 byte order mark would otherwise become part of the first field.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::uint64_t number = 0;
    bool first = true;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines and the header are passed over, so that the number matches
        // the line in an editor.
        ++number;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Also guarantees that the split below gives at least one field, which texts[0] relies on.
        if (Trim(line).empty())
            continue;
        const Fields fields = Split(line);
        const bool is_point = !Unquoted(fields.texts[0]).empty() && NumbersFrom(fields, 1);
        // Only the first line that isn't blank may be a header; any later one that is no point is
        // refused.
        if (first && !is_point) {
            first = false;  // a header
            continue;
        }
        first = false;
        if (!is_point) {
            if (fields.texts.size() != kFields)
                return refuse(number, text::kNotAControlPoint, text::kFieldCount,
                              {std::to_string(fields.texts.size())});
            if (Unquoted(fields.texts[0]).empty())
                return refuse(number, text::kNotAControlPoint, text::kEmptyId, {});
            // With five fields and an id present, one of the numbers must have failed, so this
            // loop always returns and the dereferences below find a value.
            for (std::size_t i = 1; i < kFields; ++i)
                if (!Number(fields.texts[i], fields.decimal_comma))
                    return refuse(number, text::kNotAControlPoint, text::kNotANumber, {std::string(fields.texts[i])});
        }
        // The id is copied out of the text, so the points may outlive the buffer they were parsed
        // from.
        ControlPoint point{.id = std::string(Unquoted(fields.texts[0])),
                           .x_a = *Number(fields.texts[1], fields.decimal_comma),
                           .y_a = *Number(fields.texts[2], fields.decimal_comma),
                           .x_b = *Number(fields.texts[3], fields.decimal_comma),
                           .y_b = *Number(fields.texts[4], fields.decimal_comma),
                           .line = number};
        // Ids are compared without their quotes, so "P1" in quotes and a bare P1 are duplicates.
        // The refusal also gives the line of the earlier one.
        for (const ControlPoint& earlier : result.points)
            if (earlier.id == point.id)
                return refuse(number, text::kDuplicateId, 0, {point.id, std::to_string(earlier.line)});
        result.points.push_back(std::move(point));
    }
    // Reached by an empty text, by blank lines alone or by a header with nothing after it.
    if (result.points.empty())
        return refuse(0, text::kNoControlPoints, 0, {});
    return result;
}

ControlPoints ReadControlPoints(const std::filesystem::path& path)
{
    std::string content;
    if (const std::optional<int> error = ReadWholeFile(path, content))
        return {{}, files::FileMessage{.path = path, .what = text::kReadFailed, .values = {std::strerror(*error)}}};
    return ParseControlPoints(content, path);
}

}  // namespace orvalis::fit

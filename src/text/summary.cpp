/*
 * Builds the closing message of a conversion by joining table texts, in the language whose offset
 * is passed in, with a count and a time whose digits are grouped and marked by hand.
 */
#include "text/summary.h"

#include <cmath>
#include <string_view>

#include "text/messages.h"
#include "text/string_table.h"

namespace orvalis::text {
namespace {

struct Marks {
    char thousands;
    char decimal;
};

Marks MarksOf(int language)
{
    return language == kEnglish ? Marks{',', '.'} : Marks{'.', ','};
}

std::string GroupThousands(std::uint64_t value, char mark)
{
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A mark goes before a digit when the digits still to come, this one included, are a
        // multiple of three: 1234567 gets marks at i = 1 and i = 4.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += mark;
        grouped += digits[i];
    }
    return grouped;
}

// Tenths of a second, halves rounded up.
std::string Seconds(double seconds, Marks marks)
{
    // Rounding before the split lets a carry reach the whole seconds: 59.96 becomes 600 tenths,
    // "60.0". Negative times count as 0.
    const auto tenths = static_cast<std::uint64_t>(std::floor(std::max(seconds, 0.0) * 10 + 0.5));
    return GroupThousands(tenths / 10, marks.thousands) + marks.decimal + std::to_string(tenths % 10);
}

int UnitOf(std::uint64_t count, CountedItem item)
{
    switch (item) {
        case CountedItem::Lines:
            // Only 1 is singular; 0 takes the plural.
            return count == 1 ? kLine : kLines;
        case CountedItem::Records:
            return count == 1 ? kRecord : kRecords;
        case CountedItem::Features:
            break;
    }
    return count == 1 ? kFeature : kFeatures;
}

}  // namespace

std::string GroupedCount(std::uint64_t count, int language)
{
    return GroupThousands(count, MarksOf(language).thousands);
}

std::string ConversionSummary(int language, std::uint64_t count, CountedItem item, double seconds)
{
    const Marks marks = MarksOf(language);
    return std::string(LoadString(kConversionCompleted + language)) + ": " + GroupThousands(count, marks.thousands) +
           " " + std::string(LoadString(UnitOf(count, item) + language)) + " in " + Seconds(seconds, marks) + " s";
}

}  // namespace orvalis::text

/*
 * Pins the sentence that ConversionSummary builds from a language, a count, the kind of item
 * counted and a time in seconds. One table covers separators, singular and plural, and rounding,
 * and a single loop compares whole sentences.
 */
#include <gtest/gtest.h>

#include "text/string_table.h"
#include "text/summary.h"

namespace orvalis::text {
namespace {

TEST(ConversionSummary, CountAndTimeAsEachLanguageWritesThem)
{
    struct Case {
        int language;
        std::uint64_t count;
        CountedItem item;
        double seconds;
        std::string_view text;
    };
    // Just a count of 1 takes the singular; 0 takes the plural. Seconds are rounded to one
    // decimal: 0.04 gives 0.0, 59.96 gives 60.0, and 12.25, an exact half, goes up to 12.3.
    // Thousands are grouped in the seconds too, as in 1.234,5. The last count doesn't fit in 32
    // bits.
    const Case cases[] = {
        {kItalian, 3'000'000, CountedItem::Lines, 2.1, "Conversione completata: 3.000.000 righe in 2,1 s"},
        {kEnglish, 3'000'000, CountedItem::Lines, 2.1, "Conversion completed: 3,000,000 lines in 2.1 s"},
        {kItalian, 1, CountedItem::Lines, 0.0, "Conversione completata: 1 riga in 0,0 s"},
        {kEnglish, 1, CountedItem::Records, 0.04, "Conversion completed: 1 record in 0.0 s"},
        {kItalian, 1, CountedItem::Records, 0.05, "Conversione completata: 1 record in 0,1 s"},
        {kItalian, 0, CountedItem::Records, 0.01, "Conversione completata: 0 record in 0,0 s"},
        {kEnglish, 0, CountedItem::Lines, 0.01, "Conversion completed: 0 lines in 0.0 s"},
        {kEnglish, 999, CountedItem::Records, 59.96, "Conversion completed: 999 records in 60.0 s"},
        {kItalian, 1, CountedItem::Features, 0.2, "Conversione completata: 1 elemento in 0,2 s"},
        {kItalian, 25'000, CountedItem::Features, 3.0, "Conversione completata: 25.000 elementi in 3,0 s"},
        {kEnglish, 1, CountedItem::Features, 0.2, "Conversion completed: 1 feature in 0.2 s"},
        {kEnglish, 2, CountedItem::Features, 0.2, "Conversion completed: 2 features in 0.2 s"},
        {kItalian, 1000, CountedItem::Lines, 1234.5, "Conversione completata: 1.000 righe in 1.234,5 s"},
        {kEnglish, 123'456'789'012, CountedItem::Lines, 12.25, "Conversion completed: 123,456,789,012 lines in 12.3 s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConversionSummary(c.language, c.count, c.item, c.seconds), c.text) << c.count;
}

}  // namespace
}  // namespace orvalis::text

#pragma once

#include <cstdint>
#include <string>

namespace orvalis::text {

// What a file conversion counts: the lines of a text file, the records of a
// shapefile, the features of a file converted through GDAL.
enum class CountedItem { Lines, Records, Features };

// The final message of a completed conversion in a language (string_table.h):
// "Conversione completata: 3.000.000 righe in 2,1 s",
// "Conversion completed: 3,000,000 lines in 2.1 s". Thousands and decimals are
// marked as each language writes them, whatever the process's locale.
// A count with its thousands marked as the language writes them: 3.000.000, 3,000,000.
std::string GroupedCount(std::uint64_t count, int language);

std::string ConversionSummary(int language, std::uint64_t count, CountedItem item, double seconds);

}  // namespace orvalis::text

/*
 * Compares LoadString with exact texts: an id and the same id plus kEnglish select two separate
 * strings, and an id without a string gives an empty result.
 */
#include <gtest/gtest.h>

#include "files/string_table.h"

namespace orvalis::text {
namespace {

TEST(StringTable, BothLanguagesByOffset)
{
    struct Case {
        int id;
        std::string_view text;
    };
    const Case cases[] = {
        {102, "Inserire un numero strettamente compreso tra -180 e 360"},
        {102 + kEnglish, "Please type a number between -180 and 360"},
        {210, "Non è stato specificato un file di input valido"},
        {517, "Convert IN:"},
        {517 + kEnglish, "Convert TO:"},
        {531 + kEnglish, "File already exists: overwrite?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadString(c.id), c.text) << c.id;
}

TEST(StringTable, UnknownIdsAreEmpty)
{
    // Zero and a negative id must also come back empty.
    for (int id : {0, 101, 508, 532, 1101, 2000, -5})
        EXPECT_TRUE(LoadString(id).empty()) << id;
}

}  // namespace
}  // namespace orvalis::text

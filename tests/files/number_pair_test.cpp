/*
 * Runs one table of texts through SplitNumberPair and checks either its refusal or the first
 * number, second number and rest it cuts out. The pieces are compared as text, so 1.2.3 and --5
 * pass although neither is a well-formed number.
 */
#include "files/number_pair.h"

#include <gtest/gtest.h>

namespace orvalis::files {
namespace {

TEST(SplitNumberPair, PiecesOrRefusal)
{
    struct Case {
        std::string_view text;
        std::string_view separator;
        bool fits;
        std::string_view first, second, rest;
    };
    // A minus belongs to a piece only at its start: 1,2-3 gives 1, 2 and the rest -3. The
    // separator must follow the first piece directly, and both pieces need a digit, so 1,- is
    // refused.
    const Case cases[] = {
        {"654851,4555903\r\n", ",", true, "654851", "4555903", "\r\n"},
        {"12.5;-3.25", ";", true, "12.5", "-3.25", ""},
        {"1\t2\tlabel\n", "\t", true, "1", "2", "\tlabel\n"},
        {"1.2.3,--5x", ",", true, "1.2.3", "--5", "x"},
        {"1,2-3", ",", true, "1", "2", "-3"},
        {"1e5,2", "e", true, "1", "5", ",2"},
        {"654851,4555903 m", ",", true, "654851", "4555903", " m"},
        {"12.5;41.5", ",", false, "", "", ""},
        {"12.5, 41.5", ",", false, "", "", ""},
        {"ab", ",", false, "", "", ""},
        {"+1,2", ",", false, "", "", ""},
        {" 1,2", ",", false, "", "", ""},
        {".5,2", ",", false, "", "", ""},
        {"1,", ",", false, "", "", ""},
        {"1,-", ",", false, "", "", ""},
        {"1,\n", ",\n", false, "", "", ""},
        {"-,2", ",", false, "", "", ""},
        {"1,2", "", false, "", "", ""},
    };
    for (const Case& c : cases) {
        const auto pair = SplitNumberPair(c.text, c.separator);
        ASSERT_EQ(pair.has_value(), c.fits) << c.text;
        if (!pair)
            continue;
        EXPECT_EQ(pair->first, c.first) << c.text;
        EXPECT_EQ(pair->second, c.second) << c.text;
        EXPECT_EQ(pair->rest, c.rest) << c.text;
    }
}

}  // namespace
}  // namespace orvalis::files

/*
 * Averages the width of 52 letters, halves rounded up: 390 gives 8.
 */
#include "app/dialog_template.h"

namespace orvalis::app {

DialogUnits DialogUnits::FromFont(int widthOfLetters, int lineHeight)
{
    return {(widthOfLetters / 26 + 1) / 2, lineHeight};
}

}  // namespace orvalis::app

#pragma once

#include <span>
#include <string_view>

namespace orvalis::app {

// Rectangle in dialog units: a horizontal unit is a quarter of the dialog
// font's average character width, a vertical unit an eighth of its height, so
// a layout keeps its proportions with any font.
struct DialogRect {
    int x;
    int y;
    int width;
    int height;
};

// Pixel sizes of the dialog font that dialog units are measured in. The
// average letter width is kept unrounded, so that a layout scales with the
// font exactly, at any resolution.
struct DialogUnits {
    int widthOfLetters;  // width of "A".."Z" followed by "a".."z": 52 average letters
    int lineHeight;

    static DialogUnits FromFont(int widthOfLetters, int lineHeight) { return {widthOfLetters, lineHeight}; }

    // A quarter of the average letter width, an eighth of the line height; halves round up.
    int X(int units) const { return (units * widthOfLetters + 104) / 208; }
    int Y(int units) const { return (units * lineHeight + 4) / 8; }
};

enum class ControlKind {
    PushButton,
    DefaultPushButton,
    BitmapButton,  // shows a picture loaded at run time instead of its caption
    Edit,
    DropDownList,  // rect height includes the open list
    Label,
    GroupBox,
    TabControl,
    ProgressBar,
    Picture,  // shows the bitmap that its caption names, at the bitmap's own size
};

// Style bits of a control.
enum ControlStyle : unsigned {
    kCentered = 1u << 0,  // text centred (labels and edits)
    kReadOnly = 1u << 1,  // edit the user cannot change
    kHidden = 1u << 2,    // not visible when the window is created
    kMultiLine = 1u << 3,  // edit of many lines in a fixed-pitch font, scrolled: a report's text
};

inline constexpr int kNoId = -1;  // a control that the code never addresses

struct ControlTemplate {
    int id;
    ControlKind kind;
    std::string_view caption;
    DialogRect rect;
    unsigned style = 0;
    std::span<const std::string_view> items = {};  // initial entries of a drop-down list
};

// A dialog's window: caption, client size and controls. The order of the
// controls is the tab order and the stacking order.
struct DialogTemplate {
    std::string_view caption;
    int width;  // dialog units
    int height;
    std::span<const ControlTemplate> controls;
};

}  // namespace orvalis::app

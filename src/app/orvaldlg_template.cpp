/*
 * Lays out the main dialog's window as constant data: its controls with their kinds, captions,
 * places, flags and fixed list entries. Datum names are drawn from the systems table into a list,
 * the lists go into the rows of the control table, and that table goes into the one template other
 * code can reach. Controls for alternative systems and tabs share places, as the four labels at
 * 18, 116 do, so the dialog has to show one set and hide the rest. Drop-down lists without entries
 * here, such as the UTM zones and the decimals, have to be filled at run time.
 */
#include "app/orvaldlg_template.h"

#include <array>

#include "app/resource.h"
#include "systems/descriptors.h"

namespace orvalis::app {
namespace {

using K = ControlKind;

// The lists' entries in the order of files::PanelSystem, GbZone and PanelDatum.
constexpr std::array<std::string_view, 4> kSystems = {"Gauss-Boaga", "Geografico", "UTM", "Fuso Italia"};
// Both the input and the output zone list take these entries, so the two sides number the zones
// alike: position 0 is OVEST and position 1 is EST. A selection is a position, not a text, so
// swapping the two strings would leave the window looking right while each pick stood for the
// other zone.
constexpr std::array<std::string_view, 2> kGbZones = {"fuso OVEST", "fuso EST"};
// Built by a lambda called on the spot, because the names are one member of each descriptor and
// the lists need them as a plain array of texts. The size comes from the descriptor table, so a
// datum added there appears in both datum lists without an edit here. Entry i is descriptor i,
// which means that reordering the descriptors also reorders the lists and must go together with
// files::PanelDatum. Being constexpr, it is computed at compile time and depends on no start-up
// order between files.
constexpr auto kDatums = [] {
    // Starts as empty views, which the loop then overwrites by position. The size must be a
    // constant expression because it is part of the array's type; it also fixes the type the
    // lambda returns.
    std::array<std::string_view, systems::kDatums.size()> names{};
    // The bound is the size of the target, which equals that of the descriptor table, so one index
    // is in range for both. With three datums, i would run 0, 1, 2 and fill every entry, leaving
    // no blank line in the list. An index past the end would not compile, since undefined
    // behaviour is not allowed in a constant evaluation.
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = systems::kDatums[i].name;
    // Returning the local array by value is sound: the views point at the characters of the
    // descriptors' names, not into the array itself. A constexpr result may only refer to storage
    // that lasts for the whole program, so the compiler rejects a name held in a temporary.
    return names;
}();

// Tab and stacking order: the tab order follows the layout, input selectors,
// output selectors, the tab's fields, its buttons, then the bottom row.
// Captions are those before the interface language relabels the window.
// Widths hold the widest number each field shows, "-179.99999999" in a decimal
// field and "59.9999" in a seconds field, in the dialog units of any usual font;
// the rest of the window is spread to match.
constexpr auto kControls = std::to_array<ControlTemplate>({
    {id::kInSystem, K::DropDownList, "", {70, 25, 110, 70}, 0, kSystems},
    {id::kInGbZone, K::DropDownList, "", {70, 40, 110, 35}, 0, kGbZones},
    {id::kInUtmZone, K::DropDownList, "", {70, 40, 110, 85}},
    {id::kInDatum, K::DropDownList, "", {70, 55, 110, 80}, 0, kDatums},
    {id::kOutSystem, K::DropDownList, "", {260, 25, 106, 70}, 0, kSystems},
    {id::kOutGbZone, K::DropDownList, "", {260, 40, 106, 36}, 0, kGbZones},
    {id::kOutUtmZone, K::DropDownList, "", {260, 40, 106, 85}},
    {id::kOutDatum, K::DropDownList, "", {260, 55, 106, 80}, 0, kDatums},
    {id::kTabs, K::TabControl, "", {5, 80, 373, 105}},
    {id::kInX, K::Edit, "", {60, 115, 56, 12}},
    {id::kInLonDeg, K::Edit, "", {120, 115, 20, 12}, kCentered},
    {id::kInLonMin, K::Edit, "", {140, 115, 15, 12}, kCentered},
    {id::kInLonSec, K::Edit, "", {155, 115, 32, 12}, kCentered},
    {id::kInY, K::Edit, "", {60, 130, 56, 12}},
    {id::kInLatDeg, K::Edit, "", {120, 130, 20, 12}, kCentered},
    {id::kInLatMin, K::Edit, "", {140, 130, 15, 12}, kCentered},
    {id::kInLatSec, K::Edit, "", {155, 130, 32, 12}, kCentered},
    {id::kOutX, K::Edit, "", {245, 115, 56, 12}, kReadOnly},
    {id::kOutLonDeg, K::Edit, "", {305, 115, 20, 12}, kCentered | kReadOnly},
    {id::kOutLonMin, K::Edit, "", {325, 115, 15, 12}, kCentered | kReadOnly},
    {id::kOutLonSec, K::Edit, "", {340, 115, 32, 12}, kCentered | kReadOnly},
    {id::kOutY, K::Edit, "", {245, 130, 56, 12}, kReadOnly},
    {id::kOutLatDeg, K::Edit, "", {305, 130, 20, 12}, kCentered | kReadOnly},
    {id::kOutLatMin, K::Edit, "", {325, 130, 15, 12}, kCentered | kReadOnly},
    {id::kOutLatSec, K::Edit, "", {340, 130, 32, 12}, kCentered | kReadOnly},
    {id::kInHeight, K::Edit, "", {60, 145, 56, 12}},
    {id::kOutHeight, K::Edit, "", {245, 145, 56, 12}, kReadOnly},
    {id::kPaste, K::PushButton, "Incolla", {20, 160, 80, 10}},
    {id::kCopyInput, K::PushButton, "Copia", {105, 160, 80, 10}},
    {id::kCopyToInput, K::PushButton, "<-- Copia in input", {203, 160, 80, 10}},
    {id::kCopyOutput, K::PushButton, "Copia", {290, 160, 80, 10}},
    {id::kInFile, K::Edit, "", {65, 105, 290, 12}},
    {id::kBrowseInput, K::PushButton, "...", {355, 105, 15, 14}},
    {id::kOutFile, K::Edit, "", {65, 120, 290, 12}},
    {id::kBrowseOutput, K::PushButton, "...", {355, 120, 15, 14}},
    {id::kColumns, K::Edit, "", {65, 135, 40, 12}},
    {id::kGridFiles, K::DropDownList, "", {65, 101, 225, 60}},
    {id::kAddGrid, K::PushButton, "Aggiungi...", {300, 101, 70, 14}},
    {id::kRemoveGrid, K::PushButton, "Rimuovi", {300, 118, 70, 14}},
    {id::kLocalChoice, K::DropDownList, "", {95, 135, 195, 40}},
    {id::kLoadLocal, K::PushButton, "Carica...", {300, 135, 70, 14}},
    {id::kControlPoints, K::PushButton, "Punti doppi...", {300, 151, 70, 14}},
    {id::kGeoidChoice, K::DropDownList, "", {95, 168, 115, 40}},
    {id::kKeepHeights, K::CheckBox, "Quote invariate", {215, 168, 82, 12}},
    {id::kLoadGeoid, K::PushButton, "Carica...", {300, 168, 70, 14}},
    {id::kInParameters, K::GroupBox, "Parametri di input", {10, 10, 180, 65}},
    {id::kOutParameters, K::GroupBox, "Parametri di output", {200, 10, 176, 65}},
    {id::kConvertFromLabel, K::Label, "Converti DA:", {15, 25, 50, 10}},
    {id::kInZoneLabel, K::Label, "Fuso:", {15, 40, 50, 10}},
    {id::kConvertToLabel, K::Label, "Converti IN:", {205, 25, 50, 10}},
    {id::kOutZoneLabel, K::Label, "Fuso:", {205, 40, 50, 10}},
    {kNoId, K::Label, "Datum:", {205, 55, 40, 10}},
    {kNoId, K::Label, "Datum:", {15, 55, 40, 10}},
    {id::kProgress, K::ProgressBar, "", {15, 167, 355, 12}},
    {id::kInPoint, K::GroupBox, "Coordinate in input", {13, 100, 179, 75}},
    {id::kOutPoint, K::GroupBox, "Coordinate in output", {197, 100, 179, 75}},
    {id::kOutUtmEastLabel, K::Label, "UTM East:", {203, 116, 41, 8}},
    {id::kOutUtmNorthLabel, K::Label, "UTM North:", {203, 132, 40, 10}},
    {id::kInUtmNorthLabel, K::Label, "UTM North:", {18, 132, 40, 10}},
    {id::kInUtmEastLabel, K::Label, "UTM East:", {18, 116, 41, 8}},
    {id::kInGbEastLabel, K::Label, "GB East:", {18, 116, 41, 8}},
    {id::kInGbNorthLabel, K::Label, "GB North:", {18, 132, 40, 10}},
    {id::kInLonLabel, K::Label, "Longitudine:", {18, 116, 41, 8}},
    {id::kInLatLabel, K::Label, "Latitudine:", {18, 132, 40, 10}},
    {id::kOutGbEastLabel, K::Label, "GB East:", {203, 116, 41, 8}},
    {id::kOutGbNorthLabel, K::Label, "|", {203, 132, 40, 10}},
    {id::kOutLatLabel, K::Label, "Latitudine:", {203, 132, 40, 10}},
    {id::kOutLonLabel, K::Label, "Longitudine:", {203, 116, 41, 8}},
    {id::kInHeightLabel, K::Label, "Quota:", {18, 147, 40, 10}},
    {id::kOutHeightLabel, K::Label, "Quota:", {203, 147, 40, 10}},
    {id::kInItalyEastLabel, K::Label, "Est:", {18, 116, 41, 8}},
    {id::kInItalyNorthLabel, K::Label, "Nord:", {18, 132, 40, 10}},
    {id::kOutItalyEastLabel, K::Label, "Est:", {203, 116, 41, 8}},
    {id::kOutItalyNorthLabel, K::Label, "Nord:", {203, 132, 40, 10}},
    {id::kInDegHead, K::Label, "g", {120, 105, 20, 8}, kCentered},
    {id::kInMinHead, K::Label, "m", {140, 105, 15, 8}, kCentered},
    {id::kInSecHead, K::Label, "s", {155, 105, 32, 8}, kCentered},
    {id::kOutDegHead, K::Label, "g", {305, 105, 20, 8}, kCentered},
    {id::kOutMinHead, K::Label, "m", {325, 105, 15, 8}, kCentered},
    {id::kOutSecHead, K::Label, "s", {340, 105, 32, 8}, kCentered},
    {id::kInFileLabel, K::Label, "File input:", {15, 105, 45, 8}},
    {id::kOutFileLabel, K::Label, "File output:", {15, 121, 45, 10}},
    {id::kColumnsLabel, K::Label, "Colonne:", {15, 137, 45, 8}},
    {id::kColumnsHint, K::Label, "", {110, 137, 260, 8}},
    {id::kSeveralFilesHint, K::Label, "", {15, 153, 355, 8}},
    {id::kGridFilesLabel, K::Label, "Griglie NTv2:", {15, 103, 50, 8}},
    {id::kLocalLabel, K::Label, "Trasformazione locale:", {15, 137, 78, 8}},
    {id::kLocalSummary, K::Label, "", {15, 153, 280, 8}},
    {id::kGeoidLabel, K::Label, "Geoide:", {15, 170, 78, 8}},
    {id::kMethod, K::Label, "", {15, 176, 355, 8}},
    {id::kCopyRelay, K::Edit, "", {182, 75, 40, 14}, kHidden},
    {id::kLogo, K::Picture, res::kLogo, {255, 96, 103, 35}},
    {id::kInfoText, K::Label, "", {15, 97, 355, 85}},  // its short first lines leave the logo free
    {id::kInXMetres, K::Label, "m", {117, 117, 10, 8}},
    {id::kInYMetres, K::Label, "m", {117, 132, 10, 8}},
    {id::kInXDegrees, K::Label, "°", {116, 116, 4, 8}},
    {id::kInYDegrees, K::Label, "°", {116, 131, 4, 8}},
    {id::kOutXMetres, K::Label, "m", {302, 117, 10, 8}},
    {id::kOutYMetres, K::Label, "m", {302, 132, 10, 8}},
    {id::kOutXDegrees, K::Label, "°", {301, 116, 4, 8}},
    {id::kOutYDegrees, K::Label, "°", {301, 131, 4, 8}},
    {id::kInHeightMetres, K::Label, "m", {117, 147, 10, 8}},
    {id::kOutHeightMetres, K::Label, "m", {302, 147, 10, 8}},
    {id::kLangIt, K::BitmapButton, "LANG_IT", {5, 190, 40, 15}},
    {id::kLangEn, K::BitmapButton, "LANG_EN", {5, 190, 40, 15}},
    {id::kDecimalsLabel, K::Label, "Decimali:", {52, 193, 38, 10}},
    {id::kDecimals, K::DropDownList, "", {90, 191, 80, 120}},
    {id::kConvert, K::DefaultPushButton, "&Converti", {251, 190, 60, 15}},
    {id::kClose, K::PushButton, "Chiudi", {316, 190, 60, 15}},
});

}  // namespace

// A constexpr object at namespace scope is const and would by default be private to its file;
// extern, here and in the header's declaration, gives it the external linkage that other files
// need. The control table can stay in the unnamed namespace, as it is reached through this object.
// The size must leave room for the outermost controls: the tab control ends at 5 + 373 = 378,
// which leaves 5 units on the right of 383, and the bottom row ends at 190 + 15 = 205, which
// leaves 6 below it in 211.
extern constexpr DialogTemplate kMainDialogTemplate = {"Orvalis", 383, 211, kControls};

}  // namespace orvalis::app

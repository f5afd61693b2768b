#include "app/orvaldlg_template.h"

#include <array>

#include "app/resource.h"

namespace orvalis::app {
namespace {

using K = ControlKind;

// The lists' entries in the order of files::PanelSystem, GbZone and PanelDatum.
constexpr std::array<std::string_view, 4> kSystems = {"Gauss-Boaga", "Geografico", "UTM", "Fuso Italia"};
constexpr std::array<std::string_view, 2> kGbZones = {"fuso OVEST", "fuso EST"};
constexpr std::array<std::string_view, 5> kDatums = {"ED50", "ROMA40", "WGS84", "RDN2008", "ETRS89"};

// Tab and stacking order. Captions are those before the interface language relabels the window.
constexpr auto kControls = std::to_array<ControlTemplate>({
    {id::kClose, K::PushButton, "Chiudi", {260, 175, 60, 15}},
    {id::kInSystem, K::DropDownList, "", {70, 25, 80, 70}, 0, kSystems},
    {id::kInGbZone, K::DropDownList, "", {70, 40, 80, 35}, 0, kGbZones},
    {id::kInUtmZone, K::DropDownList, "", {70, 40, 80, 85}},
    {id::kInDatum, K::DropDownList, "", {70, 55, 80, 80}, 0, kDatums},
    {id::kOutSystem, K::DropDownList, "", {230, 25, 80, 70}, 0, kSystems},
    {id::kOutGbZone, K::DropDownList, "", {230, 40, 80, 36}, 0, kGbZones},
    {id::kOutUtmZone, K::DropDownList, "", {230, 40, 80, 85}},
    {id::kOutDatum, K::DropDownList, "", {230, 55, 80, 80}, 0, kDatums},
    {id::kTabs, K::TabControl, "", {5, 80, 315, 90}},
    {id::kInX, K::Edit, "", {60, 115, 40, 12}},
    {id::kInLonDeg, K::Edit, "", {105, 115, 15, 12}, kCentered},
    {id::kInLonMin, K::Edit, "", {120, 115, 15, 12}, kCentered},
    {id::kInLonSec, K::Edit, "", {135, 115, 20, 12}, kCentered},
    {id::kInY, K::Edit, "", {60, 130, 40, 12}},
    {id::kInLatDeg, K::Edit, "", {105, 130, 15, 12}, kCentered},
    {id::kInLatMin, K::Edit, "", {120, 130, 15, 12}, kCentered},
    {id::kInLatSec, K::Edit, "", {135, 130, 20, 12}, kCentered},
    {id::kOutX, K::Edit, "", {215, 115, 40, 12}, kReadOnly},
    {id::kOutLonDeg, K::Edit, "", {260, 115, 15, 12}, kCentered | kReadOnly},
    {id::kOutLonMin, K::Edit, "", {275, 115, 15, 12}, kCentered | kReadOnly},
    {id::kOutLonSec, K::Edit, "", {290, 115, 20, 12}, kCentered | kReadOnly},
    {id::kOutY, K::Edit, "", {215, 130, 40, 12}, kReadOnly},
    {id::kOutLatDeg, K::Edit, "", {260, 130, 15, 12}, kCentered | kReadOnly},
    {id::kOutLatMin, K::Edit, "", {275, 130, 15, 12}, kCentered | kReadOnly},
    {id::kOutLatSec, K::Edit, "", {290, 130, 20, 12}, kCentered | kReadOnly},
    {id::kCopyToInput, K::PushButton, "<-- Copia in input", {175, 145, 65, 10}},
    {id::kCopyOutput, K::PushButton, "Copia", {245, 145, 65, 10}},
    {id::kCopyInput, K::PushButton, "Copia", {90, 145, 65, 10}},
    {id::kPaste, K::PushButton, "Incolla", {20, 145, 65, 10}},
    {id::kInFile, K::Edit, "", {65, 105, 225, 12}},
    {id::kBrowseInput, K::PushButton, "...", {290, 105, 15, 14}},
    {id::kOutFile, K::Edit, "", {65, 120, 225, 12}},
    {id::kBrowseOutput, K::PushButton, "...", {290, 120, 15, 14}},
    {id::kGridFiles, K::DropDownList, "", {65, 105, 175, 60}},
    {id::kAddGrid, K::PushButton, "Aggiungi...", {245, 105, 65, 14}},
    {id::kRemoveGrid, K::PushButton, "Rimuovi", {245, 122, 65, 14}},
    {id::kInParameters, K::GroupBox, "Parametri di input", {10, 10, 150, 65}},
    {id::kOutParameters, K::GroupBox, "Parametri di output", {170, 10, 145, 65}},
    {id::kConvertFromLabel, K::Label, "Converti DA:", {15, 25, 50, 10}},
    {id::kInZoneLabel, K::Label, "Fuso:", {15, 40, 50, 10}},
    {id::kConvertToLabel, K::Label, "Converti IN:", {175, 25, 45, 10}},
    {id::kOutZoneLabel, K::Label, "Fuso:", {175, 40, 50, 10}},
    {kNoId, K::Label, "Datum:", {175, 55, 40, 10}},
    {kNoId, K::Label, "Datum:", {15, 55, 40, 10}},
    {id::kProgress, K::ProgressBar, "", {15, 145, 300, 15}},
    {id::kConvert, K::DefaultPushButton, "&Converti", {195, 175, 60, 15}},
    {id::kInPoint, K::GroupBox, "Coordinate in input", {13, 100, 149, 60}},
    {id::kOutPoint, K::GroupBox, "Coordinate in output", {167, 100, 148, 60}},
    {id::kOutUtmEastLabel, K::Label, "UTM East:", {173, 116, 41, 8}},
    {id::kOutUtmNorthLabel, K::Label, "UTM North:", {173, 132, 40, 10}},
    {id::kInUtmNorthLabel, K::Label, "UTM North:", {18, 132, 40, 10}},
    {id::kInUtmEastLabel, K::Label, "UTM East:", {18, 116, 41, 8}},
    {id::kInGbEastLabel, K::Label, "GB East:", {18, 116, 41, 8}},
    {id::kInGbNorthLabel, K::Label, "GB North:", {18, 132, 40, 10}},
    {id::kInLonLabel, K::Label, "Longitudine:", {18, 116, 41, 8}},
    {id::kInLatLabel, K::Label, "Latitudine:", {18, 132, 40, 10}},
    {id::kOutGbEastLabel, K::Label, "GB East:", {173, 116, 41, 8}},
    {id::kOutGbNorthLabel, K::Label, "|", {173, 132, 40, 10}},
    {id::kOutLatLabel, K::Label, "Latitudine:", {173, 132, 40, 10}},
    {id::kOutLonLabel, K::Label, "Longitudine:", {173, 116, 41, 8}},
    {id::kInItalyEastLabel, K::Label, "Est:", {18, 116, 41, 8}},
    {id::kInItalyNorthLabel, K::Label, "Nord:", {18, 132, 40, 10}},
    {id::kOutItalyEastLabel, K::Label, "Est:", {173, 116, 41, 8}},
    {id::kOutItalyNorthLabel, K::Label, "Nord:", {173, 132, 40, 10}},
    {id::kInDegHead, K::Label, "g", {105, 105, 15, 8}, kCentered},
    {id::kInMinHead, K::Label, "m", {120, 105, 15, 8}, kCentered},
    {id::kInSecHead, K::Label, "s", {135, 105, 20, 8}, kCentered},
    {id::kOutDegHead, K::Label, "g", {260, 105, 15, 8}, kCentered},
    {id::kOutMinHead, K::Label, "m", {275, 105, 15, 8}, kCentered},
    {id::kOutSecHead, K::Label, "s", {290, 105, 20, 8}, kCentered},
    {id::kInFileLabel, K::Label, "File input:", {15, 105, 45, 8}},
    {id::kOutFileLabel, K::Label, "File output:", {15, 121, 45, 10}},
    {id::kGridFilesLabel, K::Label, "Griglie NTv2:", {15, 107, 50, 8}},
    {id::kMethod, K::Label, "", {15, 161, 295, 8}},
    {id::kCopyRelay, K::Edit, "", {182, 75, 40, 14}, kHidden},
    {id::kLogo, K::Picture, res::kLogo, {205, 100, 103, 35}},
    {id::kLangIt, K::BitmapButton, "LANG_IT", {5, 175, 40, 15}},
    {id::kLangEn, K::BitmapButton, "LANG_EN", {5, 175, 40, 15}},
});

}  // namespace

extern constexpr DialogTemplate kMainDialogTemplate = {"Orvalis", 327, 196, kControls};

}  // namespace orvalis::app

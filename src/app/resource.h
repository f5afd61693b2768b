#pragma once

#include <string_view>

// IDs of the main dialog's controls and of the program's pictures.
namespace orvalis::app::id {

inline constexpr int kInX = 1004;  // input east, or decimal longitude
inline constexpr int kInY = 1005;  // input north, or decimal latitude
inline constexpr int kClose = 1007;
inline constexpr int kConvert = 1008;
inline constexpr int kTabs = 1009;
inline constexpr int kOutX = 1010;
inline constexpr int kOutY = 1011;
inline constexpr int kInGbZone = 1018;
inline constexpr int kInSystem = 1019;
inline constexpr int kInUtmEastLabel = 1020;
inline constexpr int kInUtmNorthLabel = 1021;
inline constexpr int kInZoneLabel = 1022;
inline constexpr int kInGbEastLabel = 1023;
inline constexpr int kInGbNorthLabel = 1024;
inline constexpr int kInLonLabel = 1025;
inline constexpr int kInLatLabel = 1026;
inline constexpr int kOutGbEastLabel = 1027;
inline constexpr int kOutSystem = 1028;
inline constexpr int kOutUtmEastLabel = 1029;
inline constexpr int kOutUtmNorthLabel = 1030;
inline constexpr int kOutGbNorthLabel = 1031;
inline constexpr int kOutLatLabel = 1032;
inline constexpr int kOutLonLabel = 1033;
inline constexpr int kOutZoneLabel = 1034;
inline constexpr int kOutGbZone = 1035;
inline constexpr int kInParameters = 1036;   // group box
inline constexpr int kOutParameters = 1037;  // group box
inline constexpr int kInPoint = 1038;        // group box
inline constexpr int kOutPoint = 1039;       // group box
inline constexpr int kConvertFromLabel = 1040;
inline constexpr int kConvertToLabel = 1041;
inline constexpr int kOutUtmZone = 1042;
inline constexpr int kInUtmZone = 1043;
inline constexpr int kOutDatum = 1045;
inline constexpr int kInDatum = 1046;
inline constexpr int kBrowseInput = 1050;
inline constexpr int kBrowseOutput = 1051;
inline constexpr int kProgress = 1052;
inline constexpr int kInLonDeg = 1056;
inline constexpr int kInLonMin = 1057;
inline constexpr int kInLonSec = 1058;
inline constexpr int kInLatDeg = 1059;
inline constexpr int kInLatMin = 1060;
inline constexpr int kInLatSec = 1061;
inline constexpr int kOutLonDeg = 1062;
inline constexpr int kOutLonMin = 1063;
inline constexpr int kOutLonSec = 1064;
inline constexpr int kOutLatDeg = 1065;
inline constexpr int kOutLatMin = 1066;
inline constexpr int kOutLatSec = 1067;
inline constexpr int kInDegHead = 1068;
inline constexpr int kInMinHead = 1069;
inline constexpr int kInSecHead = 1070;
inline constexpr int kOutDegHead = 1071;
inline constexpr int kOutMinHead = 1072;
inline constexpr int kOutSecHead = 1073;
inline constexpr int kCopyToInput = 1074;
inline constexpr int kInFile = 1075;
inline constexpr int kOutFile = 1076;
inline constexpr int kInFileLabel = 1077;
inline constexpr int kOutFileLabel = 1078;
inline constexpr int kCopyOutput = 1080;
inline constexpr int kCopyInput = 1081;
inline constexpr int kPaste = 1082;
inline constexpr int kCopyRelay = 1084;  // never visible: every clipboard transfer goes through it
inline constexpr int kLogo = 1097;
inline constexpr int kLangIt = 1100;
inline constexpr int kLangEn = 1101;
inline constexpr int kInItalyEastLabel = 1102;
inline constexpr int kInItalyNorthLabel = 1103;
inline constexpr int kOutItalyEastLabel = 1104;
inline constexpr int kOutItalyNorthLabel = 1105;
inline constexpr int kGridFilesLabel = 1106;
inline constexpr int kGridFiles = 1107;  // the grid files, in the order they are tried
inline constexpr int kAddGrid = 1108;
inline constexpr int kRemoveGrid = 1109;
inline constexpr int kMethod = 1110;  // how the last point was converted
// The local transformation on the Grids tab.
inline constexpr int kLocalLabel = 1111;
inline constexpr int kLocalChoice = 1112;  // none, or the loaded one: in use when selected
inline constexpr int kLoadLocal = 1113;
inline constexpr int kControlPoints = 1114;  // opens the control-point dialog
inline constexpr int kLocalSummary = 1115;
inline constexpr int kDecimalsLabel = 1130;
inline constexpr int kDecimals = 1131;  // decimals of the results: by method, or 0 to 12
inline constexpr int kInfoText = 1132;  // the Info tab: version, accuracy by method, where the manual is
// The units beside the coordinate fields: metres for a projected system, degrees for a geographic one.
inline constexpr int kInXMetres = 1133;
inline constexpr int kInYMetres = 1134;
inline constexpr int kInXDegrees = 1135;
inline constexpr int kInYDegrees = 1136;
inline constexpr int kOutXMetres = 1137;
inline constexpr int kOutYMetres = 1138;
inline constexpr int kOutXDegrees = 1139;
inline constexpr int kOutYDegrees = 1140;
// The File tab's columns of the coordinates in a text file: "X,Y", or empty for the pair that starts each line.
inline constexpr int kColumnsLabel = 1141;
inline constexpr int kColumns = 1142;
inline constexpr int kColumnsHint = 1143;
// The heights on the Points tab: typed on the input side (none when empty),
// converted on the output side.
inline constexpr int kInHeightLabel = 1144;
inline constexpr int kInHeight = 1145;
inline constexpr int kInHeightMetres = 1146;
inline constexpr int kOutHeightLabel = 1147;
inline constexpr int kOutHeight = 1148;
inline constexpr int kOutHeightMetres = 1149;
// The geoid on the Grids tab, and the box that passes heights unchanged between kinds.
inline constexpr int kGeoidLabel = 1150;
inline constexpr int kGeoidChoice = 1151;  // none, or the loaded geoid: in use when selected
inline constexpr int kLoadGeoid = 1152;
inline constexpr int kKeepHeights = 1153;
inline constexpr int kSeveralFilesHint = 1154;  // the File tab: several files at once
// The control-point dialog.
inline constexpr int kPairsFileLabel = 1201;
inline constexpr int kPairsFile = 1202;
inline constexpr int kBrowsePairs = 1203;
inline constexpr int kModelLabel = 1204;
inline constexpr int kModel = 1205;
inline constexpr int kFit = 1206;
inline constexpr int kReport = 1207;  // the fit's report, or the message refusing the points
inline constexpr int kSaveLocal = 1208;
inline constexpr int kKeepAll = 1209;  // every point kept: gross errors not looked for

}  // namespace orvalis::app::id

namespace orvalis::app::res {

inline constexpr std::string_view kAppIcon = "128";
inline constexpr std::string_view kLogo = "152";              // 154 x 57 pixels
inline constexpr std::string_view kItalianFlag = "LANG_ITU";  // 36 x 20 pixels
inline constexpr std::string_view kBritishFlag = "LANG_ENU";  // 36 x 20 pixels

}  // namespace orvalis::app::res

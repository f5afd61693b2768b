#pragma once

namespace orvalis::text::caption {

// String IDs of the window's captions, list entries and chooser titles. A
// front end adds the offset of its language (string_table.h).
inline constexpr int kPaste = 501;
inline constexpr int kCopy = 502;
inline constexpr int kCopyToInput = 503;
inline constexpr int kConvert = 504;
inline constexpr int kInputCoordinates = 505;
inline constexpr int kOutputCoordinates = 506;
inline constexpr int kClose = 507;
inline constexpr int kCancel = 508;  // the Convert button while a file conversion runs
inline constexpr int kPointsTab = 509;
inline constexpr int kLongitude = 510;
inline constexpr int kLatitude = 511;
inline constexpr int kUtmEast = 512;
inline constexpr int kUtmNorth = 513;
inline constexpr int kGbEast = 514;
inline constexpr int kGbNorth = 515;
inline constexpr int kConvertFrom = 516;
inline constexpr int kConvertTo = 517;
inline constexpr int kZone = 518;
inline constexpr int kInputFile = 519;   // also the input chooser's title
inline constexpr int kOutputFile = 520;  // also the output chooser's title
inline constexpr int kDegreesHead = 521;
inline constexpr int kGeographic = 522;  // entry of the system lists
inline constexpr int kWestZone = 523;    // entries of the Gauss-Boaga zone lists
inline constexpr int kEastZone = 524;
inline constexpr int kInputParameters = 525;
inline constexpr int kOutputParameters = 526;
inline constexpr int kYes = 527;  // the buttons of a question
inline constexpr int kNo = 528;
inline constexpr int kGridsTab = 532;
inline constexpr int kGridFiles = 533;          // label of the grid list
inline constexpr int kAddGrid = 534;            // also the grid chooser's title
inline constexpr int kRemoveGrid = 535;
inline constexpr int kMethodGrid = 536;  // a method: the grid's file name, or the two grids'
inline constexpr int kMethodLine = 537;  // the window's line under the fields: a method and its accuracy
inline constexpr int kItalyZone = 538;          // entry of the system lists
inline constexpr int kEast = 539;               // the fields of the Italy zone
inline constexpr int kNorth = 540;
// How a point was converted (convert/method.h), and the accuracy to expect.
inline constexpr int kMethodProjection = 541;
inline constexpr int kMethodTakenEqual = 542;  // values: the two datums
inline constexpr int kMethodDatumShift = 543;  // values: the two datums
inline constexpr int kMethodRegion = 544;      // value: the region
inline constexpr int kMethodSector = 545;      // value: the sector
inline constexpr int kAccuracyExact = 546;
inline constexpr int kAccuracyUnknown = 547;
inline constexpr int kMethodCorrections = 560;  // the local corrections, whatever the region
inline constexpr int kMethodOutsideGrids = 561;  // value: a method that took a point no grid covers
inline constexpr int kPointCount = 562;          // value: 1
inline constexpr int kPointsCount = 563;         // value: a count other than 1
inline constexpr int kMethodGeoid = 910;         // values: a method, the geoid's file name
// The local transformation on the Grids tab, and the control-point dialog.
inline constexpr int kMethodLocal = 741;       // a method (convert/method.h): the local transformation's name
inline constexpr int kLocalTransformation = 742;  // label of the entry on the Grids tab
inline constexpr int kLoadLocal = 743;         // also the chooser's title
inline constexpr int kKeepAll = 744;           // the control-point dialog's box: no search for gross errors
inline constexpr int kNoLocal = 745;           // the entry that uses none
inline constexpr int kLocalSummary = 746;      // values: A, B, model, points, RMS, radius
inline constexpr int kControlPointsButton = 747;  // opens the dialog; also its title
inline constexpr int kPairsFile = 748;         // label; also the chooser's title
inline constexpr int kModel = 749;             // label of the model list
inline constexpr int kFitButton = 750;
inline constexpr int kSaveLocal = 751;         // also the chooser's title
inline constexpr int kControlPointsTitle = 753;  // the control-point dialog's caption: A, B

// The browser page's own captions.
inline constexpr int kPageTitle = 601;
inline constexpr int kFilesTab = 602;
inline constexpr int kInfoTab = 603;
inline constexpr int kChooseFiles = 604;
inline constexpr int kDropFiles = 605;
inline constexpr int kDownloadResult = 606;
inline constexpr int kFilesStayHere = 607;
inline constexpr int kGisElsewhere = 608;
inline constexpr int kVersion = 609;  // value: the version
inline constexpr int kAccuracy = 610;
inline constexpr int kAccuracyNote = 611;
inline constexpr int kPrograms = 612;
inline constexpr int kProgramsText = 613;
inline constexpr int kOtherLanguage = 614;  // the language switch: the name of the other language
inline constexpr int kCopied = 615;
inline constexpr int kWrongFileSet = 616;
inline constexpr int kZipWithoutData = 617;
inline constexpr int kZipUnreadable = 618;  // value: the reason
inline constexpr int kOffline = 619;
inline constexpr int kAccuracyCorrections = 620;  // a row of the accuracy table
inline constexpr int kDecimals = 621;             // the choice of the results' decimals (page and window)
inline constexpr int kDecimalsByMethod = 622;     // its entry for the rounding of the method
inline constexpr int kAccuracyGrids = 623;         // the grids' row of the accuracy table
inline constexpr int kAccuracyOfGrids = 624;       // and their accuracy
inline constexpr int kInfoAccuracy = 625;          // the window's Info tab: the table's heading
inline constexpr int kInfoManual = 626;            // value: where the manual is installed
// The File tab's columns of the coordinates.
inline constexpr int kColumns = 571;
inline constexpr int kColumnsHint = 572;
// Heights in the window: a field on each side of the Points tab, the geoid
// and the box that keeps heights on the Grids tab.
inline constexpr int kHeight = 940;
inline constexpr int kGeoid = 941;            // label of the geoid's entry
inline constexpr int kNoGeoid = 942;          // the entry that uses none
inline constexpr int kLoadGeoid = 943;
inline constexpr int kChooseGeoid = 944;      // the chooser's title
inline constexpr int kKeepHeights = 945;      // the box: heights pass unchanged between kinds
// The geoid and the box as the message of heights between kinds names them.
inline constexpr int kGeoidOfGridsTab = 946;
inline constexpr int kKeepHeightsBox = 947;
inline constexpr int kInfoHeights = 948;      // the Info tab: the heights' convention
// Several files at once.
inline constexpr int kOutputFolder = 949;     // the folder chooser's title
inline constexpr int kSeveralFilesHint = 950;  // the File tab's line on several files

}  // namespace orvalis::text::caption

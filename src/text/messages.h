#pragma once

namespace orvalis::text {

// String IDs of the messages, named after what they say. A front end adds the
// offset of its language (string_table.h) when it shows one.

// Point entry.
inline constexpr int kLongitudeOutOfRange = 102;       // strictly between -180 and 360
inline constexpr int kLatitudeOutOfRange = 103;        // strictly between -90 and 90
inline constexpr int kMinutesSecondsOutOfRange = 530;  // between 0 and 60
inline constexpr int kCannotPaste = 405;        // says which pairs can be pasted
inline constexpr int kCannotPasteAngles = 409;  // degrees, minutes and seconds with a projected input
inline constexpr int kCannotCopy = 406;
inline constexpr int kNumberRequired = 408;  // a number field that holds no number

// Areas of validity.
inline constexpr int kOutsideArea = 104;        // a point, on the Gauss-Boaga datum
inline constexpr int kOutsideRoma40Area = 105;  // a point, on the ROMA40 datum
inline constexpr int kFileOutsideArea = 209;    // a shapefile's bounding box

// File conversion.
inline constexpr int kDbfNotFound = 201;
inline constexpr int kUnsupportedShape = 202;
inline constexpr int kNoInputPath = 203;
inline constexpr int kNoOutputPath = 204;
inline constexpr int kUnknownInputType = 205;
inline constexpr int kCannotOpenInput = 206;
inline constexpr int kCannotOpenOutput = 207;
inline constexpr int kBadLine = 208;  // "Error reading file": a line that is not number, separator, number
inline constexpr int kInvalidInputFile = 210;
inline constexpr int kConversionCompleted = 402;
inline constexpr int kConversionStopped = 403;
inline constexpr int kStoppedNotWritten = 416;  // the window's one message for a stop: after what stopped it
inline constexpr int kNotImplemented = 404;
inline constexpr int kConversionCancelled = 407;
// What the summary of a completed conversion counts (text/summary.h).
inline constexpr int kLine = 410;
inline constexpr int kLines = 411;
inline constexpr int kRecord = 412;
inline constexpr int kRecords = 413;
inline constexpr int kFeature = 414;
inline constexpr int kFeatures = 415;
inline constexpr int kAskOverwrite = 531;  // a Yes/No question
inline constexpr int kAskHeader = 570;     // a Yes/No question: line 1 of a text file is a header

// What stopped a file conversion, and where: a front end shows them through
// files::FileMessage as "FILE: PLACE: WHAT: DETAIL". "{}" stands for a value.
inline constexpr int kAtLine = 211;                 // place: a line of a text file
inline constexpr int kAtRecord = 212;               // place: a shapefile record and its byte offset
inline constexpr int kReadFailed = 213;             // what, detail: the system's cause
inline constexpr int kWriteFailed = 214;            // what, detail: the system's cause
inline constexpr int kReplaceFailed = 215;          // what, detail: the system's cause
inline constexpr int kNotRegularFile = 216;         // what: an output that is a folder, a pipe, a device
inline constexpr int kOutputIsInput = 217;          // detail: the input file's name
inline constexpr int kOutputNotShp = 218;           // detail: companions that would coincide
inline constexpr int kNotANumber = 219;             // detail: the text
inline constexpr int kNotAPair = 220;               // detail
inline constexpr int kLineTooLong = 221;            // detail
inline constexpr int kCannotConvertPair = 222;      // what: x, y as read
inline constexpr int kDamagedShapefile = 223;       // what; the details below
inline constexpr int kShapefileShortHeader = 224;   // detail
inline constexpr int kShapefileVersion = 225;       // detail: the version read
inline constexpr int kShapefileLengthField = 226;   // detail: words in the header, bytes in the file
inline constexpr int kRecordPastEnd = 227;          // detail: declared bytes, bytes left
inline constexpr int kRecordTooShort = 228;         // detail: declared bytes, bytes needed
inline constexpr int kCountsDoNotFit = 229;         // detail: parts, points, declared bytes
inline constexpr int kShapeTypeIs = 230;            // detail: the shape type read
inline constexpr int kVertexAt = 231;               // detail: index from 1, x, y as read
inline constexpr int kNotReplacedAddOverwrite = 232;  // after the overwrite question on the command line
inline constexpr int kAtFeature = 233;                // place: a GIS file's layer by name, a feature by ID
inline constexpr int kWgs84OnlyFormat = 234;          // what: GeoJSON, KML or GPX into another system
inline constexpr int kOutsideGrids = 235;             // what: no loaded grid covers a point of a grid conversion

// NTv2 grid files, shown as "FILE: WHAT: DETAIL" (detail: the grid library's
// own words, in English).
inline constexpr int kGridCannotOpen = 236;
inline constexpr int kGridNotNtv2 = 237;
inline constexpr int kGridTruncated = 238;
inline constexpr int kGridDamaged = 239;
inline constexpr int kGridUnsupported = 240;
inline constexpr int kGridRefused = 241;       // PROJ will not open it
inline constexpr int kGridPairUnknown = 242;   // values: the header's two system names
inline constexpr int kGridFallbacks = 243;     // value: how many points the local corrections took
inline constexpr int kNotReplacedPassOverwrite = 244;  // after the overwrite question in Python
inline constexpr int kPointNotConvertible = 245;        // orvalis-cli point: the engine refused the pair
inline constexpr int kInterruptedCommitCompleted = 250;  // what; value: the files of the set
inline constexpr int kCommitJournalDamaged = 251;        // detail: a commit journal that cannot be read
inline constexpr int kFeatureCountDiffers = 260;  // detail: features read, features the file declares
inline constexpr int kFileInUse = 261;            // what: a GeoPackage whose journal holds changes; value: it
inline constexpr int kPartIndexBad = 262;         // detail: part, its first point, points in the record
inline constexpr int kDbfCountDiffers = 263;      // detail: the table's records, the shapes
inline constexpr int kDecimalCommaMixed = 264;    // detail: the line that decided the file's convention
inline constexpr int kDotAfterComma = 265;        // detail: as kDecimalCommaMixed, for the other convention
// The layouts of text files (files/csv_layout.h).
inline constexpr int kLayoutForTextOnly = 270;   // header lines or columns given for another input
inline constexpr int kColumnMissing = 271;       // detail: the line's columns, the coordinate column it lacks
inline constexpr int kColumnNotANumber = 272;    // detail: the column, its text
inline constexpr int kNotColumns = 273;          // value: the text given for X,Y
inline constexpr int kFilesNotConverted = 274;   // values: how many, of how many, their names
// An output whose name's format cannot take the input, refused before anything is written.
inline constexpr int kOutputTypeUnknown = 280;   // what: no format for the output name's extension
inline constexpr int kOutputCannotHold = 281;    // what: the output's format, the input's
inline constexpr int kLayersWithFeatures = 282;  // detail: the input's layers with features
inline constexpr int kGeometriesNotHeld = 283;   // detail: the layer, its geometry type
inline constexpr int kProjNotLoaded = 289;              // with a grid: PROJ missing or of another version
inline constexpr int kGisFormatsNotBuilt = 290;         // what: a GIS file in a build without GDAL (the web page)
// The coordinate system an input declares (a .prj, a GIS file's layers).
inline constexpr int kDeclaresOtherSystem = 300;    // what; values: the declared system, the chosen one
inline constexpr int kDeclaresNoSystem = 301;       // what: an input system to take from a file that has none
inline constexpr int kDeclaresUnknownSystem = 302;  // what; value: the file's name for its system
inline constexpr int kDeclaresSeveralSystems = 303;  // what; value: how many the layers declare
inline constexpr int kInputSystemFromFile = 304;    // the window's note; value: the system
// Systems as messages name them (systems::SystemTitle).
inline constexpr int kGaussBoagaWestTitle = 305;
inline constexpr int kGaussBoagaEastTitle = 306;
inline constexpr int kUtmTitle = 307;         // values: the zone, the datum
inline constexpr int kGeographicTitle = 308;  // value: the datum
inline constexpr int kItalyZoneTitle = 309;   // value: the datum

// Input its system cannot hold, refused before conversion.
inline constexpr int kEastingOfEastZone = 246;  // a Gauss-Boaga West point with an East easting
inline constexpr int kEastingOfWestZone = 247;  // a Gauss-Boaga East point with a West easting
inline constexpr int kFarFromZone = 248;        // a projected point far from its zone's central meridian
inline constexpr int kLonLatSwapped = 249;      // a geographic point that looks exchanged

// Local transformations: control points, the fit, its file and its report.
// Shown as "FILE: PLACE: WHAT: DETAIL" where they refuse a file or a point.
inline constexpr int kNotAControlPoint = 701;      // what: a line of a pairs file
inline constexpr int kFieldCount = 702;            // detail: how many fields the line has
inline constexpr int kEmptyId = 703;               // detail
inline constexpr int kDuplicateId = 704;           // values: the ID, the line it was first on
inline constexpr int kNoControlPoints = 705;       // what: a pairs file
inline constexpr int kTooFewPoints = 706;          // values: the model, the points given, the points needed
inline constexpr int kPointsTogether = 707;        // what: helmert or affine on points all in one place
inline constexpr int kPointsInLine = 708;          // what: affine on points along a line
inline constexpr int kControlPointNotConverted = 709;  // value: the ID
inline constexpr int kLocalDamaged = 710;          // what; detail: the JSON parser's words or kLocalField
inline constexpr int kLocalField = 711;            // detail: the field's path in the file
inline constexpr int kLocalForeign = 712;          // what: not a local-transformation file
inline constexpr int kLocalVersion = 713;          // values: the file's version, the version read
inline constexpr int kLocalOtherSystems = 714;     // values: the file's A and B, the conversion's
// A point beyond a local transformation's area; values: its name, the radius
// in metres, and the point (or the detail's values).
inline constexpr int kOutsideLocal = 715;
inline constexpr int kLocalSaved = 716;            // value: the file written
inline constexpr int kNotALocalToReplace = 717;    // what: a --save target that is something else
// The report of a fit (fit/report.h).
inline constexpr int kReportTitle = 720;           // values: A, B, the number of points, the pairs file
inline constexpr int kReportModel = 721;           // value: the model's description
inline constexpr int kModelShift = 722;
inline constexpr int kModelHelmert = 723;
inline constexpr int kModelAffine = 724;
inline constexpr int kReportShift = 725;           // values: east, north (m)
inline constexpr int kReportRotation = 726;        // value: arc seconds
inline constexpr int kReportScale = 727;           // value: ppm
inline constexpr int kReportAxisRotations = 728;   // values: east axis, north axis (arc seconds)
inline constexpr int kReportAxisScales = 729;      // values: along east, along north (ppm)
inline constexpr int kReportExtent = 730;          // values: the centroid's two coordinates, the radius (m)
inline constexpr int kReportResiduals = 731;       // the table's title
inline constexpr int kColumnLength = 732;          // the table's columns
inline constexpr int kColumnLeftOut = 733;         // a row's mark
inline constexpr int kReportRms = 734;             // values: the RMS (m), the points used
inline constexpr int kReportRedundancy = 735;      // values: redundancy, coordinates, parameters
inline constexpr int kReportLeftOut = 736;         // values: ID, standardised residual, threshold, residual (m)
inline constexpr int kReportNoGrossError = 737;    // value: the threshold
inline constexpr int kReportNotSearched = 738;     // redundancy below 3
inline constexpr int kReportKeptAll = 739;         // gross errors not looked for, on request
inline constexpr int kReportOnePlace = 740;        // the area of one control point is that point

// A command line, or a call, that cannot be run: usage errors, and the names
// of systems, datums and options as the front ends read them. "{}" stands for
// a value: an option as the front end spells it, the text given, ...
inline constexpr int kUnknownCommand = 800;
inline constexpr int kTryHelp = 801;             // value: the help command
inline constexpr int kOptionNeedsValue = 802;
inline constexpr int kUnknownOption = 803;
inline constexpr int kOptionRequired = 804;
inline constexpr int kOptionNotANumber = 805;    // values: the option, the text
inline constexpr int kOptionNotAnInteger = 806;  // values: the option, the text
inline constexpr int kOptionSays = 807;          // values: the option, what is wrong with its value
inline constexpr int kNotALanguage = 808;        // values: the option, the text
inline constexpr int kOptionNeedsOption = 809;   // values: the option, the one it needs
inline constexpr int kOptionOutOfRange = 810;    // values: the option, the text, the lowest, the highest
inline constexpr int kOptionsExclude = 811;      // values: two options that exclude each other
inline constexpr int kGiveInputAndOutput = 812;
inline constexpr int kGiveXAndY = 813;
inline constexpr int kTooManyParameters = 814;   // values: the option, the most it takes
inline constexpr int kInternalError = 815;       // value: what failed
inline constexpr int kOptionFromTo = 816;        // values: the option, the lowest, the highest
inline constexpr int kLocalWithGrid = 817;       // values: the local transformation's option, the grid's
inline constexpr int kNotAModel = 818;           // values: the option, the text
inline constexpr int kGiveOnePairsFile = 819;
inline constexpr int kUnknownDatum = 820;        // values: the name, the datums but the last, the last
inline constexpr int kNotUtmName = 821;          // value: the name
inline constexpr int kUnknownSystem = 822;       // value: the name
inline constexpr int kEpsgNotHandled = 823;      // values: the name, the codes handled
inline constexpr int kSameDatumTwice = 824;      // values: the option, the text
inline constexpr int kGiveInputs = 830;
inline constexpr int kNotAFolder = 831;          // values: the option, the text
inline constexpr int kSameOutputTwice = 832;     // values: two inputs, the output both would have
inline constexpr int kFilesConverted = 951;      // values: how many, the folder

// Heights through a geoid.
// Heights given to a conversion between height kinds without a geoid;
// values: the two datums, the geoid's option, the option that keeps heights.
inline constexpr int kHeightsNeedGeoid = 900;
inline constexpr int kOutsideGeoid = 901;  // value: the geoid's file name
inline constexpr int kGiveXYAndH = 902;    // the point command's positional values
inline constexpr int kNotColumnsWithHeight = 903;  // value: the text given for X,Y[,H]

}  // namespace orvalis::text

#pragma once

namespace orvalis::text {

// String IDs of the messages, named after what they say. A front end adds the
// offset of its language (string_table.h) when it shows one.

// Point entry.
inline constexpr int kLongitudeOutOfRange = 102;       // strictly between -180 and 360
inline constexpr int kLatitudeOutOfRange = 103;        // strictly between -90 and 90
inline constexpr int kMinutesSecondsOutOfRange = 530;  // between 0 and 60
inline constexpr int kCannotPaste = 405;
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
inline constexpr int kNotImplemented = 404;
inline constexpr int kConversionCancelled = 407;
// What the summary of a completed conversion counts (text/summary.h).
inline constexpr int kLine = 410;
inline constexpr int kLines = 411;
inline constexpr int kRecord = 412;
inline constexpr int kRecords = 413;
inline constexpr int kAskOverwrite = 531;  // a Yes/No question

}  // namespace orvalis::text

#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "convert/conversion.h"
#include "files/file_message.h"
#include "text/summary.h"

namespace orvalis::files {

// What a completed conversion did, for its final message (text::ConversionSummary).
struct ConversionSummary {
    std::uint64_t count;  // lines or records converted
    text::CountedItem item;
    double seconds;  // the converter's run, from opening the input to closing the output
    convert::MethodTally methods;  // the points converted, per method
};

// The final message of a completed conversion as a person reads it: the count
// and time, then the points per method with the accuracy of each, one a line.
std::string CompletedText(const ConversionSummary& summary, int language);

// What a file conversion tells the person who runs it. The window and the
// command line each implement it.
class ConversionFrontEnd {
public:
    virtual ~ConversionFrontEnd() = default;
    // A text of the string table by its base ID (text/messages.h); the front
    // end adds the offset of its language.
    virtual void ShowMessage(int id) = 0;
    // The question text::kAskOverwrite, asked once before existing files are
    // replaced or removed (for a shapefile its companions too), naming them:
    // true to replace them all.
    virtual bool AskOverwrite(std::span<const std::filesystem::path> existing) = 0;
    // What stopped the conversion, naming the file, the line or record and the
    // cause; the front end shows message.Text with its language offset. After
    // a stop the final message follows, after a file error none.
    virtual void ShowFileMessage(const FileMessage& message) = 0;
    // Progress over the input: range 0 .. upper, then positions in it.
    virtual void SetProgressRange(int upper) = 0;
    virtual void SetProgressPosition(int position) = 0;
    // Asked after every line or record, and again and again while GDAL closes
    // an output: true ends the conversion as cancelled
    // (the window's Cancel, a signal to the command line). Called on the
    // converting thread; a front end that runs the conversion elsewhere
    // answers from an atomic flag.
    virtual bool StopRequested() const { return false; }
    // The final message of a completed conversion. A front end that shows a
    // person what was done and how long it took says the summary; by default
    // it is text::kConversionCompleted alone.
    virtual void ShowCompleted(const ConversionSummary& summary);

    // The lines or records that Progress has been told about, counted over
    // every conversion that reported to this front end.
    std::uint64_t Converted() const { return converted_; }

private:
    friend class Progress;
    std::uint64_t converted_ = 0;
};

// A declined overwrite question as a front end without a dialog states it:
// the existing files, the question, then `advice`, the string ID saying how to
// have them replaced; in the language of the offset.
std::string DeclinedOverwriteText(std::span<const std::filesystem::path> existing, int advice, int language);

// Raised by Progress when the front end asks to stop; ConvertFile catches it.
// Raised between lines or records, so every file the converter holds is
// released by unwinding.
struct ConversionCancelled {};

// Progress as a converter reports it: the range is the input's length and the
// position the input's read position, both in units of 65,535 bytes; or, for
// a file of features, the count of features and those done, in steps of at
// most 1,000 to the whole. A converter updates it after every line, record or
// feature, which counts it (Converted); each update is also where a conversion
// stops when the front end asks it to.
class Progress {
public:
    Progress(ConversionFrontEnd& front_end, std::uint64_t input_length);
    static Progress OverFeatures(ConversionFrontEnd& front_end, std::uint64_t features);
    // The input's read position, or the features done.
    void Update(std::uint64_t done);
    // Between steps of work that counts no line, record or feature (GDAL
    // closing an output): raises ConversionCancelled when the front end asks
    // to stop.
    void CheckStop() const;

private:
    Progress(ConversionFrontEnd& front_end, std::uint64_t total, std::uint64_t unit);

    ConversionFrontEnd& front_end_;
    std::uint64_t unit_;
};

}  // namespace orvalis::files

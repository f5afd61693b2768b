/*
 * Checks LoadString by number and by name. The first test looks up ids written as plain numbers,
 * which ties the numbering to fixed values. The second takes the named constants of the messages
 * and captions and asks for both languages of each row. The last asks for ids that have no text. A
 * lookup is one call with one number, in which the language is an offset added to the id. The
 * tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "text/string_table.h"

#include "text/captions.h"
#include "text/messages.h"

namespace orvalis::text {
namespace {

TEST(StringTable, BothLanguagesByOffset)
{
    struct Case {
        int id;
        std::string_view text;
    };
    // A bare id gives the Italian text and the same id plus kEnglish the English one: 517 gives
    // "Convert IN:", 517 + kEnglish gives "Convert TO:". The ids stay numbers here, so a change to
    // the named constants can't hide a shift in the table.
    const Case cases[] = {
        {102, "Inserire un numero strettamente compreso tra -180 e 360"},
        {102 + kEnglish, "Please type a number between -180 and 360"},
        {210, "Non è stato specificato un file di input valido"},
        {517, "Convert IN:"},
        {517 + kEnglish, "Convert TO:"},
        {531 + kEnglish, "File already exists: overwrite?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadString(c.id), c.text) << c.id;
}

// Every name gives the text it is named after (texts typed from the program's
// message list, not from the table).
TEST(StringTable, NamesGiveTheirTexts)
{
    // A row holds the base id, without a language offset, and what both languages must give for
    // it.
    struct Case {
        int id;
        std::string_view italian;
        std::string_view english;
    };
    // Nothing but this list decides which names are checked, so a new message or caption needs its
    // own row. A few rows, such as kRecord and kNo, read the same in both languages and would pass
    // with the offsets swapped; the other rows are what tells the two halves apart.
    const Case cases[] = {
        {kLongitudeOutOfRange, "Inserire un numero strettamente compreso tra -180 e 360",
         "Please type a number between -180 and 360"},
        {kLatitudeOutOfRange, "Inserire un numero strettamente compreso tra -90 e 90",
         "Please type a number between -90 and 90"},
        {kMinutesSecondsOutOfRange, "Inserire un numero compreso tra 0 e 60", "Please type a number between 0 and 60"},
        {kCannotPasteAngles, "Gradi, minuti e secondi si incollano solo con il sistema Geografico in ingresso",
         "Degrees, minutes and seconds can be pasted only with the Geographic input system"},
        {kCannotCopy, "Impossibile copiare i dati nella clipboard", "Can't copy data to clipboard"},
        {kOutsideArea, "Le coordinate non rientrano nell'area di applicabilità del datum Gauss-Boaga",
         "The coordinates are not in the Gauss-Boaga datum suitability area"},
        {kOutsideRoma40Area, "Le coordinate non rientrano nell'area di applicabilità del datum ROMA40",
         "The coordinates are not in the ROME40 datum suitability area"},
        {kFileOutsideArea, "Il file non ricade nell'area di applicabilità del datum GaussBoaga",
         "The file is not in the Gauss-Boaga datum suitability area"},
        {kDbfNotFound, "Impossibile trovare il file DBF", "Can't find DBF file"},
        {kUnsupportedShape, "Lo shapefile contiene un tipo di shape non supportato",
         "The shapefile contains an unsupported shape type"},
        {kNoInputPath, "Specificare il file di origine", "Please type the source file name"},
        {kNoOutputPath, "Specificare il file di destinazione", "Please type the target file name"},
        {kUnknownInputType, "Impossibile determinare il tipo di file specificato in input",
         "Can't determine the input file type"},
        {kCannotOpenInput, "Impossibile aprire il file di input", "Can't open input file"},
        {kCannotOpenOutput, "Impossibile aprire il file di output", "Can't open output file"},
        {kBadLine, "Errore durante la lettura del file", "Error reading file"},
        {kInvalidInputFile, "Non è stato specificato un file di input valido", "You didn't specify a valid input file"},
        {kConversionCompleted, "Conversione completata", "Conversion completed"},
        {kConversionStopped, "Conversione interrotta", "Conversion stopped"},
        {kNotImplemented, "Funzione non ancora implementata", "This function is not yet implemented"},
        {kConversionCancelled, "Conversione annullata", "Conversion cancelled"},
        {kNumberRequired, "Inserire un numero.", "Please enter a number."},
        {kLine, "riga", "line"},
        {kLines, "righe", "lines"},
        {kRecord, "record", "record"},
        {kRecords, "record", "records"},
        {kFeature, "elemento", "feature"},
        {kFeatures, "elementi", "features"},
        {kAskOverwrite, "Esiste già un file con questo nome: sovrascriverlo?", "File already exists: overwrite?"},
        {caption::kPaste, "Incolla", "Paste"},
        {caption::kCopy, "Copia", "Copy"},
        {caption::kCopyToInput, "<-- Copia in input", "<-- Copy to input"},
        {caption::kConvert, "Converti", "Convert"},
        {caption::kInputCoordinates, "Coordinate in input", "Input coordinates"},
        {caption::kOutputCoordinates, "Coordinate in output", "Output coordinates"},
        {caption::kClose, "Chiudi", "Close"},
        {caption::kPointsTab, "Punti", "Points"},
        {caption::kLongitude, "Longitudine", "Longitude"},
        {caption::kLatitude, "Latitudine", "Latitude"},
        {caption::kUtmEast, "UTM Est", "UTM East"},
        {caption::kUtmNorth, "UTM Nord", "UTM North"},
        {caption::kGbEast, "GB Est", "GB East"},
        {caption::kGbNorth, "GB Nord", "GB North"},
        {caption::kConvertFrom, "Converti DA:", "Convert FROM:"},
        {caption::kConvertTo, "Convert IN:", "Convert TO:"},
        {caption::kZone, "Fuso:", "Fuse:"},
        {caption::kInputFile, "File in input:", "Input file:"},
        {caption::kOutputFile, "File in output:", "Output file:"},
        {caption::kDegreesHead, "g", "d"},
        {caption::kGeographic, "Geografico", "Geographic"},
        {caption::kWestZone, "Fuso OVEST", "WEST fuse"},
        {caption::kEastZone, "Fuso EST", "EAST fuse"},
        {caption::kInputParameters, "Parametri di input", "Input parameters"},
        {caption::kOutputParameters, "Parametri di output", "Output parameters"},
        {caption::kCancel, "Annulla", "Cancel"},
        {caption::kYes, "Sì", "Yes"},
        {caption::kNo, "No", "No"},
    };
    // The comparison is by content, down to accents, punctuation and the final full stop. A
    // corrected wording therefore has to change both in the table and in the row above.
    for (const Case& c : cases) {
        EXPECT_EQ(LoadString(c.id + kItalian), c.italian) << c.id;
        // The number printed on a failure is the base id in both checks; the failed expression
        // tells which language it was.
        EXPECT_EQ(LoadString(c.id + kEnglish), c.english) << c.id;
    }
}

// An id without a text gives an empty result, which a caller can test for, and not an error.
TEST(StringTable, UnknownIdsAreEmpty)
{
    // The values include 101, one below the 102 used in the first test, zero and a negative
    // number. An id from this list that is given a text later has to be replaced here by another
    // unused one.
    for (int id : {0, 101, 401, 529, 599, 1101, 2000, -5})
        EXPECT_TRUE(LoadString(id).empty()) << id;
}

}  // namespace
}  // namespace orvalis::text

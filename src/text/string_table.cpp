/*
 * Keeps the program's messages and captions, in Italian and English, in one constant table sorted
 * by ID, and gets from a number to finished text in two steps. A caller adds a language offset to
 * a base ID; LoadString splits the sum back into language and base and finds the row by binary
 * search; Format then puts the run-time values into the placeholders of the pattern. LanguageNamed
 * supplies the offset from a language code. Nothing is remembered between calls and there is no
 * current language: the ID passed in carries it.
 */
#include "text/string_table.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "text/captions.h"
#include "text/messages.h"

namespace orvalis::text {
namespace {

// One text in both languages. Format fills placeholders by position, and TextError keeps a single
// list of values for both languages, so the two columns of a row must hold the same number of "{}"
// with the same meaning in the same order. The row of kCountsDoNotFit, for instance, takes parts,
// points and bytes in that order in both columns; a translation that would put the bytes first has
// to be reworded, as there are no numbered placeholders.
struct Entry {
    // The base ID, without a language offset. It has to stay below kEnglish, because LoadString
    // reads an ID of 1000 or more as a request for English: a row with base ID 1005 would not be
    // found under its own number, since that search looks for base 5. Messages and captions share
    // one range, so a new constant in either header must not reuse a number of the other.
    int id;
    // Both texts are views of string literals, which live as long as the program, so a copied
    // Entry or a returned view needs no owner. The text is UTF-8 and its size counts bytes: "Sì"
    // has two letters but three bytes.
    std::string_view italian;
    // This column also supplies what() of TextError, whatever the user's language. The columns of
    // the kOtherLanguage row look exchanged but are consistent: the row names the language other
    // than the one in use, so the Italian column says "English" and this one "Italiano".
    std::string_view english;
};

// Texts as the program shows them, ordered by base ID.
constexpr std::array kTable = std::to_array<Entry>({
    {kLongitudeOutOfRange, "Inserire un numero strettamente compreso tra -180 e 360",
     "Please type a number between -180 and 360"},
    {kLatitudeOutOfRange, "Inserire un numero strettamente compreso tra -90 e 90",
     "Please type a number between -90 and 90"},
    {kOutsideArea, "Le coordinate non rientrano nell'area di applicabilità del datum Gauss-Boaga",
     "The coordinates are not in the Gauss-Boaga datum suitability area"},
    {kOutsideRoma40Area, "Le coordinate non rientrano nell'area di applicabilità del datum ROMA40",
     "The coordinates are not in the ROME40 datum suitability area"},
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
    {kFileOutsideArea, "Il file non ricade nell'area di applicabilità del datum GaussBoaga",
     "The file is not in the Gauss-Boaga datum suitability area"},
    {kInvalidInputFile, "Non è stato specificato un file di input valido", "You didn't specify a valid input file"},
    {kAtLine, "riga {}", "line {}"},
    {kAtRecord, "record {} (byte {})", "record {} (byte {})"},
    {kReadFailed, "lettura non riuscita", "read failed"},
    {kWriteFailed, "scrittura non riuscita", "write failed"},
    {kReplaceFailed, "impossibile sostituire il file", "cannot replace the file"},
    {kNotRegularFile, "esiste e non è un file regolare: scegliere un altro nome",
     "exists and is not a regular file: choose another name"},
    {kOutputIsInput, "è il file di input {}, che non viene mai sovrascritto",
     "is the input file {}, which is never overwritten"},
    {kOutputNotShp, "il file principale sarebbe anche l'indice o la tabella degli attributi: usare l'estensione .shp",
     "the main file would also be the index or the attribute table: give it the extension .shp"},
    {kNotANumber, "\"{}\" non è un numero", "\"{}\" is not a number"},
    {kNotAPair, "la riga non è numero, separatore, numero", "the line is not number, separator, number"},
    {kLineTooLong, "riga più lunga di 64 MiB", "line longer than 64 MiB"},
    {kCannotConvertPair, "la coppia {} {} non può essere convertita nel sistema di output",
     "the pair {} {} cannot be converted into the output system"},
    {kDamagedShapefile, "shapefile danneggiato", "damaged shapefile"},
    {kShapefileShortHeader, "più corto dell'intestazione di 100 byte", "shorter than the 100-byte header"},
    {kShapefileVersion, "versione {} invece di 1000", "version {} instead of 1000"},
    {kShapefileLengthField, "l'intestazione indica {} parole, il file ha {} byte",
     "the header gives a length of {} words, the file holds {} bytes"},
    {kRecordPastEnd, "il record dichiara {} byte di contenuto, il file ne ha ancora {}",
     "the record declares {} bytes of content, the file holds only {} more"},
    {kRecordTooShort, "il record dichiara {} byte di contenuto, il suo tipo ne richiede almeno {}",
     "the record declares {} bytes of content, its shape type needs at least {}"},
    {kCountsDoNotFit, "{} parti e {} punti non stanno nei {} byte del record",
     "{} parts and {} points do not fit in the record's {} bytes"},
    {kShapeTypeIs, "tipo {}", "type {}"},
    {kVertexAt, "vertice {} ({} {})", "vertex {} ({} {})"},
    {kNotReplacedAddOverwrite, "Non sostituito: aggiungere --overwrite per sostituirlo.",
     "Not replaced: add --overwrite to replace it."},
    {kAtFeature, "livello \"{}\", elemento {}", "layer \"{}\", feature {}"},
    {kWgs84OnlyFormat, "il formato contiene solo coordinate geografiche WGS84: scegliere Geografico WGS84 in output",
     "the format holds only geographic WGS84 coordinates: choose Geographic WGS84 as output"},
    {kOutsideGrids, "nessuna griglia caricata copre il punto", "no loaded grid covers the point"},
    {kGridCannotOpen, "impossibile aprire il file di griglia", "cannot open the grid file"},
    {kGridNotNtv2, "non è un file di griglia NTv2", "not an NTv2 grid file"},
    {kGridTruncated, "file di griglia troncato", "truncated grid file"},
    {kGridDamaged, "file di griglia danneggiato", "damaged grid file"},
    {kGridUnsupported, "file di griglia non utilizzabile", "grid file that cannot be used"},
    {kGridRefused, "file di griglia rifiutato da PROJ", "grid file refused by PROJ"},
    {kGridPairUnknown, "la griglia converte da \"{}\" a \"{}\": sistemi non riconosciuti, indicarli",
     "the grid converts from \"{}\" to \"{}\": systems not recognised, state them"},
    {kGridFallbacks, "{} punti non coperti dalle griglie convertiti con le correzioni locali",
     "{} points no grid covers converted by the local corrections"},
    {kNotReplacedPassOverwrite, "Non sostituito: passare overwrite=True per sostituirlo.",
     "Not replaced: pass overwrite=True to replace it."},
    {kPointNotConvertible, "il punto non può essere convertito nel sistema di output",
     "the point cannot be converted into the output system"},
    {kEastingOfEastZone, "L'est appartiene al fuso Est (33) del Gauss-Boaga: scegliere il fuso Est",
     "The easting belongs to the Gauss-Boaga East zone (33): choose the East zone"},
    {kEastingOfWestZone, "L'est appartiene al fuso Ovest (32) del Gauss-Boaga: scegliere il fuso Ovest",
     "The easting belongs to the Gauss-Boaga West zone (32): choose the West zone"},
    {kFarFromZone,
     "Il punto è troppo lontano dal meridiano centrale del fuso scelto: controllare sistema e fuso di input",
     "The point lies too far from the central meridian of the chosen zone: check the input system and zone"},
    {kLonLatSwapped, "Longitudine e latitudine sembrano scambiate: invertite, il punto cadrebbe in Italia",
     "Longitude and latitude look swapped: exchanged, the point would fall in Italy"},
    {kFeatureCountDiffers, "letti {} elementi, il file ne dichiara {}: file danneggiato o troncato",
     "read {} features where the file declares {}: damaged or truncated file"},
    {kFileInUse, "file in uso: {} contiene modifiche non ancora scritte nel file; chiudere il programma che lo usa",
     "file in use: {} holds changes not yet written into it; close the program that uses it"},
    {kPartIndexBad, "la parte {} inizia al punto {} di {}: indici delle parti non validi",
     "part {} starts at point {} of {}: invalid part indices"},
    {kDbfCountDiffers, "la tabella degli attributi ha {} record per {} shape",
     "the attribute table holds {} records for {} shapes"},
    {kDecimalCommaMixed,
     "la riga non segue la virgola decimale del file (decisa alla riga {})",
     "the line does not follow the file's decimal commas (decided at line {})"},
    {kDotAfterComma,
     "la riga ha la virgola decimale in un file con il punto decimale (deciso alla riga {})",
     "the line has decimal commas in a file of decimal points (decided at line {})"},
    {kGisFormatsNotBuilt,
     "i formati GIS (GeoPackage, GeoJSON, KML, GPX, GML, FlatGeobuf, DXF) si convertono con il programma per il "
     "desktop o con orvalis-cli",
     "the GIS formats (GeoPackage, GeoJSON, KML, GPX, GML, FlatGeobuf, DXF) are converted by the desktop program or "
     "orvalis-cli"},
    {kConversionCompleted, "Conversione completata", "Conversion completed"},
    {kConversionStopped, "Conversione interrotta", "Conversion stopped"},
    {kNotImplemented, "Funzione non ancora implementata", "This function is not yet implemented"},
    {kCannotPaste,
     "Impossibile incollare: gli appunti devono contenere due numeri separati da virgola, punto e virgola, spazi o "
     "tabulazione (12.5,41.9 oppure 2316000,5<TAB>4644000,5), o due angoli in gradi, minuti e secondi "
     "(41°54'10\"N 12°29'30\"E)",
     "Can't paste: the clipboard must hold two numbers separated by a comma, semicolon, blanks or a tab "
     "(12.5,41.9 or 2316000.5<TAB>4644000.5), or two angles in degrees, minutes and seconds (41°54'10\"N 12°29'30\"E)"},
    {kCannotCopy, "Impossibile copiare i dati nella clipboard", "Can't copy data to clipboard"},
    {kConversionCancelled, "Conversione annullata", "Conversion cancelled"},
    {kNumberRequired, "Inserire un numero.", "Please enter a number."},
    {kCannotPasteAngles,
     "Gradi, minuti e secondi si incollano solo con il sistema Geografico in ingresso",
     "Degrees, minutes and seconds can be pasted only with the Geographic input system"},
    {kLine, "riga", "line"},
    {kLines, "righe", "lines"},
    {kRecord, "record", "record"},
    {kRecords, "record", "records"},
    {kFeature, "elemento", "feature"},
    {kFeatures, "elementi", "features"},
    {kStoppedNotWritten, "Conversione interrotta: il file di output non è stato scritto.",
     "Conversion stopped: the output file was not written."},
    {caption::kPaste, "Incolla", "Paste"},
    {caption::kCopy, "Copia", "Copy"},
    {caption::kCopyToInput, "<-- Copia in input", "<-- Copy to input"},
    {caption::kConvert, "Converti", "Convert"},
    {caption::kInputCoordinates, "Coordinate in input", "Input coordinates"},
    {caption::kOutputCoordinates, "Coordinate in output", "Output coordinates"},
    {caption::kClose, "Chiudi", "Close"},
    {caption::kCancel, "Annulla", "Cancel"},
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
    {caption::kYes, "Sì", "Yes"},
    {caption::kNo, "No", "No"},
    {kMinutesSecondsOutOfRange, "Inserire un numero compreso tra 0 e 60", "Please type a number between 0 and 60"},
    {kAskOverwrite, "Esiste già un file con questo nome: sovrascriverlo?", "File already exists: overwrite?"},
    {caption::kGridsTab, "Griglie", "Grids"},
    {caption::kGridFiles, "Griglie NTv2:", "NTv2 grids:"},
    {caption::kAddGrid, "Aggiungi...", "Add..."},
    {caption::kRemoveGrid, "Rimuovi", "Remove"},
    {caption::kMethodGrid, "griglia {}", "grid {}"},
    {caption::kMethodLine, "Metodo: {}", "Method: {}"},
    {caption::kItalyZone, "Fuso Italia", "Italy zone"},
    {caption::kEast, "Est", "East"},
    {caption::kNorth, "Nord", "North"},
    {caption::kMethodProjection, "proiezione sullo stesso datum", "projection on the same datum"},
    {caption::kMethodTakenEqual, "{} preso uguale a {}", "{} taken equal to {}"},
    {caption::kMethodDatumShift, "spostamento a tre parametri {}-{}", "three-parameter shift {}-{}"},
    {caption::kMethodRegion, "correzioni locali (regione {})", "local corrections (region {})"},
    {caption::kMethodSector, "correzioni locali (settore {})", "local corrections (sector {})"},
    {caption::kAccuracyExact, "esatta (< 1 mm)", "exact (< 1 mm)"},
    {caption::kAccuracyUnknown, "accuratezza non registrata nel file", "accuracy not recorded in the file"},
    {caption::kMethodCorrections, "correzioni locali", "local corrections"},
    {caption::kMethodOutsideGrids, "{}, fuori dalle griglie", "{}, outside the grids"},
    {caption::kPointCount, "{} punto", "{} point"},
    {caption::kPointsCount, "{} punti", "{} points"},
    {caption::kPageTitle, "Conversione di coordinate per il rilievo in Italia",
     "Coordinate conversion for surveying in Italy"},
    {caption::kFilesTab, "File", "Files"},
    {caption::kInfoTab, "Info", "About"},
    {caption::kChooseFiles, "Scegli i file...", "Choose files..."},
    {caption::kDropFiles,
     "oppure trascinali qui: un file CSV, uno shapefile (il .shp con .shx, .dbf, .prj, .cpg, scelti insieme) o uno "
     ".zip che ne contiene uno",
     "or drop them here: a CSV file, a shapefile (the .shp with its .shx, .dbf, .prj, .cpg, chosen together) or a "
     ".zip holding one"},
    {caption::kDownloadResult, "Scarica {}", "Download {}"},
    {caption::kFilesStayHere,
     "I file non lasciano il computer: la conversione avviene in questa pagina, senza inviare nulla a un server.",
     "Files never leave the computer: they are converted in this page, nothing is sent to a server."},
    {caption::kGisElsewhere,
     "GeoPackage, GeoJSON, KML, GPX, GML, FlatGeobuf, DXF e le griglie NTv2 si convertono con il programma per il "
     "desktop o con orvalis-cli.",
     "GeoPackage, GeoJSON, KML, GPX, GML, FlatGeobuf, DXF and NTv2 grids are converted by the desktop program or "
     "orvalis-cli."},
    {caption::kVersion, "Versione {}", "Version {}"},
    {caption::kAccuracy, "Accuratezza", "Accuracy"},
    {caption::kAccuracyNote,
     "Accuratezza attesa per metodo, con le fonti nel README. Per il centimetro tra datum diversi: le griglie "
     "NTv2 del programma per il desktop o di orvalis-cli.",
     "Expected accuracy by method, with its sources in the README. For centimetres between datums: the NTv2 "
     "grids of the desktop program or orvalis-cli."},
    {caption::kPrograms, "Programmi per il desktop e la riga di comando", "Desktop and command-line programs"},
    {caption::kProgramsText,
     "Orvalis per Linux (finestra orvalis e riga di comando orvalis-cli) converte anche i formati GIS e usa le "
     "griglie NTv2: vedere il README del progetto.",
     "Orvalis for Linux (the orvalis window and the orvalis-cli command line) also converts the GIS formats and "
     "uses NTv2 grids: see the project's README."},
    {caption::kOtherLanguage, "English", "Italiano"},
    {caption::kCopied, "Copiato", "Copied"},
    {caption::kWrongFileSet,
     "Scegliere un file CSV, uno shapefile (il .shp con i suoi file) o uno .zip che ne contiene uno",
     "Choose a CSV file, a shapefile (the .shp with its files) or a .zip holding one"},
    {caption::kZipWithoutData, "Lo .zip non contiene né un file CSV né uno shapefile",
     "The .zip holds neither a CSV file nor a shapefile"},
    {caption::kZipUnreadable, "Impossibile leggere lo .zip: {}", "Can't read the .zip: {}"},
    {caption::kOffline, "Una volta caricata, la pagina funziona anche senza rete.",
     "Once loaded, the page works without a network too."},
    {caption::kAccuracyCorrections,
     "correzioni locali tra ROMA40 o ED50 e gli altri datum (per regione o settore)",
     "local corrections between ROMA40 or ED50 and the other datums (by region or sector)"},
    {caption::kDecimals, "Decimali:", "Decimals:"},
    {caption::kDecimalsByMethod, "secondo il metodo", "by the method"},
    {caption::kAccuracyGrids, "griglia NTv2", "NTv2 grid"},
    {caption::kAccuracyOfGrids, "quella registrata nel file", "as its file records"},
    {caption::kInfoAccuracy, "precisione attesa per metodo:", "expected accuracy by method:"},
    {caption::kInfoManual,
     "Manuale: {} (fonti delle precisioni in «Method and accuracy»)\nRiga di comando: man orvalis-cli",
     "Manual: {} (sources of the accuracies under \"Method and accuracy\")\nCommand line: man orvalis-cli"},
    {kNotAControlPoint, "non è un punto doppio: attesi ID, X_A, Y_A, X_B, Y_B",
     "not a control point: expected ID, X_A, Y_A, X_B, Y_B"},
    {kFieldCount, "{} campi invece di 5", "{} fields instead of 5"},
    {kEmptyId, "ID vuoto", "empty ID"},
    {kDuplicateId, "l'ID \"{}\" è già alla riga {}", "the ID \"{}\" is already on line {}"},
    {kNoControlPoints, "nessun punto doppio nel file", "no control points in the file"},
    {kTooFewPoints, "troppo pochi punti doppi per il modello {}: {}, ne servono almeno {}",
     "too few control points for the {} model: {}, it needs at least {}"},
    {kPointsTogether, "i punti doppi sono tutti entro 1 m dal loro baricentro: non fissano rotazione e scala",
     "the control points all lie within 1 m of their centroid: they fix no rotation and scale"},
    {kPointsInLine, "i punti doppi sono quasi allineati: il modello affine li vuole distribuiti nelle due direzioni",
     "the control points lie nearly on a line: the affine model needs them spread in both directions"},
    {kControlPointNotConverted, "il punto doppio \"{}\" non può essere convertito nel sistema di output",
     "the control point \"{}\" cannot be converted into the output system"},
    {kLocalDamaged, "file di trasformazione locale danneggiato", "damaged local transformation file"},
    {kLocalField, "campo \"{}\" mancante o non valido", "field \"{}\" missing or not valid"},
    {kLocalForeign, "non è un file di trasformazione locale di Orvalis", "not an Orvalis local transformation file"},
    {kLocalVersion, "versione del formato {} sconosciuta (questo programma legge la {})",
     "format version {} not known (this program reads version {})"},
    {kLocalOtherSystems, "trasformazione locale da {} a {}, non da {} a {}",
     "a local transformation from {} to {}, not from {} to {}"},
    {kOutsideLocal, "fuori dall'area della trasformazione locale {} (oltre {} m dal baricentro dei punti doppi)",
     "outside the area of the local transformation {} (more than {} m from its control points' centroid)"},
    {kLocalSaved, "Trasformazione locale salvata in {}", "Local transformation saved in {}"},
    {kNotALocalToReplace, "esiste e non è un file di trasformazione locale: non sostituito",
     "exists and is not a local transformation file: not replaced"},
    {kReportTitle, "Trasformazione locale da {} a {}: {} punti doppi da {}",
     "Local transformation from {} to {}: {} control points from {}"},
    {kReportModel, "Modello: {}", "Model: {}"},
    {kModelShift, "traslazione (2 parametri)", "shift (2 parameters)"},
    {kModelHelmert, "Helmert: traslazione, rotazione, scala (4 parametri)",
     "Helmert: shift, rotation, scale (4 parameters)"},
    {kModelAffine, "affine (6 parametri)", "affine (6 parameters)"},
    {kReportShift, "  traslazione al baricentro: E {} m, N {} m", "  shift at the centroid: E {} m, N {} m"},
    {kReportRotation, "  rotazione (antioraria): {}\"", "  rotation (anticlockwise): {}\""},
    {kReportScale, "  scala: {} ppm", "  scale: {} ppm"},
    {kReportAxisRotations, "  rotazione degli assi E, N (antioraria): {}\", {}\"",
     "  rotation of the E, N axes (anticlockwise): {}\", {}\""},
    {kReportAxisScales, "  scala lungo E, N: {} ppm, {} ppm", "  scale along E, N: {} ppm, {} ppm"},
    {kReportExtent, "Baricentro dei punti doppi: {} {}; la trasformazione vale entro {} m da esso",
     "Centroid of the control points: {} {}; the transformation applies within {} m of it"},
    {kReportResiduals, "Scarti (dato - calcolato), m; w: scarto standardizzato",
     "Residuals (given - fitted), m; w: standardised residual"},
    {kColumnLength, "lunghezza", "length"},
    {kColumnLeftOut, "escluso", "left out"},
    {kReportRms, "RMS: {} m su {} punti", "RMS: {} m over {} points"},
    {kReportRedundancy, "Ridondanza: {} ({} coordinate - {} parametri)",
     "Redundancy: {} ({} coordinates - {} parameters)"},
    {kReportLeftOut, "Escluso {}: scarto standardizzato {} > {} (scarto {} m), errore grossolano",
     "Left out {}: standardised residual {} > {} (residual {} m), a gross error"},
    {kReportNoGrossError, "Nessun errore grossolano: ogni scarto standardizzato è al massimo {}",
     "No gross error: every standardised residual is at most {}"},
    {kReportNotSearched, "Ridondanza troppo bassa (meno di 3) per cercare errori grossolani",
     "Redundancy too small (below 3) to look for gross errors"},
    {kReportKeptAll, "Errori grossolani non cercati: tutti i punti tenuti",
     "Gross errors not looked for: every point kept"},
    {kReportOnePlace, "Un solo punto: la trasformazione vale solo in quel punto",
     "One point: the transformation applies at that point only"},
    {caption::kMethodLocal, "trasformazione locale {}", "local transformation {}"},
    {caption::kLocalTransformation, "Trasformazione locale:", "Local transformation:"},
    {caption::kLoadLocal, "Carica...", "Load..."},
    {caption::kNoLocal, "Nessuna (non usata)", "None (not used)"},
    {caption::kLocalSummary, "da {} a {}, {}, {} punti doppi, RMS {} m, entro {} m",
     "from {} to {}, {}, {} control points, RMS {} m, within {} m"},
    {caption::kControlPointsButton, "Punti doppi...", "Control points..."},
    {caption::kPairsFile, "File dei punti doppi:", "Control points file:"},
    {caption::kModel, "Modello:", "Model:"},
    {caption::kFitButton, "Calcola", "Fit"},
    {caption::kSaveLocal, "Salva...", "Save..."},
    {caption::kControlPointsTitle, "Punti doppi: da {} a {}", "Control points: from {} to {}"},
});
// Checked at compile time, so a row put in the wrong place stops the build instead of making some
// IDs impossible to find at run time. Messages and captions are mixed in one sequence, so a new
// row goes where its number falls, not next to texts on a related subject. The test accepts equal
// neighbours: two rows with the same ID still compile, and the search then returns the first and
// never reaches the second.
static_assert(std::is_sorted(kTable.begin(), kTable.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; }),
              "LoadString searches the table by binary search");

}  // namespace

// Treats the ID as a base plus a language offset, undoes the sum and looks for the base among the
// rows: base 102 is asked for as 102 in Italian and as 1102 in English. The view returned points
// at the table's literals and stays valid for the whole run; a caller that wants to append to it
// makes a std::string first, as ConversionSummary does. An unknown ID raises no error, so a
// missing row shows up as blank text, also through Format, which turns an empty pattern into an
// empty string.
std::string_view LoadString(int id)
{
    // The ID alone decides the language; no setting is read. The boundary is inclusive: 999 is
    // still an Italian ID, 1000 is already an English one with base 0.
    const bool english = id >= kEnglish;
    // Only one offset is taken off. If a caller adds kEnglish twice, ID 2102 becomes base 1102,
    // which no row holds as long as base IDs stay below 1000, and the result is empty. A negative
    // ID passes through unchanged as an Italian one and is not found either.
    const int base = english ? id - kEnglish : id;
    // Finds the first row whose ID is not below the wanted one by halving the range at each step,
    // which is correct only because the rows are in ascending order. The comparison takes a row on
    // the left and a plain number on the right, the argument order std::lower_bound uses, so no
    // dummy Entry has to be built for the search.
    const auto it =
        std::lower_bound(kTable.begin(), kTable.end(), base, [](const Entry& e, int wanted) { return e.id < wanted; });
    // The search tells where the ID would stand, not whether it is there. A base above the last
    // row's ID gives end(), which must be tested first because it cannot be dereferenced; a base
    // that falls in a gap gives the next higher row, whose ID differs. Without the second test a
    // gap would show the text of its neighbour. The empty view returned here has a null data(), so
    // it must not be handed on as a C string.
    if (it == kTable.end() || it->id != base)
        return {};
    // Both languages share the row found, so a base ID is known in both or in neither; the
    // language matters only here, for the choice of the column.
    return english ? it->english : it->italian;
}

// Compares the code exactly, so "IT", "en_GB" or an empty name gives no language, and a caller
// that has a full locale name must cut it down first. The number returned is ready to be added to
// a base ID. Italian's offset is 0, so the caller must test whether the optional holds a value,
// not whether the number is non-zero: value_or(0) would make an unknown code look like Italian.
std::optional<int> LanguageNamed(std::string_view name)
{
    if (name == "it")
        return kItalian;
    if (name == "en")
        return kEnglish;
    return std::nullopt;
}

// Copies the pattern from left to right and puts in the next value at each "{}". With "vertex {}
// ({} {})" and the values 7, 12.5 and 41.9 the result is "vertex 7 (12.5 41.9)". Values come as
// finished strings, so rounding and decimal marks are settled by the caller. Only the exact pair
// "{}" counts: "{0}" or "{:.2f}" would be copied as written, and there is no escape for a literal
// "{}" while values remain. Surplus values are ignored, and a count that does not match raises no
// error.
std::string Format(std::string_view pattern, std::span<const std::string> values)
{
    // Values are appended here and never searched again, so a file name or field that itself
    // contains "{}" comes out unchanged and does not use up the next value.
    std::string text;
    // Index of the next unused value; it moves only when a placeholder is filled, so it also
    // counts the placeholders filled so far.
    std::size_t next = 0;
    // Going byte by byte does not harm UTF-8 text: the bytes of a multi-byte character are all
    // 0x80 or above and cannot be mistaken for a brace.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // compare clips the two characters to what is left of the pattern, so a "{" in the last
        // position is compared alone, does not match and is copied; nothing is read past the end.
        // The second condition guards the index into the values: "{} taken equal to {}" with the
        // single value ROMA40 gives "ROMA40 taken equal to {}". An empty span leaves the whole
        // pattern as it is.
        if (pattern.compare(i, 2, "{}") == 0 && next < values.size()) {
            text += values[next++];
            // Steps over the "}" of the pair; the loop's own increment passes the "{". Without
            // this, each filled placeholder would leave a stray "}" behind its value.
            ++i;
        } else {
            // Also takes the placeholders left when the values have run out: the "{" is copied
            // here and the "}" on the next pass.
            text += pattern[i];
        }
    }
    return text;
}

}  // namespace orvalis::text

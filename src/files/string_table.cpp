/*
 * Looks up the program's visible texts by number, in Italian or in English. Both languages sit
 * side by side in one compile-time table keyed by base ID, and an ID at or above kEnglish asks for
 * the English text of the entry kEnglish below it. LoadString takes that offset off, finds the
 * base ID by binary search and picks the language. The table is constant, so lookups share no
 * changing state.
 */
#include "files/string_table.h"

#include <algorithm>
#include <array>

namespace orvalis::text {
namespace {

// One message in both languages. A new entry must go in at its place by ascending id: the lookup
// halves the table by id, so an entry out of order could be missed, and of two equal ids only the
// first would be found.
struct Entry {
    int id;
    std::string_view italian;
    std::string_view english;
};

// Texts as the program shows them, ordered by base ID.
constexpr std::array kTable = std::to_array<Entry>({
    {102, "Inserire un numero strettamente compreso tra -180 e 360", "Please type a number between -180 and 360"},
    {103, "Inserire un numero strettamente compreso tra -90 e 90", "Please type a number between -90 and 90"},
    {104, "Le coordinate non rientrano nell'area di applicabilità del datum Gauss-Boaga",
     "The coordinates are not in the Gauss-Boaga datum suitability area"},
    {105, "Le coordinate non rientrano nell'area di applicabilità del datum ROMA40",
     "The coordinates are not in the ROME40 datum suitability area"},
    {201, "Impossibile trovare il file DBF", "Can't find DBF file"},
    {202, "Lo shapefile contiene un tipo di shape non supportato", "The shapefile contains an unsupported shape type"},
    {203, "Specificare il file di origine", "Please type the source file name"},
    {204, "Specificare il file di destinazione", "Please type the target file name"},
    {205, "Impossibile determinare il tipo di file specificato in input", "Can't determine the input file type"},
    {206, "Impossibile aprire il file di input", "Can't open input file"},
    {207, "Impossibile aprire il file di output", "Can't open output file"},
    {208, "Errore durante la lettura del file", "Error reading file"},
    {209, "Il file non ricade nell'area di applicabilità del datum GaussBoaga",
     "The file is not in the Gauss-Boaga datum suitability area"},
    {210, "Non è stato specificato un file di input valido", "You didn't specify a valid input file"},
    {402, "Conversione completata", "Conversion completed"},
    {403, "Conversione interrotta", "Conversion stopped"},
    {404, "Funzione non ancora implementata", "This function is not yet implemented"},
    {405, "Impossibile copiare i dati dalla clipboard", "Can't copy data from clipboard"},
    {406, "Impossibile copiare i dati nella clipboard", "Can't copy data to clipboard"},
    {501, "Incolla", "Paste"},
    {502, "Copia", "Copy"},
    {503, "<-- Copia in input", "<-- Copy to input"},
    {504, "Converti", "Convert"},
    {505, "Coordinate in input", "Input coordinates"},
    {506, "Coordinate in output", "Output coordinates"},
    {507, "Chiudi", "Close"},
    {509, "Punti", "Points"},
    {510, "Longitudine", "Longitude"},
    {511, "Latitudine", "Latitude"},
    {512, "UTM Est", "UTM East"},
    {513, "UTM Nord", "UTM North"},
    {514, "GB Est", "GB East"},
    {515, "GB Nord", "GB North"},
    {516, "Converti DA:", "Convert FROM:"},
    {517, "Convert IN:", "Convert TO:"},
    {518, "Fuso:", "Fuse:"},
    {519, "File in input:", "Input file:"},
    {520, "File in output:", "Output file:"},
    {521, "g", "d"},
    {522, "Geografico", "Geographic"},
    {523, "Fuso OVEST", "WEST fuse"},
    {524, "Fuso EST", "EAST fuse"},
    {525, "Parametri di input", "Input parameters"},
    {526, "Parametri di output", "Output parameters"},
    {530, "Inserire un numero compreso tra 0 e 60", "Please type a number between 0 and 60"},
    {531, "Esiste già un file con questo nome: sovrascriverlo?", "File already exists: overwrite?"},
});

}  // namespace

// Gives an empty view for an ID the table lacks. The views point at string literals, so they stay
// valid for the whole run.
std::string_view LoadString(int id)
{
    // kEnglish has to lie above the highest base ID, 531, or an Italian ID would be taken for an
    // English one.
    const bool english = id >= kEnglish;
    // kEnglish + 501 comes down to 501 and gives "Paste"; plain 501 gives "Incolla".
    const int base = english ? id - kEnglish : id;
    const auto it =
        std::lower_bound(kTable.begin(), kTable.end(), base, [](const Entry& e, int wanted) { return e.id < wanted; });
    // The search stops at the first id not below base, which need not be equal: 508 stops at 509,
    // and 532 runs to the end. The end is tested first because it can't be dereferenced.
    if (it == kTable.end() || it->id != base)
        return {};
    return english ? it->english : it->italian;
}

}  // namespace orvalis::text

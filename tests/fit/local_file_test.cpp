/*
 * Checks that a fitted local transformation comes back unchanged from the JSON file it is saved
 * in, and that changed, missing or mismatched files are refused with a message. Before each test
 * the fixture fits four points and saves the result as site.json. The tests open that file, or a
 * copy with one piece of text replaced, so site.json itself stays as saved. The pieces are
 * searched for literally, so the cases depend on how the writer spells and spaces its JSON.
 */
#include "fit/local_file.h"

#include <gtest/gtest.h>

#include "systems/names.h"
#include "files/conversion_frame.h"
#include "support/temp_files.h"
#include "text/string_table.h"

namespace orvalis::fit {
namespace {

using test_files::ReadFile;
using test_files::TempDir;
using test_files::WriteFile;

// Control points from UTM 33 ED50 into geographic WGS84 (the tangent frame):
// B is the conversion (orvalis-cli point --from utm:33:ed50 --to geo:wgs84
// --no-round) moved by a few metres.
const std::vector<ControlPoint> kPoints{
    {"P1", 654851, 4555903, 16.84420, 41.13801, 2},
    {"P2", 656851, 4555903, 16.86802, 41.13762, 3},
    {"P3", 655851, 4557903, 16.85662, 41.15582, 4},
    {"P4", 653851, 4556903, 16.83254, 41.14720, 5},
};

// Keeps the fit and both systems beside the saved file, so that a test can compare what it reads
// with what was written. The systems must be parsed before the fit, which needs them, and the fit
// made before the save.
class LocalFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        from_ = systems::ParseSystem("utm:33:ed50");
        to_ = systems::ParseSystem("geo:wgs84");
        const FitOutcome outcome =
            FitControlPoints(kPoints, files::SystemOf(from_), files::SystemOf(to_), LocalModel::Helmert, true, "p");
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test works
        // on an empty fit_.
        ASSERT_TRUE(outcome.fit);
        fit_ = *outcome.fit;
        SaveLocalFile(dir_ / "site.json", fit_, from_, to_);
    }

    // The file's text with `before` replaced by `after`, opened.
    LocalFile OpenChanged(const std::string& before, const std::string& after)
    {
        std::string text = ReadFile(dir_ / "site.json");
        // Finds the first occurrence only; later ones stay as they are.
        const std::size_t at = text.find(before);
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the test below keeps replace() from throwing on npos.
        EXPECT_NE(at, std::string::npos) << before;
        if (at != std::string::npos)
            text.replace(at, before.size(), after);
        WriteFile(dir_ / "changed.json", text);
        return OpenLocalFile(dir_ / "changed.json");
    }

    std::string Refusal(const LocalFile& file)
    {
        EXPECT_TRUE(file.refusal);
        // An accepted file gives an empty text after the failure is recorded, instead of
        // dereferencing an empty refusal.
        return file.refusal ? file.refusal->Text(text::kEnglish) : "";
    }

    TempDir dir_;
    files::PanelSelection from_;
    files::PanelSelection to_;
    Fit fit_;
};

TEST_F(LocalFileTest, ReadsBackWhatWasFitted)
{
    // EPSG:23033 is the code of ED50 / UTM zone 33N, the system saved as utm:33:ed50: another
    // spelling of the same system has to be accepted.
    const LocalFile file = OpenLocalFileFor(dir_ / "site.json", systems::ParseSystem("EPSG:23033"), to_);
    ASSERT_FALSE(file.refusal) << file.refusal->Text(text::kEnglish);
    EXPECT_EQ(file.transformation->Name(), "site.json");
    EXPECT_EQ(file.transformation->Model(), LocalModel::Helmert);
    EXPECT_DOUBLE_EQ(file.transformation->Rms(), fit_.rms);
    EXPECT_DOUBLE_EQ(file.transformation->Radius(), fit_.radius);
    // Four points give eight equations, two coordinates each, and a plane Helmert transformation
    // has four parameters: 8 - 4 = 4.
    EXPECT_EQ(file.redundancy, 4);
    ASSERT_EQ(file.residuals.size(), 4u);
    EXPECT_EQ(file.residuals[3].id, "P4");
    EXPECT_DOUBLE_EQ(file.residuals[3].east, fit_.residuals[3].east);
    // The same map as the fit's, to far below a millimetre.
    const convert::LocalTransformation fitted("", files::SystemOf(from_), files::SystemOf(to_), fit_.model, fit_.frame,
                                              fit_.coefficients, fit_.radius, fit_.rms);
    for (const ControlPoint& point : kPoints) {
        // Apply changes its arguments in place, so each transformation gets its own copy of the B
        // coordinates.
        double x1 = point.x_b, y1 = point.y_b, x2 = point.x_b, y2 = point.y_b;
        ASSERT_TRUE(fitted.Apply(x1, y1));
        ASSERT_TRUE(file.transformation->Apply(x2, y2));
        // The coordinates are degrees: 1e-11 of a degree is about a micrometre on the ground.
        EXPECT_NEAR(x1, x2, 1e-11);
        EXPECT_NEAR(y1, y2, 1e-11);
    }
}

TEST_F(LocalFileTest, RefusesWhatItCannotUse)
{
    const std::string path = (dir_ / "changed.json").string();
    // Each case makes one replacement in a good file. With utm:33:wgs84 the system itself is
    // known, but the saved frame belongs to a geographic one, so the refusal names frame.type. In
    // the radius case the old number becomes the value of an added key "x", which keeps the JSON
    // well formed and leaves only the negative radius to refuse.
    const struct {
        std::string before, after, message;
    } cases[] = {
        {"\"control_points\"", "\"control_points\" [", "damaged local transformation file: [json.exception.parse_error"},
        {"orvalis-local-transformation", "something-else", "not an Orvalis local transformation file"},
        {"\"version\": 1", "\"version\": 2", "format version 2 not known (this program reads version 1)"},
        {"\"version\": 1", "\"version\": \"1\"", "format version \"1\" not known (this program reads version 1)"},
        {"\"model\": \"helmert\"", "\"model\": \"projective\"",
         "damaged local transformation file: field \"model\" missing or not valid"},
        {"\"scale_ppm\"", "\"scale\"",
         "damaged local transformation file: field \"parameters.scale_ppm\" missing or not valid"},
        {"\"to\": \"geo:wgs84\"", "\"to\": \"geo:mars\"",
         "damaged local transformation file: field \"to\" missing or not valid"},
        {"\"to\": \"geo:wgs84\"", "\"to\": \"utm:33:wgs84\"",
         "damaged local transformation file: field \"frame.type\" missing or not valid"},
        {"\"radius_m\": ", "\"radius_m\": -1e9, \"x\": ",
         "damaged local transformation file: field \"extent.radius_m\" missing or not valid"},
        {"\"id\": \"P2\"", "\"id\": 2",
         "damaged local transformation file: field \"control_points[1].id\" missing or not valid"},
        {"\"used\": true", "\"used\": false",
         "damaged local transformation file: field \"control_points\" missing or not valid"},
    };
    for (const auto& c : cases) {
        const std::string message = Refusal(OpenChanged(c.before, c.after));
        // Compares as many characters as the path, the ": " and the expected message take up; the
        // JSON library's own words after "parse_error" are left out.
        EXPECT_EQ(message.substr(0, path.size() + 2 + c.message.size()), path + ": " + c.message) << c.before;
    }
    // Here any message will do. Well-formed JSON of the wrong shape is among the cases: an array,
    // and an object whose format is a number.
    for (const char* bytes : {"", "[]", "\x00\x01\x02garbage", "{\"format\": 12}"}) {
        WriteFile(dir_ / "changed.json", bytes);
        EXPECT_NE(Refusal(OpenLocalFile(dir_ / "changed.json")), "") << bytes;
    }
    EXPECT_EQ(Refusal(OpenLocalFile(dir_ / "none.json")), (dir_ / "none.json").string() +
                                                                ": read failed: No such file or directory");
}

TEST_F(LocalFileTest, FileForOtherSystemsIsRefused)
{
    // Only the zone differs, 32 for 33, and the message has to name both pairs of systems.
    EXPECT_EQ(Refusal(OpenLocalFileFor(dir_ / "site.json", systems::ParseSystem("utm:32:ed50"), to_)),
              (dir_ / "site.json").string() +
                  ": a local transformation from utm:33:ed50 to geo:wgs84, not from utm:32:ed50 to geo:wgs84");
    // The target is compared too: here the source is right and only the second system differs.
    EXPECT_TRUE(OpenLocalFileFor(dir_ / "site.json", from_, systems::ParseSystem("geo:rdn2008")).refusal);
}

}  // namespace
}  // namespace orvalis::fit

#include "files/asciifile.h"

#include <gtest/gtest.h>

#include <random>

#include "files/file_error.h"
#include "test_support.h"

namespace orvalis::files {
namespace {

using test::TempDir;
using test::WriteFile;

std::vector<std::string> ReadAllLines(const std::filesystem::path& path)
{
    CAsciiFile file(path);
    std::vector<std::string> lines;
    while (!file.IsEOF())
        lines.emplace_back(file.ReadLineWithEnd().value());
    return lines;
}

// The classic reader: each line reads up to 16,384 bytes from its own start
// and keeps what runs up to and over the first line-end run.
std::vector<std::string> ClassicLines(const std::string& bytes)
{
    constexpr std::size_t kRead = 16384;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t n = std::min(kRead, bytes.size() - start);
        std::size_t i = 0;
        while (i < n && bytes[start + i] != '\r' && bytes[start + i] != '\n')
            ++i;
        while (i < n && (bytes[start + i] == '\r' || bytes[start + i] == '\n'))
            ++i;
        lines.push_back(bytes.substr(start, i));
        start += i;
    }
    return lines;
}

TEST(CAsciiFile, LinesKeepTheirLineEndRuns)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"1,2\r\n3,4\r\n", {"1,2\r\n", "3,4\r\n"}},
        {"1,2\n\n\n3,4", {"1,2\n\n\n", "3,4"}},  // blank lines belong to the line before
        {"\r\n1,2\n", {"\r\n", "1,2\n"}},        // a file starting with a line end
        {"1,2\r\r\n\n\r3", {"1,2\r\r\n\n\r", "3"}},
        {"", {}},
        {"no end", {"no end"}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        WriteFile(dir / "in.csv", c.bytes);
        EXPECT_EQ(ReadAllLines(dir / "in.csv"), c.lines) << c.bytes;
        // Bytes in memory are cut the same way.
        LineSplitter splitter(c.bytes);
        std::vector<std::string> split;
        for (std::string_view line = splitter.Next(); !line.empty(); line = splitter.Next())
            split.emplace_back(line);
        EXPECT_EQ(split, c.lines) << c.bytes;
    }
}

// Lines shorter than 16,384 bytes with their line end come out exactly as the
// classic reader gives them, also where they cross the reader's buffer.
TEST(CAsciiFile, SameLinesAsTheClassicReader)
{
    std::mt19937 random(7);
    TempDir dir;
    for (int round = 0; round < 20; ++round) {
        std::string bytes;
        while (bytes.size() < 300000) {
            const std::size_t length = random() % 4 == 0 ? random() % 16000 : random() % 60;
            for (std::size_t i = 0; i < length; ++i)
                bytes.push_back(static_cast<char>('0' + random() % 40));
            for (std::size_t i = 1 + random() % 3; i > 0; --i)
                bytes.push_back(random() % 2 ? '\r' : '\n');
            if (bytes.size() > 16000 && bytes.size() % 65536 > 65000)
                bytes.append("\r\n\r\n");  // a line-end run across the end of the buffer
        }
        WriteFile(dir / "in.csv", bytes);
        ASSERT_EQ(ReadAllLines(dir / "in.csv"), ClassicLines(bytes)) << round;
    }
}

// The chunks the converters cut (ReadLines with any size, then LineSplitter)
// give the classic reader's lines on files of CR LF, CR and LF line ends,
// wherever the chunks end: never a line cut inside its line-end run.
TEST(CAsciiFile, ChunksOfAnySizeGiveTheClassicLines)
{
    std::mt19937 random(11);
    TempDir dir;
    for (const std::string end : {"\r\n", "\r", "\n"}) {
        std::string bytes;
        while (bytes.size() < 200000) {
            bytes += std::to_string(random() % 1000000) + "," + std::to_string(random() % 10000000) + ",x";
            bytes += random() % 8 == 0 ? end + end : end;  // a blank line now and then
        }
        WriteFile(dir / "in.csv", bytes);
        for (int round = 0; round < 20; ++round) {
            CAsciiFile file(dir / "in.csv");
            std::vector<std::string> lines;
            while (!file.IsEOF()) {
                const std::optional<std::string_view> chunk = file.ReadLines(1 + random() % 300);
                ASSERT_TRUE(chunk);
                LineSplitter splitter(*chunk);
                for (std::string_view line = splitter.Next(); !line.empty(); line = splitter.Next())
                    lines.emplace_back(line);
            }
            ASSERT_EQ(lines, ClassicLines(bytes)) << end.size() << " " << round;
        }
    }
}

TEST(CAsciiFile, LongLinesAreReadWhole)
{
    const std::string long_line = std::string(200000, '7') + ",1\r\n";
    TempDir dir;
    WriteFile(dir / "in.csv", "1,2\n" + long_line + "3,4");
    EXPECT_EQ(ReadAllLines(dir / "in.csv"), (std::vector<std::string>{"1,2\n", long_line, "3,4"}));
}

TEST(CAsciiFile, PositionIsTheStartOfTheNextLine)
{
    TempDir dir;
    WriteFile(dir / "in.csv", "1,2\r\n\r\n33,44\n");
    CAsciiFile file(dir / "in.csv");
    EXPECT_EQ(file.GetLength(), 13u);
    file.ReadLineWithEnd();
    EXPECT_EQ(file.GetPosition(), 7u);
    file.ReadLineWithEnd();
    EXPECT_EQ(file.GetPosition(), 13u);
    EXPECT_TRUE(file.IsEOF());
}

// A file without line ends (a device, a binary file) is refused at 64 MiB
// instead of being read into memory whole.
TEST(CAsciiFile, LinesStopAt64MiB)
{
    TempDir dir;
    WriteFile(dir / "in.csv", "1,2\n");
    std::filesystem::resize_file(dir / "in.csv", 4 + CAsciiFile::kMaxLineLength);  // zeros, no line end
    CAsciiFile file(dir / "in.csv");
    EXPECT_EQ(file.ReadLineWithEnd(), "1,2\n");
    EXPECT_EQ(file.ReadLineWithEnd(), std::nullopt);
    EXPECT_EQ(CAsciiFile::kMaxLineLength, 64u << 20);
}

}  // namespace
}  // namespace orvalis::files

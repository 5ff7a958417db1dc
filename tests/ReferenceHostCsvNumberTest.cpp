// vr08-import writes a CSV cell's number as std::to_chars writes it, by a
// path of its own for the usual values; and a file's name, made once a file,
// is each record's own.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tools/vr08-import/output/CsvNumber.h"
#include "tools/vr08-import/output/RecordWriter.h"

namespace {

std::string Expected(double value, char decimalMark) {
    char buffer[64];
    std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    for (char& c : text)
        if (c == '.') c = decimalMark;
    return text;
}

std::string Written(double value, char decimalMark) {
    char buffer[ReferenceHost::kCsvNumberBound];
    return std::string(buffer, ReferenceHost::PutCsvNumber(buffer, value, decimalMark));
}

// The edges of the thousandths path (whole numbers where the exponent form
// is shorter, the limit of eight whole digits, values just off a thousandth)
// and what it leaves to to_chars, then thousandths and doubles at random.
TEST(ReferenceHostCsvNumber, IsWhatToCharsWrites) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.3,
                                  12.345,
                                  0.001,
                                  0.0005,
                                  0.01,
                                  0.999,
                                  99999.0,
                                  100000.0,
                                  120000.0,
                                  1000000.0,
                                  12000000.0,
                                  12300000.0,
                                  99999999.999,
                                  1e8,
                                  -1e8,
                                  1e-5,
                                  123.4565,
                                  0.1 + 0.2,
                                  1e15,
                                  1e16,
                                  5e-324,
                                  1.7976931348623157e308,
                                  kInfinity,
                                  -kInfinity,
                                  std::nan(""),
                                  std::nextafter(12.345, 13.0),
                                  std::nextafter(100000.0, 0.0)};
    std::mt19937_64 random(31);
    std::uniform_int_distribution<std::int64_t> thousandths(-100'000'000'000, 100'000'000'000);
    for (int i = 0; i < 20000; ++i)
        values.push_back(static_cast<double>(thousandths(random)) / 1e3);
    // Angles and distances with many decimals, and larger values up to the
    // limit of the fixed form and past it.
    std::uniform_real_distribution<double> degrees(0, 400);
    std::uniform_real_distribution<double> powers(-6, 17);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(degrees(random));
        values.push_back(std::pow(10.0, powers(random)));
    }
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double value = 0;
        static_assert(sizeof bits == sizeof value);
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
    }
    for (const double value : values) {
        for (const char mark : {'.', ','}) {
            SCOPED_TRACE(Expected(value, '.') + " with " + mark);
            EXPECT_EQ(Written(value, mark), Expected(value, mark));
        }
    }
}

TEST(ReferenceHostCsvNumber, EachRecordNamesItsOwnFile) {
    std::ostringstream out;
    const auto writer = ReferenceHost::MakeCsvWriter(out);
    ReferenceHost::Record record;
    record.line = 1;
    const struct {
        const char* file;
        std::uint64_t mark;
    } records[] = {{"a.txt", 1},   {"a.txt", 1}, {"b,c.txt", 2},
                   {"b,c.txt", 2}, {"d.txt", 0}, {"e.txt", 0}};
    for (const auto& r : records) {
        record.file = r.file;
        record.fileMark = r.mark;
        writer->Write(record);
    }
    std::istringstream lines(out.str());
    std::string line;
    std::getline(lines, line);  // the header
    for (const char* cell : {"a.txt", "a.txt", "\"b,c.txt\"", "\"b,c.txt\"", "d.txt", "e.txt"}) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line, std::string(cell) + ",1,,,,,,,,,,,,,,,,,");
    }
}

}  // namespace

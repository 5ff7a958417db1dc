#pragma once
// Field files as the instrument writes them, for the benchmark and for
// anything else that needs many lines: CP1251, CR LF, a few header lines,
// then stations with their observations. Every record kind, observation
// subtype and unit code appears, and each value is written in the unit its
// record's type code selects (or the one a record before it selected), so a
// realistic file imports without a refused value. The same arguments always
// give the same bytes.

#include <cstddef>
#include <string>

namespace Testing {

enum class FieldFileKind {
    // What a day in the field gives: names of a few characters, fields padded
    // to the instrument's widths, lines below 128 bytes.
    Realistic,
    // The same layout made hard: about half of the values are texts no
    // converter takes, half of the names run past 127 bytes, and fields are
    // padded with blanks, tabs and no-break spaces.
    Adversarial,
};

class FieldFileGenerator {
public:
    explicit FieldFileGenerator(FieldFileKind kind);

    // Appends the next line, with its CR LF, to `out`.
    void AppendLine(std::string& out);

private:
    unsigned Next(unsigned range);
    bool Chance(unsigned percent) { return Next(100) < percent; }
    void AppendHeaderLine(std::string& out);
    void AppendStation(std::string& out);
    void AppendObservation(std::string& out);
    void AppendTypeCode(std::string& out, char kind, char subtype);
    void AppendAttributes(std::string& out);
    void AppendName(std::string& out, const std::string& stem, std::size_t number);
    void AppendField(std::string& out, const std::string& text, int width);
    void AppendDistance(std::string& out, double metres, int decimals);
    void AppendAngle(std::string& out, double degrees);
    void AppendSeparator(std::string& out) { out += '|'; }

    FieldFileKind kind_;
    unsigned seed_ = 12345;
    std::size_t line_ = 0;
    std::size_t station_ = 0;
    std::size_t point_ = 0;
    // The units the module reads values in, as the last record's unit codes
    // left them: a file starts with sexagesimal degrees and metres.
    char angleUnit_ = '0';
    char distanceUnit_ = '1';
};

// The first `lines` lines of a file of that kind.
std::string GenerateFieldFile(std::size_t lines, FieldFileKind kind = FieldFileKind::Realistic);

}  // namespace Testing

#include "testsupport/FieldFileGenerator.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace Testing {
namespace {

// The instrument writes CP1251; the texts here are written in UTF-8 for the
// reader and turned into CP1251 once. Only what these texts use is mapped.
std::string Cp1251(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80 || i + 1 == utf8.size()) {
            out += static_cast<char>(byte);
            continue;
        }
        const unsigned point =
            ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
        if (point >= 0x410 && point <= 0x44F)
            out += static_cast<char>(0xC0 + (point - 0x410));
        else if (point == 0x401)
            out += '\xA8';
        else if (point == 0x451)
            out += '\xB8';
        else if (point == 0xB0)
            out += '\xB0';
        else
            out += '?';
    }
    return out;
}

const std::array<std::string, 3> kHeader = {
    Cp1251("; ВР08 полевой журнал, прибор 4471"),
    Cp1251("; объект: Северный участок, съёмка 1:500"),
    Cp1251("JOB|Северный участок|14.12.2026|оператор Ёлкин"),
};
const std::string kComment = Cp1251("; перестановка отражателя");
const std::string kStationName = Cp1251("ОП");
const std::string kPointName = Cp1251("ТОЧКА ");
const std::string kDegree = Cp1251("°");
const std::array<std::string, 7> kCodes = {
    Cp1251("КОД90"),  Cp1251("УГОЛ"), Cp1251("ОПОРА"), Cp1251("ЗДАНИЕ"),
    Cp1251("КАНАВА"), Cp1251("ЛЭП"),  std::string(),
};
// Texts that no converter of the reference host takes as any kind.
const std::array<std::string, 5> kRefused = {
    Cp1251("н/д"), "1e3", "--", "12,5,7", "?",
};
const std::string kLongNamePart = Cp1251("ПИКЕТ ДЛИННОЕ НАЗВАНИЕ ");

constexpr std::string_view kLineEnd = "\r\n";
// The date and its padding fill the attribute field up to the code, which
// begins at the module's default code start position, 19.
constexpr int kCodeColumn = 18;
constexpr int kNameWidth = 12;
constexpr int kValueWidth = 10;

}  // namespace

FieldFileGenerator::FieldFileGenerator(FieldFileKind kind) : kind_(kind) {}

unsigned FieldFileGenerator::Next(unsigned range) {
    seed_ = seed_ * 1103515245u + 12345u;
    return (seed_ >> 8) % range;
}

void FieldFileGenerator::AppendLine(std::string& out) {
    const std::size_t line = line_++;
    if (line < kHeader.size()) {
        out += kHeader[line];
    } else if (line == kHeader.size() || Chance(4)) {
        AppendStation(out);
    } else if (Chance(1)) {
        // A remark of the operator's, or an empty line between setups.
        if (Chance(50)) out += kComment;
    } else {
        AppendObservation(out);
    }
    out += kLineEnd;
}

// Character 2 (the observation subtype) is given; characters 3 and 4 name
// the units of the values that follow, or keep the ones of the record before.
void FieldFileGenerator::AppendTypeCode(std::string& out, char kind, char subtype) {
    const unsigned angle = Next(100);
    const char angleCode = angle < 60 ? '0' : angle < 75 ? '1' : angle < 90 ? '2' : '9';
    const unsigned distance = Next(100);
    const char distanceCode = distance < 45 ? '1' : distance < 90 ? '0' : '9';
    if (angleCode != '9') angleUnit_ = angleCode;
    if (distanceCode != '9') distanceUnit_ = distanceCode;
    out += kind;
    out += subtype;
    out += angleCode;
    out += distanceCode;
    out += '0';
    AppendSeparator(out);
}

// %DD.MM.YYYY, blanks up to the code column, then the code if there is one.
void FieldFileGenerator::AppendAttributes(std::string& out) {
    char date[16];
    (void)std::snprintf(date, sizeof date, "%%%02u.%02u.2026", 1 + Next(28), 1 + Next(12));
    const std::size_t start = out.size();
    out += date;
    const std::string& code = kCodes[Next(kCodes.size())];
    if (!code.empty()) {
        out.append(kCodeColumn - (out.size() - start), ' ');
        out += code;
        if (kind_ == FieldFileKind::Adversarial)
            for (unsigned i = Next(6); i > 0; --i) out += code;
    }
    AppendSeparator(out);
}

void FieldFileGenerator::AppendName(std::string& out, const std::string& stem, std::size_t number) {
    std::string name;
    if (kind_ == FieldFileKind::Adversarial && Chance(50))
        for (unsigned i = 5 + Next(5); i > 0; --i) name += kLongNamePart;
    name += stem;
    name += std::to_string(number);
    AppendField(out, name, -kNameWidth);
}

// Right-aligned in `width` columns (left-aligned for a negative width), as
// the instrument pads; the adversarial file pads with any white space, on
// both sides and far wider, and puts a refused text in place of about half
// of the values.
void FieldFileGenerator::AppendField(std::string& out, const std::string& text, int width) {
    if (kind_ == FieldFileKind::Adversarial) {
        static constexpr char kPadding[] = {' ', ' ', '\t', '\xA0'};
        for (unsigned i = Next(10); i > 0; --i) out += kPadding[Next(4)];
        out += text;
        for (unsigned i = Next(10); i > 0; --i) out += kPadding[Next(4)];
    } else {
        const std::size_t columns = static_cast<std::size_t>(std::abs(width));
        const std::size_t padding = text.size() < columns ? columns - text.size() : 0;
        if (width > 0) out.append(padding, ' ');
        out += text;
        if (width < 0) out.append(padding, ' ');
    }
    AppendSeparator(out);
}

// In the unit the distance converter now reads: metres, or whole
// millimetres where the module divides by 1000.
void FieldFileGenerator::AppendDistance(std::string& out, double metres, int decimals) {
    char text[32];
    if (kind_ == FieldFileKind::Adversarial && Chance(50)) {
        AppendField(out, kRefused[Next(kRefused.size())], kValueWidth);
        return;
    }
    if (distanceUnit_ == '0')
        (void)std::snprintf(text, sizeof text, "%lld", std::llround(metres * 1000.0));
    else
        (void)std::snprintf(text, sizeof text, "%.*f", decimals, metres);
    AppendField(out, text, kValueWidth);
}

// In the unit the angle converter now reads: degrees, minutes and seconds in
// the forms instruments write them, gon, or decimal degrees.
void FieldFileGenerator::AppendAngle(std::string& out, double degrees) {
    char text[48];
    if (kind_ == FieldFileKind::Adversarial && Chance(50)) {
        AppendField(out, kRefused[Next(kRefused.size())], kValueWidth);
        return;
    }
    if (angleUnit_ == '1') {
        (void)std::snprintf(text, sizeof text, "%.4f", degrees / 0.9);
    } else if (angleUnit_ == '2') {
        (void)std::snprintf(text, sizeof text, "%.5f", degrees);
    } else {
        const unsigned whole = static_cast<unsigned>(degrees);
        const unsigned minutes = Next(60);
        const unsigned seconds = Next(60);
        const char* degree = kDegree.c_str();
        switch (Next(10)) {
            case 0:  // D.MMSS
                (void)std::snprintf(text, sizeof text, "%u.%02u%02u", whole, minutes, seconds);
                break;
            case 1:  // blanks between the parts, as some firmware writes them
                (void)std::snprintf(text, sizeof text, "%u%s %02u' %02u\"", whole, degree, minutes,
                                    seconds);
                break;
            case 2:
            case 3:  // tenths of a second
                (void)std::snprintf(text, sizeof text, "%u%s%02u'%02u.%u\"", whole, degree, minutes,
                                    seconds, Next(10));
                break;
            default:
                (void)std::snprintf(text, sizeof text, "%u%s%02u'%02u\"", whole, degree, minutes,
                                    seconds);
        }
    }
    AppendField(out, text, kValueWidth);
}

// Instrument height, then the station's coordinates; field 8 is left empty.
void FieldFileGenerator::AppendStation(std::string& out) {
    const std::size_t station = ++station_;
    out += "ST";
    out += std::to_string(station);
    AppendSeparator(out);
    AppendName(out, kStationName, station);
    AppendTypeCode(out, '0', '0');
    AppendAttributes(out);
    AppendDistance(out, 1.2 + Next(600) / 1000.0, 3);
    AppendDistance(out, 6012000.0 + Next(900000) / 100.0, 3);
    AppendDistance(out, 4318000.0 + Next(900000) / 100.0, 3);
    AppendDistance(out, 120.0 + Next(90000) / 1000.0, 3);
}

// Every line ends in a separator, as the instrument writes it: field 8 (or
// 10) is there and empty.
//
// Target height, then what the subtype holds: angles (0), angles and slope
// distance (1), coordinates (2), angles and three distances (3); a subtype
// the module does not read (4) now and then.
void FieldFileGenerator::AppendObservation(std::string& out) {
    const std::size_t point = ++point_;
    const unsigned roll = Next(100);
    const char subtype = roll < 15   ? '0'
                         : roll < 60 ? '1'
                         : roll < 75 ? '2'
                         : roll < 98 ? '3'
                                     : '4';
    out += 'P';
    out += std::to_string(point);
    AppendSeparator(out);
    if (kind_ == FieldFileKind::Realistic && Chance(5))
        AppendField(out, std::string(), -kNameWidth);  // field 0 names it
    else
        AppendName(out, kPointName, point);
    AppendTypeCode(out, '2', subtype);
    AppendAttributes(out);
    AppendDistance(out, 1.3 + Next(700) / 1000.0, 3);

    const double horizontal = Next(360000) / 1000.0;
    const double vertical = 80.0 + Next(20000) / 1000.0;
    const double slope = 2.0 + Next(600000) / 1000.0;
    switch (subtype) {
        case '0':
            AppendAngle(out, horizontal);
            AppendAngle(out, vertical);
            AppendSeparator(out);
            break;
        case '1':
            AppendAngle(out, horizontal);
            AppendAngle(out, vertical);
            AppendDistance(out, slope, 3);
            break;
        case '2':
            AppendDistance(out, 6012000.0 + Next(900000) / 100.0, 3);
            AppendDistance(out, 4318000.0 + Next(900000) / 100.0, 3);
            AppendDistance(out, 120.0 + Next(90000) / 1000.0, 3);
            break;
        case '3':
            AppendAngle(out, horizontal);
            AppendAngle(out, vertical);
            AppendDistance(out, slope, 3);
            AppendDistance(out, slope * 0.98, 3);
            AppendDistance(out, (Next(20000) - 10000.0) / 1000.0, 3);
            break;
        default:
            AppendSeparator(out);
            AppendSeparator(out);
            AppendSeparator(out);
    }
}

std::string GenerateFieldFile(std::size_t lines, FieldFileKind kind) {
    FieldFileGenerator generator(kind);
    std::string file;
    file.reserve(lines * 110);
    for (std::size_t i = 0; i < lines; ++i) generator.AppendLine(file);
    return file;
}

}  // namespace Testing

/*
 * Builds the text in one string, line by line, choosing each line's form from its index and
 * filling it with pseudo-random numbers. The comment test comes first, then the station test, and
 * the other lines become observations. Of 100 lines, 2 are comments, 5 are stations and 93 are
 * observations.
 */
#include "bench/FieldFileGenerator.h"

#include <cstdio>

namespace Bench {

std::string GenerateFieldFile(std::size_t lines) {
    std::string file;
    file.reserve(lines * 80);
    // The longest line, with 20-digit line numbers, takes under 200 bytes,
    // and each angle under 20: snprintf never cuts one short.
    char line[256];
    unsigned seed = 12345;
    // Unsigned arithmetic wraps, which this generator relies on. The upper half of the state is
    // used because the low bits repeat after short periods. The first step leaves 54236 there, so
    // next(1000) would give 236; whatever the range, a draw stays below 65536.
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (std::size_t i = 0; i < lines; ++i) {
        // Takes no station's place: these indexes (49, 99, 149) are odd, and stations fall on
        // multiples of 20.
        if (i % 50 == 49) {
            file +=
                "; \xEA\xEE\xEC\xEC\xE5\xED\xF2\xE0\xF0\xE8\xE9 "
                "\xEE\xEF\xE5\xF0\xE0\xF2\xEE\xF0\xE0\r\n";  // "; комментарий оператора"
            continue;
        }
        // The separator that ends a station line adds an empty ninth field, without which
        // ClassifyRecord would not count nine and would refuse the record.
        if (i % 20 == 0) {
            (void)std::snprintf(line, sizeof line,
                                "ST%zu|\xD1\xD2%zu|00010|%%%02u.%02u.2026      "
                                "\xCA\xCE\xC4%u|1.%03u|%u.%03u|%u.%03u|%u.%03u|\r\n",
                                i, i, 1 + next(28), 1 + next(12), next(100), next(1000), next(10),
                                next(1000), next(100), next(1000), next(50), next(1000));
        } else {
            // Angles written as the record's angle unit says: degrees with
            // minutes and seconds, gon, or decimal degrees.
            const unsigned subtype = next(4);
            // Goes into the type code and also picks the notation below, so the two must agree:
            // subtype 3 with unit 1 gives 231 and then a distance unit, and units 1 and 2 share
            // the decimal form.
            const unsigned angleUnit = next(3);
            char horizontal[32];
            char vertical[32];
            if (angleUnit == 0) {
                (void)std::snprintf(horizontal, sizeof horizontal, "%u\xB0%02u'%02u\"", next(360),
                                    next(60), next(60));
                (void)std::snprintf(vertical, sizeof vertical, "%u\xB0%02u'%02u\"", 80 + next(20),
                                    next(60), next(60));
            } else {
                (void)std::snprintf(horizontal, sizeof horizontal, "%u.%04u", next(360),
                                    next(10000));
                (void)std::snprintf(vertical, sizeof vertical, "%u.%04u", 80 + next(20),
                                    next(10000));
            }
            (void)std::snprintf(line, sizeof line,
                                "P%zu|\xD2\xCE\xD7\xCA\xC0 %zu|2%u%u%u0|%%%02u.%02u.2026      "
                                "\xCA%u|%u|%s|%s|%u|%u|%u\r\n",
                                i, i, subtype, angleUnit, next(2), 1 + next(28), 1 + next(12),
                                next(10), 1000 + next(90000), horizontal, vertical,
                                1000 + next(90000), 1000 + next(9000), next(100));
        }
        file += line;
    }
    return file;
}

}  // namespace Bench

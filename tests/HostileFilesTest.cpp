// Files no instrument writes, made here at run time: whatever they hold, the
// import neither crashes nor loses a line that is a record, and reports only
// what a file without records or a file that does not open gets.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "import/ImportDriver.h"
#include "platform/Config.h"
#include "tests/HostTest.h"
#include "testsupport/TempFile.h"

namespace {

using Testing::Calls;

constexpr std::int32_t kCodeStart = 19;
const std::string kUnknownFormat = "ReportError Неизвестный формат файла";
// What the parser asks for before the first line, whatever the file.
const Calls kParserStart = {"CreateAngleConverter 1", "CreateDistanceConverter 0"};

// Texts joined by appending: GCC 12 warns, wrongly, of an overlapping copy in
// "literal" + std::string&&, which inserts at the front.
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const auto part : parts) text += part;
    return text;
}

std::string Numbered(std::string_view prefix, int k) { return Join({prefix, std::to_string(k)}); }

// A station whose unit codes change no converter.
std::string Station(std::string_view name) { return Join({name, "||00990||||||\n"}); }

struct Fixture {
    std::string bytes;
    // Converters asked for, records begun and messages, in order.
    Calls expected;
    // Records appended while the file is read: each may or may not be read,
    // but those that are come after all others, in order.
    Calls appended = {};
};

Calls Concat(Calls first, const Calls& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Fixture SingleLine(std::size_t bytes) {
    std::string line = "S1||00990|%01.02.2003|1|2|3|4|";
    line.resize(bytes, 'x');
    return {line, Concat(kParserStart, {"BeginStation S1"})};
}

Fixture MillionSeparators() {
    return {Join({std::string(1'000'000, '|'), "\n", Station("S2")}),
            Concat(kParserStart, {"BeginStation S2"})};
}

Fixture FieldsOnOneLine(std::size_t fields) {
    std::string line = "S3||00990|%01.02.2003|1|2|3|4";
    line.append(fields - 10, '|');
    line += "|end\n";
    return {line, Concat(kParserStart, {"BeginStation S3"})};
}

// Every printable character as angle and distance unit code: '0' to '2'
// choose angle kinds 1, 3, 4 and '0' or '1' a distance converter; the rest
// keep the converters; a '|' cuts the code short, so no record.
Fixture EveryUnitCode() {
    Fixture fixture{"", kParserStart};
    for (char angle = 0x20; angle <= 0x7E; ++angle) {
        for (char distance = 0x20; distance <= 0x7E; ++distance) {
            const std::string name = Join({Numbered("U", angle), Numbered("-", distance)});
            fixture.bytes += Join({name, "||00", {&angle, 1}, {&distance, 1}, "0||||||\n"});
            if (angle == '|' || distance == '|') continue;
            if (angle >= '0' && angle <= '2')
                fixture.expected.push_back(
                    Join({"CreateAngleConverter ", {&"134"[angle - '0'], 1}}));
            if (distance == '0' || distance == '1')
                fixture.expected.push_back("CreateDistanceConverter 0");
            fixture.expected.push_back(Join({"BeginStation ", name}));
        }
    }
    return fixture;
}

// Lines of random bytes, each followed by a record. The random lines hold
// every byte but LF, 0x1A and '|', so that they stay lines of their own, end
// nothing and are never records. The engine's output is the same everywhere.
Fixture RandomBytes() {
    std::mt19937 engine(20260214);
    Fixture fixture{"", kParserStart};
    for (int k = 0; k < 200; ++k) {
        const std::size_t length = engine() % 4000;
        for (std::size_t i = 0; i < length; ++i) {
            auto byte = static_cast<char>(engine() & 0xFF);
            if (byte == '\n' || byte == '\x1A' || byte == '|') byte = '\x7F';
            fixture.bytes += byte;
        }
        const std::string name = Numbered("B", k);
        fixture.bytes += Join({"\n", Station(name)});
        fixture.expected.push_back(Join({"BeginStation ", name}));
    }
    return fixture;
}

// Long lines that are no records, with a record among them now and then: a
// file large enough to be read for a while.
Fixture LongFile(std::string_view prefix) {
    const std::string filler = Join({std::string(1000, 'f'), "\n"});
    Fixture fixture{"", kParserStart};
    for (int k = 0; k < 2000; ++k) {
        fixture.bytes += filler;
        if (k % 100 != 0) continue;
        fixture.bytes += Station(Numbered(prefix, k));
        fixture.expected.push_back(Join({"BeginStation ", Numbered(prefix, k)}));
    }
    return fixture;
}

Fixture Growing() {
    Fixture fixture = LongFile("G");
    for (int k = 0; k < 200; ++k) fixture.appended.push_back(Numbered("BeginStation A", k));
    return fixture;
}

// Waits until this process has `path` open, where the system tells (Linux);
// elsewhere returns at once.
void WaitUntilOpen(const std::filesystem::path& path, const std::atomic<bool>& done) {
#if VR08_WINDOWS
    (void)path;
    (void)done;
#else
    const auto wanted = std::filesystem::canonical(path);
    while (!done) {
        std::error_code error;
        for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error)) {
            std::error_code ignored;
            if (std::filesystem::read_symlink(fd.path(), ignored) == wanted) return;
        }
        std::this_thread::yield();
    }
#endif
}

enum class During { Nothing, Append, Delete };

// Keeps only the operations this test looks at, without the objects' names.
Calls Outcome(const Testing::RecordingHost& host) {
    Calls calls = host.CallsOf({"CreateAngleConverter", "CreateDistanceConverter", "BeginStation",
                                "BeginObservation", "ReportError"});
    for (auto& call : calls) call = call.substr(0, call.find(" -> "));
    return calls;
}

class HostileFiles : public Testing::HostTest {};

TEST_F(HostileFiles, ImportWithoutCrashOrLostRecords) {
#if VR08_HOSTILE_LARGE_FILES
    constexpr bool kLarge = true;
#else
    constexpr bool kLarge = false;
#endif
    // name, whether it is large (run in the optimised native build only),
    // the file, what is done to it while it is read
    const struct {
        const char* name;
        bool large;
        std::function<Fixture()> make;
        During during;
    } cases[] = {
        {"a 64 MiB single line", true, [] { return SingleLine(std::size_t{64} << 20); },
         During::Nothing},
        {"a 1 MiB single line", false, [] { return SingleLine(std::size_t{1} << 20); },
         During::Nothing},
        {"a line of a million separators", false, MillionSeparators, During::Nothing},
        {"ten million fields on one line", true, [] { return FieldsOnOneLine(10'000'000); },
         During::Nothing},
        {"every unit code from 0x20 to 0x7E", false, EveryUnitCode, During::Nothing},
        {"random bytes", false, RandomBytes, During::Nothing},
        {"only random bytes", false,
         [] {
             Fixture fixture = RandomBytes();
             fixture.bytes.resize(fixture.bytes.find('\n'));
             fixture.expected = Concat(kParserStart, {kUnknownFormat});
             return fixture;
         },
         During::Nothing},
        {"a file that grows while it is read", false, Growing, During::Append},
#if !VR08_WINDOWS
        {"a file deleted while it is read", false, [] { return LongFile("D"); }, During::Delete},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.large && !kLarge) continue;
        Fixture fixture = c.make();
        const Testing::TempFile file(fixture.bytes);
        fixture.bytes = std::string();

        std::atomic<bool> done{false};
        std::thread meddler([&] {
            if (c.during == During::Nothing) return;
            WaitUntilOpen(file.Path(), done);
            if (c.during == During::Delete) {
                std::filesystem::remove(file.Path());
                return;
            }
            std::ofstream out(file.Path(), std::ios::binary | std::ios::app);
            for (int k = 0; k < 200 && !done; ++k) {
                out << Station(Numbered("A", k)) << std::flush;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        ImportFile(file.WidePath(), host, kCodeStart);
        done = true;
        meddler.join();

        Calls outcome = Outcome(host);
        host.ClearCalls();
        if (c.during == During::Append) {
            ASSERT_GE(outcome.size(), fixture.expected.size());
            const auto kept = static_cast<std::ptrdiff_t>(fixture.expected.size());
            const Calls appended(outcome.begin() + kept, outcome.end());
            outcome.resize(fixture.expected.size());
            ASSERT_LE(appended.size(), fixture.appended.size());
            EXPECT_TRUE(std::equal(appended.begin(), appended.end(), fixture.appended.begin()));
        }
        EXPECT_EQ(outcome, fixture.expected);
    }
}

}  // namespace

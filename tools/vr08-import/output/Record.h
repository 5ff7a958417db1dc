#pragma once
// One station or observation as the module delivered it to the target.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fieldfile/Operations.h"

namespace ReferenceHost {

enum class DeliveredKind { Station, Observation };

using FieldFile::Operation;

// A record's values, each under the operation that delivered it: in the
// order they came, and by operation. The module sends each once per record;
// one that comes again is kept too, and said (Repeats), so that a writer
// looks for repeats only where there are some.
class RecordValues {
public:
    using Value = std::pair<Operation, double>;

    RecordValues() = default;
    // Each in turn, as if added.
    RecordValues(std::initializer_list<Value> values) {
        for (const auto& [operation, value] : values) Add(operation, value);
    }

    void clear() noexcept {
        inOrder_.clear();
        present_ = 0;
        repeated_ = false;
    }
    void Add(Operation operation, double value) {
        const auto bit = Bit(operation);
        repeated_ = repeated_ || (present_ & bit) != 0;
        present_ = static_cast<std::uint16_t>(present_ | bit);
        inOrder_.emplace_back(operation, value);
        last_[static_cast<std::size_t>(operation)] = value;
    }

    std::span<const Value> InOrder() const noexcept { return inOrder_; }
    std::size_t size() const noexcept { return inOrder_.size(); }
    bool empty() const noexcept { return inOrder_.empty(); }
    bool Has(Operation operation) const noexcept { return (present_ & Bit(operation)) != 0; }
    // Whether any operation came more than once.
    bool Repeats() const noexcept { return repeated_; }
    // The value `operation` delivered, where it came once (where it came
    // again, the last).
    double Only(Operation operation) const noexcept {
        return last_[static_cast<std::size_t>(operation)];
    }

private:
    static std::uint16_t Bit(Operation operation) noexcept {
        return static_cast<std::uint16_t>(1u << static_cast<unsigned>(operation));
    }
    static_assert(FieldFile::kOperationCount <= 16, "a bit each");

    std::vector<Value> inOrder_;
    std::array<double, FieldFile::kOperationCount> last_{};  // by operation
    std::uint16_t present_ = 0;                              // a bit for each operation that came
    bool repeated_ = false;
};

// The texts, UTF-8, are views of what whoever gathers the record keeps until
// it has been written: a record costs no copy of them and no allocation.
struct Record {
    std::string file;  // UTF-8, as handed to the module, '/' between folders
    // Set anew by whoever gathers the records each time `file` changes, so
    // that a writer need not compare the name on every record; 0 tells
    // nothing, and the name is compared.
    std::uint64_t fileMark = 0;
    std::optional<int> line;            // 1-based; none when the module had set no line
    std::optional<DeliveredKind> kind;  // none for values that came before any record began
    std::string_view name;
    // Field 0 of the record's line, trimmed, as the file holds it (UTF-8);
    // none when the line could not be read again.
    std::optional<std::string_view> point;
    // On an observation: the name of the last station above it in the file,
    // none before any.
    std::optional<std::string_view> station;
    // On an observation: the point (field 0) of that station's line, none
    // before any station or where its line gave none.
    std::optional<std::string_view> stationPoint;
    RecordValues values;
    std::optional<std::string_view> date;
    std::optional<std::string_view> code;
    // Whether name, point, station, stationPoint, date and code are all well-formed UTF-8
    // holding no control character, '"' or '\\', so that a writer may copy
    // them as they are; false tells nothing.
    bool plainTexts = false;
};

// A record's coordinates (--coordinates), computed by the program, not sent
// by the module: x north, y east, h; each none where it could not be.
struct Place {
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> h;
};

// Inline: each record's line names its kind, and a call for it cost more
// than the choice.
inline std::string_view KindName(DeliveredKind kind) {
    return kind == DeliveredKind::Station ? "station" : "observation";
}

}  // namespace ReferenceHost

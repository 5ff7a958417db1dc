#pragma once
// Which field of a record goes to which of the target's value operations,
// through which converter: the one table the module's parser reads records
// by and the reference host finds a refused text's field by, so that the two
// cannot tell a record apart differently.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fieldfile/Fields.h"
#include "fieldfile/Operations.h"

namespace FieldFile {

// The converter a field's text goes through: the record's distance
// converter, or its angle converter.
enum class Conversion : std::uint8_t { Distance, Angle };

struct ValueField {
    std::size_t position;  // in the record's fields
    Operation operation;
    Conversion conversion;
};

// The value fields of a record of `kind` (Station or Observation) whose
// type code's subtype character is `subtype`, in the order the module
// converts them. A field past the end of a record's fields is an empty one:
// a record is only sure to have RecordField::kMinimumCount.
std::span<const ValueField> ValueFieldsOf(RecordKind kind, wchar_t subtype) noexcept;

}  // namespace FieldFile

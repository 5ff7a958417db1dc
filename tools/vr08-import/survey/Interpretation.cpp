/*
 * Turns a delivered value into a field of a Reading: ClassOf reduces kind and subtype to a record
 * class, MeaningOf searches kInterpretation for that class and operation, and Take stores through
 * the row's member pointer.
 */
#include "tools/vr08-import/survey/Interpretation.h"

namespace ReferenceHost::Survey {
namespace {

std::optional<RecordClass> ClassOf(RecordKind kind, std::optional<Subtype> subtype) noexcept {
    if (kind == RecordKind::Station) return RecordClass::Station;
    if (!subtype) return std::nullopt;
    switch (*subtype) {
        case Subtype::Directions:
            return RecordClass::Directions;
        case Subtype::Polar:
            return RecordClass::Polar;
        case Subtype::Point:
            return RecordClass::Point;
        case Subtype::Checked:
            return RecordClass::Checked;
    }
    // Without a class MeaningOf returns null, and Take leaves the reading unchanged.
    return std::nullopt;
}

}  // namespace

const Meaning* MeaningOf(RecordKind kind, std::optional<Subtype> subtype,
                         std::string_view operation) noexcept {
    const auto record = ClassOf(kind, subtype);
    if (!record) return nullptr;
    for (const Meaning& meaning : kInterpretation)
        if (meaning.record == *record && meaning.operation == operation) return &meaning;
    return nullptr;
}

void Take(Reading& reading, std::string_view operation, double value) noexcept {
    // For a Polar record, "SetAngleA" finds the row holding &Reading::direction, so the value goes
    // to reading.direction.
    if (const Meaning* meaning = MeaningOf(reading.kind, reading.subtype, operation))
        reading.*(meaning->value) = value;
}

}  // namespace ReferenceHost::Survey

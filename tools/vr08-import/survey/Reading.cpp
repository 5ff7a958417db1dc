/*
 * Matches the subtype character exactly; anything but '0' to '3' gives none, which
 * ReduceObservation then reports as Gap::UnknownSubtype.
 */
#include "tools/vr08-import/survey/Reading.h"

namespace ReferenceHost::Survey {

std::optional<Subtype> SubtypeOf(char character) noexcept {
    switch (character) {
        case '0':
            return Subtype::Directions;
        case '1':
            return Subtype::Polar;
        case '2':
            return Subtype::Point;
        case '3':
            return Subtype::Checked;
        default:
            return std::nullopt;
    }
}

}  // namespace ReferenceHost::Survey

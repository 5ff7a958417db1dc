#pragma once

#include <cstddef>
#include <string>

namespace Bench {

// A day's field file of `lines` lines in CP1251 with CR LF: a station every
// twenty lines, observations of all four subtypes between, and a comment line
// now and then. The same `lines` always gives the same bytes.
std::string GenerateFieldFile(std::size_t lines);

}  // namespace Bench

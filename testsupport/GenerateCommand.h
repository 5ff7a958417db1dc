#pragma once
// vr08-generate-field-file [--adversarial] LINES OUTPUT: the command behind
// the program, apart from main so that its checks can be tested.

#include <ostream>
#include <string>
#include <vector>

namespace Testing {

// Writes the file; 0 when it is written whole, 2 for arguments that are not
// usable (LINES not a whole number from 0 to the limit, a missing or extra
// argument) or an OUTPUT that cannot be written, with the reason on `err`.
int RunGenerateCommand(const std::vector<std::string>& arguments, std::ostream& out,
                       std::ostream& err);

}  // namespace Testing

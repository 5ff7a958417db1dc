// vr08-generate-field-file [--adversarial] LINES OUTPUT
#include <iostream>

#include "testsupport/GenerateCommand.h"

int main(int argc, char** argv) {
    // With argc 0 there is no program name to skip, so nothing is skipped.
    return Testing::RunGenerateCommand(
        std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), std::cout, std::cerr);
}

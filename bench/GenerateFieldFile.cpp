// Writes a generated field file: vr08-generate-field-file LINES OUTPUT
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "bench/FieldFileGenerator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        (void)std::fprintf(stderr, "usage: %s LINES OUTPUT\n", argv[0]);
        return 2;
    }
    std::ofstream(argv[2], std::ios::binary)
        << Bench::GenerateFieldFile(std::strtoull(argv[1], nullptr, 10));
    return 0;
}

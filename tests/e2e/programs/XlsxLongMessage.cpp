// Writes a record and a message longer than a cell holds, as a refusal quoting
// a field of 40,000 characters is, to the workbook named on the command line:
// the workbook is made, the message cut in its Problems cell.

#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "tools/vr08-import/output/Diagnostics.h"
#include "tools/vr08-import/output/RecordWriter.h"

int main(int argc, char** argv) {
    using namespace ReferenceHost;
    if (argc != 2) {
        std::cerr << "usage: vr08-xlsx-long-message WORKBOOK\n";
        return 2;
    }
    try {
        std::ofstream out(argv[1], std::ios::binary);
        const std::unique_ptr<RecordWriter> writer = MakeXlsxWriter(out, OutputStyle());
        // Cyrillic, two bytes a character: the cell's limit counts characters.
        std::string field;
        for (int i = 0; i < 40000; ++i) field += "\xD0\xAF";
        const std::string text = "refused: SetAngleA \"" + field + "\"";
        writer->Messages()->Said({.file = "long.txt",
                                  .line = 2,
                                  .severity = DiagnosticsListener::Severity::Error,
                                  .text = text,
                                  .problem = DiagnosticsListener::Problem::Refused,
                                  .said = text});
        Record record;
        record.file = "long.txt";
        record.line = 3;
        record.kind = DeliveredKind::Observation;
        record.name = "P1";
        writer->Write(record);
        writer->Close();
        return out.flush() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "vr08-xlsx-long-message: " << error.what() << '\n';
        return 1;
    }
}

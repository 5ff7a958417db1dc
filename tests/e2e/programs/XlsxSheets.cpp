// Writes four records to the workbook named on the command line, in sheets of
// three rows: the header and two records. A sheet of the full 1,048,576 rows
// would take a minute to fill; this shows the same turn to a new sheet.

#include <exception>
#include <fstream>
#include <iostream>
#include <memory>

#include "tools/vr08-import/output/RecordWriter.h"

int main(int argc, char** argv) {
    using namespace ReferenceHost;
    if (argc != 2) {
        std::cerr << "usage: vr08-xlsx-sheets WORKBOOK\n";
        return 2;
    }
    try {
        std::ofstream out(argv[1], std::ios::binary);
        const std::unique_ptr<RecordWriter> writer = MakeXlsxWriter(out, OutputStyle(), 3);
        constexpr const char* kNames[] = {"P1", "P2", "P3", "P4"};
        int line = 0;
        for (const char* name : kNames) {
            Record record;
            record.file = "sheets.txt";
            record.line = ++line;
            record.kind = DeliveredKind::Observation;
            record.name = name;
            record.values = {{ReferenceHost::Operation::AngleA, line * 1.5}};
            writer->Write(record);
        }
        writer->Close();
        return out.flush() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "vr08-xlsx-sheets: " << error.what() << '\n';
        return 1;
    }
}

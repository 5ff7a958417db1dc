#pragma once
// What a command that reads files as the import does (the report) puts in
// place of the import's writer: it makes the writer, learns where each file
// the module reads lies, and has the last word on the exit status.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "tools/vr08-import/command/CommandLine.h"
#include "tools/vr08-import/module/LoadedModule.h"
#include "tools/vr08-import/output/Diagnostics.h"
#include "tools/vr08-import/output/OutputStyle.h"
#include "tools/vr08-import/output/RecordWriter.h"

namespace ReferenceHost {

class ImportRecipient {
public:
    virtual ~ImportRecipient() = default;
    // The writer of the records to `out`, the module loaded and set up.
    virtual std::unique_ptr<RecordWriter> MakeWriter(const OutputStyle& style, std::ostream& out,
                                                     LoadedModule& module) = 0;
    // The module reads the file printed as `printed` from `path`.
    virtual void FileRead(const std::string& printed, const std::filesystem::path& path) = 0;
    // The exit status once the output is in place, given the import's.
    virtual int Status(int importStatus) = 0;
};

// The import of the files `options` names, its records to `recipient`'s
// writer when one is given.
int ImportFiles(const Options& options, Diagnostics& diagnostics, ImportRecipient* recipient);

}  // namespace ReferenceHost

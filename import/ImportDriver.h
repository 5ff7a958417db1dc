#pragma once

#include <cstdint>
#include <string>

#include "host/FileEnumerator.h"
#include "host/ImportTarget.h"

// Imports every file of `files` into `target`, in the enumerator's order. A
// file that does not open or holds no record is reported to the target and
// the walk goes on; an exception ends it and leaves this function.
//
// `codeStartPosition` is the plugin's setting; each file reads it when its
// parser is made.
void ImportFiles(Plugin::IFileEnumerator& files, Plugin::IImportTarget& target,
                 const std::int32_t& codeStartPosition);

void ImportFile(const std::wstring& path, Plugin::IImportTarget& target,
                const std::int32_t& codeStartPosition);

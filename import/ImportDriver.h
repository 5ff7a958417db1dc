#pragma once

#include <cstdint>
#include <string>

#include "guarded/FileEnumerator.h"
#include "guarded/ImportTarget.h"

// Imports every file of `files` into `target`, in the enumerator's order. A
// file that does not open or holds no record is reported to the target and
// the walk goes on; an exception ends it and leaves this function.
//
// `codeStartPosition` is the plugin's setting; each file reads it when its
// parser is made.
void ImportFiles(Guarded::FileEnumerator files, Guarded::ImportTarget target,
                 const std::int32_t& codeStartPosition);

void ImportFile(const std::wstring& path, Guarded::ImportTarget target,
                const std::int32_t& codeStartPosition);

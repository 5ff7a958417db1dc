#include <cstdlib>
#include <iostream>
#include <system_error>

#include "platform/AnsiText.h"
#include "platform/DynamicLibrary.h"
#include "platform/Utf8.h"
#include "tools/vr08-import/command/Commands.h"
#include "tools/vr08-import/command/ImportRecipient.h"
#include "tools/vr08-import/command/OutputTarget.h"
#include "tools/vr08-import/files/FileList.h"
#include "tools/vr08-import/files/FileListEnumerator.h"
#include "tools/vr08-import/files/OutputAmongInputs.h"
#include "tools/vr08-import/files/UnicodeText.h"
#include "tools/vr08-import/files/Utf8Path.h"
#include "tools/vr08-import/module/LoadedModule.h"
#include "tools/vr08-import/module/ModuleFailure.h"
#include "tools/vr08-import/module/SettingsFile.h"
#include "tools/vr08-import/output/CoordinateWriter.h"
#include "tools/vr08-import/output/OutputFile.h"
#include "tools/vr08-import/output/PointWriters.h"
#include "tools/vr08-import/system/System.h"
#include "tools/vr08-import/system/TemporaryFile.h"

namespace ReferenceHost {
namespace {

// The DXF's code page: the one the files were read in, where DXF has it.
DxfCodePage DxfPageOf(Diagnostics& diagnostics) {
    const unsigned page = Platform::ThreadAnsiCodePage();
    if (page == 1251) return DxfCodePage::Ansi1251;
    if (page != 1252)
        diagnostics.ProgramMessage(
            "--format dxf: the drawing's texts are in code page 1252, as DXF has no code page " +
            std::to_string(page) + " here: a character 1252 lacks is written as \\U+XXXX");
    return DxfCodePage::Ansi1252;
}

// JSON Lines, CSV or XLSX.
std::unique_ptr<RecordWriter> MakeRecordWriter(OutputFormat format, const OutputStyle& style,
                                               std::ostream& out) {
    if (format == OutputFormat::Csv) return MakeCsvWriter(out, style);
    if (format == OutputFormat::Xlsx) return MakeXlsxWriter(out, style);
    return MakeJsonLinesWriter(out, style);
}

std::unique_ptr<RecordWriter> MakeWriter(const Options& options, const OutputStyle& style,
                                         std::ostream& out, Diagnostics& diagnostics) {
    switch (options.format) {
        case OutputFormat::Dxf:
            return std::make_unique<CoordinateWriter>(MakeDxfPoints(out, DxfPageOf(diagnostics)),
                                                      diagnostics, options.backsight);
        case OutputFormat::GeoJson:
            return std::make_unique<CoordinateWriter>(MakeGeoJsonPoints(out, style, options.crs),
                                                      diagnostics, options.backsight);
        case OutputFormat::JsonLines:
        case OutputFormat::Csv:
        case OutputFormat::Xlsx:
            break;
    }
    if (options.coordinates)
        return std::make_unique<CoordinateWriter>(
            MakeRecordPoints(MakeRecordWriter(options.format, style, out)), diagnostics,
            options.backsight);
    return MakeRecordWriter(options.format, style, out);
}

// The XLSX library could not begin or finish the workbook (or is not there).
std::string XlsxFailure(const Options& options, const XlsxError& error) {
    return "output file " + options.output + ": cannot be written: " + error.what();
}

// The column map of --columns, else the one the settings file names (relative
// to its folder), else none.
std::optional<std::filesystem::path> ColumnMapOf(const Options& options, SettingsFile& settings) {
    if (!options.columns.empty()) return PathOf(options.columns);
    const std::optional<std::string> named = settings.ProgramSetting(kColumnsSetting);
    const std::optional<std::filesystem::path> settingsPath = SettingsPathOf(options);
    if (!named || named->empty() || !settingsPath) return std::nullopt;
    return settingsPath->parent_path() / PathOf(*named);
}

// Throws ColumnMapError.
ColumnNames ColumnsOf(const std::optional<std::filesystem::path>& map) {
    if (!map) return ColumnNames();
    return ColumnNames::Read(*map, PathText(*map));
}

OutputStyle StyleOf(const Options& options, const std::optional<std::filesystem::path>& map) {
    OutputStyle style;
    style.columns = ColumnsOf(map);
    style.angles = options.angles;
    style.csvDelimiter = options.csvDelimiter;
    style.decimalComma = options.decimalComma;
    style.byteOrderMark = options.byteOrderMark;
    style.csvExactText = options.csvExactText;
    style.coordinates = options.coordinates;
    return style;
}

// The variable the Linux module reads its code page from, when it names one
// the module does not read: the module passes over it without a word.
std::optional<std::string> IgnoredCodePageVariable() {
    if (VR08_WINDOWS) return std::nullopt;
    const char* value = std::getenv(Platform::kCodePageVariable);
    if (!value) return std::nullopt;
    // Read as the module reads it.
    const auto codePage = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    if (IsSupportedCodePage(codePage)) return std::nullopt;
    return std::string(value);
}

// The code page the files are read in, said before the first of them; a code
// page that nothing chose is a warning.
void TellCodePage(Diagnostics& diagnostics, bool chosen) {
    const std::string codePage = std::to_string(Platform::ThreadAnsiCodePage());
    if (const std::optional<std::string> ignored =
            chosen ? std::nullopt : IgnoredCodePageVariable()) {
        diagnostics.ProgramMessage(
            std::string("warning: ") + Platform::kCodePageVariable + "=" +
            (ignored->empty() ? "''" : *ignored) +
            " is not a code page the module reads (874 or 1250 to 1258), so it is "
            "not used; files are read in code page " +
            codePage + " (choose one with --codepage N)");
        return;
    }
    const std::optional<std::string> locale = Platform::UnmatchedLocale();
    if (!locale) {
        if (!diagnostics.Quiet())
            diagnostics.ProgramMessage("files are read in code page " + codePage);
        return;
    }
    const std::string why =
        locale->empty() ? std::string("no locale is set")
                        : "the locale " + *locale +
                              " names no language with an ANSI code page that the module reads";
    diagnostics.ProgramMessage("warning: " + why + "; files are read in code page " + codePage +
                               " (choose one with --codepage N)");
}

// What the folders given held that will not be imported, named so that
// nothing is passed over without a word.
void TellPassedOver(const ExpandedPaths& expanded, const std::string& filter,
                    Diagnostics& diagnostics) {
    for (const std::string& folder : expanded.withoutFiles)
        diagnostics.PathNote(Utf8Path(folder),
                             "no file in the folder matches the module's filter " + filter);
    for (const ExpandedPaths::Skipped& skipped : expanded.skipped)
        diagnostics.PathNote(Utf8Path(skipped.path), "skipped: " + skipped.reason);
}

// The files the folders given held beside those imported, said once the
// import goes ahead: a sketch or photo beside the day's files is usual, a
// field file saved under another ending is what the names show.
void TellUnmatched(const ExpandedPaths& expanded, const std::string& filter,
                   Diagnostics& diagnostics) {
    if (diagnostics.Quiet()) return;
    constexpr std::size_t kNamesShown = 5;
    for (const ExpandedPaths::Unmatched& folder : expanded.unmatched) {
        const std::size_t count = folder.names.size();
        std::string note =
            std::to_string(count) +
            (count == 1 ? " file in the folder is not " : " files in the folder are not ") +
            filter + ": ";
        for (std::size_t i = 0; i < count && i < kNamesShown; ++i)
            note += (i == 0 ? "" : ", ") + Utf8Path(folder.names[i]);
        if (count > kNamesShown) note += " and " + std::to_string(count - kNamesShown) + " more";
        diagnostics.PathNote(Utf8Path(folder.folder), note);
    }
}

// The other files this run reads that `-o` names, if it names one: "the
// module PATH", with the path as the user knows it.
std::optional<std::string> FileOfTheRunNamedBy(
    const Options& options, const std::optional<std::filesystem::path>& columnMap) {
    const std::pair<const char*, std::optional<std::filesystem::path>> files[] = {
        {"the settings file", SettingsPathOf(options)},
        {"the column map", columnMap},
        {"the module", ModulePathOf(options)},
        {"the program", Platform::ExecutablePath()},
    };
    for (const auto& [role, path] : files)
        if (path && NamesSameFile(options.output, PathText(*path)))
            return std::string(role) + ' ' + PathText(path->generic_u8string());
    return std::nullopt;
}

// One Import over the files, as the host makes it. An exception ends that
// call at the file the module was on; the user is told why, and the files
// after it go to a new Import call. A failed write to the records ends it
// all: on Windows it comes back through the module as one of its own.
void ImportThroughModule(LoadedModule& module, const std::vector<std::wstring>& paths,
                         OutputTarget& target, const std::ostream& records) {
    for (std::size_t first = 0; first < paths.size();) {
        ListFileEnumerator enumerator(std::vector<std::wstring>(
            paths.begin() + static_cast<std::ptrdiff_t>(first), paths.end()));
        try {
            CallModule([&] { module.Plugin().Import(&enumerator, &target); });
            return;
        } catch (const OutputStopped&) {
            throw;
        } catch (...) {
            if (records.fail()) throw OutputStopped();
            const std::size_t failed = first + enumerator.Position();
            // Said while the module that threw is still loaded.
            if (failed >= paths.size()) throw ModuleError(DescribeModuleFailure(std::nullopt));
            // Said inside the catch block, which the description looks into.
            target.FileFailed(
                paths[failed],
                [](const std::optional<FileShape>& shape) { return DescribeModuleFailure(shape); },
                IsOutOfMemoryFailure());
            first = failed + 1;
        }
    }
}

}  // namespace

int RunImport(const Options& options, Diagnostics& diagnostics) {
    return ImportFiles(options, diagnostics, nullptr);
}

int ImportFiles(const Options& options, Diagnostics& diagnostics, ImportRecipient* recipient) {
    if (options.codePage) {
        std::string reason;
        if (!UseCodePage(*options.codePage, reason)) {
            diagnostics.ProgramMessage("--codepage " + std::to_string(*options.codePage) + ": " +
                                       reason);
            return kExitFailure;
        }
    }
    LoadedModule module(ModulePathOf(options));

    SettingsFile settings = LoadModuleSettings(options, true, module.Plugin(), diagnostics);
    const std::optional<std::filesystem::path> columnMap = ColumnMapOf(options, settings);
    OutputStyle style;
    try {
        style = StyleOf(options, columnMap);
    } catch (const ColumnMapError& error) {
        diagnostics.ProgramMessage(error.what());
        return kExitFailure;
    }
    if (columnMap) diagnostics.NameValuesBy(style.columns);

    const ExpandedPaths expanded = ExpandPaths(options.files, module.Identity().fileFilter);
    for (const ExpandedPaths::Unlisted& folder : expanded.unlisted)
        diagnostics.PathError(Utf8Path(folder.folder), "cannot list the folder: " + folder.reason);
    TellPassedOver(expanded, module.Identity().fileFilter, diagnostics);
    if (expanded.files.empty()) {
        if (!expanded.unlisted.empty()) return kExitTrouble;
        diagnostics.ProgramMessage(
            "no file to import: no folder given holds a file that matches the module's filter");
        return kExitFailure;
    }
    if (!options.output.empty()) {
        if (const std::optional<std::string> input = InputNamedBy(options.output, expanded.files)) {
            diagnostics.ProgramMessage(
                "output file " + Utf8Path(options.output) + ": is the file " + Utf8Path(*input) +
                " to import, which is never written over; name another output "
                "file with -o");
            return kExitFailure;
        }
        if (const std::optional<std::string> clash = FileOfTheRunNamedBy(options, columnMap)) {
            diagnostics.ProgramMessage("output file " + Utf8Path(options.output) + ": is " +
                                       *clash +
                                       ", which is never written over; name another output "
                                       "file with -o");
            return kExitFailure;
        }
    }
    std::unique_ptr<OutputFile> file;
    try {
        if (!options.output.empty()) file = std::make_unique<OutputFile>(PathOf(options.output));
    } catch (const OutputFileError& error) {
        diagnostics.ProgramMessage(error.what());
        return kExitFailure;
    }
    if (file) {
        for (const std::filesystem::path& leftover : file->Leftovers())
            diagnostics.ProgramMessage(PathText(leftover) +
                                       ": left by a run that did not finish; remove it when no "
                                       "other run is writing " +
                                       Utf8Path(options.output));
    }
    std::ostream& records = file ? file->Stream() : std::cout;
    std::unique_ptr<RecordWriter> writer;
    try {
        writer = recipient ? recipient->MakeWriter(style, records, module)
                           : MakeWriter(options, style, records, diagnostics);
    } catch (const XlsxError& error) {
        diagnostics.ProgramMessage(XlsxFailure(options, error));
        return kExitFailure;
    } catch (const std::filesystem::filesystem_error& error) {
        diagnostics.ProgramMessage(
            std::string("--format dxf: no temporary file for the drawing: ") + error.what());
        return kExitFailure;
    }
    // The messages from here on, beside the records where the format keeps
    // them; the writer outlives this.
    const Diagnostics::Listening listening(diagnostics, writer->Messages());
    // Kept until the target, which may still hold them open, has gone.
    std::vector<std::unique_ptr<TemporaryFile>> recoded;
    OutputTarget target(*writer, diagnostics);
    if (auto* coordinates = dynamic_cast<CoordinateWriter*>(writer.get()))
        coordinates->ReadSubtypesWith([&target](int line) { return target.SubtypeAt(line); });
    target.CodeStartsAt(ModuleCodeStart(module.Plugin()));
    TellUnmatched(expanded, module.Identity().fileFilter, diagnostics);
    TellTakenSettings(settings, options, diagnostics);
    TellCodePage(diagnostics, options.codePage.has_value());
    std::vector<std::wstring> widePaths;
    for (const std::string& path : expanded.files) {
        const std::optional<UnicodeForm> form = UnicodeFormOf(PathOf(path), options.utf8Files);
        if (form) {
            // The module reads a copy in its code page, named as the file.
            const std::string printed = Utf8Path(path);
            auto copy = std::make_unique<TemporaryFile>(".txt");
            std::vector<ReplacedCharacters> replaced;
            if (const auto failure = Recode(PathOf(path), *form, copy->Path(), replaced)) {
                diagnostics.ModuleError(
                    printed, failure->line > 0 ? std::optional<int>(failure->line) : std::nullopt,
                    failure->message);
                diagnostics.Summary(
                    printed,
                    FileCounts{.errors = 1,
                               .notImported = failure->outOfMemory ? "memory" : "encoding"});
                continue;
            }
            std::wstring copyPath = ToModulePath(PathText(copy->Path()));
            target.PrintAs(copyPath, path);
            if (recipient) recipient->FileRead(target.PrintedName(copyPath), copy->Path());
            const bool marked = HasByteOrderMark(PathOf(path));
            target.NoteOnBegin(copyPath,
                               "read as " + EncodingName(*form) +
                                   (marked ? " by its byte-order mark" : "") +
                                   ", handed to the module in code page " +
                                   std::to_string(Platform::ThreadAnsiCodePage()),
                               std::move(replaced));
            widePaths.push_back(std::move(copyPath));
            recoded.push_back(std::move(copy));
            continue;
        }
        std::wstring widePath = ToModulePath(path);
        // Paths print as given, also where the module is handed another form.
        if (FromModulePath(widePath.c_str()) != path) target.PrintAs(widePath, path);
        if (recipient) recipient->FileRead(target.PrintedName(widePath), PathOf(path));
        widePaths.push_back(std::move(widePath));
    }
    try {
        ImportThroughModule(module, widePaths, target, records);
    } catch (const OutputStopped&) {
        // Nothing more can be shown; the caller says why standard output failed.
        if (!file) throw;
        diagnostics.ProgramMessage(file->Failure());
        return kExitFailure;
    } catch (...) {
        // What the module delivered before it failed is still shown.
        target.Finish();
        throw;
    }
    target.Finish();
    diagnostics.Total();
    if (file) {
        try {
            writer->Close();
            // The last good output is worth more than an empty one; a
            // report says why nothing was imported.
            if (file->Replaces() && !target.AnyRecord() && !recipient) {
                file->Discard();
                diagnostics.ProgramMessage(Utf8Path(options.output) +
                                           " kept: nothing was imported");
            } else {
                file->Commit();
            }
        } catch (const XlsxError& error) {
            diagnostics.ProgramMessage(XlsxFailure(options, error));
            return kExitFailure;
        } catch (const OutputStopped&) {
            diagnostics.ProgramMessage(file->Failure());
            return kExitFailure;
        } catch (const OutputFileError& error) {
            diagnostics.ProgramMessage(error.what());
            return kExitFailure;
        }
    } else {
        // GeoJSON ends its collection here; a failure is the caller's to tell.
        writer->Close();
    }
    const bool strictTrouble = options.strict && diagnostics.AnyLoss();
    const int status = diagnostics.AnyTrouble() || strictTrouble ? kExitTrouble : kExitClean;
    return recipient ? recipient->Status(status) : status;
}

}  // namespace ReferenceHost

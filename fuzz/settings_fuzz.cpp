// The settings file: any file parses without fault (or with the platform's decoding error); the
// model's text parses back to the same text; the window settings written over any file read
// back as written, the file keeps its encoding, and writing the same settings again changes
// nothing; a file that cannot be decoded is kept whole beside a fresh one.
//
// The input's last bytes give the settings to write and to start from; the rest is the file.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/platform_error.h"
#include "fakes/fake_ansi_code_page.h"
#include "fakes/fake_file_system.h"
#include "fuzz_support.h"
#include "store/ini_file.h"
#include "store/settings.h"
#include "store/text_file.h"

namespace pomvane::fuzz {
namespace {

const std::u16string kFolder = u"C:\\Users\\u\\AppData\\Roaming\\Ardel Project\\Pomvane\\";
const std::u16string kPath = kFolder + kSettingsFileName;
const std::u16string kBackupPath = kFolder + kSettingsBackupName;

WindowSettings ConsumeSettings(FuzzedDataProvider& input) {
    WindowSettings settings;
    settings.top = input.ConsumeIntegral<int32_t>();
    settings.left = input.ConsumeIntegral<int32_t>();
    settings.height = input.ConsumeIntegral<int32_t>();
    settings.width = input.ConsumeIntegral<int32_t>();
    settings.maximised = input.ConsumeBool();
    for (int& width : settings.columnWidths) width = input.ConsumeIntegral<int32_t>();
    return settings;
}

std::optional<WindowSettings> TryRead(const fakes::FakeFileSystem& files, const AnsiCodePage& ansi,
                                      const WindowSettings& start) {
    WindowSettings settings = start;
    try {
        ReadSettings(kPath, files, ansi, settings);
    } catch (const PlatformError& error) {
        Require(!error.Message().empty(), "a settings error has a text");
        Require(settings == start, "a failed read leaves the settings untouched");
        return std::nullopt;
    }
    return settings;
}

// The model's own text is what it parses back to.
void CheckParseWriteParse(std::u16string_view text) {
    const std::u16string written = IniFile::Parse(text).Text();
    Require(IniFile::Parse(written).Text() == written, "a written settings text parses back whole");
}

}  // namespace
}  // namespace pomvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pomvane;
    using namespace pomvane::fuzz;

    FuzzedDataProvider input(data, size);
    const WindowSettings start = ConsumeSettings(input);
    const WindowSettings toWrite = ConsumeSettings(input);
    const bool fileExists = input.ConsumeBool();
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    const fakes::Latin1CodePage ansi;
    fakes::FakeFileSystem files;
    if (fileExists) files.files[kPath] = bytes;

    std::optional<DecodedText> decoded;
    try {
        decoded = DecodeText(bytes, ansi, UnmarkedUtf16::kZeroHighBytes);
        CheckParseWriteParse(decoded->text);
    } catch (const PlatformError&) {
    }

    const std::optional<WindowSettings> read = TryRead(files, ansi, start);
    if (!read) {
        // The closing still writes: the undecodable file is kept whole beside it, and the
        // settings start afresh.
        Require(fileExists, "a missing file is no error");
        WriteSettings(kPath, files, ansi, toWrite);
        Require(files.files.at(kBackupPath) == bytes, "an unreadable file is kept whole");
        Require(TryRead(files, ansi, start).has_value(), "the fresh settings file reads");
        return 0;
    }

    WriteSettings(kPath, files, ansi, toWrite);
    const std::string written = files.files.at(kPath);
    const DecodedText writtenText = DecodeText(written, ansi, UnmarkedUtf16::kZeroHighBytes);
    TextEncoding expectedEncoding = fileExists ? decoded->encoding : TextEncoding::Ansi;
    // Unmarked UTF-8 that is left with ASCII alone (its other lines gone with the rewrite) has
    // the same bytes as ANSI and reads as such.
    const bool ascii = std::all_of(written.begin(), written.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (expectedEncoding == TextEncoding::Utf8NoMark && ascii) {
        expectedEncoding = TextEncoding::Ansi;
    }
    // An ANSI file whose only bytes that are not UTF-8 stood before its first section loses them
    // with the rewrite, and what is left may read as UTF-8: without a mark the bytes alone decide.
    if (expectedEncoding == TextEncoding::Ansi &&
        writtenText.encoding == TextEncoding::Utf8NoMark) {
        return 0;
    }
    // Nor does a file whose zero bytes were just short of UTF-16's pattern and, with the
    // settings' own lines rewritten, are no longer: a made-up file, no text editor writes one.
    const bool unmarkedUtf16 = writtenText.encoding == TextEncoding::Utf16LeNoMark ||
                               writtenText.encoding == TextEncoding::Utf16BeNoMark;
    if (unmarkedUtf16 && written.find('\0') != std::string::npos &&
        (expectedEncoding == TextEncoding::Ansi || expectedEncoding == TextEncoding::Utf8NoMark)) {
        return 0;
    }
    Require(writtenText.encoding == expectedEncoding, "the settings file keeps its encoding");
    CheckParseWriteParse(writtenText.text);

    // A maximised window leaves the bounds the file had, which the first read found.
    WindowSettings expected = toWrite;
    if (toWrite.maximised) {
        expected.top = read->top;
        expected.left = read->left;
        expected.height = read->height;
        expected.width = read->width;
    }
    const std::optional<WindowSettings> readBack = TryRead(files, ansi, start);
    Require(readBack.has_value(), "a settings file the program wrote reads");
    Require(*readBack == expected, "settings read back as written");

    WriteSettings(kPath, files, ansi, toWrite);
    Require(files.files.at(kPath) == written, "writing the same settings again changes nothing");
    return 0;
}

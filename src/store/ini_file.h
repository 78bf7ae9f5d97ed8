#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pomvane {

// A settings file held in memory: ordered sections of ordered lines, each line a key pair or a
// bare line. Section and key names match without regard to ASCII letter case. When a key stands
// more than once in a section, the last one is read and written; the others stay as they are.
class IniFile {
public:
    // Reads the text: lines trimmed of code units up to U+0020, empty and ";" lines dropped,
    // sections of the same name merged into the first, lines before the first section dropped,
    // "name = value" split at the first "=" (blanks around it dropped), other lines kept bare.
    static IniFile Parse(std::u16string_view text);

    // The value of the key, or nothing when the section or key is missing (bare lines count as
    // missing).
    std::optional<std::u16string> ReadString(std::u16string_view section,
                                             std::u16string_view key) const;
    // The value parsed by ParseIniInteger, or `defaultValue`.
    int32_t ReadInteger(std::u16string_view section, std::u16string_view key,
                        int32_t defaultValue) const;
    // ReadInteger with 1 or 0 as its default, true when not 0.
    bool ReadBool(std::u16string_view section, std::u16string_view key, bool defaultValue) const;

    // Replaces the value of the key's last line, keeping the name's case as it stands; a missing
    // key goes at the end of its section, a missing section at the end of the file.
    void WriteString(std::u16string_view section, std::u16string_view key,
                     std::u16string_view value);
    void WriteInteger(std::u16string_view section, std::u16string_view key, int32_t value);
    void WriteBool(std::u16string_view section, std::u16string_view key, bool value);

    // "[name]", the section's lines, one empty line, for each section; CR LF after every line.
    std::u16string Text() const;

private:
    struct Line {
        std::u16string name;  // a bare line's whole text
        std::u16string value;
        bool isPair = false;
    };
    struct Section {
        std::u16string name;
        std::vector<Line> lines;
    };

    std::optional<size_t> SectionIndex(std::u16string_view name) const;
    // The last pair line with the key.
    static std::optional<size_t> KeyIndex(const Section& section, std::u16string_view key);

    std::vector<Section> sections_;
};

// An integer as settings values hold it: an optional sign, then decimal digits or a hexadecimal
// prefix ("$", "x", "X", "0x", "0X") and hexadecimal digits, the value fitting in 32 bits
// (hexadecimal 80000000 and up read as negative). Nothing else is accepted: no blanks, no other
// prefix or suffix.
std::optional<int32_t> ParseIniInteger(std::u16string_view text);

}  // namespace pomvane

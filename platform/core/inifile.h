#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A settings file of sections ("[name]") with lines of key=value, as Windows writes them.
// Section and key names match without regard to case, and spaces around names and values are
// ignored. Lines that are not understood are kept as they are.
class TIniFile {
public:
    // The largest settings file that is read.
    static constexpr std::int64_t MaxFileSize = std::int64_t(16) << 20;

    // Reads the file; a missing file reads as empty. A file that exists but cannot be read
    // (see readRegularFile) raises EFOpenError naming it, and one that is not text (a zero byte
    // with more after it, bytes that are not code page 932) EEncodingError: writing would
    // otherwise replace what could not be read.
    explicit TIniFile(std::u16string_view path);

    // The key's value as a strict integer, or fallback when the file, the section or the key is
    // missing or the value is not an integer.
    int ReadInteger(std::u16string_view section, std::u16string_view key, int fallback) const;
    // Sets the key in memory, creating the section and the key as needed; UpdateFile writes it.
    // Raises EEncodingError naming the file and the key for a text code page 932 cannot hold.
    void WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value);
    // Replaces the file atomically with every line, in one write: a run that ends part way
    // leaves the old file or the new one, never a mixture. Raises EFCreateError naming the file
    // when it cannot be written.
    void UpdateFile() const;

private:
    static constexpr std::size_t none = std::size_t(-1);
    // The index of the section's header line, or none.
    std::size_t findSection(std::u16string_view section) const;
    // The index of the key's line in the section whose header is at sectionLine, or none.
    std::size_t findKey(std::size_t sectionLine, std::u16string_view key) const;

    // Each line as it stands in the file, and as text.
    struct Line {
        std::string bytes;
        std::u16string text;
    };
    std::u16string m_path;
    std::vector<Line> m_lines;
};

/*
 * Turns the program's filter names into the filter list that the Windows save dialog takes, and
 * runs that dialog over the active form. The result is the chosen path, or nothing when the dialog
 * returns without one.
 */
#include "win32peers.h"

#include <commdlg.h>

#include <algorithm>
#include <cwchar>

std::wstring saveDialogFilter(const std::vector<std::u16string> &filters)
{
    std::wstring text;
    for (const std::u16string &filter : filters) {
        // "description (pattern ...)": the description shown as the program wrote it, the
        // patterns apart by ';'.
        const std::size_t open = filter.rfind(u" (");
        // For "Text (*.txt *.csv)": open is 4, giving the description "Text" and the patterns
        // "*.txt;*.csv". A filter without a trailing " (...)" serves as both.
        const bool detailed = open != std::u16string::npos && filter.ends_with(u')');
        const std::u16string description = detailed ? filter.substr(0, open) : filter;
        // Skips the " (" (open + 2) and drops the closing ')', hence the length size - open - 3.
        std::u16string patterns = detailed ? filter.substr(open + 2, filter.size() - open - 3) : filter;
        for (char16_t &c : patterns)
            if (c == u' ')
                c = u';';
        text += wideText(description);
        text += L'\0';
        text += wideText(patterns);
        text += L'\0';
    }
    return text;
}

std::optional<std::u16string> runSaveDialog(
    std::u16string_view fileName, const std::vector<std::u16string> &filters, int index)
{
    // The extra null character ends the list after the last filter's own.
    const std::wstring filter = saveDialogFilter(filters) + L'\0';
    std::wstring chosen = wideText(fileName);
    // The buffer starts with the proposed name and holds at least 32768 characters, or the name
    // and its null character when that is longer.
    chosen.resize(std::max<std::size_t>(chosen.size() + 1, 32768), L'\0');
    OPENFILENAMEW dialog {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = activeFormWindow();
    // Japanese whatever the system's language; the rest of the dialog is the system's.
    dialog.lpstrTitle = L"名前を付けて保存";
    dialog.lpstrFilter = filter.c_str();
    // The dialog counts its filters from 1, and takes the index just as given.
    dialog.nFilterIndex = DWORD(index);
    dialog.lpstrFile = chosen.data();
    dialog.nMaxFile = DWORD(chosen.size());
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (!GetSaveFileNameW(&dialog))
        return std::nullopt;
    // Cuts the buffer at the first null character, leaving the chosen path alone.
    chosen.resize(std::wcslen(chosen.c_str()));
    return stdText(chosen);
}

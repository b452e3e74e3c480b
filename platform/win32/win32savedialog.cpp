#include "win32peers.h"

#include <commdlg.h>

#include <algorithm>
#include <cwchar>

std::wstring saveDialogFilter(const std::vector<std::u16string> &filters)
{
    std::wstring text;
    for (const std::u16string &filter : filters) {
        // "description (pattern ...)": the description shown whole, the patterns apart by ';'.
        const std::size_t open = filter.rfind(u'(');
        const std::size_t close = filter.rfind(u')');
        std::u16string patterns
            = open != std::u16string::npos && close != std::u16string::npos && close > open
            ? filter.substr(open + 1, close - open - 1)
            : filter;
        for (char16_t &c : patterns)
            if (c == u' ')
                c = u';';
        text += wideText(filter);
        text += L'\0';
        text += wideText(patterns);
        text += L'\0';
    }
    return text;
}

std::optional<std::u16string> runSaveDialog(
    std::u16string_view fileName, const std::vector<std::u16string> &filters, int index)
{
    const std::wstring filter = saveDialogFilter(filters) + L'\0';
    std::wstring chosen = wideText(fileName);
    chosen.resize(std::max<std::size_t>(chosen.size() + 1, 32768), L'\0');
    OPENFILENAMEW dialog {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = activeFormWindow();
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = DWORD(index);
    dialog.lpstrFile = chosen.data();
    dialog.nMaxFile = DWORD(chosen.size());
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (!GetSaveFileNameW(&dialog))
        return std::nullopt;
    chosen.resize(std::wcslen(chosen.c_str()));
    return stdText(chosen);
}

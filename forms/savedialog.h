#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A dialog that asks for the name of a file to save. It asks before replacing an existing file
// and adds no extension to a name typed without one.
class TSaveDialog {
public:
    // filter is a list of description|patterns pairs separated by '|', patterns separated by ';'
    // ("CSV (*.csv)|*.csv|All (*.*)|*.*"); filterIndex counts from 1.
    TSaveDialog(std::u16string fileName, std::u16string filter, int filterIndex = 1);

    // Runs the dialog; true when the user confirmed a name, which FileName then gives and the
    // next run starts with.
    bool Execute();
    const std::u16string &FileName() const { return m_fileName; }

    // The filters as a dialog lists them, "description (pattern ...)". "*.*" becomes "*", which
    // matches every name, with or without a dot.
    static std::vector<std::u16string> nameFilters(std::u16string_view filter);

    // Test seam: answers the dialog instead of the user, with a path or nothing (cancelled).
    using Answer = std::function<std::optional<std::u16string>(const TSaveDialog &dialog)>;
    static void overrideAnswer(Answer answer);

private:
    std::u16string m_fileName;
    std::u16string m_filter;
    int m_filterIndex;
};

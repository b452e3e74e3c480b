#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A dialog that asks for the name of a file to save. It asks before replacing an existing file
// and adds no extension to a name typed without one.
class TSaveDialog {
public:
    // filter is a list of description|patterns pairs separated by '|', patterns separated by ';'
    // ("CSV (*.csv)|*.csv|All (*.*)|*.*"); filterIndex counts from 1.
    TSaveDialog(const QString &fileName, const QString &filter, int filterIndex = 1);

    // Runs the dialog; true when the user confirmed a name, which FileName then gives and the
    // next run starts with.
    bool Execute();
    QString FileName() const { return m_fileName; }

    // The filters in Qt's form, "description (pattern ...)". "*.*" becomes "*", which matches
    // every name, with or without a dot.
    static QStringList qtNameFilters(const QString &filter);

    // Test seam: answers the dialog instead of the user, with a path or nothing (cancelled).
    using Answer = std::function<std::optional<QString>(const TSaveDialog &dialog)>;
    static void overrideAnswer(Answer answer);

private:
    QString m_fileName;
    QString m_filter;
    int m_filterIndex;
};

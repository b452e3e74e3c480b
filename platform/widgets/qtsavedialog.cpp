#include "qtfrontend.h"
#include "qtpeers.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace {

// The file list's sizes and dates in the program's locale, Japanese. Qt writes them in the
// system's locale, whatever the program's language, and with units (KiB) that no translation
// reaches.
class JapaneseFileDetails : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        switch (index.column()) {
        case sizeColumn:
            if (files->isDir(file))
                return QString();
            return QLocale().formattedDataSize(files->size(file), 2, QLocale::DataSizeTraditionalFormat);
        case dateColumn:
            return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

private:
    // The columns of Qt's file list: name, size, type, date modified.
    static constexpr int sizeColumn = 1;
    static constexpr int dateColumn = 3;
};

} // namespace

std::optional<std::u16string> runSaveDialog(
    std::u16string_view fileName, const std::vector<std::u16string> &filters, int index)
{
    QFileDialog dialog(qtActiveWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog: the same on every desktop, and the description shown as written.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setProxyModel(new JapaneseFileDetails(&dialog));
    QStringList names;
    for (const std::u16string &filter : filters)
        names.append(qtText(filter));
    dialog.setNameFilters(names);
    if (index >= 1 && index <= names.size())
        dialog.selectNameFilter(names[index - 1]);
    dialog.selectFile(qtText(fileName));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return stdText(dialog.selectedFiles().constFirst());
    return std::nullopt;
}

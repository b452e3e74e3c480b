#pragma once

// Qt's save dialog as the tests drive it: its parts by the names Qt gives them, and the states
// that a DialogScript's steps wait for before they type into it or click it.

#include <QString>
#include <optional>

class QFileDialog;
class QLineEdit;
class QPushButton;
class QTreeView;
class QWidget;

struct SaveDialogParts {
    QFileDialog *dialog;
    QLineEdit *name;
    QPushButton *save;
    QPushButton *cancel;
    QTreeView *files;
};

// The save dialog in front and its parts; nothing when another dialog is in front.
std::optional<SaveDialogParts> saveDialogIn(QWidget *front);
// Whether the dialog in front is the save dialog, and keys typed into its name field land as a
// user's do: it is the active window and the field has the focus (the dialog keeps its file
// list's selection in step with the typed name only then).
bool readyToType(QWidget *front);
// Replaces the name by typing: select all, then the keys of the text.
void typeFileName(const SaveDialogParts &parts, const QString &text);
// Whether the dialog has caught up with a typed path: it would save to that path alone, and its
// save button is enabled and reads 保存(&S) (not 開く(&O), as for a folder).
bool takesFile(const SaveDialogParts &parts, const QString &path);

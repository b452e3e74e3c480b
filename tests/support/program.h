#pragma once

// Runs the program in-process as its entry does, with its data folder in a temporary folder,
// and drives its windows through their widgets as a user would. Every override that the
// program offers to tests (its folder, its error report, the save dialog's answer, the current
// year) is reset at the start and at the end of each test.

#include "qtprint.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <string>

class QWidget;

// A path that a test answers the save dialog with, in the dialog's own type.
std::optional<std::u16string> dialogAnswer(const std::optional<QString> &path);

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest();
    ~ProgramTest() override;

    // The folder that stands for the executable's folder.
    QString exeFolder() const { return m_dir.path(); }
    QString dataPath(const QString &fileName) const;
    // Writes the era data file: the lines in code page 932, each ending with CR LF.
    void writeEraFile(const QStringList &lines);
    void writeDataFile(const QString &fileName, const QByteArray &bytes);
    // Installs the shipped era data file; the second also the era start file beside it.
    void useShippedEraFile();
    void useShippedDateFiles();

    // Starts and ends one run of the program.
    void start();
    void stop();

    // The errors reported since the start, in order.
    QStringList errors;

    template <class Widget = QWidget> Widget *find(const QString &name) const;
    QWidget *findWidget(const QString &name) const;

    // Replaces the text of a field by typing: select all, then the keys of text.
    static void typeInto(QWidget *widget, const QString &text);
    static void typeKeys(QWidget *widget, const QString &text);
    // Replaces the text of a field as an input method does: select all, delete, then commit text.
    static void commitInto(QWidget *widget, const QString &text);
    static void pressKey(QWidget *widget, int key);
    // Clicks the centre of the control of that name (a button, a check box, a radio item).
    void clickControl(const QString &name) const;
    // Shows the page of that name of its page control, clicking its tab.
    void showTab(const QString &name) const;
    static QString textOf(QWidget *widget);

private:
    void resetOverrides();

    QTemporaryDir m_dir;
    bool m_running = false;
};

template <class Widget> Widget *ProgramTest::find(const QString &name) const
{
    auto *widget = qobject_cast<Widget *>(findWidget(name));
    if (!widget)
        ADD_FAILURE() << "no widget " << name.toStdString() << " of that type";
    return widget;
}

#pragma once

// Runs the program with the era list window open, and drives its widgets as a user would.

#include "program.h"

class QTableView;

class EraListTest : public ProgramTest {
protected:
    // Starts the program with these lines as its era data file.
    void startWith(const QStringList &lines);
    // Opens the window with the button on the second tab; its controls exist from then on.
    void openList();
    void closeList();
    // Clicks a check box or button of the era list window.
    void click(const char *name);
    // A control of the era list window; the main window has controls of the same names.
    QWidget *inList(const char *name) const;

    QStringList headers() const;
    QString cell(int row, int column) const;
    QStringList column(int c) const;
    // Moves to a data cell with the keys, presses F2, replaces the text (as an input method
    // commits it) and confirms with Enter.
    void editCell(int row, int column, const QString &text);

    QTableView *grid = nullptr;
    QWidget *list = nullptr;
};

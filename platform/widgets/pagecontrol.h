#pragma once

#include "control.h"

class QTabWidget;

// A set of pages with a tab for each; TTabSheet controls created inside it are its pages.
class TPageControl : public TControl {
public:
    TPageControl(QWidget *parent, const QString &name);
    int PageCount() const;
    int ActivePageIndex() const;
    // Shows page i; an index that names no page raises EListError.
    void SetActivePageIndex(int index);

private:
    QTabWidget *tabs() const;
};

class TTabSheet : public TControl {
public:
    // parent must be the widget of a TPageControl.
    TTabSheet(QWidget *parent, const QString &name);
    void SetCaption(const QString &caption);

private:
    QTabWidget *m_tabs;
};

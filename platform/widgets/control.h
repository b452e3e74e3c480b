#pragma once

#include <QList>
#include <QString>

class QWidget;

// The edges of its parent that a control keeps its distance to when the parent is resized.
enum TAnchor : unsigned {
    akLeft = 1,
    akTop = 2,
    akRight = 4,
    akBottom = 8,
};
using TAnchors = unsigned;

// Base of every control: a Qt widget that carries the control's name as its objectName.
// Widgets belong to their Qt parents; the control object only refers to its widget.
class TControl {
public:
    TControl(const TControl &) = delete;
    TControl &operator=(const TControl &) = delete;
    virtual ~TControl() = default;

    QString Name() const;
    QWidget *widget() const { return m_widget; }
    // The widget that the control's children are placed in.
    virtual QWidget *container() const { return m_widget; }
    // The widgets that stand for the control in its window's Tab chain, in order: the widget
    // itself when Tab may reach it, or those of a control made of several.
    virtual QList<QWidget *> tabWidgets() const;

    // Places the control in its parent's client area. A width or height of 0 keeps the widget's
    // own size (auto-sized controls).
    void SetBounds(int left, int top, int width, int height);
    void SetAnchors(TAnchors anchors);

    void SetVisible(bool visible);
    // The name that assistive technology (a screen reader) announces for the control.
    void SetAccessibleName(const QString &name);
    void SetEnabled(bool enabled);

protected:
    TControl(QWidget *widget, const QString &name);

private:
    QWidget *m_widget;
};

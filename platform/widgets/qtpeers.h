#pragma once

// The Qt peers of the forms' controls, and what they share.

#include <application.h>
#include <peers.h>
#include <toolkitcall.h>

#include <QList>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QLineEdit;

inline QString qtText(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

// The text as a QString, the standard string freed: for a write whose text Qt lays out at once.
inline QString qtTextTaken(std::u16string &&text)
{
    QString taken = qtText(text);
    std::u16string().swap(text);
    return taken;
}

inline std::u16string stdText(const QString &text)
{
    return text.toStdU16String();
}

// A peer's Qt side: the widget that it shows, that its children are placed in.
class QtPeer {
public:
    virtual ~QtPeer() = default;
    virtual QWidget *widget() const = 0;
    // The widgets that stand for the control in its window's Tab chain, in order: the widget
    // itself when Tab may reach it, or those of a control made of several.
    virtual QList<QWidget *> tabWidgets() const;
};

// The widget that children of that parent peer go in.
QWidget *containerWidget(TPeer &parent);

// A control's peer over one widget, which belongs to its Qt parent: the peer never deletes it.
// Connections are made with context(), so that none outlives the peer.
template <class Interface> class QtControlPeer : public Interface, public QtPeer {
public:
    QtControlPeer(QWidget *widget, std::u16string_view name)
        : m_widget(widget)
    {
        widget->setObjectName(qtText(name));
        // A child shows with its parent; one made inside a parent already on screen (a page
        // built when first shown) must be shown itself.
        if (QWidget *parent = widget->parentWidget(); parent && parent->isVisible())
            widget->show();
    }

    QWidget *widget() const override { return m_widget; }

    TRect bounds() const override
    {
        const QRect r = m_widget->geometry();
        return {r.x(), r.y(), r.width(), r.height()};
    }
    void setBounds(const TRect &bounds) override
    {
        m_widget->move(bounds.left, bounds.top);
        if (bounds.width > 0 && bounds.height > 0)
            m_widget->resize(bounds.width, bounds.height);
    }
    void setVisible(bool visible) override { m_widget->setVisible(visible); }
    void setEnabled(bool enabled) override { m_widget->setEnabled(enabled); }
    std::u16string accessibleName() const override { return stdText(m_widget->accessibleName()); }
    void setAccessibleName(std::u16string_view name) override { m_widget->setAccessibleName(qtText(name)); }

protected:
    QObject *context() const { return m_context.get(); }
    // The widget while it exists; null once its window is destroyed.
    QWidget *liveWidget() const { return m_widget.data(); }

private:
    QPointer<QWidget> m_widget;
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
};

// The peers' makers, one per kind (each in the file of its kind).
std::unique_ptr<TLabelPeer> makeLabelPeer(QWidget *parent, std::u16string_view name);
std::unique_ptr<TGroupBoxPeer> makeGroupBoxPeer(QWidget *parent, std::u16string_view name);
std::unique_ptr<TButtonPeer> makeButtonPeer(QWidget *parent, std::u16string_view name, TClickSink &sink);
std::unique_ptr<TCheckBoxPeer> makeCheckBoxPeer(QWidget *parent, std::u16string_view name, TClickSink &sink);
std::unique_ptr<TRadioGroupPeer> makeRadioGroupPeer(
    QWidget *parent, std::u16string_view name, TClickSink &sink);
std::unique_ptr<TEditPeer> makeEditPeer(QWidget *parent, std::u16string_view name, TEditSink &sink);
std::unique_ptr<TSpinEditPeer> makeSpinEditPeer(
    QWidget *parent, std::u16string_view name, TEditSink &edits, TSpinSink &spin);
std::unique_ptr<TComboBoxPeer> makeComboBoxPeer(QWidget *parent, std::u16string_view name, TComboSink &sink);
std::unique_ptr<TMemoPeer> makeMemoPeer(QWidget *parent, std::u16string_view name);
std::unique_ptr<TPageControlPeer> makePageControlPeer(
    QWidget *parent, std::u16string_view name, TPageSink &sink);
std::unique_ptr<TTabSheetPeer> makeTabSheetPeer(TPeer &pages, std::u16string_view name);
std::unique_ptr<TStringGridPeer> makeStringGridPeer(QWidget *parent, std::u16string_view name);
std::unique_ptr<TFormPeer> makeFormPeer(TFormSink &sink);
std::unique_ptr<TApplicationPeer> makeApplicationPeer();

// Makes a line edit's or a text edit's text read-only, or editable again. Read-only, it takes no
// input method's text, which Qt's own widgets would insert if an input method sent it.
void setTextReadOnly(QWidget *widget, bool readOnly);

// Gives the widget's text that colour, in the palette's role for its kind (WindowText for a
// label, Text for a text field); Default is the application's colour again.
void setTextColor(QWidget *widget, QPalette::ColorRole role, TTextColor color);

// The program's write into a line edit: quiet, so that it runs none of the line edit's own
// reactions to a change (nor a spin box's checks), and held whole however long it is.
void writeLine(QLineEdit *line, std::u16string_view text);

// Whether the line edit's text differs from seen, which then shares it: the edit peers'
// textChangedSinceSeen.
bool textChangedSince(const QLineEdit *line, QString &seen);

// The program's key code (keys.h) of a Qt key; 0 for one it has none for.
int programKey(int qtKey);

// The save dialog (TApplicationPeer::askSaveFileName).
std::optional<std::u16string> runSaveDialog(
    std::u16string_view fileName, const std::vector<std::u16string> &filters, int index);

// Told by a form's window when it becomes active.
void formActivated(QWidget *window);

#include "dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

int s_expected = 0;

// What a failure message calls the dialog: its class, title, text and object name.
std::string describe(const QWidget *dialog)
{
    std::string text = dialog->metaObject()->className();
    text += " \"" + dialog->windowTitle().toStdString() + "\"";
    if (const auto *box = qobject_cast<const QMessageBox *>(dialog))
        text += " saying \"" + box->text().toStdString() + "\"";
    if (!dialog->objectName().isEmpty())
        text += " (" + dialog->objectName().toStdString() + ")";
    return text;
}

class DialogWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Show || s_expected > 0 || !object->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(object);
        if (!widget->isWindow() || !widget->isModal())
            return false;
        ADD_FAILURE() << "a modal dialog opened that the test did not expect: " << describe(widget);
        // Closed from its own event loop, which is about to start.
        QMetaObject::invokeMethod(
            widget,
            [widget] {
                if (auto *dialog = qobject_cast<QDialog *>(widget))
                    dialog->done(QDialog::Rejected);
                else
                    widget->close();
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace

void failOnUnexpectedDialogs(QApplication &app)
{
    app.installEventFilter(new DialogWatch(&app));
}

ExpectedDialog::ExpectedDialog()
{
    ++s_expected;
}

ExpectedDialog::~ExpectedDialog()
{
    --s_expected;
}

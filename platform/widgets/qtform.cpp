#include "qtfrontend.h"
#include "qtpeers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace {

TRect rectOf(const QRect &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

// The Qt window behind a form.
class FormWidget : public QWidget {
public:
    explicit FormWidget(TFormSink &sink)
        : m_sink(&sink)
    {
    }

    void detach() { m_sink = nullptr; }

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (!event->spontaneous() && m_sink)
            fromToolkit([&] { m_sink->shown(); });
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (m_sink)
            fromToolkit([&] { m_sink->resized(); });
    }

    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow())
            formActivated(this);
    }

    void closeEvent(QCloseEvent *event) override
    {
        QWidget::closeEvent(event);
        if (m_sink)
            fromToolkit([&] { m_sink->closed(); });
    }

private:
    TFormSink *m_sink;
};

class FormPeer : public TFormPeer, public QtPeer {
public:
    explicit FormPeer(TFormSink &sink)
        : m_widget(new FormWidget(sink))
    {
    }
    ~FormPeer() override { destroyWindow(); }

    QWidget *widget() const override { return m_widget; }

    void setProperties(const TFormProperties &properties) override
    {
        // Before any control exists, so that none is laid out for another font first.
        m_widget->setFont(japaneseFont());
        m_widget->setObjectName(qtText(properties.name));
        m_widget->setWindowTitle(qtText(properties.caption));
        const QSize client(properties.clientSize.width, properties.clientSize.height);
        if (properties.border == TBorderStyle::Single) {
            m_widget->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
            m_widget->setFixedSize(client);
        } else {
            m_widget->resize(client);
            m_widget->setMinimumSize(properties.minClientSize.width, properties.minClientSize.height);
        }
    }

    TRect frame() const override { return rectOf(m_widget->frameGeometry()); }
    TRect geometry() const override { return rectOf(m_widget->geometry()); }
    TSize clientSize() const override { return {m_widget->width(), m_widget->height()}; }

    // Left and Top are the frame's, and so is the place given here. Between the creation of a
    // window's system window and its first showing (OnShow runs there) Qt knows no frame yet and
    // would put the inside of the window there: a window manager then adds its title bar above
    // and every start would move the window up by the title bar's height. The system window is
    // told that the place includes the frame, and the window manager puts the frame there.
    void moveFrame(TPoint place) override
    {
        const QPoint at(place.x, place.y);
        m_widget->move(at);
        if (QWindow *window = m_widget->windowHandle(); window && !m_widget->testAttribute(Qt::WA_Mapped))
            window->setFramePosition(at);
    }

    void move(TPoint place) override { m_widget->move(place.x, place.y); }

    std::vector<TScreen> screens() const override
    {
        std::vector<TScreen> all;
        for (const QScreen *screen : QGuiApplication::screens())
            all.push_back({rectOf(screen->geometry()), rectOf(screen->availableGeometry())});
        return all;
    }

    std::size_t screen() const override
    {
        const QList<QScreen *> all = QGuiApplication::screens();
        const qsizetype at = all.indexOf(m_widget->screen());
        return at < 0 ? 0 : std::size_t(at);
    }

    TWorkArea workArea() const override
    {
        const QRect area = m_widget->screen()->availableGeometry();
        return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    }

    bool isVisible() const override { return m_widget->isVisible(); }
    void show() override { m_widget->show(); }

    void bringToFront() override
    {
        m_widget->setWindowState(m_widget->windowState() & ~Qt::WindowMinimized);
        m_widget->raise();
        m_widget->activateWindow();
    }

    void close() override { m_widget->close(); }

    void setTabChain(const std::vector<TControlPeer *> &chain) override
    {
        QList<QWidget *> widgets;
        for (TControlPeer *peer : chain)
            widgets.append(dynamic_cast<QtPeer &>(*peer).tabWidgets());
        for (qsizetype i = 1; i < widgets.size(); ++i)
            QWidget::setTabOrder(widgets[i - 1], widgets[i]);
    }

    void destroyWindow() override
    {
        if (m_widget)
            static_cast<FormWidget *>(m_widget.data())->detach();
        delete m_widget.data();
    }

private:
    QPointer<QWidget> m_widget;
};

} // namespace

std::unique_ptr<TFormPeer> makeFormPeer(TFormSink &sink)
{
    return std::make_unique<FormPeer>(sink);
}

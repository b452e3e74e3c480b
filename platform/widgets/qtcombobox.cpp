#include "candidatelist.h"
#include "qtpeers.h"
#include "textlength.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringListModel>
#include <algorithm>

namespace {

constexpr int dropDownRows = 15;

// Hands every typed character to the control before the combo box sees it.
class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QObject *parent, TComboSink &sink)
        : QObject(parent)
        , m_sink(&sink)
    {
    }

    void detach() { m_sink = nullptr; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !m_sink)
            return false;
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const QString text = keyEvent->text();
        if (text.size() != 1)
            return false;
        const char16_t typed = text[0].unicode();
        const char16_t key = fromToolkit(char16_t(0), [&] { return m_sink->keyTyped(typed); });
        if (key == 0)
            return true;
        if (key == typed)
            return false;
        auto *combo = static_cast<QComboBox *>(parent());
        combo->lineEdit()->insert(QString(QChar(key)));
        return true;
    }

private:
    TComboSink *m_sink;
};

class ComboBoxPeer : public QtControlPeer<TComboBoxPeer> {
public:
    ComboBoxPeer(QWidget *parent, std::u16string_view name, TComboSink &sink)
        : QtControlPeer(new QComboBox(parent), name)
        , m_model(new QStringListModel(widget()))
    {
        QComboBox *box = combo();
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        box->setMaxVisibleItems(dropDownRows);
        // The box has a fixed size: measuring every item for a size hint would only cost time.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setModel(m_model);
        guardTextLength(box->lineEdit(), 0, box);
        m_keys = new KeyPressFilter(box, sink);
        box->installEventFilter(m_keys);
        // After the key filter, so that the list sees the keys first.
        m_candidates = new CandidateList(
            box, [&sink](int index) { fromToolkit([&] { sink.candidatePicked(index); }); });
        QObject::connect(box->lineEdit(), &QLineEdit::textEdited, context(),
            [&sink] { fromToolkit([&] { sink.userEdited(); }); });
        QObject::connect(
            box, &QComboBox::activated, context(), [&sink] { fromToolkit([&] { sink.itemActivated(); }); });
    }
    ~ComboBoxPeer() override
    {
        if (liveWidget())
            m_keys->detach();
    }

    std::u16string text() const override { return stdText(combo()->lineEdit()->text()); }

    void setText(std::u16string_view text) override
    {
        const QSignalBlocker blocker(combo()->lineEdit());
        holdTextLength(combo()->lineEdit(), qsizetype(text.size()));
        combo()->lineEdit()->setText(qtText(text));
    }

    // Qt writes the item's text into the field only when it differs; the write here is the
    // program's as setText's is, and puts in the list's own string, not a copy.
    void setCurrentIndex(int index) override
    {
        const QSignalBlocker blocker(combo());
        combo()->setCurrentIndex(index);
        const QSignalBlocker lineBlocker(combo()->lineEdit());
        combo()->lineEdit()->setText(combo()->itemText(index));
    }

    void selectAll() override { combo()->lineEdit()->selectAll(); }

    void setItems(std::vector<std::u16string> &&items) override
    {
        const QSignalBlocker blocker(combo());
        QStringList list;
        list.reserve(qsizetype(items.size()));
        // Picking an item puts its text into the field: the field holds the longest.
        qsizetype longest = 0;
        for (std::u16string &item : items) {
            list.append(qtText(item));
            longest = std::max(longest, qsizetype(item.size()));
            std::u16string().swap(item);
        }
        items = {};
        holdTextLength(combo()->lineEdit(), longest);
        m_model->setStringList(list);
    }

    int itemCount() const override { return combo()->count(); }
    std::u16string item(int index) const override { return stdText(combo()->itemText(index)); }

    void showCandidates(const TCandidateLines &lines) override
    {
        if (m_candidates)
            m_candidates->showLines(lines);
    }

    void dismissCandidates() override
    {
        if (m_candidates)
            m_candidates->dismiss();
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }

    QStringListModel *m_model;
    KeyPressFilter *m_keys;
    QPointer<CandidateList> m_candidates;
};

} // namespace

std::unique_ptr<TComboBoxPeer> makeComboBoxPeer(QWidget *parent, std::u16string_view name, TComboSink &sink)
{
    return std::make_unique<ComboBoxPeer>(parent, name, sink);
}

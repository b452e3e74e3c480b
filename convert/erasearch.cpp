#include "erasearch.h"

#include "searchfold.h"
#include "westernyear.h"

#include <eraentry.h>

#include <algorithm>
#include <vector>

namespace {

constexpr QChar separator = u'\n';

} // namespace

void EraSearch::JoinedTexts::reserve(qsizetype count, qsizetype length)
{
    m_starts.reserve(count);
    m_text.reserve(length + count);
}

void EraSearch::JoinedTexts::append(const QString &text)
{
    m_starts.append(m_text.size());
    m_text += text;
    m_text += separator;
}

template <class Found> void EraSearch::JoinedTexts::forEachContaining(QStringView needle, Found found) const
{
    // Without a separator in the needle, every match lies within one text.
    if (needle.isEmpty() || needle.contains(separator))
        return;
    qsizetype item = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = QStringView(m_text).indexOf(needle, from);
        if (at < 0)
            return;
        item = std::upper_bound(m_starts.cbegin() + item, m_starts.cend(), at) - m_starts.cbegin() - 1;
        if (!found(item) || ++item == m_starts.size())
            return;
        from = m_starts[item];
    }
}

EraSearch::EraSearch(const QStringList &items)
{
    qsizetype length = 0;
    for (const QString &item : items)
        length += item.size();
    for (JoinedTexts *texts : {&m_written, &m_folded, &m_shortened})
        texts->reserve(items.size(), length);
    for (const QString &item : items) {
        const FoldedText folded = foldItem(item);
        m_written.append(item);
        m_folded.append(folded.written);
        m_shortened.append(folded.shortened);
    }
}

qsizetype EraSearch::find(const QString &text) const
{
    qsizetype first = -1;
    const auto keepFirst = [&first](qsizetype item) {
        if (first < 0 || item < first)
            first = item;
        return false;
    };
    m_written.forEachContaining(text, keepFirst);
    if (first >= 0)
        return first;
    const FoldedText typed = foldTyped(text);
    m_folded.forEachContaining(typed.written, keepFirst);
    m_shortened.forEachContaining(typed.shortened, keepFirst);
    return first;
}

EraSearch::Matches EraSearch::matching(const QString &text, qsizetype limit) const
{
    Matches matches;
    if (text.isEmpty())
        return matches;
    std::vector<bool> found(m_written.count());
    const auto mark = [&found](qsizetype item) {
        found[item] = true;
        return true;
    };
    const FoldedText typed = foldTyped(text);
    m_written.forEachContaining(text, mark);
    m_folded.forEachContaining(typed.written, mark);
    m_shortened.forEachContaining(typed.shortened, mark);
    for (qsizetype item = 0; item < qsizetype(found.size()); ++item) {
        if (!found[item])
            continue;
        if (matches.total++ < limit)
            matches.first.append(item);
    }
    return matches;
}

QString eraCandidateLine(const TCalData &era)
{
    return eraKey(era) + QStringLiteral("  ") + westernYearText(toYearScale(era.Year));
}

QString moreCandidatesLine(qsizetype count)
{
    return QStringLiteral("…ほか%1件").arg(count);
}

#pragma once

#include <caldata.h>

#include <QList>
#include <QStringList>

// The era picker's searches over its items. Each item is folded once, when the search is
// built, and the items' texts are kept joined, so that a search is a few passes over one text
// however long the list grows.
class EraSearch {
public:
    EraSearch() = default;
    explicit EraSearch(const QStringList &items);

    // The Enter search: the first item that contains text as written; when none does, the
    // first whose folded forms contain the folded text; -1 when neither finds one. An empty
    // text is contained in no item.
    qsizetype find(const QString &text) const;

    struct Matches {
        QList<qsizetype> first; // the first items that match, in item order
        qsizetype total = 0; // all that match
    };
    // The items that contain text as written or folded, at most limit of them listed.
    Matches matching(const QString &text, qsizetype limit) const;

private:
    // Texts joined into one, each followed by a line break (which no item holds).
    class JoinedTexts {
    public:
        void reserve(qsizetype count, qsizetype length);
        void append(const QString &text);
        qsizetype count() const { return m_starts.size(); }
        // Calls found(i) for each text i, in order, that contains needle, until found returns
        // false.
        template <class Found> void forEachContaining(QStringView needle, Found found) const;

    private:
        QString m_text;
        QList<qsizetype> m_starts;
    };

    JoinedTexts m_written;
    JoinedTexts m_folded;
    JoinedTexts m_shortened;
};

// A line of the picker's candidate list: the era key and the Western year of the era's first
// year, "昭和[しょうわ]  1926年".
QString eraCandidateLine(const TCalData &era);
// The candidate list's last line when it shows only the first of its eras: how many more match.
QString moreCandidatesLine(qsizetype count);

/*
 * Asks for a save file name through the application peer, or through a test answer when one is
 * set, and keeps the confirmed name for the next run. The filter string is turned into
 * "description (pattern ...)" entries before the peer sees it.
 */
#include "savedialog.h"

#include "application.h"

#include <ustring.h>
#include <utility>

namespace {

// While this holds a function, Execute calls it instead of the peer and enters no modal scope.
TSaveDialog::Answer s_answerOverride;

// The parts of the text between the separators; empty ones dropped when asked.
std::vector<std::u16string_view> splitText(std::u16string_view text, char16_t separator, bool dropEmpty)
{
    std::vector<std::u16string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // With no separator left, the rest of the text is the last part: "a||b" without dropping
        // gives "a", "", "b".
        const std::u16string_view part = text.substr(start, end == text.npos ? text.npos : end - start);
        if (!dropEmpty || !part.empty())
            parts.push_back(part);
        if (end == text.npos)
            return parts;
        start = end + 1;
    }
}

} // namespace

TSaveDialog::TSaveDialog(std::u16string fileName, std::u16string filter, int filterIndex)
    : m_fileName(std::move(fileName))
    , m_filter(std::move(filter))
    , m_filterIndex(filterIndex)
{
}

std::vector<std::u16string> TSaveDialog::nameFilters(std::u16string_view filter)
{
    const std::vector<std::u16string_view> parts = splitText(filter, u'|', false);
    std::vector<std::u16string> filters;
    // Steps over description and pattern pairs, so a trailing description without patterns is
    // dropped: "CSV|*.csv|All" gives one filter.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::u16string shown = std::u16string(parts[i]) + u" (";
        bool first = true;
        for (std::u16string_view pattern : splitText(parts[i + 1], u';', true)) {
            if (!std::exchange(first, false))
                shown += u' ';
            shown += trimmed(pattern) == u"*.*" ? std::u16string_view(u"*") : pattern;
        }
        filters.push_back(shown + u')');
    }
    return filters;
}

bool TSaveDialog::Execute()
{
    std::optional<std::u16string> chosen;
    if (s_answerOverride) {
        chosen = s_answerOverride(*this);
    } else if (Application) {
        const TApplication::ModalScope modal;
        chosen = Application->peer().askSaveFileName(m_fileName, nameFilters(m_filter), m_filterIndex);
    }
    // With no Application and no override, chosen stays empty and Execute reports a cancel.
    if (!chosen)
        return false;
    m_fileName = *std::move(chosen);
    return true;
}

void TSaveDialog::overrideAnswer(Answer answer)
{
    s_answerOverride = std::move(answer);
}

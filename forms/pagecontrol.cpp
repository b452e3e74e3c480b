#include "pagecontrol.h"

#include <exceptions.h>

#include <stdexcept>
#include <ustring.h>

TPageControl::TPageControl(TParent &parent, std::u16string_view name)
    : TControl(parent, name)
{
    setPeer(frontEnd().createPageControl(parent.containerPeer(), name, *this));
}

int TPageControl::PageCount() const
{
    return peerOf<TPageControlPeer>(*this).pageCount();
}

int TPageControl::ActivePageIndex() const
{
    return peerOf<TPageControlPeer>(*this).activePage();
}

void TPageControl::SetActivePageIndex(int index)
{
    if (index < 0 || index >= PageCount())
        throw listIndexError(
            index, formatText(u"タブは 0 から %1 までです。", {decimalText(PageCount() - 1)}));
    peerOf<TPageControlPeer>(*this).setActivePage(index);
}

// Each showing of a page once: the toolkit may report the same page again.
void TPageControl::pageShown(int index)
{
    if (index == m_shown || index < 0 || index >= int(m_pages.size()))
        return;
    m_shown = index;
    if (const TNotifyEvent &show = m_pages[std::size_t(index)]->OnShow)
        show();
}

namespace {

TPageControl &pagesOf(TParent &parent)
{
    auto *pages = dynamic_cast<TPageControl *>(&parent);
    if (!pages)
        throw std::logic_error("a tab sheet needs a page control as its parent");
    return *pages;
}

} // namespace

TTabSheet::TTabSheet(TParent &parent, std::u16string_view name)
    : TControl(parent, name)
{
    // Known before its peer exists: the first page becomes the current one as it is added.
    TPageControl &pages = pagesOf(parent);
    pages.m_pages.push_back(this);
    setPeer(frontEnd().createTabSheet(pages.containerPeer(), name));
}

void TTabSheet::SetCaption(std::u16string_view caption)
{
    peerOf<TTabSheetPeer>(*this).setCaption(caption);
}

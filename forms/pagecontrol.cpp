#include "pagecontrol.h"

#include <exceptions.h>

#include <stdexcept>
#include <ustring.h>

TPageControl::TPageControl(TParent &parent, std::u16string_view name)
    : TControl(parent, name)
{
    setPeer(frontEnd().createPageControl(parent.containerPeer(), name));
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

namespace {

TPeer &pagesOf(TParent &parent)
{
    if (!dynamic_cast<TPageControl *>(&parent))
        throw std::logic_error("a tab sheet needs a page control as its parent");
    return parent.containerPeer();
}

} // namespace

TTabSheet::TTabSheet(TParent &parent, std::u16string_view name)
    : TControl(parent, name)
{
    setPeer(frontEnd().createTabSheet(pagesOf(parent), name));
}

void TTabSheet::SetCaption(std::u16string_view caption)
{
    peerOf<TTabSheetPeer>(*this).setCaption(caption);
}

#pragma once

#include "control.h"
#include "events.h"

#include <vector>

class TTabSheet;

// A set of pages with a tab for each; TTabSheet controls created inside it are its pages.
class TPageControl : public TControl, private TPageSink {
public:
    TPageControl(TParent &parent, std::u16string_view name);
    int PageCount() const;
    int ActivePageIndex() const;
    // Shows page i; an index that names no page raises EListError.
    void SetActivePageIndex(int index);

private:
    friend class TTabSheet;
    void pageShown(int index) override;

    std::vector<TTabSheet *> m_pages;
    int m_shown = -1;
};

class TTabSheet : public TControl {
public:
    // parent must be a TPageControl.
    TTabSheet(TParent &parent, std::u16string_view name);
    void SetCaption(std::u16string_view caption);

    // The page became the current one, by the user's choice or the program's.
    TNotifyEvent OnShow;
};

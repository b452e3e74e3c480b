#pragma once

#include "control.h"

// A set of pages with a tab for each; TTabSheet controls created inside it are its pages.
class TPageControl : public TControl {
public:
    TPageControl(TParent &parent, std::u16string_view name);
    int PageCount() const;
    int ActivePageIndex() const;
    // Shows page i; an index that names no page raises EListError.
    void SetActivePageIndex(int index);
};

class TTabSheet : public TControl {
public:
    // parent must be a TPageControl.
    TTabSheet(TParent &parent, std::u16string_view name);
    void SetCaption(std::u16string_view caption);
};

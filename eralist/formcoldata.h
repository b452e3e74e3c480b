#pragma once

#include <form.h>
#include <layout.h>

// The era list window: the whole era table in an editable grid.
class TFormColData : public TForm {
public:
    TFormColData();

private:
    static const TFormLayout<TFormColData> &formLayout();
};

// The application-wide era list window.
extern TFormColData *FormColData;

#pragma once

#include <form.h>
#include <layout.h>

// The era list window: the whole era table in an editable grid, filled on its first showing.
class TFormColData : public TForm {
public:
    TFormColData();

    void loadCalData();

private:
    static const TFormLayout<TFormColData> &formLayout();
    static std::span<const TControlRow<TFormColData>> controlRows();

    void FormCreate();
    void FormShow();
    void ChkAddYearClick();
    void Button1Click();

    bool Loaded = false;

    TLabel *Label3 = nullptr;
    TStringGrid *GridCalData = nullptr;
    TCheckBox *ChkAddYear = nullptr;
    TLabel *Label1 = nullptr;
    TLabel *Label2 = nullptr;
    TButton *Button1 = nullptr;
};

// The application-wide era list window.
extern TFormColData *FormColData;

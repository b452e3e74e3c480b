#pragma once

#include <form.h>
#include <layout.h>
#include <savedialog.h>

#include <string>
#include <string_view>

// The era list window's controls, each bound by one row of its layout table
// (formcoldata_layout.cpp).
struct TFormColDataControls {
    TLabel *Label3 = nullptr;
    TStringGrid *GridCalData = nullptr;
    TCheckBox *ChkAddYear = nullptr;
    TLabel *Label1 = nullptr;
    TLabel *Label2 = nullptr;
    TButton *Button1 = nullptr;
    TCheckBox *ChkAllOut = nullptr;
    TGroupBox *GrpOutEle = nullptr;
    TCheckBox *ChkYear = nullptr;
    TCheckBox *ChkWagou = nullptr;
    TCheckBox *ChkWagouYomi = nullptr;
    TButton *BtnOutput = nullptr;
};

// The era list window: the whole era table in an editable grid, filled on its first showing.
class TFormColData : public TForm, private TFormColDataControls {
public:
    TFormColData();

    void loadCalData();
    void checkIsCheked();

    // The window's controls, a row each; tests check the window against it.
    static std::span<const TControlRow<TFormColData>> controlRows();

private:
    static const TFormLayout<TFormColData> &formLayout();
    static TSaveDialog saveDialog();

    void FormCreate();
    void FormShow();
    void ChkAddYearClick();
    void Button1Click();
    void ChkAllOutClick();
    void ChkYearClick();
    void ChkWagouClick();
    void ChkWagouYomiClick();
    void BtnOutputClick();
    // A cell as an export field; a cell that code page 932 cannot hold raises an error naming
    // it and the file at path, before anything is written.
    std::u16string exportField(int col, int row, std::u16string_view path) const;
    // Raises an error when the path names one of the program's own files (through a link too),
    // before anything is written.
    void refuseOwnFile(std::u16string_view path) const;

    bool Loaded = false;

    TSaveDialog SaveDlgCalData;
};

// The application-wide era list window.
extern TFormColData *FormColData;

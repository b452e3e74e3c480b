#pragma once

#include "datetab.h"
#include "erapicker.h"

#include <caldata.h>
#include <erasearch.h>
#include <form.h>
#include <layout.h>

#include <programfiles.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TStringList;

// The main window's controls, each bound by one row of its layout table (formmain_layout.cpp).
struct TFormMainControls {
    TPageControl *PageControl1 = nullptr;
    TTabSheet *TabNormal = nullptr;
    TGroupBox *GroupBox1 = nullptr;
    TGroupBox *GroupBox4 = nullptr;
    TRadioGroup *RadioGroup1 = nullptr;
    TLabel *Label2 = nullptr;
    TSpinEdit *SpinWaYear2 = nullptr;
    TLabel *Label4 = nullptr;
    TGroupBox *GroupBox3 = nullptr;
    TLabel *resAD = nullptr;
    TGroupBox *GroupBox2 = nullptr;
    TGroupBox *GroupBox5 = nullptr;
    TSpinEdit *SpinSeiYear2 = nullptr;
    TLabel *Label5 = nullptr;
    TGroupBox *GroupBox6 = nullptr;
    TLabel *meiji = nullptr;
    TLabel *taisyou = nullptr;
    TLabel *syouwa = nullptr;
    TLabel *heisei = nullptr;
    TLabel *reiwa = nullptr;
    TLabel *resMeiji = nullptr;
    TLabel *resTaisyou = nullptr;
    TLabel *resSyouwa = nullptr;
    TLabel *resHeisei = nullptr;
    TLabel *resReiwa = nullptr;
    TGroupBox *GroupBox13 = nullptr;
    TLabel *Label13 = nullptr;
    TLabel *Label14 = nullptr;
    TLabel *Label15 = nullptr;
    TLabel *resEtoAD = nullptr;
    TLabel *resAgeAD = nullptr;
    TLabel *Label16 = nullptr;
    TLabel *Label17 = nullptr;
    TLabel *Label18 = nullptr;
    TLabel *resEtoSei = nullptr;
    TLabel *resAgeSei = nullptr;
    TTabSheet *TabSheet1 = nullptr;
    TGroupBox *GroupBox7 = nullptr;
    TGroupBox *GroupBox9 = nullptr;
    TLabel *Label12 = nullptr;
    TComboBox *ComboWareki = nullptr;
    TLabel *Label1 = nullptr;
    TLabel *Label11 = nullptr;
    TLabel *Label3 = nullptr;
    TSpinEdit *SpinWaYear = nullptr;
    TLabel *Label6 = nullptr;
    TEdit *EditWaToSei = nullptr;
    TGroupBox *GroupBox10 = nullptr;
    TGroupBox *GroupBox11 = nullptr;
    TSpinEdit *SpinSeiYear = nullptr;
    TGroupBox *GroupBox12 = nullptr;
    TLabel *Label9 = nullptr;
    TSpinEdit *SpinEditBefWaRange = nullptr;
    TLabel *Label10 = nullptr;
    TSpinEdit *SpinEditAftWaRange = nullptr;
    TLabel *Label7 = nullptr;
    TLabel *Label8 = nullptr;
    TMemo *MemoWaList = nullptr;
    TButton *BtnShowCalData = nullptr;
};

// The main window: the quick conversion of the modern eras on the first tab, the conversions
// with the era table on the second, dates on the third (TDateTab).
class TFormMain : public TForm, private TFormMainControls {
public:
    TFormMain();

    // The era table, read once at start-up.
    const TCalDataArray &eraTable() const { return JpnCalData; }

    void loadJpnCal();
    void GetJpnCalEle(std::vector<std::u16string> &fields, std::u16string_view line);
    void ChangeWaToSei();
    void ChangeSeiToWa();
    void loadSetting();
    void saveSetting();

    // The program's own files, which no export may replace, each with what it is: the
    // executable, the era data file and the settings files read and written.
    std::vector<TProgramFiles::OwnFile> ownFiles() const;

    // The window's controls, a row each; tests check the window against it. The date tab's
    // controls are in TDateTab::controlRows.
    static std::span<const TControlRow<TFormMain>> controlRows();

private:
    static const TFormLayout<TFormMain> &formLayout();

    // Start-up and its steps.
    void FormShow();
    void FormDestroy();
    void fillEraPicker();
    void boundEraRanges();
    // Where the settings are read from: the settings file, or, while the user of an installed
    // copy has none yet, the one shipped in the data folder.
    std::u16string settingsToRead() const;
    // Makes the user's own configuration folder when the settings go there.
    void makeSettingsFolder() const;

    void ChangeWaToSeiNormal();
    void ChangeSeiToWaNormal();
    // The 干支 and the age of a Western year into their two result labels.
    static void showEtoAndAge(std::int64_t year, TLabel *eto, TLabel *age);

    // Raises a year field's text of 0 or less to its lower bound once the key is released.
    static void raiseNonPositiveYear(TSpinEdit *field);
    // Keeps a range field within 0 .. its upper bound.
    void boundRangeField(TSpinEdit *field);

    void RadioGroup1Click();
    void SpinWaYear2Change();
    void SpinWaYear2KeyUp(int key);
    void SpinSeiYear2Change();
    void ComboWarekiChange();
    void ComboWarekiKeyPress(char16_t &key);
    void ComboWarekiCandidates(std::u16string_view text, TCandidateLines &lines);
    void SpinWaYearChange();
    void SpinWaYearKeyUp(int key);
    void SpinSeiYearChange();
    void SpinEditBefWaRangeChange();
    void SpinEditAftWaRangeChange();
    void BtnShowCalDataClick();

    TCalDataArray JpnCalData;
    // The era pickers' searches, the items folded once when the first picker is filled.
    EraSearch JpnCalSearch;
    TEraPicker JpnCalPicker {JpnCalData, JpnCalSearch};
    TDateTab DateTab {JpnCalData, JpnCalSearch};
    // The settings file's path; empty until the last start-up step.
    std::u16string SettingFile;
};

// The application-wide main window.
extern TFormMain *FormMain;

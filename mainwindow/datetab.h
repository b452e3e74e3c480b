#pragma once

#include "erapicker.h"

#include <caldata.h>
#include <datecalendar.h>
#include <erasearch.h>
#include <layout.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The date tab's controls, each bound by one row of its layout table (datetab_layout.cpp).
struct TDateTabControls {
    TTabSheet *TabDate = nullptr;
    TGroupBox *GroupDateText = nullptr;
    TLabel *LabelDateText = nullptr;
    TEdit *EditDateText = nullptr;
    TLabel *LabelDateTextNote = nullptr;
    TGroupBox *GroupDateWa = nullptr;
    TLabel *LabelDateEra = nullptr;
    TComboBox *ComboDateEra = nullptr;
    TSpinEdit *SpinDateWaYear = nullptr;
    TLabel *LabelDateWaYear = nullptr;
    TSpinEdit *SpinDateWaMonth = nullptr;
    TLabel *LabelDateWaMonth = nullptr;
    TSpinEdit *SpinDateWaDay = nullptr;
    TLabel *LabelDateWaDay = nullptr;
    TCheckBox *CheckDateWaLeap = nullptr;
    TLabel *LabelDateWaArrow = nullptr;
    TMemo *MemoDateWa = nullptr;
    TGroupBox *GroupDateSei = nullptr;
    TSpinEdit *SpinDateSeiYear = nullptr;
    TLabel *LabelDateSeiYear = nullptr;
    TSpinEdit *SpinDateSeiMonth = nullptr;
    TLabel *LabelDateSeiMonth = nullptr;
    TSpinEdit *SpinDateSeiDay = nullptr;
    TLabel *LabelDateSeiDay = nullptr;
    TCheckBox *CheckDateGregorian = nullptr;
    TLabel *LabelDateSeiArrow = nullptr;
    TMemo *MemoDateSei = nullptr;
};

// The main window's 日付 tab: a 和暦 date to the Western day and back, and a date typed or pasted
// as people write it. It works on the main window's era table and era search, and reads the
// era start file beside the era data file when it is first shown.
class TDateTab : private TDateTabControls {
public:
    TDateTab(const TCalDataArray &eras, const EraSearch &search);
    ~TDateTab();

    // The tab as a part of its form: its page is built with the form's own controls, the rest
    // when the page is first shown.
    TFormPart<TDateTab, TDateTabControls> formPart();
    // The tab's controls, a row each; tests check the window against it.
    static std::span<const TControlRow<TDateTab>> controlRows();

    // Convert the fields of one side into its result box, or show there what is wrong, which
    // they return too (empty when the date converted).
    std::u16string ChangeDateWaToSei();
    std::u16string ChangeDateSeiToWa();
    // Reads the free-form line into the fields of its kind of date.
    void ReadDateText();

private:
    // Reads the era start file and fills the tab, the first time it is shown and each time
    // after the file could not be read.
    void TabDateShow();
    void prepare();
    bool fillToday();
    // One side's conversion: what is wrong with its fields, or empty when the result is shown.
    std::u16string convertWaToSei();
    std::u16string convertSeiToWa();
    static void setField(TSpinEdit *field, std::int64_t value);
    // A message in a result memo, red for an error.
    static void showMessage(TMemo *memo, std::u16string_view message, bool error);
    void setNote(std::u16string_view note, bool error);

    void EditDateTextChange();
    void ComboDateEraChange();
    void ComboDateEraKeyPress(char16_t &key);
    void ComboDateEraCandidates(std::u16string_view text, TCandidateLines &lines);
    void SpinDateWaChange();
    void CheckDateWaLeapClick();
    void SpinDateSeiChange();
    void CheckDateGregorianClick();

    const TCalDataArray &m_eras;
    TEraPicker m_picker;
    // Made when the tab is first shown; until then, or while the start file cannot be read,
    // empty, with the reason in m_problem.
    std::unique_ptr<TDateCalendar> m_calendar;
    std::u16string m_problem;
    // The fields are being filled by the program: their changes convert once, at the end.
    bool m_filling = false;
};

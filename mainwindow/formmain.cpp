#include "formmain.h"

#include <age.h>
#include <application.h>
#include <currentyear.h>
#include <eraentry.h>
#include <eratable.h>
#include <eratowestern.h>
#include <eto.h>
#include <exceptions.h>
#include <modernera.h>
#include <normalize.h>
#include <stringlist.h>
#include <syspath.h>
#include <sysutils.h>
#include <userconfig.h>
#include <westerntoera.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

TFormMain *FormMain = nullptr;

namespace {

// The candidate list shows this many eras, and then how many more there are.
constexpr qsizetype listedCandidates = 50;

// A file in the data folder beside the executable.
QString dataFilePath(const QString &fileName)
{
    return joinPath(
        joinPath(folderOfPath(QStringView(Application->ExeName()).toString()), u"data"_s), fileName);
}

bool isWritableFolder(const QString &path)
{
    const QByteArray name = pathToBytes(path);
    struct stat info;
    return stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && access(name.constData(), W_OK) == 0;
}

// The user's own configuration folder, which a system-wide install keeps its settings in.
TUserConfigFolder userSettingsFolder()
{
    return TUserConfigFolder(u"Nenrin"_s);
}

// The settings file: in the data folder beside the program, where that can be written (a
// portable copy); otherwise (a system-wide install) in the user's own configuration folder,
// which is made only when the settings are saved. Empty when the user has no home folder.
QString settingsFilePath()
{
    const QString portable = dataFilePath(u"setting.ini"_s);
    if (isWritableFolder(folderOfPath(portable)))
        return portable;
    const TUserConfigFolder own = userSettingsFolder();
    return own.path().isEmpty() ? QString() : joinPath(own.path(), u"setting.ini"_s);
}

// Brackets a batch of changes to the memo's lines; the batch ends on every path.
class MemoUpdate {
public:
    explicit MemoUpdate(TMemo *memo)
        : m_memo(memo)
    {
        m_memo->BeginUpdate();
    }
    ~MemoUpdate() { m_memo->EndUpdate(); }
    MemoUpdate(const MemoUpdate &) = delete;
    MemoUpdate &operator=(const MemoUpdate &) = delete;

private:
    TMemo *m_memo;
};

// A result that does not exist (a year before its era began, an age before birth) shows as a row
// of dashes, which a screen reader would spell out dash by dash: it reads 該当なし instead.
void showResult(TLabel *label, const QString &text)
{
    const QString spoken = text == u"--------" ? u"該当なし"_s : QString();
    if (!spoken.isEmpty())
        label->SetAccessibleName(spoken.toStdU16String());
    label->SetCaption(text.toStdU16String());
    if (spoken.isEmpty())
        label->SetAccessibleName(spoken.toStdU16String());
}

} // namespace

TFormMain::TFormMain()
{
    buildForm(*this, static_cast<const TFormMainControls &>(*this), formLayout(), controlRows());
}

void TFormMain::FormShow()
{
    ChangeWaToSeiNormal();
    ChangeSeiToWaNormal();
    loadJpnCal();
    fillEraPicker();
    ChangeSeiToWa();
    boundEraRanges();
    SettingFile = settingsFilePath();
    const bool noFolder = SettingFile.isEmpty();
    loadSetting();
    if (noFolder)
        throw EFCreateError(
            u"ウィンドウの位置とタブを保存できません: %1。"_s.arg(*userSettingsFolder().make()));
}

// Saving needs the settings read at start-up: without them it would overwrite the stored place
// with the one the system chose (SettingFile stays empty then, and is emptied again when the
// file could not be read).
void TFormMain::FormDestroy()
{
    if (!SettingFile.isEmpty())
        saveSetting();
}

QString TFormMain::settingsToRead() const
{
    const QString shipped = dataFilePath(u"setting.ini"_s);
    struct stat own;
    const bool ownMissing = lstat(pathToBytes(SettingFile).constData(), &own) != 0;
    return SettingFile != shipped && ownMissing ? shipped : SettingFile;
}

void TFormMain::makeSettingsFolder() const
{
    if (SettingFile == dataFilePath(u"setting.ini"_s))
        return;
    if (const auto problem = userSettingsFolder().make())
        throw EFCreateError(
            u"設定ファイル %1 に書き込めません: %2"_s.arg(displayPath(SettingFile), *problem));
}

QList<TFormMain::OwnFile> TFormMain::ownFiles() const
{
    QList<OwnFile> files {
        {QStringView(Application->ExeName()).toString(), u"実行ファイル"_s},
        {dataFilePath(u"JapCalData.dat"_s), u"年号のデータファイル"_s},
        {dataFilePath(u"setting.ini"_s), u"設定ファイル"_s},
    };
    if (!SettingFile.isEmpty())
        files.append({SettingFile, u"設定ファイル"_s});
    return files;
}

void TFormMain::fillEraPicker()
{
    QStringList keys;
    keys.reserve(JpnCalData.size());
    for (const TCalData &era : std::as_const(JpnCalData))
        keys.append(eraKey(era));
    std::vector<std::u16string> items;
    for (const QString &key : std::as_const(keys))
        items.push_back(key.toStdU16String());
    ComboWareki->SetItems(items);
    JpnCalSearch = EraSearch(keys);
    ComboWareki->SetItemIndex(0);
    ChangeWaToSei();
}

void TFormMain::boundEraRanges()
{
    const int last = int(JpnCalData.size()) - 1;
    SpinEditBefWaRange->SetMaxValue(last);
    SpinEditAftWaRange->SetMaxValue(last);
}

void TFormMain::loadJpnCal()
{
    loadEraTable(dataFilePath(u"JapCalData.dat"_s), JpnCalData,
        [this](TStringList &fields, const QString &line) { GetJpnCalEle(fields, line); });
}

void TFormMain::GetJpnCalEle(TStringList &fields, const QString &line)
{
    appendEraFields(fields, line);
}

std::optional<int> TFormMain::normalizeField(TSpinEdit *field)
{
    const auto value = normalizedFieldValue(QStringView(field->Text()).toString());
    if (value)
        field->SetText(QString::number(*value).toStdU16String());
    return value;
}

void TFormMain::raiseNonPositiveYear(TSpinEdit *field)
{
    if (!field->Text().empty() && field->Value() <= 0)
        field->SetValue(0);
}

void TFormMain::ChangeWaToSei()
{
    const auto n = normalizeField(SpinWaYear);
    if (!n)
        return;
    const qsizetype era = findEraByKey(JpnCalData, QStringView(ComboWareki->Text()).toString());
    if (era < 0)
        return;
    EditWaToSei->SetText(eraToWesternText(JpnCalData[era], *n).toStdU16String());
}

void TFormMain::ComboWarekiChange()
{
    ChangeWaToSei();
}

void TFormMain::ComboWarekiKeyPress(char16_t &key)
{
    if (key != u'\r')
        return;
    const qsizetype found = JpnCalSearch.find(QStringView(ComboWareki->Text()).toString());
    if (found >= 0) {
        ComboWareki->SetText(ComboWareki->Item(int(found)));
        ComboWareki->SetItemIndex(int(found));
    } else {
        ComboWareki->SetText(u"検索失敗");
    }
    ComboWareki->SelectAll();
    ChangeWaToSei();
    key = 0;
}

void TFormMain::ComboWarekiCandidates(std::u16string_view text, TCandidateLines &lines)
{
    const EraSearch::Matches found = JpnCalSearch.matching(QStringView(text).toString(), listedCandidates);
    for (const qsizetype era : found.first)
        lines.push_back({eraCandidateLine(JpnCalData[era]).toStdU16String(), int(era)});
    if (found.total > found.first.size())
        lines.push_back({moreCandidatesLine(found.total - found.first.size()).toStdU16String()});
}

void TFormMain::SpinWaYearChange()
{
    ChangeWaToSei();
}

void TFormMain::SpinWaYearKeyUp(int)
{
    raiseNonPositiveYear(SpinWaYear);
}

// While the Western year field holds no number (emptied, or a sign still waiting for its digits)
// the listing is empty: the field's lowest value, which it would read as, is no year that the
// user asked for.
void TFormMain::ChangeSeiToWa()
{
    const MemoUpdate update(MemoWaList);
    MemoWaList->Clear();
    const std::optional<int> year = TryStrToInt(QStringView(SpinSeiYear->Text()));
    if (!year)
        return;
    const int y = *year;
    const qsizetype current = currentEraIndex(JpnCalData, y);
    if (current < 0)
        return;
    const ListingRange range
        = listingRange(JpnCalData.size(), current, SpinEditBefWaRange->Value(), SpinEditAftWaRange->Value());
    for (qsizetype k = range.first; k <= range.last; ++k)
        MemoWaList->Add(eraListingLine(JpnCalData[k], eraYearOf(JpnCalData[k], y)).toStdU16String());
}

void TFormMain::SpinSeiYearChange()
{
    normalizeField(SpinSeiYear);
    ChangeSeiToWa();
}

void TFormMain::boundRangeField(TSpinEdit *field)
{
    if (!normalizeField(field))
        return;
    if (field->Value() < 0)
        field->SetValue(0);
    if (field->Value() > field->MaxValue())
        field->SetValue(field->MaxValue());
    ChangeSeiToWa();
}

void TFormMain::SpinEditBefWaRangeChange()
{
    boundRangeField(SpinEditBefWaRange);
}

void TFormMain::SpinEditAftWaRangeChange()
{
    boundRangeField(SpinEditAftWaRange);
}

void TFormMain::ChangeWaToSeiNormal()
{
    const auto n = normalizeField(SpinWaYear2);
    if (!n)
        return;
    const int offset = modernEraOffset(RadioGroup1->ItemIndex());
    resAD->SetCaption(modernEraToWesternText(*n, offset).toStdU16String());
    showEtoAndAge(qint64(*n) + offset, resEtoAD, resAgeAD);
}

void TFormMain::ChangeSeiToWaNormal()
{
    const auto y = normalizeField(SpinSeiYear2);
    if (!y)
        return;
    TLabel *const results[] = {resMeiji, resTaisyou, resSyouwa, resHeisei, resReiwa};
    for (std::size_t i = 0; i < modernEras.size(); ++i)
        showResult(results[i], westernToModernEraText(*y, modernEras[i].offset));
    showEtoAndAge(*y, resEtoSei, resAgeSei);
}

void TFormMain::showEtoAndAge(qint64 year, TLabel *eto, TLabel *age)
{
    eto->SetCaption(etoText(year).toStdU16String());
    showResult(age, ageText(year, CurrentYear()));
}

void TFormMain::RadioGroup1Click()
{
    ChangeWaToSeiNormal();
}

void TFormMain::SpinWaYear2Change()
{
    ChangeWaToSeiNormal();
}

void TFormMain::SpinWaYear2KeyUp(int)
{
    raiseNonPositiveYear(SpinWaYear2);
}

void TFormMain::SpinSeiYear2Change()
{
    ChangeSeiToWaNormal();
}

void TFormMain::BtnShowCalDataClick()
{
    Application->FindForm(u"FormColData")->Show();
}

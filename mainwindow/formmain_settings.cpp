#include "formmain.h"

#include <exceptions.h>
#include <inifile.h>
#include <syspath.h>

using namespace Qt::StringLiterals;

// Places the window where it was left, keeping at least 100 pixels of it on the screen, and
// shows the tab last shown.
void TFormMain::loadSetting()
{
    const QString source = settingsToRead();
    const TIniFile settings = [&] {
        try {
            return TIniFile(source.toStdU16String());
        } catch (const Exception &) {
            // A settings file that could not be read is not rewritten at the end of the run: that
            // would replace what it holds.
            if (source == SettingFile)
                SettingFile.clear();
            throw;
        }
    }();
    const TWorkArea area = WorkArea();

    int left = settings.ReadInteger(u"Window", u"Left", Left());
    if (left < 100 - Width())
        left = 100 - Width();
    if (left > area.right - 100)
        left = area.right - 100;
    int top = settings.ReadInteger(u"Window", u"Top", Top());
    if (top < 0)
        top = 0;
    if (top > area.bottom - 100)
        top = area.bottom - 100;
    // Moving only when needed leaves a window without stored settings where the system put it.
    if (left != Left())
        SetLeft(left);
    if (top != Top())
        SetTop(top);

    try {
        PageControl1->SetActivePageIndex(
            settings.ReadInteger(u"Tab", u"Index", PageControl1->ActivePageIndex()));
    } catch (const EListError &error) {
        throw EListError(u"設定ファイル %1 の [Tab] の Index: %2"_s
                             .arg(QStringView(displayPath(source.toStdU16String())).toString(),
                                 QStringView(error.Message()).toString())
                             .toStdU16String());
    }
}

void TFormMain::saveSetting()
{
    TIniFile settings(SettingFile.toStdU16String());
    settings.WriteString(u"Window", u"Left", QString::number(Left()).toStdU16String());
    settings.WriteString(u"Window", u"Top", QString::number(Top()).toStdU16String());
    settings.WriteString(u"Tab", u"Index", QString::number(PageControl1->ActivePageIndex()).toStdU16String());
    // One write of the three keys: a run ended part way leaves the old settings or the new.
    makeSettingsFolder();
    settings.UpdateFile();
}

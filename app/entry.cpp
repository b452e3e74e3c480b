#include "entry.h"

#include <application.h>
#include <formcoldata.h>
#include <formmain.h>

using namespace Qt::StringLiterals;

namespace Nenrin {

void createWindows()
{
    Application = new TApplication;
    Application->Initialize();
    Application->SetTitle(u"Nenrin"_s);
    Application->SetDesktopFileName(u"org.nenrin.Nenrin"_s);
    Application->CreateForm(FormMain);
    Application->CreateForm(FormColData);
}

void destroyWindows()
{
    delete Application;
    Application = nullptr;
    FormMain = nullptr;
    FormColData = nullptr;
}

int run()
{
    createWindows();
    Application->Run();
    destroyWindows();
    return 0;
}

} // namespace Nenrin

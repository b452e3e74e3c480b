#include "entry.h"

#include <application.h>
#include <formcoldata.h>
#include <formmain.h>
#include <qtfrontend.h>

namespace Nenrin {

void createWindows()
{
    useQtFrontEnd();
    Application = new TApplication;
    Application->Initialize();
    Application->SetTitle(u"Nenrin");
    Application->SetDesktopFileName(u"org.nenrin.Nenrin");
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

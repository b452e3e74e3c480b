#include "win32peers.h"

#include <initguid.h>

#include <oleacc.h>

namespace {

// Windows' store of names given to windows for assistive technology; null where COM or the
// store is not there, and the names go to the program's own copy alone.
IAccPropServices *annotations()
{
    static IAccPropServices *const services = [] {
        IAccPropServices *made = nullptr;
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                IID_IAccPropServices, reinterpret_cast<void **>(&made))))
            return static_cast<IAccPropServices *>(nullptr);
        return made;
    }();
    return services;
}

} // namespace

void annotateAccessibleName(HWND window, std::u16string_view name)
{
    IAccPropServices *services = annotations();
    if (!services)
        return;
    if (name.empty()) {
        const MSAAPROPID property = PROPID_ACC_NAME;
        services->ClearHwndProps(window, DWORD(OBJID_CLIENT), CHILDID_SELF, &property, 1);
        return;
    }
    services->SetHwndPropStr(
        window, DWORD(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, wideText(name).c_str());
}

#include "formcoldata.h"

TFormColData *FormColData = nullptr;

TFormColData::TFormColData()
{
    buildForm(*this, formLayout(), {});
}

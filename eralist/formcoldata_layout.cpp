#include "formcoldata.h"

using namespace Qt::StringLiterals;

const TFormLayout<TFormColData> &TFormColData::formLayout()
{
    // The window is 507 x 414 pixels outside, with a frame 4 pixels wide and a caption 19 high.
    static const TFormLayout<TFormColData> layout = {
        .properties = {.name = u"FormColData"_s,
            .caption = u"和暦情報一覧"_s,
            .clientSize = {499, 387},
            .border = TBorderStyle::Sizeable,
            .position = TPosition::OwnerFormCenter,
            .minClientSize = {382, 287}},
    };
    return layout;
}

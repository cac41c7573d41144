// The failure of a reader whose file holds something it does not take: Step::Format, with words saying what is wrong and where.
#pragma once
#include "files/Outcome.h"

namespace import {

inline files::Failure formatFailure(const QString &text)
{
    files::Failure f;
    f.what = files::Failure::Step::Format;
    f.text = text;
    return f;
}

} // namespace import

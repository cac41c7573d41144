// Real input to a page shown in the "Словари" window: a click of the X server's pointer on an element.
#pragma once
#include "support/WebView.h"

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <gtest/gtest.h>

namespace testsupport {

// The middle of the element with this id, on the screen.
inline QPoint elementOnScreen(QWidget *view, const QString &id)
{
    const QVariantList at = evaluate(view, "(function(){ var r = document.getElementById('" + id +
                                               "').getBoundingClientRect(); return [r.left + r.width / 2, "
                                               "r.top + r.height / 2]; })()")
                                .toList();
    if (at.size() != 2)
        return {};
    return view->mapToGlobal(QPoint(at[0].toInt(), at[1].toInt()));
}

// A click as a person makes it: the X server's pointer moves there and its
// button goes down and up (the page's own script cannot do this).
inline void clickElement(QWidget *view, const QString &id)
{
    const QPoint at = elementOnScreen(view, id);
    ASSERT_FALSE(at.isNull()) << "no element " << id.toStdString();
    ASSERT_EQ(
        QProcess::execute("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}), 0);
}

} // namespace testsupport

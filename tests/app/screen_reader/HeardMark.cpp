/*
 * Makes sure that earlier events have been heard by giving a hidden widget a new name and waiting
 * until that name arrives.
 */
#include "tests/app/screen_reader/HeardMark.h"

#include "tests/support/AtSpiEventLog.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QString>

namespace ornivel::test {

void HeardMark::waitInside(QWidget* window)
{
    // Shared by the marks of a whole run, so no name comes twice.
    static int marks = 0;
    if (!m_mark) {
        m_mark = new QWidget(window);
        m_mark->hide();
        ASSERT_TRUE(QAccessible::queryAccessibleInterface(m_mark));
    }
    // Taken before the renaming, so the search can't start past its event.
    const qsizetype from = m_events.heard().size();
    const QString name = QStringLiteral("mark %1").arg(++marks);
    m_mark->setAccessibleName(name);
    ASSERT_TRUE(m_events.waitFor([&](const HeardEvent& e) { return e.name == name; }, from)) << "the mark was never heard";
}

} // namespace ornivel::test

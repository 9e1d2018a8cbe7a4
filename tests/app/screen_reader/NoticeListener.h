#pragma once

#include <QAccessible>
#include <QStringList>

namespace ornivel::test {

// The names of the notices that show, as the accessibility bridge is told of them; events go on
// to the bridge as before.
class NoticeListener {
public:
    NoticeListener()
    {
        s_current = this;
        m_previous = QAccessible::installUpdateHandler(&NoticeListener::handle);
    }
    ~NoticeListener()
    {
        QAccessible::installUpdateHandler(m_previous);
        s_current = nullptr;
    }
    NoticeListener(const NoticeListener&) = delete;
    NoticeListener& operator=(const NoticeListener&) = delete;

    QStringList read;

private:
    static void handle(QAccessibleEvent* event)
    {
        if (!s_current) return;
        if (event->type() == QAccessible::ObjectShow)
            if (QAccessibleInterface* iface = event->accessibleInterface();
                iface && iface->isValid() && iface->role() == QAccessible::Notification)
                s_current->read << iface->text(QAccessible::Name);
        if (s_current->m_previous) s_current->m_previous(event);
    }

    QAccessible::UpdateHandler m_previous = nullptr;
    static inline NoticeListener* s_current = nullptr;
};

} // namespace ornivel::test

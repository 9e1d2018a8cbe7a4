/*
 * Turns Qt's accessibility events into a list of what a reader would speak, and answers questions
 * about that list. The constructor installs a static handler for the process and the destructor
 * puts the former one back; s_current leads the handler to the log, so one log may live at a time.
 * Each event goes to take, which settles its text from the names kept in m_known and appends to
 * said, and is then passed on. The queries start at an index into said, so a caller can note its
 * size and later ask only for what followed.
 */
#include "tests/app/screen_reader/SpeechLog.h"

#include <QObject>

namespace ornivel::test {

SpeechLog::SpeechLog(std::function<QString()> onTop) : m_onTop(std::move(onTop))
{
    s_current = this;
    m_previous = QAccessible::installUpdateHandler(&SpeechLog::handle);
}

SpeechLog::~SpeechLog()
{
    QAccessible::installUpdateHandler(m_previous);
    s_current = nullptr;
}

QList<Utterance> SpeechLog::by(const QString& classAndName, qsizetype from) const
{
    // "Notice/title" is split into "Notice:" and ":title", which match the source
    // "Window:main/Notice:n/Label:title". The leading colon makes the last object's whole name
    // count, not just its end.
    const QString inside = classAndName.section(QLatin1Char('/'), 0, 0) + QLatin1Char(':');
    const QString name = QLatin1Char(':') + classAndName.section(QLatin1Char('/'), 1);
    QList<Utterance> found;
    for (const Utterance& u : said.mid(from))
        if (u.source.contains(inside) && u.source.endsWith(name)) found << u;
    return found;
}

QStringList SpeechLog::texts(qsizetype from) const
{
    QStringList all;
    for (const Utterance& u : said.mid(from)) all << u.text;
    return all;
}

QStringList SpeechLog::notices(qsizetype from) const
{
    QStringList read;
    for (const Utterance& u : said.mid(from))
        if (u.kind == Utterance::Kind::Notice) read << u.text;
    return read;
}

int SpeechLog::countOf(const QString& text, qsizetype from) const
{
    int count = 0;
    for (const Utterance& u : said.mid(from)) count += int(u.text.count(text));
    return count;
}

QString SpeechLog::transcript(qsizetype from) const
{
    QStringList lines;
    // The three values go in by one arg call, so a percent sign in a spoken text is not taken for
    // a place marker.
    for (const Utterance& u : said.mid(from)) lines << QStringLiteral("[%1] %2 (%3)").arg(u.onTop, u.text, u.source);
    return lines.join(QLatin1Char('\n'));
}

void SpeechLog::handle(QAccessibleEvent* event)
{
    if (!s_current) return;
    s_current->take(event);
    if (s_current->m_previous) {
        s_current->m_previous(event);
        return;
    }
    // A handler stands in for the bridge: with none before, the event is handed to it as Qt would,
    // the log out of the way meanwhile, so that a reader over AT-SPI still hears it.
    QAccessible::installUpdateHandler(nullptr);
    // With the log's handler still installed, this call would come back to handle without end.
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&SpeechLog::handle);
}

void SpeechLog::take(QAccessibleEvent* event)
{
    // Forgotten before any interface is asked for: a new object at the same address would
    // otherwise be read with the dead one's name.
    if (event->type() == QAccessible::ObjectDestroyed) {
        m_known.remove(event->object());
        return;
    }
    QAccessibleInterface* iface = event->accessibleInterface();
    if (!iface || !iface->isValid()) return;
    // A child's (a segment's) name and description are read as they are; an object's, as kept.
    QString name = iface->text(QAccessible::Name);
    QString description = iface->text(QAccessible::Description);
    if (event->child() < 0) {
        auto known = m_known.find(event->object());
        if (known == m_known.end()) known = m_known.insert(event->object(), {name, description});
        // Kept up to date even without the focus, though the change is spoken only with it: a
        // control renamed from "Add" to "Done" reads "Done" when focused later.
        if (event->type() == QAccessible::NameChanged) known->first = name;
        if (event->type() == QAccessible::DescriptionChanged) known->second = description;
        name = known->first;
        description = known->second;
    }
    const bool notice = iface->role() == QAccessible::Notification || iface->role() == QAccessible::AlertMessage;
    const bool focused = iface->state().focused;
    QString text;
    Utterance::Kind kind = Utterance::Kind::Changed;
    switch (event->type()) {
    case QAccessible::Focus:
        text = QStringList{name, description}.join(QLatin1Char(' ')).trimmed();
        kind = Utterance::Kind::Focus;
        break;
    case QAccessible::ObjectShow:
        if (notice) text = name, kind = Utterance::Kind::Notice;
        break;
    case QAccessible::Alert: text = name, kind = Utterance::Kind::Notice; break;
    case QAccessible::NameChanged: if (focused) text = name; break;
    case QAccessible::DescriptionChanged: if (focused) text = description; break;
    default: break;
    }
    // Events that are not spoken end here, as they left the text empty; so does a control focused
    // with neither name nor description.
    if (text.isEmpty()) return;
    // Each object by its class and name: "HighlightInteractualOverlay:interactiveOnboardingOverlay".
    QStringList names;
    for (const QObject* o = event->object(); o; o = o->parent())
        names.prepend(QString::fromLatin1(o->metaObject()->className()).section(QStringLiteral("::"), -1) + QLatin1Char(':')
                      + o->objectName());
    said << Utterance{kind, text, names.join(QLatin1Char('/')), m_onTop ? m_onTop() : QString()};
}

} // namespace ornivel::test

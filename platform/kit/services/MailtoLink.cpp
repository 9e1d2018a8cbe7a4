/*
 * Builds a mailto address from a draft by encoding the values first and joining them with the
 * separators afterwards, so a separator inside a value stays part of that value.
 */
#include "platform/kit/services/MailtoLink.h"

namespace ornivel {

namespace {

QByteArray encodedList(const QStringList& addresses)
{
    QByteArrayList parts;
    for (const QString& a : addresses) {
        const QString trimmed = a.trimmed();
        // The @ stays readable, but a comma within an address becomes %2C and cannot split it in
        // two.
        if (!trimmed.isEmpty()) parts << QUrl::toPercentEncoding(trimmed, "@");
    }
    return parts.join(',');
}

// Line breaks in a body are sent as CRLF, as mail wants them.
QByteArray encodedText(const QString& text)
{
    QString normalized = text;
    // CRLF is reduced first; otherwise its CR and LF would each become a line break of their own.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    normalized.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return QUrl::toPercentEncoding(normalized);
}

} // namespace

QUrl MailtoLink::make(const MailDraft& draft)
{
    QByteArray link = "mailto:" + encodedList(draft.to);
    QByteArrayList fields;
    if (!draft.cc.isEmpty()) fields << "cc=" + encodedList(draft.cc);
    if (!draft.bcc.isEmpty()) fields << "bcc=" + encodedList(draft.bcc);
    if (!draft.subject.isEmpty()) fields << "subject=" + encodedText(draft.subject);
    if (!draft.body.isEmpty()) fields << "body=" + encodedText(draft.body);
    if (!fields.isEmpty()) link += '?' + fields.join('&');
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

} // namespace ornivel

#pragma once

#include <QString>
#include <QStringList>

namespace ornivel {

// A mail to compose: recipients, subject and plain-text body.
struct MailDraft {
    QStringList to;
    QStringList cc;
    QStringList bcc;
    QString subject;
    QString body;

    bool operator==(const MailDraft&) const = default;
};

} // namespace ornivel

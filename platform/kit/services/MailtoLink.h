#pragma once

#include "platform/kit/services/MailDraft.h"

#include <QUrl>

namespace ornivel {

// The mailto address of a draft, every part percent-encoded, so that text from outside (a
// subject, an error message) can never add recipients, headers or fields.
class MailtoLink {
public:
    static QUrl make(const MailDraft& draft);
};

} // namespace ornivel

/*
 * Looks up the headers and form parts of a received request; header names are lower-cased to fit
 * the stored keys, while part names must match exactly.
 */
#include "tools/standin/StandinRecord.h"

namespace ornivel::standin {

QString Record::header(const QString& name) const
{
    return headers.value(name.toLower());
}

bool Record::hasHeader(const QString& name) const
{
    return headers.contains(name.toLower());
}

const Part* Record::part(const QString& name) const
{
    for (const Part& p : parts) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

QString Record::field(const QString& name) const
{
    const Part* p = part(name);
    return p ? p->text() : QString();
}

} // namespace ornivel::standin

/*
 * Instantiates a nib's content into a receiving view, and derives nib names from Qt meta-objects.
 */
#include "ui/style/ViewNib.h"

#include "ui/style/ViewLayout.h"

namespace ornivel {

QWidget* loadContentFromNib(QWidget* receiver, const QString& nibName, QWidget* owner)
{
    if (!Nib::contains(nibName)) return nullptr;
    QWidget* content = Nib(nibName).instantiate(owner ? owner : receiver);
    // Content that is the receiver itself cannot be pinned, as it would become its own parent.
    if (!content || content == receiver) return nullptr;
    pinSubview(content, receiver);
    return content;
}

QString nibNameOf(const QMetaObject& type)
{
    const QString name = QString::fromLatin1(type.className());
    return name.section(QStringLiteral("::"), -1);
}

} // namespace ornivel

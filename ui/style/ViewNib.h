#pragma once

#include "platform/core/Diagnostics.h"
#include "platform/kit/controllers/Nib.h"

#include <QString>
#include <QWidget>

namespace ornivel {

// Fills the receiver with the content of a registered nib, pinned to its edges. The owner gets
// the content's outlets (the receiver when none is given). A missing nib leaves the receiver empty.
QWidget* loadContentFromNib(QWidget* receiver, const QString& nibName, QWidget* owner = nullptr);

// The class name without its namespace: the nib name of a view class.
QString nibNameOf(const QMetaObject& type);

// A view of class T made from the nib named after the class; nullptr, with a diagnostics line,
// when there is no such nib or it makes a view of another class.
template <typename T>
T* loadFromNib(QWidget* parent = nullptr)
{
    const QString name = nibNameOf(T::staticMetaObject);
    QWidget* made = Nib(name).instantiate(parent);
    if (T* view = qobject_cast<T*>(made)) return view;
    if (made) {
        Diagnostics::log(QStringLiteral("loadFromNib"), QStringLiteral("nib \"%1\" makes another class").arg(name));
        delete made;
    }
    return nullptr;
}

} // namespace ornivel

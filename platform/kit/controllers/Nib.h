#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ornivel {

// Views made by name, as interface files made them: Nib::registerFactory("ThemeView", ...) at
// start, Nib("ThemeView").instantiate(owner) later. The factory builds the content for its owner
// (the owner becomes the parent). An unknown name gives nullptr and a diagnostics line.
class Nib {
public:
    using Factory = std::function<QWidget*(QWidget* owner)>;

    explicit Nib(QString name) : m_name(std::move(name)) {}
    QString name() const { return m_name; }

    QWidget* instantiate(QWidget* owner = nullptr) const;

    static void registerFactory(const QString& name, Factory factory);
    static void unregisterFactory(const QString& name);
    static bool contains(const QString& name);

private:
    QString m_name;
};

} // namespace ornivel

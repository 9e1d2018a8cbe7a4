#pragma once

#include "platform/kit/ViewController.h"

namespace ornivel {

// A screen that shows only its heading and a short note, standing in for a screen that is not
// there yet; the screens of the side menu and the tutorials button derive from it.
class PlaceholderScreen : public ViewController {
    Q_OBJECT
public:
    // The heading and the note are "Localizable" keys.
    PlaceholderScreen(QString nibName, QString headingKey, QString noteKey);

protected:
    void loadView() override;

private:
    QString m_headingKey;
    QString m_noteKey;
};

} // namespace ornivel
